#include "foundation/mediator.h"

#include <string>

namespace tally {

namespace {

// Relays pass an event on to another bus; a chain longer than this is a loop of relays.
constexpr int kMaxRelays = 8;

}  // namespace

// Counts a send running on a bus; the last one to return frees the handlers removed meanwhile.
class TStMediator::TRunning {
public:
    explicit TRunning(const TStMediator& bus) : bus_(bus) { ++bus_.running_; }
    ~TRunning() {
        if (--bus_.running_ == 0) bus_.removed_.clear();
    }
    TRunning(const TRunning&) = delete;
    TRunning& operator=(const TRunning&) = delete;

private:
    const TStMediator& bus_;
};

void TStMediator::Register(TEventRef event, std::unique_ptr<TErasedHandler> handler, const TStMediator* relayBus,
                           TEventRef relayTarget) {
    if (relayBus == this && relayTarget == event) {
        throw EMediatorError("TStMediator.Add: event name [" + std::string(event.Name) + "] is relayed to itself");
    }
    if (event.Index >= slots_.size()) slots_.resize(event.Index + 1u);
    TSlot& slot = slots_[event.Index];
    if (slot.Handler || slot.RelayBus != nullptr) {
        throw EMediatorError("TStMediator.Add: event name [" + std::string(event.Name) + "] already exists");
    }
    slot.Handler = std::move(handler);
    slot.RelayBus = relayBus;
    slot.RelayIndex = relayTarget.Index;
}

const TStMediator::TSlot* TStMediator::Served(std::uint16_t index, const TStMediator*& bus) const {
    bus = this;
    for (int relays = 0; index < bus->slots_.size(); ++relays) {
        const TSlot& slot = bus->slots_[index];
        if (slot.RelayBus == nullptr) return slot.Handler ? &slot : nullptr;
        if (relays == kMaxRelays) throw EMediatorError("TStMediator: a loop of relays");
        bus = slot.RelayBus;
        index = slot.RelayIndex;
    }
    return nullptr;
}

bool TStMediator::Dispatch(std::uint16_t index, void* in, void* out) const {
    const TStMediator* bus = nullptr;
    const TSlot* slot = Served(index, bus);
    if (slot == nullptr) return false;
    // The handler object stays where it is while it runs, even if it is removed or other
    // events are added meanwhile.
    TErasedHandler& handler = *slot->Handler;
    const TRunning running(*bus);
    handler(in, out);
    return true;
}

void TStMediator::NotServed(TEventRef event) {
    throw EMediatorError("TStMediator.Handle: event name [" + std::string(event.Name) + "] not found");
}

bool TStMediator::Exists(TEventRef event) const {
    const TStMediator* bus = nullptr;
    return Served(event.Index, bus) != nullptr;
}

void TStMediator::Remove(TEventRef event) {
    if (event.Index >= slots_.size()) return;
    TSlot& slot = slots_[event.Index];
    if (slot.Handler && running_ > 0) removed_.push_back(std::move(slot.Handler));
    slot = TSlot();
}

}  // namespace tally
