/*
 * Runs one tape: it owns the line store, three series objects that claim lines (standard, group
 * total, grand total), an entry-line index, and the column widths. It reaches the document through
 * an optional mediator bus and the host through hook callbacks. Without a view it drives a
 * headless one of its own. Edits end with AfterEditNotifications and PostEditPass, which alternate
 * link and total processing in bounded rounds. Requests to the main form go out as user message
 * numbers through PostRequest.
 */
#include "engine/tape/calculator.h"

#include <algorithm>

#include "engine/lines/calc_params.h"
#include "engine/lines/series_navigation.h"
#include "engine/series/standard_series.h"
#include "engine/series/total_series.h"
#include "engine/tape/entry_line_index.h"
#include "events/event_catalogue.h"
#include "foundation/deferred_request_codes.h"
#include "foundation/mediator.h"
#include "foundation/message_records.h"
#include "foundation/notifications/notifier.h"
#include "foundation/numbers/number_format.h"

namespace tally {

// The tape starts with a single line whose indicator is " ". Construction order matters:
// StandardSeries reads the front of series_, and SeriesClaiming returns the first series that
// claims a line. The entry-line index is built after the line store and the series exist, and
// focus is set last.
TCalculator::TCalculator(char tapeId, TStMediator* documentBus, ITapeView* view)
    : tapeId_(tapeId), documentBus_(documentBus) {
    if (view == nullptr) {
        ownView_ = std::make_unique<HeadlessTapeView>();
        view = ownView_.get();
    }
    view_ = view;
    lines_.InsertLines(0, 1);
    lines_.SetIndicator(0, " ");
    for (int kind = 0; kind < kTapeColumnKinds; ++kind) {
        columnWidths_[static_cast<std::size_t>(kind)] =
            DefaultColumnWidth(static_cast<TTapeColumn>(kind));
    }
    series_.push_back(std::make_unique<TStandardSeries>(*this));
    series_.push_back(std::make_unique<TGroupTotalSeries>(*this));
    series_.push_back(std::make_unique<TGrandTotalSeries>(*this));
    entryLines_ = std::make_unique<TEntryLineIndex>(lines_, *this);
    SetFocusLine(0);
}

TCalculator::~TCalculator() = default;

// Lowercase tape ids are uppercased, and lines are numbered from one. For example, tape 'b' at
// line index 4 gives "B5".
std::string TCalculator::LineName(LineIndex line) const {
    const char upper = (tapeId_ >= 'a' && tapeId_ <= 'z') ? static_cast<char>(tapeId_ - 'a' + 'A')
                                                          : tapeId_;
    return upper + std::to_string(line + 1);
}

// For example, an option of 0 or 6 is ignored. An accepted change marks the tape modified, notes
// the document change and calls the hook.
void TCalculator::SetDataEntryOption(int option) {
    // A code outside 1 to 5 (a damaged file, a wrong command) leaves the option as it is.
    if (option == dataEntryOption_ || option < DataEntryOption::kManualStart ||
        option > DataEntryOption::kAddingMachine) {
        return;
    }
    dataEntryOption_ = option;
    modified_ = true;
    NoteDocumentChange();
    if (hooks_.OnDataEntryOptionChange) hooks_.OnDataEntryOptionChange(*this);
}

void TCalculator::SetOpenSeriesDecimalPlaces(int decimals) {
    // Out-of-range values are clamped, so −1 becomes 0 and anything above the maximum becomes the
    // maximum.
    ChangeSetting(openDecimalPlaces_, std::clamp(decimals, 0, kMaxSeriesDecimalPlaces));
}

void TCalculator::SetRunningValue(long double value, std::string timeText) {
    runningValue_ = value;
    runningTimeText_ = std::move(timeText);
}

TStandardSeries& TCalculator::StandardSeries() const {
    // Valid only because the constructor pushes the standard series first.
    return static_cast<TStandardSeries&>(*series_.front());
}

TSeriesBase* TCalculator::SeriesByKind(std::string_view seriesTypeCode) const {
    for (const auto& series : series_) {
        if (series->SeriesTypeCode() == seriesTypeCode) return series.get();
    }
    return nullptr;
}

TSeriesBase* TCalculator::SeriesClaiming(LineIndex line) const {
    // Series are asked in construction order; the result is nullptr when none claims the line.
    for (const auto& series : series_) {
        if (series->ClaimsLine(line)) return series.get();
    }
    return nullptr;
}

bool TCalculator::IsValidEntryAt(LineIndex line) const {
    const TSeriesBase* series = SeriesClaiming(line);
    // False when no series claims the line.
    return series != nullptr && series->IsValidEntry(lines_.Entries(line));
}

bool TCalculator::AreEntriesValid(LineIndex first, LineIndex last) const {
    return entryLines_->AreEntriesValid(first, last);
}

void TCalculator::ChooseCurrentSeries() {
    // The current series may become null. When one is found, the focus position is rechecked
    // before its state is loaded.
    currentSeries_ = SeriesClaiming(focusLine_);
    if (currentSeries_ != nullptr) {
        currentSeries_->RecheckFocusPosition(focusLine_);
        currentSeries_->LoadSeriesState(focusLine_);
    }
}

std::string TCalculator::OpenSeriesValueText() const {
    // Time total types show the stored time text; all others format the running value with the
    // open series' decimals.
    if (IsTimeTotalType(openTotalType_)) return runningTimeText_;
    return FormatDecimal(runningValue_, openDecimalPlaces_, showThousands_);
}

// Empty when the line has no series end. An embedded series reports its own total. A zero-total
// end takes the text of the line above it, and a total line its own entries. A series still open
// on the last line shows the running value; anything else shows zero at the current series'
// decimals, or the open decimals when no series is current.
std::string TCalculator::SeriesTotalTextAt(LineIndex line) const {
    const LineIndex last = SeriesLastLine(lines_, line);
    if (last == kNoLine) return {};
    if (IsInsideEmbeddedSeries(lines_, line)) {
        const TSeriesBase* series = SeriesClaiming(line);
        return series != nullptr ? series->SeriesTotalText() : std::string{};
    }
    if (lines_.InGroup(last, LineGroup::kZeroTotal)) return std::string(lines_.Entries(last - 1));
    if (lines_.InGroup(last, LineGroup::kTotalLine)) return std::string(lines_.Entries(last));
    if (IsLastLine(last)) return OpenSeriesValueText();
    const int decimals = currentSeries_ != nullptr ? currentSeries_->DecimalPlaces() : openDecimalPlaces_;
    return FormatDecimal(0, decimals, showThousands_);
}

std::string TCalculator::GetSeriesTotalText() const { return SeriesTotalTextAt(focusLine_); }

std::string TCalculator::GetSeriesFinalTotalText() const {
    // Only a series that ends with a line in the ending group, or one still open on the last line,
    // has a final total; otherwise the result is empty.
    const LineIndex last = SeriesLastLine(lines_, focusLine_);
    if (last == kNoLine) return {};
    if (lines_.InGroup(last, LineGroup::kEndsSeriesOrEmbedded)) {
        return std::string(lines_.Entries(last - 1));
    }
    if (IsLastLine(last)) return OpenSeriesValueText();
    return {};
}

void TCalculator::NotifySeriesTotal(LineIndex line) {
    if (hooks_.OnSeriesTotalChange) hooks_.OnSeriesTotalChange(*this, line);
}

void TCalculator::CallLineCountChange() {
    if (hooks_.OnLineCountChange) hooks_.OnLineCountChange(*this);
}

// Line numbers are the rows' positions, so the grid shows them without a renumbering pass.
void TCalculator::AfterEditNotifications() {
    NotifySeriesTotal(focusLine_);
    if (hooks_.OnDecimalPlacesChange) hooks_.OnDecimalPlacesChange(*this);
    if (hooks_.OnTotalTypeChange) hooks_.OnTotalTypeChange(*this);
    // Focus texts are remembered after the decimal and total-type hooks have run.
    RememberFocusTexts();
    if (hooks_.OnLinksDisplayChange) hooks_.OnLinksDisplayChange(*this);
    modified_ = true;
}

void TCalculator::PostEditPass() {
    auto linksPending = [this] { return hooks_.GetPendingLinkCount && hooks_.GetPendingLinkCount() > 0; };
    auto processLinks = [this] {
        if (hooks_.ProcessPendingLinks) hooks_.ProcessPendingLinks();
    };
    auto processTotals = [this] {
        RefreshChangedItemizedTotals();
        if (hooks_.ProcessPendingTotals) hooks_.ProcessPendingTotals(*this);
    };
    // Each round may queue more work for the other kind: links carried by a round change
    // series totals that the totals of the next round add up, so a round that processed links
    // is always followed by one more. Stored data may link in a circle through totals; the
    // rounds are bounded. Between rounds the view repaints, which never delivers input.
    constexpr int kMaxRounds = 64;
    // Pending links get one pass before the first round. The loop ends as soon as a totals round
    // leaves no links pending. Messages collected meanwhile, such as refused steps, are shown once
    // at the end.
    if (linksPending()) processLinks();
    for (int round = 0; round < kMaxRounds; ++round) {
        processTotals();
        view_->Repaint();
        if (!linksPending()) break;
        processLinks();
    }
    if (Notifier().MessageList().Count() > 0) ShowCollectedMessages();
}

// Walks the tape one series at a time and stops at the last line. max(last, line) + 1 always moves
// forward, even when a series end lies before the line; a line with no series end stops the walk.
void TCalculator::RefreshAll() {
    LineIndex line = 0;
    while (lines_.IsLine(line) && !IsLastLine(line)) {
        TSeriesBase* series = SeriesClaiming(line);
        if (series != nullptr) series->RecalculateWithEmbedded(line);
        const LineIndex last = SeriesLastLine(lines_, line);
        if (last == kNoLine) break;
        line = std::max(last, line) + 1;
    }
    PostEditPass();
    ChooseCurrentSeries();
    UpdateReviewMode();
    CallLineCountChange();
    NotifySeriesTotal(focusLine_);
    PostRequest(requests::RecomputeWindowWidth);
}

void TCalculator::RecordTotalStatusChange(LineIndex line, std::string_view flag) {
    if (!lines_.IsLine(line)) return;
    // An existing flag is kept; the document bus is told of the change even when no flag was
    // written.
    if (lines_.Property(line, LineKey::kTotalStatusFlag).empty()) {
        lines_.SetProperty(line, LineKey::kTotalStatusFlag, flag);
    }
    if (documentBus_ == nullptr) return;
    TMedChar tape;
    tape.Value = tapeId_;
    documentBus_->HandleIfExists(events::TotalMgr_RecordSeriesTotalStatusChange, &tape, nullptr);
}

void TCalculator::PostRequest(int code, int firstParam, int secondParam) const {
    if (documentBus_ == nullptr) return;
    TOsMsgVariables request;
    // Codes are offset from the first user message number; without a bus, the request is dropped.
    request.MessageNumber = requests::kFirstUserMessage + code;
    request.FirstParam = firstParam;
    request.SecondParam = secondParam;
    documentBus_->HandleIfExists(events::FileObj_PostMainFormWindowsMsg, &request, nullptr);
}

void TCalculator::ShowCollectedMessages() { PostRequest(requests::ShowMessageList); }

bool TCalculator::IsTableColumnEmpty(std::string_view tableColumnId) const {
    if (tableColumnId.empty() || documentBus_ == nullptr) return true;
    TMedString in;
    in.Value = tableColumnId;
    TMedBoolean out;
    // Preset to true, so a missing id, a missing bus or a missing handler all report the column as
    // empty.
    out.Value = true;
    documentBus_->HandleIfExists(events::TableMgr_IsTableColumnEmpty, &in, &out);
    return out.Value;
}

std::uint32_t TCalculator::GetCellColor(LineIndex line) const {
    // Defaults to white. Only the type codes "gra", "gro" and "e" get series colors, checked
    // before the zero-total group.
    constexpr std::uint32_t kDefault = 0xFFFFFF;
    if (!lines_.IsLine(line)) return kDefault;
    const std::string_view type = lines_.Property(line, LineKey::kSeriesType);
    if (type == "gra") return colors_.GrandTotal;
    if (type == "gro") return colors_.GroupTotal;
    if (type == "e") return colors_.EmbeddedSeries;
    if (lines_.InGroup(line, LineGroup::kZeroTotal)) return colors_.ZeroTotal;
    return kDefault;
}

}  // namespace tally
