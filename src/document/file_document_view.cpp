// What the document shows: the columns of its tapes, its rounding method, the visible page,
// going to a line, and the deferred requests and link upkeep after an edit.

#include <algorithm>
#include <cctype>

#include "document/cross_tape_commands.h"
#include "document/file_document.h"
#include "engine/tape/tape_request_runner.h"
#include "events/appl_records.h"
#include "events/event_catalogue.h"
#include "foundation/document_changes.h"
#include "foundation/message_records.h"
#include "foundation/notifications/notifier.h"
#include "links/copy_manager.h"
#include "links/link_manager.h"
#include "links/link_requests.h"
#include "output/page_model.h"
#include "settings/print_settings.h"
#include "table/table_manager.h"
#include "tapes/auxiliary_calculator_manager.h"

namespace tally {

namespace ev = events;

namespace {

// The status event of a column the user shows or hides; null for the others.
const TEvent<TMedBoolean, TNoRecord>* ColumnStateEvent(TTapeColumn column) {
    // Entries and Indicator get no event, and ShowColumn ignores any column for which this returns
    // null.
    switch (column) {
        case TTapeColumn::Annotations: return &ev::FileMgr_ShowAnnotationsState;
        case TTapeColumn::Line: return &ev::FileMgr_ShowLineNumbersState;
        case TTapeColumn::Links: return &ev::FileMgr_ShowLinksState;
        case TTapeColumn::RunningTotal: return &ev::FileMgr_ShowRunningTotalState;
        case TTapeColumn::TableColumns: return &ev::FileMgr_ShowTableColumnsState;
        case TTapeColumn::Entries:
        case TTapeColumn::Indicator: break;
    }
    return nullptr;
}

// An empty string is not digits, so "b" followed by nothing fails the check in GoToTapeLine. For
// example, "12" passes and "1a" fails.
bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An explicit range test that does not depend on the C locale, unlike std::isalpha.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

// ---- Shown columns and rounding

void TTlyFile::ShowColumn(TTapeColumn column, bool shown) {
    // Columns without a status event are never changed by this method.
    const TEvent<TMedBoolean, TNoRecord>* stateEvent = ColumnStateEvent(column);
    if (stateEvent == nullptr) return;
    // Links name lines by number, so they come with the line numbers.
    if (column == TTapeColumn::Links && shown && !mainTape_->IsColumnShown(TTapeColumn::Line) &&
        !mainTape_->IsColumnShown(TTapeColumn::Links)) {
        // The recursive call shows line numbers on every tape and sends their state before the
        // links column is handled. It happens only when the main tape shows neither column, so
        // showing links again over hidden line numbers does not force them.
        ShowColumn(TTapeColumn::Line, true);
    }
    // Every enabled tape follows the same choice, and only tapes whose state differs are touched.
    for (TCalculator* tape : EnabledTapes()) {
        if (tape->IsColumnShown(column) != shown) tape->SetColumnShown(column, shown);
    }
    if (column == TTapeColumn::Links) linkManager_->UpdateLinksDisplay();
    // The state sent up is the main tape's, which after the loop matches every enabled tape.
    SendUp(*stateEvent, [this, column] { return mainTape_->IsColumnShown(column); });
    // Changing a column can change the line number display, so the current tape's focus line is
    // reported again.
    SendLineNumber(*currentTape_);
    pages_->Refresh();
}

void TTlyFile::ShowThousands(bool shown) {
    for (TCalculator* tape : EnabledTapes()) {
        // Only tapes whose setting actually changes are redrawn.
        if (tape->ShowThousands() == shown) continue;
        tape->SetShowThousands(shown);
        tape->RefreshAll();
    }
    tableManager_->SetShowThousands(shown);
    SendUp(ev::FileMgr_ShowThousandSeparatorState, [shown] { return shown; });
    SendLineNumber(*currentTape_);
    pages_->Refresh();
}

// Setting the method already in use returns before anything is redrawn or marked modified.
void TTlyFile::SetRoundingMethod(TRoundingMethod method) {
    if (method == roundingMethod_) return;
    roundingMethod_ = method;
    for (TCalculator* tape : EnabledTapes()) {
        tape->SetRoundingMethod(method);
        tape->RefreshAll();
    }
    // Linked values are recomputed under the new rounding, as are the tables.
    linkManager_->RefreshAllLinks();
    tableManager_->SetRoundingMethod(method);
    SetStructureModified();
    pages_->Refresh();
}

void TTlyFile::ApplyGeneralOptions(const TGenlOptionsVariables& options) {
    TTapeColors colors;
    colors.EmbeddedSeries = options.EmbeddedSeriesColor;
    colors.GrandTotal = options.GrandTotalColor;
    colors.GroupTotal = options.GroupTotalColor;
    colors.ZeroTotal = options.ZeroTotalLineColor;
    // Colours and total creation states go only to the fixed tapes here; auxiliary tapes get
    // theirs through their manager on the next line.
    for (TCalculator* tape : {mainTape_.get(), memoryTape_.get(), sideTape_.get()}) {
        if (tape == nullptr) continue;
        tape->SetColors(colors);
        // A state the kind of total does not have is refused by the tape, which keeps its own.
        tape->SetGroupTotalCreationDisplayState(options.GroupTotalCreationDisplayState);
        tape->SetGrandTotalCreationDisplayState(options.GrandTotalCreationDisplayState);
    }
    auxManager_->ApplyDisplaySettings(colors, options.GroupTotalCreationDisplayState,
                                      options.GrandTotalCreationDisplayState);
    // The decimal-place and total-type options go to every enabled tape, auxiliary ones included.
    for (TCalculator* tape : EnabledTapes()) {
        tape->SetAutoIncreaseDecimalPlaces(options.AutoIncreaseDecimalPlaces);
        tape->SetAutoSetTotalType(options.AutoSetTotalType);
    }
    tableManager_->SetFocusColor(options.FocusHighlightColor);
    tableManager_->SetFont(options.TapeScreenFont);
    pages_->SetTapeFocusColor(options.FocusHighlightColor);
    pages_->SetTapeFont(options.TapeScreenFont);

    // The old defaults are saved before they are replaced, so FollowNewTapeDefaults can tell which
    // tapes still hold them.
    const TNewTapeDefaults former = newTapeDefaults_;
    newTapeDefaults_ = {.DataEntryOption = options.DefaultDataEntry,
                        .ShowSeriesTotalItemCount = options.ShowSeriesTotalItemCount,
                        .ShowGroupTotalItemCount = options.ShowGroupTotalItemCount,
                        .ShowGrandTotalItemCount = options.ShowGrandTotalItemCount};
    for (TCalculator* tape : EnabledTapes()) FollowNewTapeDefaults(*tape, former);
    pages_->Refresh();
}

// A tape still holding the defaults it started with takes the new ones; a choice of its own (made
// on the tape, or read from its file) stays. The side tape's option is held aside during a side
// calculation and comes back when it ends.
void TTlyFile::FollowNewTapeDefaults(TCalculator& tape, const TNewTapeDefaults& former) {
    // A tape follows the new data entry default only if its option still equals the old default.
    const bool optionHeldAside = &tape == sideTape_.get() && sideCalcActive_;
    if (!optionHeldAside && tape.DataEntryOption() == former.DataEntryOption) {
        tape.SetDataEntryOption(newTapeDefaults_.DataEntryOption);
    }
    struct TItemCount {
        bool (TCalculator::*Shown)() const;
        void (TCalculator::*Show)(bool);
        bool Former;
        bool New;
    };
    // A table of getter, setter, old default and new default for each item-count kind lets one
    // loop handle the three kinds.
    const TItemCount counts[] = {
        {&TCalculator::ShowSeriesTotalItemCount, &TCalculator::SetShowSeriesTotalItemCount,
         former.ShowSeriesTotalItemCount, newTapeDefaults_.ShowSeriesTotalItemCount},
        {&TCalculator::ShowGroupTotalItemCount, &TCalculator::SetShowGroupTotalItemCount,
         former.ShowGroupTotalItemCount, newTapeDefaults_.ShowGroupTotalItemCount},
        {&TCalculator::ShowGrandTotalItemCount, &TCalculator::SetShowGrandTotalItemCount,
         former.ShowGrandTotalItemCount, newTapeDefaults_.ShowGrandTotalItemCount},
    };
    bool countsChanged = false;
    for (const TItemCount& count : counts) {
        // Skipped when the tape differs from the old default (its own choice) or when the default
        // did not change. Example: old default true, new false, tape showing true: the tape is set
        // to false; a tape showing false keeps false.
        if ((tape.*count.Shown)() != count.Former || count.Former == count.New) continue;
        (tape.*count.Show)(count.New);
        countsChanged = true;
    }
    // When no count changed, the tape is neither redrawn nor marked modified.
    if (!countsChanged) return;
    // The total lines already on the tape show or drop their counts now.
    tape.RefreshAll();
    tape.SetModified(true);
}

// Unknown orientation strings are ignored.
void TTlyFile::SetVisiblePageOrientation(std::string_view orientation) {
    if (!IsPageOrientation(orientation)) return;
    (visibleKind_ == TVisibleKind::Table ? *tableReportProps_ : *tapeReportProps_).SetOrientation(orientation);
    SetStructureModified();
}

void TTlyFile::SendLineNumber(TCalculator& tape) const {
    // Only the current tape's line is reported, so hooks on hidden tapes send nothing.
    if (&tape != currentTape_) return;
    const bool recalling = memoryRecallActive_ && &tape == memoryTape_.get();
    SendUp(recalling ? ev::FileMgr_ShowMemTapeLineNum : ev::FileMgr_ShowTapeLineNum,
           [&tape] { return tape.FocusLine() + 1; });
}

// ---- The visible page

const TTlyFile::TDocPage* TTlyFile::PageOf(const void* shown) const {
    // The address is matched against both tape and table pointers. The result points into
    // docPages_ and is invalid after any push_back or erase there.
    const auto found = std::find_if(docPages_.begin(), docPages_.end(), [shown](const TDocPage& page) {
        return page.Tape == shown || page.Table == shown;
    });
    return found == docPages_.end() ? nullptr : &*found;
}

bool TTlyFile::MayLeaveActivePage() const {
    // Leaving is refused, with a beep and an explanation, while memory recall or a side
    // calculation is running on the visible tape.
    if (visibleKind_ == TVisibleKind::MemoryTape && memoryRecallActive_) {
        Notifier().ExplainAndBeep(std::string(kLeaveMemoryDuringRecallText));
        return false;
    }
    if (visibleKind_ == TVisibleKind::SideTape && sideCalcActive_) {
        Notifier().ExplainAndBeep(std::string(kLeaveSideDuringSideCalcText));
        return false;
    }
    return true;
}

bool TTlyFile::UserSelectsPage(TDocumentPageId id) {
    // Selecting the active page again succeeds without running the leave checks.
    if (id == activePage_) return true;
    const auto found = std::find_if(docPages_.begin(), docPages_.end(), [id](const TDocPage& page) { return page.Id == id; });
    if (found == docPages_.end() || !MayLeaveActivePage()) return false;
    ActivatePage(*found);
    return true;
}

// Keeps activePage_, visibleKind_ and currentTape_ consistent with the page the view shows.
void TTlyFile::ActivatePage(const TDocPage& page) {
    activePage_ = page.Id;
    pages_->ActivatePage(page.Id);
    if (page.Table != nullptr) {
        tableManager_->SelectTable(page.Table->TableName());
        visibleKind_ = TVisibleKind::Table;
        // On a table page the main tape becomes current, so status updates and line commands go to
        // it.
        currentTape_ = mainTape_.get();
    } else {
        currentTape_ = page.Tape;
        if (page.Tape == mainTape_.get()) {
            visibleKind_ = TVisibleKind::MainTape;
        } else if (page.Tape == memoryTape_.get()) {
            visibleKind_ = TVisibleKind::MemoryTape;
        } else if (page.Tape == sideTape_.get()) {
            visibleKind_ = TVisibleKind::SideTape;
        } else {
            // A page that is not the main, memory or side tape is an auxiliary tape, and it
            // becomes the manager's current one.
            auxManager_->MakeCurrentByName(page.Tape->TapeName());
            visibleKind_ = TVisibleKind::AuxTape;
        }
    }
    SendUp(ev::FileMgr_VisibleDocumentChanged);
}

void TTlyFile::ShowTape(const TCalculator& tape) {
    // A tape or table without a page does nothing; no leave check is made here.
    if (const TDocPage* page = PageOf(&tape)) ActivatePage(*page);
}

void TTlyFile::ShowTable(const TResultsTable& table) {
    if (const TDocPage* page = PageOf(&table)) ActivatePage(*page);
}

bool TTlyFile::ShowByName(std::string_view name, bool checkLeave) {
    // Tape names are tried first; only names beginning "Table " are then matched against the
    // tables, and the last match wins.
    const void* shown = TapeByName(name);
    if (shown == nullptr && name.starts_with("Table ")) {
        for (const auto& table : tableManager_->Tables()) {
            if (table->TableName() == name) shown = table.get();
        }
    }
    const TDocPage* page = shown != nullptr ? PageOf(shown) : nullptr;
    if (page == nullptr) return false;
    // The leave check runs only when the page would actually change, and only if the caller asks
    // for it.
    if (page->Id != activePage_ && checkLeave && !MayLeaveActivePage()) return false;
    ActivatePage(*page);
    return true;
}

bool TTlyFile::ShowNextPage(bool forward) {
    const auto active = std::find_if(docPages_.begin(), docPages_.end(),
                                     [this](const TDocPage& page) { return page.Id == activePage_; });
    // With fewer than two pages, or no active page in the list, nothing changes.
    if (docPages_.size() < 2 || active == docPages_.end()) return false;
    const auto count = static_cast<std::ptrdiff_t>(docPages_.size());
    const std::ptrdiff_t index = active - docPages_.begin();
    // Adding count - 1 instead of subtracting one keeps the value non-negative before %. With
    // three pages, going back from index 0 gives (0 + 2) % 3 = 2, the last page.
    const std::ptrdiff_t next = (index + (forward ? 1 : count - 1)) % count;
    return UserSelectsPage(docPages_[static_cast<std::size_t>(next)].Id);
}

void TTlyFile::RedrawTabs() {
    const bool shown = docPages_.size() > 1;
    pages_->SetTabStripShown(shown);
    // The event is sent only on the change from shown to hidden, not each time the strip stays
    // hidden.
    if (tabStripShown_ && !shown) SendUp(ev::FileMgr_OnFilesDocTabsNotShowing);
    tabStripShown_ = shown;
}

void TTlyFile::GoToTapeLine(std::string_view text) {
    if (text.empty()) return;
    if (IsDigits(text)) {
        currentTape_->GoToLineText(text);
        return;
    }
    if (!IsAsciiLetter(text.front()) || !IsDigits(text.substr(1))) {
        Notifier().ExplainAndBeep("Invalid line number.");
        return;
    }
    const char tapeId = static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
    TCalculator* tape = TapeById(tapeId);
    if (tape == nullptr) {
        Notifier().ExplainAndBeep("Invalid tape id.");
        return;
    }
    // A table page has the main tape as current, so "a" followed by digits from a table page still
    // switches to the main tape's page.
    if (tape != currentTape_ || visibleKind_ == TVisibleKind::Table) {
        if (!MayLeaveActivePage()) return;
        ShowTape(*tape);
    }
    tape->GoToLineText(text.substr(1));
    pages_->Refresh();
}

// ---- Deferred requests and link upkeep

bool TTlyFile::RunRequest(const TDeferredRequest& request) {
    // A request may change anything a command changes.
    NoteDocumentChange();
    // Handlers are tried in order and stop at the first that accepts: links, copies, cross-tape
    // commands, and finally the current tape's own runner.
    bool handled = RunLinkRequest(*linkManager_, request) || RunCopyRequest(*copyManager_, request) ||
                   commands_->RunRequest(request);
    if (!handled) {
        TTapeRequestRunner runner(*currentTape_);
        handled = runner.Run(request);
    }
    // Runs whether or not the request was handled, because any handler may have moved or deleted
    // linked lines.
    RemoveBrokenLinksAfterEdit();
    return handled;
}

void TTlyFile::RemoveBrokenLinksAfterEdit() {
    // The line stores count every change of link data and every move of a linked line, so an
    // edit that touched no link costs nothing here.
    if (!LinksChangedSinceChecked()) return;
    // Links broken by the edit are removed, and the generations are then recorded so the next
    // check starts from here.
    linkManager_->RemoveBrokenLinks();
    checkedLinkGenerations_ = LinkGenerations();
}

void TTlyFile::AfterEditAction() {
    // Unassigned table columns are tidied only while tables are enabled.
    if ((enabledParts_ & DocumentPart::kTables) != 0) tableManager_->RemoveUnassignedColumns();
    KeepLinkState();
}

// Records the link generations as checked without removing anything, so the next
// RemoveBrokenLinksAfterEdit treats the current links as intact.
void TTlyFile::KeepLinkState() { checkedLinkGenerations_ = LinkGenerations(); }

}  // namespace tally
