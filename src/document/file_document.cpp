/*
 * Builds and runs one document: the main tape, optional memory, side and auxiliary tapes, and the
 * link, copy, total, auxiliary and table managers that reach those tapes through callbacks. The
 * constructor wires each manager to the document and asks the parent bus for settings, falling
 * back to local defaults when nobody answers. Enabled tapes are always visited in one order: main,
 * memory, side, then the auxiliaries in the manager's order. Modification and link state are
 * tracked through flags, change counts and a snapshot of link generations. FinishLoad completes a
 * read file and refuses it when its links form a circle.
 */
#include "document/file_document.h"

#include <algorithm>

#include "document/cross_tape_commands.h"
#include "engine/lines/calc_params.h"
#include "engine/tape/entry_line_index.h"
#include "engine/totals/total_manager.h"
#include "events/event_catalogue.h"
#include "events/file_document_records.h"
#include "foundation/message_records.h"
#include "links/calculator_copy_tape.h"
#include "links/calculator_link_tape.h"
#include "links/copy_manager.h"
#include "links/link_manager.h"
#include "output/page_model.h"
#include "platform/headless_printer.h"
#include "settings/page_layout_defaults.h"
#include "settings/tape_page_layout.h"
#include "table/results_table.h"
#include "table/table_manager.h"
#include "tapes/auxiliary_calculator_manager.h"

namespace tally {

namespace ev = events;

namespace {

// The counter is static and pre-incremented, so serials start at 1 and follow creation order.
std::uint64_t NextDocumentSerial() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

// The total manager reaches the enabled tapes by their ids.
class TTlyFile::TDocumentTotalTapes final : public ITotalTapes {
public:
    explicit TDocumentTotalTapes(const TTlyFile& document) : document_(document) {}
    // Forwards to the document, which maps 't', 'm' and 's' to its own tapes and any other id to
    // the auxiliary manager.
    TCalculator* TapeById(char tapeId) override { return document_.TapeById(tapeId); }

private:
    const TTlyFile& document_;
};

// Pages owned by the setup win over supplied pages. Several later steps depend on earlier ones:
// the rounding method is read before the auxiliary settings use it, and the main tape is made only
// after the managers and pages exist.
TTlyFile::TTlyFile(TTlyFileSetup setup)
    : parentBus_(setup.ParentBus),
      ownPages_(std::move(setup.OwnPages)),
      pages_(ownPages_ ? ownPages_.get() : setup.Pages),
      clipboard_(setup.Clipboard),
      fileName_(std::move(setup.FileName)),
      fileNumber_(setup.FileNumber),
      serial_(NextDocumentSerial()) {
    // With neither owned nor supplied pages, the document makes its own headless pages.
    if (pages_ == nullptr) {
        ownPages_ = std::make_unique<HeadlessDocumentPages>();
        pages_ = ownPages_.get();
    }
    IPrinter* printer = setup.Printer;
    if (printer == nullptr) {
        ownPrinter_ = std::make_unique<HeadlessPrinter>();
        printer = ownPrinter_.get();
    }
    // An answer of 1 selects even rounding; any other value, including the fallback 0 when nobody
    // answers, selects rounding up.
    roundingMethod_ =
        AskInteger(ev::FileMgr_GetStartupRoundingMethod, 0) == 1 ? TRoundingMethod::Even : TRoundingMethod::Up;
    RegisterEvents();

    // Inches and margins of one inch until the page layout defaults say otherwise.
    tableReportProps_ = std::make_unique<TWyn_ReportProperties>(*printer);
    tableReportProps_->Assign(TReportSettings{});
    tapeReportProps_ = std::make_unique<TWyn_ReportProperties>(*printer);
    tapeReportProps_->Assign(TReportSettings{});

    pageLayout_ = std::make_unique<TTapePageLayout>(&documentBus_);
    // Made before the total manager, which is handed this adapter by reference.
    totalTapes_ = std::make_unique<TDocumentTotalTapes>(*this);
    totalManager_ = std::make_unique<TTotalManager>(documentBus_, *totalTapes_);
    // A tape joins the managers' lists once it has its adapters.
    linkManager_ = std::make_unique<TLinkManager>(
        [this] {
            // Asked after every committed entry: the tapes are visited without a list of them.
            std::vector<ILinkTape*> tapes;
            // A tape that has no adapters yet is left out, and the visitor returns true so that
            // every enabled tape is seen.
            VisitEnabledTapes([&](TCalculator* tape) {
                if (const auto found = adapters_.find(tape); found != adapters_.end()) {
                    tapes.push_back(found->second.Link.get());
                }
                return true;
            });
            return tapes;
        },
        setup.Random ? setup.Random : ProgramRandomFraction(), clipboard_);
    linkManager_->RegisterEvents(documentBus_);
    copyManager_ = std::make_unique<TCopyManager>([this] {
        std::vector<ICopyTape*> tapes;
        for (TCalculator* tape : EnabledTapes()) {
            if (const auto found = adapters_.find(tape); found != adapters_.end()) tapes.push_back(found->second.Copy.get());
        }
        return tapes;
    });
    copyManager_->RegisterEvents(documentBus_);

    auxManager_ = std::make_unique<TAuxiliaryCalculatorManager>(&documentBus_);
    TAuxTapeSettings auxSettings;
    auxSettings.RoundingMethod = roundingMethod_;
    auxSettings.Colors = TapeColors();
    // An empty answer becomes the default state from CreationDisplayState.
    auxSettings.GroupTotalCreationDisplay = CreationDisplayState(ev::FileMgr_GetGroupTotalCreationDisplayState);
    auxSettings.GrandTotalCreationDisplay = CreationDisplayState(ev::FileMgr_GetGrandTotalCreationDisplayState);
    auxManager_->ApplySettings(auxSettings);

    tableManager_ = std::make_unique<TTableManager>(&documentBus_, clipboard_);
    // The tapes' grids and the tables highlight and write alike, the grids measuring their
    // columns with the font from the start; unanswered, they keep their own defaults.
    TMedColor focusColor;
    // HandleIfExists reports whether anyone answered; only then are the table and tape colours
    // changed, so otherwise each keeps its own default.
    if (parentBus_ != nullptr && parentBus_->HandleIfExists(ev::FileMgr_GetTapeFocusHighlightColor, nullptr, &focusColor)) {
        tableManager_->SetFocusColor(focusColor.Value);
        pages_->SetTapeFocusColor(focusColor.Value);
    }
    TMedFont font;
    if (parentBus_ != nullptr && parentBus_->HandleIfExists(ev::FileMgr_GetTapeScreenFont, nullptr, &font)) {
        tableManager_->SetFont(font.Font);
        pages_->SetTapeFont(font.Font);
    }
    TTableManagerTapes& tableTapes = tableManager_->Tapes();
    // These lambdas read the members each time they are called, so tapes enabled later are seen,
    // and a tape that is not enabled yields null.
    tableTapes.MainTape = [this] { return mainTape_.get(); };
    tableTapes.MemoryTape = [this] { return memoryTape_.get(); };
    tableTapes.SideTape = [this] { return sideTape_.get(); };
    tableTapes.AuxiliaryTapes = [this] {
        std::vector<TCalculator*> tapes;
        for (int i = 0; i < auxManager_->Count(); ++i) tapes.push_back(auxManager_->TapeAt(i));
        return tapes;
    };
    TResultsTableCallbacks tableCallbacks;
    // Only the decimals are sent up; the second argument is ignored.
    tableCallbacks.CurrentColumnDecimals = [this](int decimals, bool) {
        SendUp(ev::FileMgr_ShowTableDecimalPlacesValue, [decimals] { return decimals; });
    };
    tableCallbacks.CurrentColumnTotalShown = [this](bool totalShown) {
        SendUp(ev::FileMgr_ShowTableColTotalState, [totalShown] { return totalShown; });
    };
    tableManager_->SetTableCallbacks(std::move(tableCallbacks));

    commands_ = std::make_unique<TCrossTapeCommands>(*this);
    // The callback captures this; the destructor clears it before the tapes and managers go.
    pages_->SetUserSelection([this](TDocumentPageId id) { return UserSelectsPage(id); });
    ITapeView* view = nullptr;
    // AddTapePage fills view, and the main tape is built on that view with the id 't', which
    // TapeById maps back to it.
    const TDocumentPageId page = AddTapePage("&Tape", view);
    mainTape_ = std::make_unique<TCalculator>('t', &documentBus_, view);
    SetUpTape(*mainTape_, TTapeKind::Main, page);
    // currentTape_ must be set before the first page is activated.
    currentTape_ = mainTape_.get();
    ActivatePage(docPages_.front());
    ApplyPageLayoutDefaults();
    RedrawTabs();
    // Taking this snapshot now makes the first LinksChangedSinceChecked report no change.
    checkedLinkGenerations_ = LinkGenerations();
}

TTlyFile::~TTlyFile() {
    // The tapes freed below are not steps of the history.
    history_->Forget();
    // The views let go of their tapes and tables before those are freed; a table's page goes
    // at once.
    for (const TDocPage& page : docPages_) {
        if (page.Tape != nullptr) {
            pages_->AttachTape(page.Id, nullptr);
        } else {
            pages_->RemovePage(page.Id);
        }
    }
    // Cleared so that a page click during teardown no longer calls into this document.
    pages_->SetUserSelection(nullptr);
    tableManager_.reset();
    auxManager_.reset();
    memoryTape_.reset();
    sideTape_.reset();
    mainTape_.reset();
    // The second pass removes only tape pages, because table pages were already removed in the
    // first pass.
    for (const TDocPage& page : docPages_) {
        if (page.Tape != nullptr) pages_->RemovePage(page.Id);
    }
    docPages_.clear();
}

// The fallback is placed in the answer record and stays there when there is no parent bus or
// nobody answers; for example, AskInteger(FileMgr_GetStartupDecimalPlaces, 2) gives 2 with no
// parent.
std::int32_t TTlyFile::AskInteger(const TEvent<TNoRecord, TMedInteger>& event, std::int32_t fallback) const {
    TMedInteger answer;
    answer.Value = fallback;
    if (parentBus_ != nullptr) parentBus_->HandleIfExists(event, nullptr, &answer);
    return answer.Value;
}

bool TTlyFile::AskBoolean(const TEvent<TNoRecord, TMedBoolean>& event, bool fallback) const {
    TMedBoolean answer;
    answer.Value = fallback;
    if (parentBus_ != nullptr) parentBus_->HandleIfExists(event, nullptr, &answer);
    return answer.Value;
}

std::uint32_t TTlyFile::AskColor(const TEvent<TNoRecord, TMedColor>& event, std::uint32_t fallback) const {
    TMedColor answer;
    answer.Value = fallback;
    if (parentBus_ != nullptr) parentBus_->HandleIfExists(event, nullptr, &answer);
    return answer.Value;
}

// When the query is unanswered, the result is the record's default string.
std::string TTlyFile::AskText(const TEvent<TNoRecord, TMedString>& event) const {
    TMedString answer;
    if (parentBus_ != nullptr) parentBus_->HandleIfExists(event, nullptr, &answer);
    return answer.Value;
}

std::string TTlyFile::CreationDisplayState(const TEvent<TNoRecord, TMedString>& event) const {
    std::string state = AskText(event);
    return state.empty() ? std::string("SL") : state;
}

// Checks only that someone above handles the event, without asking it.
bool TTlyFile::ServedUp(TEventRef event) const { return parentBus_ != nullptr && parentBus_->Exists(event); }

void TTlyFile::RegisterEvents() {
    // A relayed query keeps the sender's own answer record, so its fallback holds when nobody
    // above answers.
    const auto relay = [this](const auto& event, const auto& upward) {
        if (parentBus_ != nullptr) answers_.Relay(event, *parentBus_, upward);
    };
    relay(ev::FileObj_ConfirmDeleteTableCol, ev::FileMgr_ConfirmDeleteTableCol);
    // A null id or answer record is ignored, and an id TapeById does not know gives a null Tape.
    answers_.Add(ev::FileObj_GetCalcObjectByTapeId,
                 [this](const TMedChar* id, TMedFileObj_CalculatorObject_Out* answer) {
                     if (id != nullptr && answer != nullptr) answer->Tape = TapeById(id->Value);
                 });
    relay(ev::FileObj_GetDefaultTablePageHeader, ev::FileMgr_GetDefaultTablePageHeader);
    relay(ev::FileObj_GetDefaultTableTitle, ev::FileMgr_GetDefaultTableTitle);
    answers_.Answer<TMedString>(ev::FileObj_GetDefaultTapePageHeader,
                                [this] { return AskText(ev::FileMgr_GetDefaultTapePageHeader); });
    answers_.Answer<TMedString>(ev::FileObj_GetDefaultTapeTitle,
                                [this] { return AskText(ev::FileMgr_GetDefaultTapeTitle); });
    answers_.Add(ev::FileObj_GetMainTapeCalcObject, [this](TMedObjectReference* answer) {
        if (answer != nullptr) answer->ObjRef = mainTape_.get();
    });
    answers_.Add(ev::FileObj_GetMaxTableDataCols, [this](TMedInteger* answer) {
        if (answer == nullptr) return;
        // The default is written first, so it stands when the parent bus is missing or does not
        // answer.
        answer->Value = kDefaultMaxTableDataColumns;
        if (parentBus_ != nullptr) parentBus_->HandleIfExists(ev::FileMgr_GetMaxTableDataCols, nullptr, answer);
    });
    answers_.Answer<TMedInteger>(ev::FileObj_GetStartupDecimalPlaces,
                                 [this] { return AskInteger(ev::FileMgr_GetStartupDecimalPlaces, 2); });
    relay(ev::FileObj_PostMainFormWindowsMsg, ev::FileMgr_PostMainFormWindowsMsg);
    relay(ev::FileObj_SetMaxTableDataCols, ev::FileMgr_SetMaxTableDataCols);
}

// With no parent or no defaults object, both reports keep their current settings; otherwise fresh
// settings filled by the defaults replace both.
void TTlyFile::ApplyPageLayoutDefaults() {
    TMedObjectReference answer;
    if (parentBus_ != nullptr) parentBus_->HandleIfExists(ev::FileMgr_GetPageLayoutDefaultsObject, nullptr, &answer);
    const auto* defaults = static_cast<const TPageLayoutDefaults*>(answer.ObjRef);
    if (defaults == nullptr) return;
    TReportSettings tapeReport;
    TReportSettings tableReport;
    defaults->ApplyTo(*pageLayout_, tapeReport, tableReport);
    tapeReportProps_->Assign(tapeReport);
    tableReportProps_->Assign(tableReport);
}

// ---- Lookups

template <class Visit>
bool TTlyFile::VisitEnabledTapes(Visit visit) const {
    // The main tape is visited unconditionally. The first visit that returns false stops the walk,
    // and the function then returns false.
    if (!visit(mainTape_.get())) return false;
    if (memoryTape_ && !visit(memoryTape_.get())) return false;
    if (sideTape_ && !visit(sideTape_.get())) return false;
    for (int i = 0; i < auxManager_->Count(); ++i) {
        if (!visit(auxManager_->TapeAt(i))) return false;
    }
    return true;
}

void TTlyFile::ForEachEnabledTape(const std::function<void(TCalculator&)>& each) const {
    VisitEnabledTapes([&each](TCalculator* tape) {
        each(*tape);
        return true;
    });
}

std::vector<TCalculator*> TTlyFile::EnabledTapes() const {
    std::vector<TCalculator*> tapes;
    VisitEnabledTapes([&tapes](TCalculator* tape) {
        tapes.push_back(tape);
        return true;
    });
    return tapes;
}

std::vector<std::pair<const TCalculator*, std::uint64_t>> TTlyFile::LinkGenerations() const {
    std::vector<std::pair<const TCalculator*, std::uint64_t>> generations;
    for (const TCalculator* tape : EnabledTapes()) generations.emplace_back(tape, tape->Lines().LinkGeneration());
    return generations;
}

// Compared in place: this runs after every key, and an edit that touched no link changes none.
bool TTlyFile::LinksChangedSinceChecked() const {
    std::size_t next = 0;
    // Each visit compares against the next snapshot entry. For example, with a 3-entry snapshot
    // and the side tape enabled since, the fourth visit finds next == 3 and fails. With a tape
    // gone, fewer visits leave next below the size, so either way a change is reported.
    const bool same = VisitEnabledTapes([&](const TCalculator* tape) {
        return next < checkedLinkGenerations_.size() &&
               checkedLinkGenerations_[next++] == std::pair(tape, tape->Lines().LinkGeneration());
    });
    return !same || next != checkedLinkGenerations_.size();
}

TCalculator* TTlyFile::TapeById(char tapeId) const {
    switch (tapeId) {
        case 't': return mainTape_.get();
        case 'm': return memoryTape_.get();
        case 's': return sideTape_.get();
        // Auxiliary ids resolve only while that tape is enabled; any other id yields null.
        default: return auxManager_->IsEnabledId(tapeId) ? auxManager_->FindById(tapeId) : nullptr;
    }
}

TCalculator* TTlyFile::TapeByName(std::string_view tapeName) const {
    if (tapeName == kMainTapeName) return mainTape_.get();
    if (tapeName == kMemoryTapeName) return memoryTape_.get();
    if (tapeName == kSideTapeName) return sideTape_.get();
    // Only names beginning with "Aux " are looked up among the auxiliary tapes.
    return tapeName.starts_with("Aux ") ? auxManager_->FindByName(tapeName) : nullptr;
}

std::string TTlyFile::VisibleName() const {
    // When a table is shown but none is current, the name is empty.
    if (visibleKind_ == TVisibleKind::Table) {
        const TResultsTable* table = tableManager_->CurrentTable();
        return table != nullptr ? table->TableName() : std::string();
    }
    return currentTape_->TapeName();
}

// ---- State

bool TTlyFile::IsEmpty() const {
    const std::vector<TCalculator*> tapes = EnabledTapes();
    // The document counts as empty only when every enabled tape is blank and every table is empty.
    return std::all_of(tapes.begin(), tapes.end(),
                       [](const TCalculator* tape) { return tape->IsBlank(); }) &&
           tableManager_->AreAllTablesEmpty();
}

bool TTlyFile::IsModified() const {
    const std::vector<TCalculator*> tapes = EnabledTapes();
    // structureModified_ covers changes to the document's parts that no single tape or table
    // records.
    return structureModified_ ||
           std::any_of(tapes.begin(), tapes.end(), [](const TCalculator* tape) { return tape->IsModified(); }) ||
           tableManager_->IsAnyTableModified();
}

std::uint64_t TTlyFile::ChangeStamp() const {
    // Each count only grows, but a tape or table that goes takes its count along: the counts
    // are mixed rather than added, so no loss makes up for a gain.
    std::uint64_t stamp = 0xcbf29ce484222325ULL;
    // Each count is XORed into the stamp, and the stamp is then multiplied. Adding the counts
    // instead would let a removed tape with count 5 and five new edits elsewhere give the same
    // sum.
    const auto mix = [&stamp](std::uint64_t count) { stamp = (stamp ^ count) * 0x100000001b3ULL; };
    mix(history_->Actions());
    mix(structureChanges_);
    for (const TCalculator* tape : EnabledTapes()) mix(tape->Lines().ChangeCount());
    for (const auto& table : tableManager_->Tables()) mix(table->ChangeCount());
    return stamp;
}

// Only the flags are cleared; the change counts behind ChangeStamp keep their values.
void TTlyFile::ClearModified() {
    structureModified_ = false;
    for (TCalculator* tape : EnabledTapes()) tape->SetModified(false);
    tableManager_->SetModified(false);
}

// The history is forgotten first so that the erasing below is not recorded as steps.
void TTlyFile::Reset(std::string untitledCaption) {
    history_->Forget();
    sideCalcActive_ = false;
    memoryRecallActive_ = false;
    commands_->Reset();
    const std::string pageHeader = AskText(ev::FileMgr_GetDefaultTapePageHeader);
    const std::string title = AskText(ev::FileMgr_GetDefaultTapeTitle);
    // Enabled tapes stay enabled; they are erased and given the parent's page header and title,
    // and auxiliary tapes also lose their labels.
    for (TCalculator* tape : EnabledTapes()) {
        tape->EraseTape();
        tape->SetPageHeader(pageHeader);
        tape->SetTitle(title);
        tape->SetNoteLines({});
        if (auxManager_->IsAuxiliary(tape)) auxManager_->SetLabel(tape, {});
    }
    tableManager_->NewDocument();
    fileName_ = std::move(untitledCaption);
    pageLayout_->Reset();
    // The reports return to default settings before the page layout defaults are applied again.
    tapeReportProps_->Assign(TReportSettings{});
    tableReportProps_->Assign(TReportSettings{});
    ApplyPageLayoutDefaults();
    ShowTape(*mainTape_);
    pages_->Refresh();
    // Called last so that the reset itself leaves the document unmodified.
    ClearModified();
}

// ---- The file's view of the document

TCalculator& TTlyFile::EnableMemoryTape() {
    // Relies on EnableMemory(true) having created the memory tape before it is dereferenced.
    EnableMemory(true);
    return *memoryTape_;
}

TCalculator& TTlyFile::EnableSideTape() {
    EnableSide(true);
    return *sideTape_;
}

std::vector<std::pair<std::string, TCalculator*>> TTlyFile::AuxiliaryTapes() {
    std::vector<std::pair<std::string, TCalculator*>> tapes;
    for (int i = 0; i < auxManager_->Count(); ++i) {
        // Pairs each auxiliary tape with its name, in the manager's order.
        TCalculator* tape = auxManager_->TapeAt(i);
        tapes.emplace_back(tape->TapeName(), tape);
    }
    return tapes;
}

// The file's parts are created without being shown or announced: the file says which columns
// the tapes show, and the document opens on its main tape.
TCalculator* TTlyFile::AddAuxiliaryTape(std::string_view tapeName) { return CreateAuxTape(tapeName); }

std::string TTlyFile::TapeLabel(const TCalculator& tape) const { return auxManager_->Label(&tape); }

void TTlyFile::SetTapeLabel(const TCalculator& tape, std::string label) {
    auxManager_->SetLabel(&tape, std::move(label));
    // A label change counts as a change to the document.
    NoteDocumentChange();
}

std::vector<std::pair<std::string, TResultsTable*>> TTlyFile::Tables() {
    std::vector<std::pair<std::string, TResultsTable*>> tables;
    for (const auto& table : tableManager_->Tables()) tables.emplace_back(table->TableName(), table.get());
    return tables;
}

TResultsTable* TTlyFile::AddTable(std::string_view tableName) { return CreateTable(tableName); }

std::string TTlyFile::FinishLoad() {
    // Side, memory and auxiliary tapes first: the main tape's links may take values from them.
    std::vector<TCalculator*> order;
    if (sideTape_) order.push_back(sideTape_.get());
    if (memoryTape_) order.push_back(memoryTape_.get());
    for (int i = 0; i < auxManager_->Count(); ++i) order.push_back(auxManager_->TapeAt(i));
    order.push_back(mainTape_.get());
    // A stored circle of links would make a value depend on itself: the content is refused
    // before any refresh follows the circle.
    // Checking one linked line as it stands checks the picture of every link of every tape.
    const auto linked = std::find_if(order.begin(), order.end(),
                                     [](const TCalculator* tape) { return !tape->Lines().LinkedLines().empty(); });
    if (linked != order.end()) {
        const TLineStore& lines = (*linked)->Lines();
        // The link manager is given line numbers counted from 1, as in the other link calls.
        const LineIndex line = lines.LinkedLines().front();
        const std::string linkData(lines.Property(line, LineKey::kLinkId));
        if (const std::optional<std::string> chain =
                linkManager_->PotentialCircLink((*linked)->TapeId(), line + 1, linkData)) {
            // A non-empty result reports the failure; the empty string returned at the end means
            // the load succeeded.
            return "The links in the file form a circle: " + *chain + ".";
        }
    }
    for (TCalculator* tape : order) {
        // The reader filled the lines under the focus: the focus line's remembered entry follows
        // what was read, so a move of the refresh does not take the line for an edit (which
        // would unlink a destination).
        tape->SetFocusLine(tape->FocusLine());
        tape->RefreshAll();
        tape->View().Repaint();
    }
    linkManager_->UpdateLinksDisplay();
    // A destination stored with another value than its source's takes the source's, and the
    // totals over it follow.
    linkManager_->RefreshAllLinks();
    // The memory tape closes its last series after a refresh, and a last line that is an empty
    // destination has only now taken its number.
    if (memoryTape_) memoryTape_->RefreshAll();
    for (TCalculator* tape : order) {
        // The post-edit pass runs only after the links and the memory tape have taken their final
        // values.
        tape->PostEditPass();
        tape->EntryLines().Prepare();
    }
    // Tables follow the tapes, after the tapes have taken their loaded values.
    tableManager_->AfterLoad();
    tableManager_->RenumberAssignments();
    pages_->Refresh();
    // The link snapshot is retaken and the flags cleared, so the load itself counts as neither a
    // link change nor an edit.
    checkedLinkGenerations_ = LinkGenerations();
    ClearModified();
    return {};
}

}  // namespace tally
