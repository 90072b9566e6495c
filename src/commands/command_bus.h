#pragma once
// The registry's commands on the application bus: every "FileMgr_..." event that carries a user
// command ("FileMgr_PerformEditTapeAction" with "DeleteLine", "FileMgr_SpecifyTapeDecimalPlaces"
// with a number, ...) runs that command through RunCommand, as a menu item or tallyroll-cli
// does. Also the tape Edit menu's decision record, filled from the commands' own tests.
// Registered for as long as the object lives.

#include "foundation/mediator.h"
#include "settings/bus_answers.h"

namespace tally {

class TApplControlData;
class TFileManager;

class TCommandBus {
public:
    // The settings (may be null) give the confirmation options.
    TCommandBus(TStMediator& applicationBus, TFileManager& files, const TApplControlData* settings = nullptr);
    TCommandBus(const TCommandBus&) = delete;
    TCommandBus& operator=(const TCommandBus&) = delete;

private:
    template <class In, class Out>
    void Serve(const TEvent<In, Out>& event);
    void ServeEditTapeMenu();

    TStMediator& bus_;
    TFileManager& files_;
    const TApplControlData* settings_;
    TBusAnswers events_;
};

}  // namespace tally
