#pragma once
// Small builders of the file manager's bus handlers, shared by its command files. Each names the
// record it reads or writes; the bus refuses it at compile time for an event of another record.

namespace tally {

// A handler that reads the In record's Value and calls `run` with it.
template <class Record, class Run>
auto WithValue(Run run) {
    return [run](const Record* value) {
        if (value != nullptr) run(value->Value);
    };
}

// A handler that sets the Out record's Value to `get()`.
template <class Record, class Get>
auto Answering(Get get) {
    return [get](Record* answer) {
        if (answer != nullptr) answer->Value = get();
    };
}

// A handler that lets `fill` set the fields of the Out record, from the record's defaults: a
// record asked twice keeps nothing of the first answer.
template <class Record, class Fill>
auto Filling(Fill fill) {
    return [fill](Record* record) {
        if (record != nullptr) {
            *record = Record();
            fill(*record);
        }
    };
}

}  // namespace tally
