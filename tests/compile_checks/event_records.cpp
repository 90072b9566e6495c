// Sends, serves and relays bus events. As it stands the file builds; built with one of the
// macros below it must not, each for the reason its CTest entry looks for
// (tests/compile_checks/CMakeLists.txt): a record other than the catalogue's does not compile.

#include "commands/command.h"
#include "events/event_catalogue.h"

namespace tally {

void SendServeAndRelay(TStMediator& bus, TStMediator& above) {
    TMedInteger decimals;
    decimals.Value = 2;
    TMedString text;
#if defined(SEND_WRONG_IN_RECORD)
    bus.HandleIfExists(events::FileMgr_SpecifyTapeDecimalPlaces, &text, nullptr);
#elif defined(SEND_WRONG_OUT_RECORD)
    bus.HandleIfExists(events::FileMgr_GetCurrentTapeDecimalPlaces, nullptr, &text);
#elif defined(SEND_RECORD_THE_EVENT_HAS_NOT)
    bus.HandleIfExists(events::FileMgr_NewFile, &decimals, nullptr);
#elif defined(SERVE_WRONG_RECORD)
    bus.Add(events::FileMgr_SpecifyTapeDecimalPlaces, [](const TMedString*) {});
#elif defined(SERVE_UNTYPED_RECORD)
    bus.Add(events::FileMgr_SpecifyTapeDecimalPlaces, [](TMedRecord*) {});
#elif defined(RELAY_TO_OTHER_RECORDS)
    bus.Relay(events::FileMgr_GetStartupDecimalPlaces, above, events::ApplCtl_GetGrandTotalCreationDisplayState);
#elif defined(COMMAND_ON_A_SNAPSHOT_EVENT)
    constexpr TCommandEvent carrier = events::FileMgr_GetCurrentFileState;
    static_cast<void>(carrier);
#else
    bus.HandleIfExists(events::FileMgr_SpecifyTapeDecimalPlaces, &decimals, nullptr);
    bus.HandleIfExists(events::FileMgr_GetCurrentTapeDecimalPlaces, nullptr, &decimals);
    bus.HandleIfExists(events::FileMgr_GetCurrentTapeTotalType, nullptr, &text);
    bus.HandleIfExists(events::FileMgr_NewFile, nullptr, nullptr);
    bus.Add(events::FileMgr_SpecifyTapeDecimalPlaces, [](const TMedInteger*) {});
    bus.Relay(events::FileMgr_GetStartupDecimalPlaces, above, events::ApplCtl_GetStartupDecimalPlaces);
    constexpr TCommandEvent carrier = events::FileMgr_SpecifyTapeDecimalPlaces;
    static_cast<void>(carrier);
#endif
}

}  // namespace tally
