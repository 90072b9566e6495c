// Group and grand totals on a tape: inserting ranges, collecting the tape's series totals for
// the total manager and recalculating the totals it selects.

#include <algorithm>
#include <functional>
#include <string>

#include "engine/lines/calc_params.h"
#include "engine/series/total_series.h"
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "foundation/mediator.h"
#include "foundation/notifications/notifier.h"

namespace tally {
namespace {

// The refusal texts of inserting a range, by kind.
struct TRangeInsertTexts {
    // Name is put into the capacity refusal text.
    std::string_view Name;
    std::string_view EmptyTape;
    std::string_view AtBeginning;
    std::string_view BeforeGroup;
    std::string_view BeforeGrand;
    std::string_view AfterRange;
    std::string_view ClosingKindsBefore;  // an ending of these kinds right before refuses
    std::string_view NoContent;
    std::string_view Inconsistent;
};

// Group totals share one text for BeforeGroup and BeforeGrand, and with "]}" they are refused
// right after the ending of either range kind.
constexpr TRangeInsertTexts kGroupTexts{
    "group total",
    "Cannot insert a group total into an empty tape.",
    "Cannot insert a group total at the beginning of a tape.",
    "Cannot insert a group total immediately before another group total.",
    "Cannot insert a group total immediately before another group total.",
    "Cannot insert a group total immediately after a grand total or another group total.",
    "]}",
    "There are no totals to include in a group total inserted at this point.",
    "Cannot insert a group total before a calculation series with an invalid entry or a missing "
    "subtotal.  Correct the series first.",
};

// With only "}" in ClosingKindsBefore, a grand total may follow a group total's ending directly.
constexpr TRangeInsertTexts kGrandTexts{
    "grand total",
    "Cannot insert a grand total into an empty tape.",
    "Cannot insert a grand total at the beginning of a tape.",
    "Cannot insert a grand total immediately before a group total.",
    "Cannot insert a grand total immediately before another grand total.",
    "Cannot insert a grand total immediately after another grand total.",
    "}",
    "There are no totals to include in a grand total inserted at this point.",
    "Cannot insert a grand total before a calculation series with an invalid entry or a missing "
    "subtotal.  Correct the series first.",
};

// Returns false so that InsertTotalRangeAt can return the refusal directly.
bool Refuse(std::string_view text) {
    Notifier().ExplainAndBeep(std::string(text));
    return false;
}

}  // namespace

TTapeTotalInfoList TCalculator::CollectFlaggedSeriesTotals() const {
    return tally::CollectFlaggedSeriesTotals(lines_, tapeId_);
}

std::optional<TTotalSeriesContentList> TCalculator::DetermineTotalSeriesContent(
    LineIndex line, std::string_view seriesType, std::string_view displayState) const {
    // Without a document bus or a total manager handler there is no content at all, which callers
    // tell apart from an empty list.
    if (documentBus_ == nullptr || !documentBus_->Exists(events::TotalMgr_DetermineTotalSeriesContent)) {
        return std::nullopt;
    }
    // A range adds up only the totals after the previous range that stops it, so only that
    // stretch is collected.
    const LineIndex stop =
        lines_.StructuralLineAtOrBefore(line - 1, seriesType == "gro" ? std::string_view("]}") : std::string_view("}"));
    const TTapeTotalInfoList list = tally::CollectSeriesTotals(lines_, tapeId_, stop == kNoLine ? 0 : stop + 1, line);
    TTotalSeriesContentList content;
    // The request points at locals of this call, so the handler fills content before Handle
    // returns.
    TMedTotalMgr_DetermineTotalSeriesContent_In request;
    request.InfoList = &list;
    request.Content = &content;
    request.Line = line;
    request.DisplayState = displayState;
    request.SeriesType = seriesType;
    documentBus_->Handle(events::TotalMgr_DetermineTotalSeriesContent, &request, nullptr);
    // Content may be empty; callers treat empty like no content.
    return content;
}

void TCalculator::RecalculateTotalAt(LineIndex line) {
    // A line that no series claims is left as it is.
    TSeriesBase* series = SeriesClaiming(line);
    if (series == nullptr) return;
    series->Recalculate(line);
    view_->Repaint();
    // The focus line is reloaded only when it belongs to the same current series, so the editor
    // shows the recalculated text.
    if (series == currentSeries_ && SeriesClaiming(focusLine_) == series) ReloadFocusLine();
}

bool TCalculator::InsertGroupTotalAt(LineIndex line) { return InsertTotalRangeAt(line, "gro"); }

bool TCalculator::InsertGrandTotalAt(LineIndex line) { return InsertTotalRangeAt(line, "gra"); }

bool TCalculator::HasTotalSeriesContent(LineIndex line, std::string_view seriesType,
                                        std::string_view displayState) const {
    if (documentBus_ == nullptr || !documentBus_->Exists(events::TotalMgr_DetermineTotalSeriesContent)) return false;
    // False without a total manager, the same condition PlanTotalRange refuses.
    return tally::HasTotalSeriesContent(lines_, line, seriesType, displayState);
}

bool TCalculator::CanInsertGroupTotal() const {
    // Checked mode only asks whether content exists, without collecting it.
    return PlanTotalRange(focusLine_, "gro", TRangeContent::Checked).Refusal.empty();
}

bool TCalculator::CanInsertGrandTotal() const {
    return PlanTotalRange(focusLine_, "gra", TRangeContent::Checked).Refusal.empty();
}

const TTotalSeriesBase* TCalculator::FocusRangeOfKind(std::string_view seriesType) const {
    const auto* range = static_cast<const TTotalSeriesBase*>(SeriesByKind(seriesType));
    // The range counts only when it is the current series, the focus line carries its type, and at
    // least one line lies between its opening and closing: opening 4 with closing 6 passes, 4 with
    // 5 does not.
    if (range == nullptr || currentSeries_ != range) return nullptr;
    if (lines_.Property(focusLine_, LineKey::kSeriesType) != seriesType) return nullptr;
    const LineIndex opening = range->RangeOpeningLine(focusLine_);
    const LineIndex closing = range->RangeClosingLine(focusLine_);
    return opening != kNoLine && closing != kNoLine && closing - opening >= 2 ? range : nullptr;
}

bool TCalculator::CanDeleteRange(std::string_view seriesType) const {
    // Deleting needs only the current series and the type on the focus line, not a whole range as
    // FocusRangeOfKind requires.
    return currentSeries_ != nullptr && lines_.Property(focusLine_, LineKey::kSeriesType) == seriesType;
}

bool TCalculator::CanResetRangeDecimals(std::string_view seriesType) const {
    const TTotalSeriesBase* range = FocusRangeOfKind(seriesType);
    // A range whose decimal places state is "V" has nothing to reset.
    return range != nullptr && range->DecimalPlacesState() != "V";
}

bool TCalculator::CanShowRangeAs(std::string_view seriesType) const {
    const TTotalSeriesBase* range = FocusRangeOfKind(seriesType);
    return range != nullptr && HasTotalSeriesContent(range->RangeOpeningLine(focusLine_), seriesType, "SL");
}

std::string TCalculator::FocusRangeDisplayState(std::string_view seriesType) const {
    const TTotalSeriesBase* range = FocusRangeOfKind(seriesType);
    return range != nullptr ? range->DisplayState() : std::string();
}

bool TCalculator::CanDeleteGrandTotal() const { return CanDeleteRange("gra"); }

bool TCalculator::CanDeleteGroupTotal() const { return CanDeleteRange("gro"); }

bool TCalculator::CanResetGrandTotalDecimals() const { return CanResetRangeDecimals("gra"); }

bool TCalculator::CanResetGroupTotalDecimals() const { return CanResetRangeDecimals("gro"); }

bool TCalculator::CanShowGrandTotalAs() const { return CanShowRangeAs("gra"); }

bool TCalculator::CanShowGroupTotalAs() const { return CanShowRangeAs("gro"); }

bool TCalculator::SetGroupTotalCreationDisplayState(std::string_view state) {
    // Group totals take "SL" or "ST", grand totals also "GT"; any other state returns false and
    // keeps the current setting.
    if (state != "SL" && state != "ST") return false;
    groupTotalCreationDisplay_ = state;
    return true;
}

bool TCalculator::SetGrandTotalCreationDisplayState(std::string_view state) {
    if (state != "SL" && state != "GT" && state != "ST") return false;
    grandTotalCreationDisplay_ = state;
    return true;
}

TCalculator::TRangeInsertPlan TCalculator::PlanTotalRange(LineIndex line, std::string_view seriesType,
                                                          TRangeContent content) const {
    const TRangeInsertTexts& texts = seriesType == "gro" ? kGroupTexts : kGrandTexts;
    TRangeInsertPlan plan;
    const TSeriesBase* focusSeries = SeriesClaiming(line);
    // A missing line or no handler for the kind gets the at-beginning text.
    if (!lines_.IsLine(line) || SeriesByKind(seriesType) == nullptr) {
        plan.Refusal = texts.AtBeginning;
        return plan;
    }
    if (documentBus_ == nullptr || !documentBus_->Exists(events::TotalMgr_DetermineTotalSeriesContent)) {
        plan.Refusal = "Group and grand totals are not available for this tape.";
        return plan;
    }
    // An inconsistent series is refused before any position check.
    if (focusSeries != nullptr && !focusSeries->IsSeriesConsistent(line)) {
        plan.Refusal = texts.Inconsistent;
        return plan;
    }
    const std::string& display = seriesType == "gro" ? groupTotalCreationDisplay_ : grandTotalCreationDisplay_;
    plan.Refusal = [&]() -> std::string {
        if (IsBlank()) return std::string(texts.EmptyTape);
        if (line == 0) return std::string(texts.AtBeginning);
        const LineIndex previousEnd = lines_.StructuralLineAtOrBefore(line - 1, LineGroup::kSeriesEnding);
        const LineIndex s = previousEnd == kNoLine ? 0 : previousEnd + 1;
        // With no earlier ending s is 0, which counts as the beginning of the tape.
        if (s == 0) return std::string(texts.AtBeginning);
        // A group leading line at s refuses both kinds, a grand leading line only a grand total,
        // so a group total may go right before a grand total.
        if (lines_.HasKind(s, LineKind::kGroupLeading)) return std::string(texts.BeforeGroup);
        if (lines_.HasKind(s, LineKind::kGrandLeading) && seriesType == "gra") return std::string(texts.BeforeGrand);
        if (lines_.InGroup(s - 1, texts.ClosingKindsBefore)) return std::string(texts.AfterRange);
        // Checked mode only tests for content; Collected mode fetches it and keeps it in the plan
        // for CreateTotalRange.
        if (content == TRangeContent::Checked) {
            if (!HasTotalSeriesContent(s, seriesType, display)) return std::string(texts.NoContent);
        } else {
            auto totals = DetermineTotalSeriesContent(s, seriesType, display);
            if (!totals || totals->empty()) return std::string(texts.NoContent);
            plan.Content = std::move(*totals);
        }
        plan.SeriesStart = s;
        return {};
    }();
    return plan;
}

bool TCalculator::InsertTotalRangeAt(LineIndex line, std::string_view seriesType) {
    TRangeInsertPlan plan = PlanTotalRange(line, seriesType, TRangeContent::Collected);
    if (!plan.Refusal.empty()) return Refuse(plan.Refusal);
    const TRangeInsertTexts& texts = seriesType == "gro" ? kGroupTexts : kGrandTexts;
    auto* handler = static_cast<TTotalSeriesBase*>(SeriesByKind(seriesType));
    const std::string& display = seriesType == "gro" ? groupTotalCreationDisplay_ : grandTotalCreationDisplay_;
    const LineIndex s = plan.SeriesStart;
    // Taken before creation, since the new range shifts the lines after s.
    const bool atLastLine = IsLastLine(s);
    // When creation fails, only the capacity refusal follows; nothing is marked or notified.
    if (!handler->CreateTotalRange(s, plan.Content, display)) {
        return Refuse("The " + std::string(texts.Name) +
                      " would exceed the calculator's capacity; it was not inserted.");
    }
    CallLineCountChange();
    modified_ = true;
    // The links display is updated only for an itemized creation display, not "SL".
    if (display != "SL" && documentBus_ != nullptr) {
        documentBus_->HandleIfExists(events::LinkMgr_UpdateLinksDisplay, nullptr, nullptr);
    }
    if (atLastLine) {
        // The range went in above the open last line: the focus follows it there by the move
        // a focus change runs, which tells the views of the line, series and settings.
        MoveFocusTo(focusColumn_, LastLine(), false);
        AfterEditNotifications();
        PostEditPass();
        return true;
    }
    // The total line is the one just above the closing line; its "I" status is among the flags
    // ItemizedRangesToRefresh acts on, and the last-line path above records none.
    const LineIndex totalLine = handler->RangeClosingLine(s) - 1;
    SetFocusLine(totalLine);
    AfterEditNotifications();
    RecordTotalStatusChange(totalLine, "I");
    PostEditPass();
    return true;
}

}  // namespace tally

namespace tally {
namespace {

// "ST" and "GT" count as itemized; "SL" does not.
bool IsItemized(std::string_view display) { return display == "ST" || display == "GT"; }
bool IsDeletionFlag(std::string_view flag) { return flag == "TD" || flag == "gD" || flag == "GD"; }

// The ranges (by index into the list) whose content lines the flags may have changed.
std::vector<std::size_t> ItemizedRangesToRefresh(const TTapeTotalInfoList& list) {
    // Walks the list bottom-up, keeping the nearest grand total below and the nearest group total
    // below with no grand total between; each flagged total marks those enclosing ranges whose
    // display lists it.
    std::vector<std::size_t> refresh;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t nextGrand = kNone;
    std::size_t nextGroup = kNone;  // with no grand total between
    auto refreshIf = [&](std::size_t index, bool wanted) {
        if (index != kNone && wanted) refresh.push_back(index);
    };
    // A grand total needs "ST" or "GT" to be refreshed, a group total only "ST".
    auto itemizedGrand = [&] { return nextGrand != kNone && IsItemized(list[nextGrand].DisplayState); };
    auto groupBySeries = [&] { return nextGroup != kNone && list[nextGroup].DisplayState == "ST"; };
    for (std::size_t i = list.size(); i-- > 0;) {
        const TTapeTotalInfoListItem& item = list[i];
        if (item.Indicator.empty()) continue;
        const char kind = item.Indicator.front();
        const std::string& flag = item.StatusFlag;
        // A series total flagged "I", or "C" without a link, marks both enclosing ranges.
        if (kind == 'T' && (flag == "I" || (flag == "C" && item.LinkId.empty()))) {
            refreshIf(nextGrand, itemizedGrand());
            refreshIf(nextGroup, groupBySeries());
        } else if (kind == 'g' && IsDeletionFlag(flag)) {
            refreshIf(nextGrand, itemizedGrand());
            refreshIf(i, item.DisplayState == "ST");
        } else if ((kind == 'g' || kind == 'G') && flag == "I") {
            refreshIf(nextGrand, itemizedGrand());
            refreshIf(nextGroup, groupBySeries());
        } else if (kind == 'G' && IsDeletionFlag(flag)) {
            // A grand total with a deletion flag marks only itself, and only when itemized.
            refreshIf(i, IsItemized(item.DisplayState));
        }
        if (kind == 'g') nextGroup = i;
        // A grand total resets nextGroup, so a group total below it never counts as enclosing
        // lines above it.
        if (kind == 'G') {
            nextGrand = i;
            nextGroup = kNone;
        }
    }
    // From the bottom up, so that a refresh never moves a range still to be refreshed.
    std::sort(refresh.begin(), refresh.end(), std::greater<>());
    // unique needs the sort first: [5, 2, 5] sorts to [5, 5, 2] and becomes [5, 2].
    refresh.erase(std::unique(refresh.begin(), refresh.end()), refresh.end());
    return refresh;
}

}  // namespace

void TCalculator::RefreshChangedItemizedTotals() {
    // With no flagged lines there is nothing to collect.
    if (lines_.FlaggedLines().empty()) return;
    const TTapeTotalInfoList list = CollectFlaggedSeriesTotals();
    bool refreshed = false;
    for (const std::size_t index : ItemizedRangesToRefresh(list)) {
        const TTapeTotalInfoListItem& item = list[index];
        auto* handler = static_cast<TTotalSeriesBase*>(SeriesByKind(item.SeriesType));
        // Ranges with no handler, no opening line or no content are skipped without a notice.
        if (handler == nullptr) continue;
        const LineIndex opening = handler->RangeOpeningLine(item.Line);
        if (opening == kNoLine) continue;
        const auto content = DetermineTotalSeriesContent(opening, item.SeriesType, item.DisplayState);
        if (!content || content->empty()) continue;
        handler->RefreshItemizedContent(item.Line, *content);
        // Recalculation starts at the first line inside the range.
        handler->Recalculate(opening + 1);
        refreshed = true;
    }
    // Line count, links and focus notifications follow only when some range was refreshed.
    if (!refreshed) return;
    CallLineCountChange();
    if (hooks_.OnLinksDisplayChange) hooks_.OnLinksDisplayChange(*this);
    // The focus line is reloaded whenever any series claims it, not only a refreshed one.
    if (SeriesClaiming(focusLine_) != nullptr) ReloadFocusLine();
    if (documentBus_ != nullptr) {
        documentBus_->HandleIfExists(events::LinkMgr_UpdateLinksDisplay, nullptr, nullptr);
        documentBus_->HandleIfExists(events::LinkMgr_RemoveBrokenLinks, nullptr, nullptr);
    }
}

}  // namespace tally
