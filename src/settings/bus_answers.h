#pragma once
// Registering the events an object serves, and removing them again when it goes.

#include <utility>
#include <vector>

#include "foundation/mediator.h"

namespace tally {

class TBusAnswers {
public:
    explicit TBusAnswers(TStMediator* bus) : bus_(bus) {}
    ~TBusAnswers() {
        if (!bus_) return;
        for (const TEventRef event : events_) bus_->Remove(event);
    }
    TBusAnswers(const TBusAnswers&) = delete;
    TBusAnswers& operator=(const TBusAnswers&) = delete;

    // Answers the event by setting its Out record's Value to get().
    template <class Record, class Getter>
    void Answer(const TEvent<TNoRecord, Record>& event, Getter get) {
        Add(event, [get](Record* out) {
            if (out != nullptr) out->Value = get();
        });
    }
    template <class In, class Out, class Handler>
    void Add(const TEvent<In, Out>& event, Handler handler) {
        if (!bus_) return;
        bus_->Add(event, std::move(handler));
        events_.push_back(event);
    }
    // Serves the event by sending it on as `target` on `bus` (TStMediator::Relay).
    template <class In, class Out>
    void Relay(const TEvent<In, Out>& event, const TStMediator& bus,
               const std::type_identity_t<TEvent<In, Out>>& target) {
        if (!bus_) return;
        bus_->Relay(event, bus, target);
        events_.push_back(event);
    }

private:
    TStMediator* bus_;
    std::vector<TEventRef> events_;
};

}  // namespace tally
