// The file manager's cross-tape functions, carried to the visible document through its command
// table, and the state snapshots the window reads before it shows its menus and buttons.

#include <string>
#include <vector>

#include "document/cross_tape_commands.h"
#include "engine/lines/calc_params.h"
#include "engine/series/series_base.h"
#include "events/event_catalogue.h"
#include "events/file_manager_records.h"
#include "file_manager/document_states.h"
#include "file_manager/file_manager.h"
#include "file_manager/file_manager_handlers.h"
#include "foundation/message_records.h"
#include "links/tape_copy.h"
#include "table/column_total.h"
#include "table/results_table.h"
#include "table/table_manager.h"
#include "tapes/auxiliary_calculator_manager.h"

namespace tally {

namespace ev = events;

namespace {

// Answers the window's state queries about open documents. Four helpers each test one bit of a
// document's enabled parts, and AnyDocument applies such a test across the open files, optionally
// skipping the visible one. FillFileState builds the full snapshot. The handlers in
// RegisterSnapshots give narrower views of memory, side tape, tables, annotations and the options
// menu, each wrapped in Filling so a record starts from its defaults. Every answer is read from
// the visible document at the moment of the query; nothing is kept between queries.
bool HasMemory(const TTlyFile& document) { return (document.EnabledParts() & DocumentPart::kMemoryTape) != 0; }
bool HasSideTape(const TTlyFile& document) { return (document.EnabledParts() & DocumentPart::kSideTape) != 0; }
bool HasTable(const TTlyFile& document) { return (document.EnabledParts() & DocumentPart::kTables) != 0; }
bool HasAuxTapes(const TTlyFile& document) { return (document.EnabledParts() & DocumentPart::kAuxTapes) != 0; }

}  // namespace

// Returns true at the first open file that passes the test, and false when none does or no files
// are open.
bool TFileManager::AnyDocument(bool (*test)(const TTlyFile&), bool othersOnly) const {
    for (const TOpenFile& file : files_) {
        // Skipping compares by the address of the visible document, so with othersOnly the answer
        // means another document. When called with one argument, as below, the visible document
        // counts too.
        if (othersOnly && file.Document.get() == &Visible()) continue;
        if (test(*file.Document)) return true;
    }
    return false;
}

// Fills three groups: the open files list, the visible document's current tape and series, and
// then one block per part (memory, side tape, auxiliary tapes, tables) giving its presence in the
// visible document and in another.
void TFileManager::FillFileState(TFileStateVariables& state) const {
    // A record asked twice starts afresh.
    state = TFileStateVariables();
    for (const TOpenFile& file : files_) {
        // Each entry is the name, an equals sign and the file number, for example "report.tly=2".
        state.OpenFiles.push_back(file.Document->FileName() + "=" + std::to_string(file.Document->FileNumber()));
    }
    TTlyFile& document = Visible();
    state.FileName = document.FileName();
    state.StructureModified = document.StructureModified();
    state.VisibleKind = document.VisibleKind();
    state.VisibleName = document.VisibleName();

    const TCalculator& tape = document.CurrentTape();
    // Shown one-based: a focus line of 0 reads "1".
    state.CurrentLineNumber = std::to_string(tape.FocusLine() + 1);
    state.LineCount = std::to_string(tape.Lines().LineCount());
    // Without a current series, the decimal places and total type keep the record's defaults.
    if (const TSeriesBase* series = tape.CurrentSeries()) {
        state.SeriesDecimalPlaces = series->DecimalPlaces();
        state.SeriesTotalType = series->TotalType();
    }
    state.DataEntryOption = static_cast<std::uint8_t>(tape.DataEntryOption());
    state.RoundingMethod = document.RoundingMethod();
    state.SeriesEntriesValid = IsSeriesValid(tape, tape.FocusLine());

    // Column visibility is read from the main tape, whichever tape is current.
    const TCalculator& main = document.MainTape();
    state.ShowsAnnotations = main.IsColumnShown(TTapeColumn::Annotations);
    state.ShowsLineNumbers = main.IsColumnShown(TTapeColumn::Line);
    state.ShowsLinks = main.IsColumnShown(TTapeColumn::Links);
    state.ShowsRunningTotal = main.IsColumnShown(TTapeColumn::RunningTotal);
    state.ShowsTableColumns = main.IsColumnShown(TTapeColumn::TableColumns);
    state.ShowsThousands = main.ShowThousands();

    const TCrossTapeCommands& commands = document.Commands();
    const TCalculator* memory = document.MemoryTape();
    // Both flags get the same value, because the visible document is the one asked about.
    state.MemoryEnabled = state.MemoryInVisible = memory != nullptr;
    state.MemoryRecallActive = document.MemoryRecallActive();
    state.MemMinusTotalLock = commands.MemMinusTotalLock();
    state.MemPlusTotalLock = commands.MemPlusTotalLock();
    state.AutoAnnotateMemTotal = commands.AutoAnnotateMemTotal();
    // The total text is asked for only when the memory tape exists; otherwise MemoryTotal keeps
    // its default.
    if (memory != nullptr) state.MemoryTotal = memory->GetSeriesTotalText();
    // Passing true leaves the visible document out, so this means memory is enabled in some other
    // open document.
    state.MemoryInAnother = AnyDocument(HasMemory, true);

    const TCalculator* side = document.SideTape();
    state.SideTapeEnabled = state.SideTapeInVisible = side != nullptr;
    state.SideCalcActive = document.SideCalcActive();
    state.CopyToSideLock = commands.CopyToSideLock();
    if (side != nullptr) state.SideTapeTotal = side->GetSeriesTotalText();
    state.SideTapeInAnother = AnyDocument(HasSideTape, true);

    const TAuxiliaryCalculatorManager& aux = document.AuxManager();
    // Presence here comes from the manager's count, not from the enabled-parts bit that
    // AuxTapesInAnother tests.
    state.HasAuxTapes = state.AuxTapesInVisible = aux.Count() > 0;
    state.AuxTapeLabels = aux.Labels();
    state.AuxTapeNames = aux.Names();
    state.AuxTapesInAnother = AnyDocument(HasAuxTapes, true);
    state.AuxTapeIds = aux.UsedIds();

    const TTableManager& tables = document.TableManager();
    // Presence comes from the enabled-parts bit, independent of whether a table is current.
    state.TableEnabled = state.TableInVisible = HasTable(document);
    state.CopyToTableLock = commands.CopyToTableLock();
    state.TableInAnother = AnyDocument(HasTable, true);
    for (const auto& table : tables.Tables()) {
        state.TableNames.push_back(table->TableName());
        state.TableIds.push_back(table->TableLetter());
    }
    const TResultsTable* table = tables.CurrentTable();
    // Without a current table, the column fields below keep their defaults.
    if (table == nullptr) return;
    const int column = table->CurrentColumn();
    state.ColumnShowsTotal = table->ShowsTotal(column);
    state.ColumnTotalType = SeriesTotalTypeFor(table->ColumnTotalType(column));
    state.ColumnTotalDecimals = table->ColumnDecimals(column);
    // Stored as 1 or 0 rather than as a bool.
    state.ColumnDecimalsUserSet = table->ColumnDecimalsUserSet(column) ? 1 : 0;
    // True only for a data column of a table that holds some data.
    state.DataColumnOfFilledTable = table->IsDataColumn(column) && table->HasData();
    // A column counts as having an id when its column-id parameter is a non-empty string.
    state.ColumnHasColumnId = !table->ColumnParams(column).Value(TableKey::kColumnId).empty();
    state.TableHasAnnotationColumn = table->AnnotationColumn() != 0;
    state.TableHasLineNumberColumn = table->LineNumberColumn() != 0;
}

void TFileManager::RegisterDocumentFunctions() {
    // Recalling a memory entry: the window shows the memory tape, the user picks a line, and
    // the recall ends before "MemEntryToEntry" places it.
    commands_.Add(ev::FileMgr_CanDoMemEntryToEntry, [this](TMedBoolean* answer) {
        // Answered in place rather than through Answering; a null record is ignored.
        if (answer != nullptr) answer->Value = Visible().Commands().CanDoMemEntryToEntry();
    });
}

void TFileManager::RegisterSnapshots() {
    commands_.Add(ev::FileMgr_GetCurrentFileState,
                  Filling<TFileStateVariables>([this](TFileStateVariables& state) { FillFileState(state); }));
    commands_.Add(ev::FileMgr_GetMemoryState, Filling<TMedFileMgr_MemoryState>([this](TMedFileMgr_MemoryState& state) {
                      TTlyFile& document = Visible();
                      const TCrossTapeCommands& commands = document.Commands();
                      const TCalculator* memory = document.MemoryTape();
                      state.MemoryInVisible = memory != nullptr;
                      // Here the visible document counts as well.
                      state.MemoryInAny = AnyDocument(HasMemory);
                      state.MemoryRecallActive = document.MemoryRecallActive();
                      state.MemoryTapeVisible = document.VisibleKind() == TVisibleKind::MemoryTape;
                      state.MemPlusTotalLock = commands.MemPlusTotalLock();
                      state.MemMinusTotalLock = commands.MemMinusTotalLock();
                      state.AutoAnnotateMemTotal = commands.AutoAnnotateMemTotal();
                      state.CanRecallMemoryEntry = commands.CanDoMemEntryToEntry();
                      state.TableHoldsMemoryData = memory != nullptr && TableHoldsDataOf(document, *memory);
                      // A missing memory tape counts as empty and as feeding no table.
                      state.MemoryTapeEmpty = memory == nullptr || memory->IsBlank();
                  }));
    commands_.Add(ev::FileMgr_GetSideTapeState,
                  Filling<TMedFileMgr_SideTapeState>([this](TMedFileMgr_SideTapeState& state) {
                      const TTlyFile& document = Visible();
                      // Tested by the enabled-parts bit rather than by the SideTape pointer that
                      // FillFileState uses.
                      state.SideTapeInVisible = HasSideTape(document);
                      state.SideTapeInAny = AnyDocument(HasSideTape);
                      state.CopyToSideLock = document.Commands().CopyToSideLock();
                      state.SideCalcActive = document.SideCalcActive();
                  }));
    commands_.Add(ev::FileMgr_GetTableState, Filling<TMedFileMgr_TableState>([this](TMedFileMgr_TableState& state) {
                      const TTlyFile& document = Visible();
                      state.TableInVisible = HasTable(document);
                      state.TableInAny = AnyDocument(HasTable);
                      state.CopyToTableLock = document.Commands().CopyToTableLock();
                      state.TableVisible = document.VisibleKind() == TVisibleKind::Table;
                      const TResultsTable* table = document.TableManager().CurrentTable();
                      // Without a current table, TableEmpty and the column fields keep the
                      // defaults that Filling reset them to.
                      if (table == nullptr) return;
                      const int column = table->CurrentColumn();
                      state.TableEmpty = !table->HasData();
                      state.ColumnShowsTotal = table->ShowsTotal(column);
                      state.ColumnDecimalsUserSet = table->ColumnDecimalsUserSet(column);
                      state.ColumnTotalDecimals = table->ColumnDecimals(column);
                  }));
    commands_.Add(ev::FileMgr_GetMemoryEnabledState,
                  Filling<TMedFileMgr_DocumentEnabledState>([this](TMedFileMgr_DocumentEnabledState& state) {
                      state.MemoryInAny = AnyDocument(HasMemory);
                      state.MemoryInVisible = HasMemory(Visible());
                  }));
    commands_.Add(ev::FileMgr_GetDisablingTapeState,
                  [this](const TMedString* tapeName, TMedFileMgr_DisablingTapeState* state) {
                      // This handler reads a name and writes an answer, so it resets its own
                      // fields instead of using Filling. A null record on either side is ignored.
                      if (tapeName == nullptr || state == nullptr) return;
                      state->TableHoldsTapeData = false;
                      state->TapeEmpty = true;
                      const TCalculator* tape = Visible().TapeByName(tapeName->Value);
                      // An unknown tape name leaves the answer as no table data and an empty tape.
                      if (tape == nullptr) return;
                      state->TableHoldsTapeData = TableHoldsDataOf(Visible(), *tape);
                      state->TapeEmpty = tape->IsBlank();
                  });
    commands_.Add(ev::FileMgr_GetTapesAnnotationState,
                  Filling<TMedFileMgr_TapesAnnotationState>([this](TMedFileMgr_TapesAnnotationState& state) {
                      TTlyFile& document = Visible();
                      state.AnnotationsShown = document.MainTape().IsColumnShown(TTapeColumn::Annotations);
                      // Hidden annotations count as empty, and AllAnnotationsEmpty is then not
                      // consulted.
                      state.AnnotationsEmpty = !state.AnnotationsShown || AllAnnotationsEmpty(document);
                  }));
    commands_.Add(ev::FileMgr_GetTablesAnnotationState,
                  Filling<TMedFileMgr_TablesAnnotationState>([this](TMedFileMgr_TablesAnnotationState& state) {
                      const TResultsTable* table = Visible().TableManager().CurrentTable();
                      // Column 0 means no annotation column; it is also used when no table is
                      // current.
                      const int column = table != nullptr ? table->AnnotationColumn() : 0;
                      state.HasAnnotationColumn = column != 0;
                      // The short-circuit matters: column is 0 whenever table is null, so
                      // IsColumnEmpty is only reached with a table.
                      state.AnnotationColumnEmpty = column == 0 || table->IsColumnEmpty(column);
                  }));
    commands_.Add(ev::FileMgr_GetOptionsMenuDecisionInfo,
                  Filling<TMedFileMgr_OptionsMenuDecisionInfo>([this](TMedFileMgr_OptionsMenuDecisionInfo& info) {
                      const TTlyFile& document = Visible();
                      const TCalculator& tape = document.CurrentTape();
                      // The option is narrowed to a byte, as in FillFileState.
                      info.DataEntryOption = static_cast<std::uint8_t>(tape.DataEntryOption());
                      info.VisibleKind = document.VisibleKind();
                      info.MoreAuxTapesAvailable = document.AuxManager().MoreAvailable();
                      // Item-count settings are read from the current tape, not from the main
                      // tape.
                      info.ShowGrandTotalItemCount = tape.ShowGrandTotalItemCount();
                      info.ShowGroupTotalItemCount = tape.ShowGroupTotalItemCount();
                      info.ShowSeriesTotalItemCount = tape.ShowSeriesTotalItemCount();
                      info.SideCalcActive = document.SideCalcActive();
                      info.MemoryRecallActive = document.MemoryRecallActive();
                      info.AuxTapeCount = document.AuxManager().Count();
                  }));
}

}  // namespace tally
