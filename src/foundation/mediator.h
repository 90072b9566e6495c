#pragma once
// The event buses. An owner serves an event with a handler; a sender sends it with an In record
// of arguments and an Out record for the results. Every event is declared once with the classes
// of its two records (events/event_catalogue.h), and both ends name the event itself, so
// sending or serving it with other records does not compile. Handlers sit in a table by the
// event's index: a send is an index and a call, and a send that nobody serves costs the index.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tally {

// Base of every message record. Records are owned by their sender; handlers only read the
// In record and write the Out record.
class TMedRecord {
public:
    virtual ~TMedRecord() = default;
};

// The record of an event that carries none in that direction: senders pass nullptr.
class TNoRecord final {
public:
    TNoRecord() = delete;
};

// An event without its record classes: its name and its index in the buses' handler tables.
struct TEventRef {
    std::string_view Name;
    std::uint16_t Index = kNone;

    static constexpr std::uint16_t kNone = 0xFFFF;
    constexpr bool IsNone() const { return Index == kNone; }
    friend constexpr bool operator==(TEventRef left, TEventRef right) { return left.Index == right.Index; }
};

// An event whose In record is an In and whose Out record is an Out.
template <class In, class Out>
struct TEvent : TEventRef {};

// Raised for programming errors: a send that must be served and is not, or a second handler.
class EMediatorError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class TStMediator {
public:
    TStMediator() = default;
    TStMediator(const TStMediator&) = delete;
    TStMediator& operator=(const TStMediator&) = delete;

    // Serves the event. The handler takes a pointer to each record the event has, in their
    // order: (In*, Out*), (In*) or (Out*) when the other is TNoRecord, () when it has none; or
    // (In*, Out*) always, TNoRecord* for a record the event has not. Senders may pass null for
    // either. An event already served (or relayed) is refused with
    // EMediatorError and the first registration stays in force.
    template <class In, class Out, class Handler>
    void Add(const TEvent<In, Out>& event, Handler handler) {
        Register(event, std::make_unique<TErasedHandler>(Erase<In, Out>(std::move(handler))), nullptr, {});
    }
    // Serves the event by sending its records on as `target` on the other bus, as if that
    // event's handler were registered here; unserved there, it is unserved here. Refused like Add.
    template <class In, class Out>
    void Relay(const TEvent<In, Out>& event, const TStMediator& bus,
               const std::type_identity_t<TEvent<In, Out>>& target) {
        Register(event, nullptr, &bus, target);
    }

    // Sends the event when it is served; returns whether it was. Senders use this so the Out
    // record keeps its defaults (the sender's fallback) when nobody answers.
    template <class In, class Out>
    bool HandleIfExists(const TEvent<In, Out>& event, std::type_identity_t<In>* in,
                        std::type_identity_t<Out>* out) const {
        return Dispatch(event.Index, in, out);
    }
    // Sends an event that must be served; EMediatorError when it is not.
    template <class In, class Out>
    void Handle(const TEvent<In, Out>& event, std::type_identity_t<In>* in, std::type_identity_t<Out>* out) const {
        if (!Dispatch(event.Index, in, out)) NotServed(event);
    }

    bool Exists(TEventRef event) const;
    // Stops serving the event; one not served is ignored. A handler may remove itself while it
    // runs: it is freed once the send that runs it returns.
    void Remove(TEventRef event);

private:
    using TErasedHandler = std::function<void(void* in, void* out)>;
    struct TSlot {
        std::unique_ptr<TErasedHandler> Handler;
        const TStMediator* RelayBus = nullptr;
        std::uint16_t RelayIndex = TEventRef::kNone;
    };

    template <class In, class Out, class Handler>
    static TErasedHandler Erase(Handler handler) {
        constexpr bool kIn = !std::is_same_v<In, TNoRecord>;
        constexpr bool kOut = !std::is_same_v<Out, TNoRecord>;
        static_assert(!std::is_invocable_v<Handler&, TMedRecord*, Out*> &&
                          !std::is_invocable_v<Handler&, In*, TMedRecord*> &&
                          !std::is_invocable_v<Handler&, TMedRecord*>,
                      "a handler names the event's own record classes, not TMedRecord");
        if constexpr (std::is_invocable_v<Handler&, In*, Out*>) {
            return [handler = std::move(handler)](void* in, void* out) mutable {
                handler(static_cast<In*>(in), static_cast<Out*>(out));
            };
        } else if constexpr (kIn && !kOut && std::is_invocable_v<Handler&, In*>) {
            return [handler = std::move(handler)](void* in, void*) mutable { handler(static_cast<In*>(in)); };
        } else if constexpr (!kIn && kOut && std::is_invocable_v<Handler&, Out*>) {
            return [handler = std::move(handler)](void*, void* out) mutable { handler(static_cast<Out*>(out)); };
        } else if constexpr (!kIn && !kOut && std::is_invocable_v<Handler&>) {
            return [handler = std::move(handler)](void*, void*) mutable { handler(); };
        } else {
            static_assert(sizeof(Handler) == 0,
                          "a handler takes the records of its event: (In*, Out*), or those the event has");
        }
    }

    class TRunning;

    void Register(TEventRef event, std::unique_ptr<TErasedHandler> handler, const TStMediator* relayBus,
                  TEventRef relayTarget);
    // The slot whose handler serves the index here, following relays, and the bus it is on;
    // null when nobody serves it.
    const TSlot* Served(std::uint16_t index, const TStMediator*& bus) const;
    bool Dispatch(std::uint16_t index, void* in, void* out) const;
    [[noreturn]] static void NotServed(TEventRef event);

    std::vector<TSlot> slots_;
    // Sends running on this bus, and the handlers removed meanwhile, freed when they are done.
    mutable int running_ = 0;
    mutable std::vector<std::unique_ptr<TErasedHandler>> removed_;
};

}  // namespace tally
