// Creating tapes and enabling or disabling the parts of a document: memory, side tape,
// auxiliary tapes and tables.

#include <algorithm>

#include "document/cross_tape_commands.h"
#include "document/file_document.h"
#include "engine/totals/total_manager.h"
#include "events/event_catalogue.h"
#include "foundation/message_records.h"
#include "links/calculator_copy_tape.h"
#include "links/calculator_link_tape.h"
#include "links/link_manager.h"
#include "table/table_manager.h"
#include "tapes/auxiliary_calculator_manager.h"
#include "tapes/calculator_memory.h"
#include "tapes/side_calculator.h"

namespace tally {

namespace ev = events;

namespace {

// The columns a memory, side or auxiliary tape copies from the main tape when it is set up. They
// are the same five that ColumnStateEvent gives a status event, so they are the columns the user
// shows or hides.
constexpr TTapeColumn kChosenColumns[] = {TTapeColumn::Annotations, TTapeColumn::Line, TTapeColumn::Links,
                                          TTapeColumn::RunningTotal, TTapeColumn::TableColumns};

}  // namespace

// Each colour is asked for with its own event and falls back to the value of a default-built
// TTapeColors. The zero-total colour is the exception: it falls back to a fixed value given here.
TTapeColors TTlyFile::TapeColors() const {
    const TTapeColors defaults;
    TTapeColors colors;
    colors.ZeroTotal = AskColor(ev::FileMgr_GetZeroTotalLineColor, 0xC0C0C0);
    colors.EmbeddedSeries = AskColor(ev::FileMgr_GetEmbeddedSeriesColor, defaults.EmbeddedSeries);
    colors.GrandTotal = AskColor(ev::FileMgr_GetGrandTotalColor, defaults.GrandTotal);
    colors.GroupTotal = AskColor(ev::FileMgr_GetGroupTotalColor, defaults.GroupTotal);
    return colors;
}

// Page ids come from a per-document counter that only grows, so an id is never reused after its
// page is removed. The page view fills the out parameter, and the caller builds the tape on that
// view.
TDocumentPageId TTlyFile::AddTapePage(std::string_view caption, ITapeView*& view) {
    const TDocumentPageId id = nextPageId_++;
    view = pages_->AddTapePage(id, caption);
    return id;
}

// Every tape kind passes through here right after it is built, and the main tape must already
// exist (CopyMainColumnChoices reads it). The general options are asked for again each time, and
// the answers overwrite newTapeDefaults_, which FollowNewTapeDefaults later compares tapes
// against. The tape is then connected, gets its link and copy adapters, and is appended to
// docPages_; that order is the tab order ShowNextPage walks.
void TTlyFile::SetUpTape(TCalculator& tape, TTapeKind kind, TDocumentPageId page) {
    tape.SetClipboard(clipboard_);
    tape.SetRoundingMethod(roundingMethod_);
    // The general options; the values after them hold when nobody answers (or, for the data
    // entry option, answers none of the options).
    const int option = AskInteger(ev::FileMgr_GetDefaultDataEntryOption, DataEntryOption::kManualStart);
    // Any answer outside the known range counts as no answer: for example, a value below
    // kManualStart or above kAddingMachine makes the tape start with kManualStart.
    const bool known = option >= DataEntryOption::kManualStart && option <= DataEntryOption::kAddingMachine;
    newTapeDefaults_ = {.DataEntryOption = known ? option : DataEntryOption::kManualStart,
                        .ShowSeriesTotalItemCount = AskBoolean(ev::FileMgr_GetShowSeriesTotalItemCount, false),
                        .ShowGroupTotalItemCount = AskBoolean(ev::FileMgr_GetShowGroupTotalItemCount, false),
                        .ShowGrandTotalItemCount = AskBoolean(ev::FileMgr_GetShowGrandTotalItemCount, false)};
    // The memory tape is never given a data entry option, and ConnectTape gives it no hook
    // reporting one.
    if (kind != TTapeKind::Memory) tape.SetDataEntryOption(newTapeDefaults_.DataEntryOption);
    tape.SetShowSeriesTotalItemCount(newTapeDefaults_.ShowSeriesTotalItemCount);
    tape.SetShowGroupTotalItemCount(newTapeDefaults_.ShowGroupTotalItemCount);
    tape.SetShowGrandTotalItemCount(newTapeDefaults_.ShowGrandTotalItemCount);
    tape.SetAutoIncreaseDecimalPlaces(AskBoolean(ev::FileMgr_GetAutoIncreaseDecimalPlacesOption, true));
    tape.SetAutoSetTotalType(AskBoolean(ev::FileMgr_GetAutoSetTotalTypeOption, true));
    // The auxiliary tape manager names its tapes and gives them their colours and headings.
    if (kind != TTapeKind::Auxiliary) {
        // Main, memory and side each get a fixed name. Only the side tape reaches the last branch,
        // because auxiliary tapes skip this block.
        tape.SetTapeName(std::string(kind == TTapeKind::Main     ? kMainTapeName
                                     : kind == TTapeKind::Memory ? kMemoryTapeName
                                                                 : kSideTapeName));
        tape.SetColors(TapeColors());
        tape.SetGroupTotalCreationDisplayState(CreationDisplayState(ev::FileMgr_GetGroupTotalCreationDisplayState));
        tape.SetGrandTotalCreationDisplayState(CreationDisplayState(ev::FileMgr_GetGrandTotalCreationDisplayState));
        tape.SetPageHeader(AskText(ev::FileMgr_GetDefaultTapePageHeader));
        tape.SetTitle(AskText(ev::FileMgr_GetDefaultTapeTitle));
        tape.SetNoteLines({});
    }
    // A new tape's open series starts with them; a file read into the tape brings its own.
    const int startupDecimals = AskInteger(ev::FileMgr_GetStartupDecimalPlaces, 2);
    tape.SetStartupDecimalPlaces(startupDecimals);
    tape.SetOpenSeriesDecimalPlaces(startupDecimals);
    // A new non-main tape starts with the main tape's column and thousands choices, so all the
    // tapes look the same.
    if (kind != TTapeKind::Main) CopyMainColumnChoices(tape);
    ConnectTape(tape, kind);
    // The adapters are keyed by the tape's address and live until ReleaseTape erases them, which
    // must happen before the tape itself is destroyed.
    adapters_[&tape] = {std::make_unique<TCalculatorLinkTape>(tape),
                        std::make_unique<TCalculatorCopyTape>(tape, *linkManager_)};
    docPages_.push_back({page, &tape, nullptr});
    pages_->AttachTape(page, &tape);
    // If undo recording has started, the new tape's line changes go into the open undo step from
    // now on.
    history_->TapeCreated(tape);
}

// Registers the tape with the auxiliary, table and link managers and fills its hooks. The status
// hooks read currentTape_, not the tape that fired, so a change on a hidden tape reports the
// visible tape's value.
void TTlyFile::ConnectTape(TCalculator& tape, TTapeKind kind) {
    auxManager_->ConnectTape(tape);
    tableManager_->ConnectTape(tape);
    linkManager_->ConnectTape(tape);
    TCalculatorHooks& hooks = tape.Hooks();
    hooks.BeforeUserKey = [this](TCalculator&) { history_->BeforeKey(); };
    hooks.ProcessPendingTotals = [this](TCalculator&) { totalManager_->ProcessPendingTotals(); };
    // The status panel shows the current tape's values.
    if (kind != TTapeKind::Memory) {
        hooks.OnDataEntryOptionChange = [this](TCalculator&) {
            SendUp(ev::FileMgr_ShowTapeDataEntryOptionValue, [this] { return currentTape_->DataEntryOption(); });
        };
    }
    hooks.OnDecimalPlacesChange = [this](TCalculator&) {
        SendUp(ev::FileMgr_ShowTapeDecimalPlacesValue, [this] { return currentTape_->OpenSeriesDecimalPlaces(); });
    };
    hooks.OnTotalTypeChange = [this](TCalculator&) {
        SendUp(ev::FileMgr_ShowTapeTotalType, [this] { return currentTape_->OpenSeriesTotalType(); });
    };
    hooks.OnLineCountChange = [this](TCalculator&) {
        SendUp(ev::FileMgr_ShowTapeLineCount, [this] { return currentTape_->Lines().LineCount(); });
    };
    // SendLineNumber ignores every tape but the current one.
    hooks.OnLineNumberChange = [this](TCalculator& changed, int) { SendLineNumber(changed); };
    if (kind == TTapeKind::Memory || kind == TTapeKind::Side) {
        // The event is captured by address, so the hook sends the memory or the side event without
        // testing the kind each time it runs.
        const auto* event = kind == TTapeKind::Memory ? &ev::FileMgr_ShowMemoryTotal : &ev::FileMgr_ShowSideTapeTotal;
        // Unlike the status hooks above, this reads the tape that changed, so the memory or side
        // total is updated even while another page is shown.
        hooks.OnSeriesTotalChange = [this, event](TCalculator& changed, LineIndex line) {
            SendUp(*event, [&changed, line] { return changed.SeriesTotalTextAt(line); });
        };
    }
    // The memory tape is not watched for totals; the flag tells the commands whether the watched
    // tape is the side tape.
    if (kind != TTapeKind::Memory) commands_->WatchTotals(tape, kind == TTapeKind::Side);
}

void TTlyFile::CopyMainColumnChoices(TCalculator& tape) const {
    // A column is set only when its state differs from the main tape's, which avoids a set call on
    // columns that already match.
    for (const TTapeColumn column : kChosenColumns) {
        const bool shown = mainTape_->IsColumnShown(column);
        if (tape.IsColumnShown(column) != shown) tape.SetColumnShown(column, shown);
    }
    tape.SetShowThousands(mainTape_->ShowThousands());
}

// Precondition: the tape has a page, because PageOf's result is used without a null check. If that
// page is active, the main page is shown first so the active page never refers to a released tape.
// The page remains in docPages_, so callers destroy the tape and then call RemoveDocPage with the
// id returned here.
TDocumentPageId TTlyFile::ReleaseTape(const TCalculator& tape) {
    const TDocumentPageId id = PageOf(&tape)->Id;
    if (id == activePage_) ShowTape(*mainTape_);
    pages_->AttachTape(id, nullptr);
    adapters_.erase(&tape);
    return id;
}

void TTlyFile::RemoveDocPage(TDocumentPageId id) {
    pages_->RemovePage(id);
    // The page is removed both from the page view and from docPages_, so PageOf and ShowNextPage
    // no longer see it.
    std::erase_if(docPages_, [id](const TDocPage& page) { return page.Id == id; });
}

// Runs after any page is added or removed. It marks the structure modified and shows the tab strip
// only when there are two or more pages.
void TTlyFile::AfterPartsChanged() {
    SetStructureModified();
    RedrawTabs();
    // With a second page the tab strip appears and the grids grow shorter.
    if (docPages_.size() == 2) pages_->Refresh();
}

// Links that pointed into the removed tape are dropped and redrawn, and table assignments are
// renumbered only while tables are enabled. The link generations are then recorded as checked, so
// the next RemoveBrokenLinksAfterEdit does not scan again for this removal.
void TTlyFile::RefreshAfterTapeRemoved() {
    linkManager_->RemoveBrokenLinks();
    linkManager_->UpdateLinksDisplay();
    if ((enabledParts_ & DocumentPart::kTables) != 0) tableManager_->RenumberAssignments();
    checkedLinkGenerations_ = LinkGenerations();
}

// ---- Memory and side tape

void TTlyFile::EnableMemory(bool enable) {
    // Asking for the state the memory tape is already in does nothing, including the
    // structure-modified mark.
    if (enable == (memoryTape_ != nullptr)) return;
    if (!enable) commands_->BeforeMemoryDisabled();
    // Recall mode is cleared both ways: a new memory tape never starts in recall, and a removed
    // one cannot remain in it.
    memoryRecallActive_ = false;
    if (enable) {
        ITapeView* view = nullptr;
        const TDocumentPageId page = AddTapePage("&Memory", view);
        memoryTape_ = std::make_unique<TCalculatorMemory>(&documentBus_, view);
        SetUpTape(*memoryTape_, TTapeKind::Memory, page);
        enabledParts_ |= DocumentPart::kMemoryTape;
    } else {
        // The order is release, destroy, then remove the page. The tape is detached from its page
        // and adapters while both still exist.
        const TDocumentPageId page = ReleaseTape(*memoryTape_);
        memoryTape_.reset();
        RemoveDocPage(page);
        // The cast is needed because ~ promotes the flag to int; the mask clears only the memory
        // bit of the byte.
        enabledParts_ &= static_cast<std::uint8_t>(~DocumentPart::kMemoryTape);
        RefreshAfterTapeRemoved();
    }
    AfterPartsChanged();
}

void TTlyFile::EnableSide(bool enable) {
    if (enable == (sideTape_ != nullptr)) return;
    if (!enable) {
        // The commands can refuse the removal, in which case nothing else happens, not even
        // leaving side-calculation mode.
        if (!commands_->MayRemoveTape(*sideTape_)) return;
        commands_->BeforeSideDisabled();
    }
    sideCalcActive_ = false;
    if (enable) {
        ITapeView* view = nullptr;
        const TDocumentPageId page = AddTapePage("&Side Tape", view);
        sideTape_ = std::make_unique<TSideCalculator>(&documentBus_, view);
        SetUpTape(*sideTape_, TTapeKind::Side, page);
        // The startup decimals set in SetUpTape are overridden so the side tape continues with the
        // main tape's current open-series decimals.
        sideTape_->SetOpenSeriesDecimalPlaces(mainTape_->OpenSeriesDecimalPlaces());
        enabledParts_ |= DocumentPart::kSideTape;
    } else {
        const TDocumentPageId page = ReleaseTape(*sideTape_);
        sideTape_.reset();
        RemoveDocPage(page);
        enabledParts_ &= static_cast<std::uint8_t>(~DocumentPart::kSideTape);
        RefreshAfterTapeRemoved();
    }
    AfterPartsChanged();
}

// ---- Auxiliary tapes

std::string TTlyFile::AddAuxTape(std::string_view tapeName) {
    // Returns the new tape's name, or an empty string when no tape could be made, and shows the
    // new tape's page.
    TCalculator* tape = CreateAuxTape(tapeName);
    if (tape == nullptr) return {};
    ShowTape(*tape);
    return tape->TapeName();
}

// Returns null without adding a page when the manager has no room.
TCalculator* TTlyFile::CreateAuxTape(std::string_view tapeName) {
    if (!auxManager_->MoreAvailable()) return nullptr;
    std::string name(tapeName);
    // An empty name becomes the first letter from a to z that has no enabled tape: with a and b
    // enabled, the name is the one NameForId gives for c. A non-empty name is passed on unchanged.
    for (char letter = 'a'; name.empty() && letter <= 'z'; ++letter) {
        if (!auxManager_->IsEnabledId(letter)) name = TAuxiliaryCalculatorManager::NameForId(letter);
    }
    ITapeView* view = nullptr;
    const TDocumentPageId page = AddTapePage(name, view);
    TCalculator* tape = auxManager_->CreateByName(name, view);
    // Only the page view held the new page at this point (docPages_ gains it in SetUpTape), so
    // removing it there undoes everything.
    if (tape == nullptr) {
        pages_->RemovePage(page);
        return nullptr;
    }
    tape->SetRoundingMethod(roundingMethod_);
    SetUpTape(*tape, TTapeKind::Auxiliary, page);
    enabledParts_ |= DocumentPart::kAuxTapes;
    // The View menu's "Show Auxiliary Tape" brings the newest one.
    auxManager_->MakeCurrentByName(name);
    AfterPartsChanged();
    return tape;
}

void TTlyFile::RemoveAuxTape(std::string_view tapeName) {
    // Only names beginning "Aux " are looked up, so this can never remove the main, memory or side
    // tape or a table.
    TCalculator* tape = tapeName.starts_with("Aux ") ? auxManager_->FindByName(tapeName) : nullptr;
    if (tape == nullptr || !commands_->MayRemoveTape(*tape)) return;
    const TDocumentPageId page = ReleaseTape(*tape);
    auxManager_->Remove(tape);
    RemoveDocPage(page);
    // The auxiliary-tapes flag stays set until the last auxiliary tape is gone.
    if (auxManager_->Count() == 0) enabledParts_ &= static_cast<std::uint8_t>(~DocumentPart::kAuxTapes);
    RefreshAfterTapeRemoved();
    AfterPartsChanged();
}

// ---- Tables

std::string TTlyFile::AddTableNamed(std::string_view tableName) {
    // Returns the table's name, or an empty string when the manager refused it or the requested
    // name differed from the one it gave.
    const TResultsTable* table = CreateTable(tableName);
    if (table == nullptr) return {};
    tableManager_->RenumberAssignments();
    // The user adds a table to fill it, so the tapes show the column that assigns lines to it.
    ShowColumn(TTapeColumn::TableColumns, true);
    return table->TableName();
}

// The manager creates the table and makes it current, so CurrentTable is the new one.
TResultsTable* TTlyFile::CreateTable(std::string_view tableName) {
    if (!tableManager_->CreateTable()) return nullptr;
    TResultsTable* table = tableManager_->CurrentTable();
    const std::string name = table->TableName();
    // The manager names its tables; a name it would not give is refused.
    if (!tableName.empty() && tableName != name) {
        tableManager_->RemoveTable(name);
        return nullptr;
    }
    // A table has no tape view, so the id is taken from the counter directly rather than through
    // AddTapePage.
    const TDocumentPageId page = nextPageId_++;
    pages_->AddTablePage(page, "Table", *table);
    docPages_.push_back({page, nullptr, table});
    enabledParts_ |= DocumentPart::kTables;
    tableManager_->SelectTable(name);
    AfterPartsChanged();
    return table;
}

// An unknown name does nothing.
void TTlyFile::RemoveTable(std::string_view tableName) {
    const auto& tables = tableManager_->Tables();
    const auto found =
        std::find_if(tables.begin(), tables.end(), [tableName](const auto& table) { return table->TableName() == tableName; });
    if (found == tables.end()) return;
    commands_->AfterTablesRemoved();
    const TDocumentPageId id = PageOf(found->get())->Id;
    // The main tape is shown first so the active page is never one that is about to go.
    if (id == activePage_) ShowTape(*mainTape_);
    // The page, which refers to the table, is removed before the manager removes the table.
    RemoveDocPage(id);
    tableManager_->RemoveTable(tableName);
    // When the last table is removed, the table-assignment column is hidden on every tape and the
    // tables flag is cleared.
    if (tableManager_->Tables().empty()) {
        ShowColumn(TTapeColumn::TableColumns, false);
        enabledParts_ &= static_cast<std::uint8_t>(~DocumentPart::kTables);
    }
    AfterPartsChanged();
}

}  // namespace tally
