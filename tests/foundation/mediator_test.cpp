/*
 * Tests TStMediator, a bus that maps event names to handlers. Add registers a handler and refuses
 * a second registration of the same event, and Remove drops one. Handle throws EMediatorError for
 * an unserved event, while HandleIfExists returns false and leaves the out record alone. Relay
 * forwards an event to another bus's event; the relay counts as served only while its chain ends
 * in a handler, and a loop is caught when it is sent. The bus owns its handlers and frees them on
 * removal or destruction, yet a handler removed while running finishes first.
 */
#include "foundation/mediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "events/event_catalogue.h"
#include "foundation/message_records.h"

namespace tally {
namespace {

namespace ev = events;

// A handler owner that counts its calls and answers integer queries with its own value.
struct TAnswerer {
    // Number of times the handler ran, so a test can tell which registration actually served a
    // send.
    int calls = 0;
    std::int32_t answer = 0;
    // The lambda captures this, so the TAnswerer must outlive the registration; it writes answer
    // only when an out record is passed.
    auto Handler() {
        return [this](TMedInteger* out) {
            ++calls;
            if (out != nullptr) out->Value = answer;
        };
    }
};

// Three buses with parallel events share nothing: each reports only the event registered on it.
TEST(MediatorTest, EachBusSeesOnlyItsOwnRegistrations) {
    TStMediator applicationBus, fileManagerBus, documentBus;
    TAnswerer settings, fileManager, document;
    applicationBus.Add(ev::ApplCtl_GetMaxTableDataCols, settings.Handler());
    fileManagerBus.Add(ev::FileMgr_GetMaxTableDataCols, fileManager.Handler());
    documentBus.Add(ev::FileObj_GetMaxTableDataCols, document.Handler());

    EXPECT_TRUE(documentBus.Exists(ev::FileObj_GetMaxTableDataCols));
    EXPECT_FALSE(documentBus.Exists(ev::FileMgr_GetMaxTableDataCols));
    EXPECT_FALSE(documentBus.Exists(ev::ApplCtl_GetMaxTableDataCols));
    EXPECT_FALSE(fileManagerBus.Exists(ev::FileObj_GetMaxTableDataCols));
    EXPECT_FALSE(fileManagerBus.Exists(ev::ApplCtl_GetMaxTableDataCols));
    EXPECT_FALSE(applicationBus.Exists(ev::FileMgr_GetMaxTableDataCols));
}

TEST(MediatorTest, DuplicateAddFailsNamingTheEventAndKeepsTheFirstHandler) {
    TStMediator bus, other;
    TAnswerer first{.answer = 1}, second{.answer = 2};
    bus.Add(ev::FileObj_GetStartupDecimalPlaces, first.Handler());

    // Runs the add and returns the error text, or "accepted" if nothing was thrown, so a failed
    // expectation shows which case happened.
    const auto refused = [](auto add) {
        try {
            add();
            return std::string("accepted");
        } catch (const EMediatorError& error) {
            return std::string(error.what());
        }
    };
    const std::string duplicate = "TStMediator.Add: event name [FileObj_GetStartupDecimalPlaces] already exists";
    EXPECT_EQ(refused([&] { bus.Add(ev::FileObj_GetStartupDecimalPlaces, second.Handler()); }), duplicate);
    // A relay serves the event as a handler does.
    EXPECT_EQ(
        refused([&] { bus.Relay(ev::FileObj_GetStartupDecimalPlaces, other, ev::FileMgr_GetStartupDecimalPlaces); }),
        duplicate);

    TMedInteger out;
    // The in record is null and the answer comes back through out: 1 from the first handler, while
    // the refused second one never ran.
    bus.Handle(ev::FileObj_GetStartupDecimalPlaces, nullptr, &out);
    EXPECT_EQ(out.Value, 1);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
}

TEST(MediatorTest, RemoveThenAddRegistersTheNewHandler) {
    TStMediator bus;
    TAnswerer first{.answer = 1}, second{.answer = 2};
    bus.Add(ev::FileObj_GetStartupDecimalPlaces, first.Handler());
    bus.Remove(ev::FileObj_GetStartupDecimalPlaces);
    EXPECT_FALSE(bus.Exists(ev::FileObj_GetStartupDecimalPlaces));

    // After Remove the event name is free again, so this Add succeeds and the send reaches only
    // the new handler.
    bus.Add(ev::FileObj_GetStartupDecimalPlaces, second.Handler());
    TMedInteger out;
    bus.Handle(ev::FileObj_GetStartupDecimalPlaces, nullptr, &out);
    EXPECT_EQ(out.Value, 2);
    EXPECT_EQ(first.calls, 0);
}

TEST(MediatorTest, RemovingAnUnservedEventChangesNothing) {
    TStMediator bus;
    bus.Add(ev::AuxMgr_GetAuxCalculatorById, [](const TMedChar*, TMedObjectReference*) {});
    // Removing events that were never added is silent and leaves the served event in place.
    bus.Remove(ev::AuxMgr_IsEnabledAuxTapeId);
    bus.Remove(ev::UI_PostMainFormWindowsMsg);
    EXPECT_TRUE(bus.Exists(ev::AuxMgr_GetAuxCalculatorById));
}

TEST(MediatorTest, HandlingAnUnservedEventIsAnErrorNamingTheEvent) {
    TStMediator bus;
    TMedInteger out;
    try {
        bus.Handle(ev::FileObj_GetStartupDecimalPlaces, nullptr, &out);
        FAIL() << "an unserved event was handled";
    } catch (const EMediatorError& error) {
        EXPECT_STREQ(error.what(),
                     "TStMediator.Handle: event name [FileObj_GetStartupDecimalPlaces] not found");
    }
    // The throw came before any handler, so the out record keeps its default of 0.
    EXPECT_EQ(out.Value, 0);
}

TEST(MediatorTest, UnansweredQueryLeavesTheOutRecordAtItsDefault) {
    TStMediator bus;
    // One event served, so the bus's table covers some events and not others.
    bus.Add(ev::UI_VisibleFileChanged, [] {});
    TMedColor color;
    TMedInteger integer;
    TMedString text;
    TMedFont font;
    EXPECT_FALSE(bus.HandleIfExists(ev::ApplCtl_GetGrandTotalColor, nullptr, &color));
    EXPECT_FALSE(bus.HandleIfExists(ev::ApplCtl_GetStartupDecimalPlaces, nullptr, &integer));
    EXPECT_FALSE(bus.HandleIfExists(ev::PLDefaults_GetDefaultTapeTitle, nullptr, &text));
    EXPECT_FALSE(bus.HandleIfExists(ev::ApplCtl_GetTapeScreenFont, nullptr, &font));
    EXPECT_FALSE(bus.HandleIfExists(ev::UI_PostMainFormWindowsMsg, nullptr, nullptr));
    // These are each record type's defaults, which the unanswered HandleIfExists calls did not
    // touch: white 0xFFFFFF, 0, an empty text, and the font name "System".
    EXPECT_EQ(color.Value, 0xFFFFFFu);
    EXPECT_EQ(integer.Value, 0);
    EXPECT_EQ(text.Value, "");
    EXPECT_EQ(font.Font.Name, "System");
}

// A document's query passes through the file manager's bus to the settings on the
// application bus, and is unserved wherever the chain ends without a handler.
TEST(MediatorTest, RelayedQueryIsServedWhereTheChainEndsInAHandler) {
    TStMediator applicationBus, fileManagerBus, documentBus;
    TAnswerer settings{.answer = 4};
    // Relays are registered from the file manager outward before any handler exists; the chain is
    // document to file manager to application.
    fileManagerBus.Relay(ev::FileMgr_GetStartupDecimalPlaces, applicationBus, ev::ApplCtl_GetStartupDecimalPlaces);
    documentBus.Relay(ev::FileObj_GetStartupDecimalPlaces, fileManagerBus, ev::FileMgr_GetStartupDecimalPlaces);

    TMedInteger out;
    out.Value = 2;
    // Exists follows the relays to their end, so with no handler yet the send is unserved and out
    // keeps the 2 it was given.
    EXPECT_FALSE(documentBus.Exists(ev::FileObj_GetStartupDecimalPlaces));
    EXPECT_FALSE(documentBus.HandleIfExists(ev::FileObj_GetStartupDecimalPlaces, nullptr, &out));
    EXPECT_EQ(out.Value, 2);

    applicationBus.Add(ev::ApplCtl_GetStartupDecimalPlaces, settings.Handler());
    // Adding the handler at the chain's end makes the document bus served without registering the
    // relays again; the answer 4 replaces 2.
    EXPECT_TRUE(documentBus.Exists(ev::FileObj_GetStartupDecimalPlaces));
    EXPECT_TRUE(documentBus.HandleIfExists(ev::FileObj_GetStartupDecimalPlaces, nullptr, &out));
    EXPECT_EQ(out.Value, 4);
    EXPECT_EQ(settings.calls, 1);

    // Removing the middle relay breaks the chain, so the document event is unserved again and
    // Handle throws.
    fileManagerBus.Remove(ev::FileMgr_GetStartupDecimalPlaces);
    EXPECT_FALSE(documentBus.Exists(ev::FileObj_GetStartupDecimalPlaces));
    EXPECT_THROW(documentBus.Handle(ev::FileObj_GetStartupDecimalPlaces, nullptr, &out), EMediatorError);
}

TEST(MediatorTest, ARelayToItselfOrALoopOfRelaysIsAnError) {
    TStMediator first, second;
    // A relay to the same event on the same bus is refused when it is registered and leaves
    // nothing behind.
    EXPECT_THROW(first.Relay(ev::FileObj_GetStartupDecimalPlaces, first, ev::FileObj_GetStartupDecimalPlaces),
                 EMediatorError);
    EXPECT_FALSE(first.Exists(ev::FileObj_GetStartupDecimalPlaces));
    // A loop across two buses is accepted at registration but throws when sent, even through
    // HandleIfExists.
    first.Relay(ev::FileObj_GetStartupDecimalPlaces, second, ev::FileMgr_GetStartupDecimalPlaces);
    second.Relay(ev::FileMgr_GetStartupDecimalPlaces, first, ev::FileObj_GetStartupDecimalPlaces);
    TMedInteger out;
    EXPECT_THROW(first.HandleIfExists(ev::FileObj_GetStartupDecimalPlaces, nullptr, &out), EMediatorError);
}

TEST(MediatorTest, HandlerErrorsPassThroughRelaysUnchanged) {
    TStMediator applicationBus, documentBus;
    applicationBus.Add(ev::ApplCtl_GetStartupDecimalPlaces, [](TMedInteger*) {
        throw std::overflow_error("time overflow");
    });
    documentBus.Relay(ev::FileObj_GetStartupDecimalPlaces, applicationBus, ev::ApplCtl_GetStartupDecimalPlaces);

    TMedInteger out;
    // The handler's own exception type arrives through the relay, not wrapped in EMediatorError.
    EXPECT_THROW(documentBus.Handle(ev::FileObj_GetStartupDecimalPlaces, nullptr, &out), std::overflow_error);
    // Both buses are still usable after the error, and a handler removed later is freed.
    EXPECT_TRUE(documentBus.Exists(ev::FileObj_GetStartupDecimalPlaces));
    applicationBus.Remove(ev::ApplCtl_GetStartupDecimalPlaces);
    // Once the handler is gone, the relay reports the event as unserved.
    EXPECT_FALSE(documentBus.HandleIfExists(ev::FileObj_GetStartupDecimalPlaces, nullptr, &out));
}

TEST(MediatorTest, FreeingABusFreesItsHandlersButNotTheirOwners) {
    TAnswerer owner;
    // The count of the shared pointer tracks the lambda's copy of it: 2 while the bus holds the
    // lambda and 1 after the bus is destroyed.
    auto captured = std::make_shared<int>(0);
    {
        TStMediator bus;
        bus.Add(ev::LinkMgr_UpdateLinksDisplay, [&owner, captured] { ++owner.calls; });
        bus.Handle(ev::LinkMgr_UpdateLinksDisplay, nullptr, nullptr);
        EXPECT_EQ(captured.use_count(), 2);
    }
    EXPECT_EQ(captured.use_count(), 1);
    // The owner was captured by reference, so it outlives the bus with its call count intact.
    EXPECT_EQ(owner.calls, 1);
}

// A handler that removes its own registration, or registers events that grow the bus's table,
// keeps running on its own captures; a removed handler is freed once its send returns.
TEST(MediatorTest, HandlerMayChangeTheBusWhileRunning) {
    TStMediator bus;
    auto captured = std::make_shared<std::string>("still here");
    std::string seen;
    // The handler removes itself and then adds another event before it reads its capture. The
    // capture is still alive, and its count drops to 1 only after Handle returns.
    bus.Add(ev::UI_PostMainFormWindowsMsg, [&bus, &seen, captured](TOsMsgVariables*) {
        bus.Remove(ev::UI_PostMainFormWindowsMsg);
        bus.Add(ev::AuxMgr_IsEnabledAuxTapeId, [](const TMedChar*, TMedBoolean*) {});
        seen = *captured;
    });
    EXPECT_EQ(captured.use_count(), 2);
    bus.Handle(ev::UI_PostMainFormWindowsMsg, nullptr, nullptr);
    EXPECT_EQ(seen, "still here");
    EXPECT_EQ(captured.use_count(), 1);
    EXPECT_FALSE(bus.Exists(ev::UI_PostMainFormWindowsMsg));
    EXPECT_TRUE(bus.Exists(ev::AuxMgr_IsEnabledAuxTapeId));
}

// The handler of an event sends another event on the same bus, whose handler removes the
// first: the first goes on running to its end.
TEST(MediatorTest, HandlerRemovedByANestedSendFinishesItsRun) {
    TStMediator bus;
    auto captured = std::make_shared<int>(7);
    int seen = 0;
    // This handler removes the UpdateLinksDisplay registration while that handler is still running
    // the nested send.
    bus.Add(ev::LinkMgr_RemoveBrokenLinks, [&bus] { bus.Remove(ev::LinkMgr_UpdateLinksDisplay); });
    bus.Add(ev::LinkMgr_UpdateLinksDisplay, [&bus, &seen, captured] {
        // The nested send removes the running handler; the later read of captured still gives 7.
        bus.Handle(ev::LinkMgr_RemoveBrokenLinks, nullptr, nullptr);
        seen = *captured;
    });
    bus.Handle(ev::LinkMgr_UpdateLinksDisplay, nullptr, nullptr);
    EXPECT_EQ(seen, 7);
    // After the outer send returns, the removed handler and its copy of captured are freed.
    EXPECT_EQ(captured.use_count(), 1);
}

}  // namespace
}  // namespace tally
