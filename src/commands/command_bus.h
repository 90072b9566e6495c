#pragma once
// The registry's commands on the application bus: every "FileMgr_..." event that carries a user
// command ("FileMgr_PerformEditTapeAction" with "DeleteLine", "FileMgr_SpecifyTapeDecimalPlaces"
// with a number, ...) runs that command through RunCommand, as a menu item or tallyroll-cli
// does. Also the tape Edit menu's decision record, filled from the commands' own tests.
// Registered for as long as the object lives.

#include "foundation/mediator.h"
#include "settings/bus_answers.h"

namespace tally {

class TFileManager;

class TCommandBus {
public:
    TCommandBus(TStMediator& applicationBus, TFileManager& files);
    TCommandBus(const TCommandBus&) = delete;
    TCommandBus& operator=(const TCommandBus&) = delete;

private:
    void Serve(std::string_view event);
    void ServeEditTapeMenu();

    TStMediator& bus_;
    TFileManager& files_;
    TBusAnswers events_;
};

}  // namespace tally
