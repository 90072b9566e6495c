// Sends on the buses: a query a handler answers, a notification nobody serves, a document's
// status passed up from the file manager's bus to the application bus (served there by the
// window, or, headless, by nobody), and the look-up of a name typed on tallyroll-cli's command
// line.
#include <benchmark/benchmark.h>

#include "events/event_catalogue.h"
#include "foundation/mediator.h"
#include "foundation/message_records.h"

namespace tally {
namespace {

// A document bus with the handlers of the total manager and the document's own answers, as a
// tape finds it.
class TServedBus {
public:
    TServedBus() {
        bus.Add(events::TotalMgr_RecordSeriesTotalStatusChange, [this](const TMedChar* tape) { last = tape->Value; });
        bus.Add(events::FileObj_GetStartupDecimalPlaces, [](TMedInteger* answer) { answer->Value = 2; });
        bus.Add(events::FileObj_PostMainFormWindowsMsg, [this](const TOsMsgVariables* message) {
            last = static_cast<char>(message->FirstParam);
        });
    }
    TStMediator bus;
    char last = '\0';
};

void BM_BusQueryServed(benchmark::State& state) {
    TServedBus served;
    TMedInteger answer;
    for (auto _ : state) {
        served.bus.HandleIfExists(events::FileObj_GetStartupDecimalPlaces, nullptr, &answer);
        benchmark::DoNotOptimize(answer.Value);
    }
}

// The link manager's notifications a tape sends after an edit, on a bus without a link manager.
void BM_BusNotificationUnserved(benchmark::State& state) {
    TServedBus served;
    for (auto _ : state) {
        benchmark::DoNotOptimize(served.bus.HandleIfExists(events::LinkMgr_UpdateLinksDisplay, nullptr, nullptr));
    }
}

// The document's line number on the status panel: served by the window (1), or headless by
// nobody (0).
void BM_BusStatusRelayedUp(benchmark::State& state) {
    TStMediator application;
    TStMediator fileManager;
    fileManager.Relay(events::FileMgr_ShowTapeLineNum, application, events::UI_ShowTapeLineNum);
    int shown = 0;
    if (state.range(0) != 0) {
        application.Add(events::UI_ShowTapeLineNum, [&shown](const TMedInteger* line) { shown = line->Value; });
    }
    TMedInteger line;
    line.Value = 5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fileManager.HandleIfExists(events::FileMgr_ShowTapeLineNum, &line, nullptr));
    }
    benchmark::DoNotOptimize(shown);
}

void BM_BusEventFoundByTypedName(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(FindEvent("filemgr_specifytapedecimalplaces"));
}

BENCHMARK(BM_BusQueryServed);
BENCHMARK(BM_BusNotificationUnserved);
BENCHMARK(BM_BusStatusRelayedUp)->Arg(0)->Arg(1);
BENCHMARK(BM_BusEventFoundByTypedName);

}  // namespace
}  // namespace tally
