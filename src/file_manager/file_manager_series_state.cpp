// The file manager's answers about what deleting, cutting or erasing lines of the visible
// document's current tape would take from its table (file_manager/document_states.h computes them).

#include "events/event_catalogue.h"
#include "file_manager/document_states.h"
#include "file_manager/file_manager.h"
#include "file_manager/file_manager_handlers.h"
#include "foundation/message_records.h"
#include "table/table_manager.h"

namespace tally {

namespace ev = events;

void TFileManager::RegisterSeriesState() {
    commands_.Add(ev::FileMgr_GetCurrentSeriesState,
                  Filling<TMedFileMgr_SeriesStateVariables>(
                      [this](TMedFileMgr_SeriesStateVariables& state) { state = SeriesState(Visible()); }));
    commands_.Add(ev::FileMgr_GetCurrentTapeLineState,
                  Filling<TMedFileMgr_TapeLineStateVariables>(
                      [this](TMedFileMgr_TapeLineStateVariables& state) { state = TapeLineState(Visible()); }));

    // Whether a table column holds a value taken from the focus line, its series, the current
    // tape or the memory tape.
    commands_.Add(ev::FileMgr_ATableColHasCurrTapeLineData, Answering<TMedBoolean>([this] {
                      const TCalculator& tape = Visible().CurrentTape();
                      return Visible().TableManager().LineFeedsData(tape.Lines(), tape.FocusLine());
                  }));
    commands_.Add(ev::FileMgr_ATableColHasCurrSeriesData,
                  Answering<TMedBoolean>([this] { return SeriesFeedsTable(Visible()); }));
    commands_.Add(ev::FileMgr_ATableColHasCurrTapeData,
                  Answering<TMedBoolean>([this] { return TableHoldsDataOf(Visible(), Visible().CurrentTape()); }));
    commands_.Add(ev::FileMgr_ATableColHasMemoryData, Answering<TMedBoolean>([this] {
                      const TCalculator* memory = Visible().MemoryTape();
                      return memory != nullptr && TableHoldsDataOf(Visible(), *memory);
                  }));
}

}  // namespace tally
