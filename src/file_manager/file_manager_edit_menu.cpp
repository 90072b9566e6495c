// The file manager's answer whether the focus line of the visible document's current tape can
// be copied (the quick copy asks it). The tape Edit menu's decision record comes from the
// commands' own tests (commands/command_bus.h).

#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "file_manager/file_manager.h"
#include "file_manager/file_manager_handlers.h"
#include "foundation/message_records.h"
#include "links/tape_copy.h"

namespace tally {

void TFileManager::RegisterEditMenu() {
    commands_.Add(events::FileMgr_CanCopyCurrentTapeLine, Answering<TMedBoolean>([this] {
                      const TCalculator& tape = Visible().CurrentTape();
                      return IsCopyableLine(tape, tape.FocusLine());
                  }));
}

}  // namespace tally
