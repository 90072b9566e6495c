#pragma once
// What the clipboard holds as the current tape's paste commands see it: the kind of record by
// its first line, whether the text could be typed into the focus entry, and whether the record
// of each kind could be pasted at the focus line. The text is read and validated once per
// clipboard change (the document's link manager keeps what it was read as); each test then
// asks only the tape.

#include <optional>

#include "engine/records/tape_record.h"

namespace tally {

class TTlyFile;

struct TTapeClipboardState {
    std::optional<TRecordKind> Kind;
    // Every character of the text may be typed into the focus entry.
    bool IsEntryText = false;
    // The record of the clipboard's kind can be pasted at the focus line.
    bool CanPaste = false;
};

TTapeClipboardState TapeClipboardState(const TTlyFile& document);

}  // namespace tally
