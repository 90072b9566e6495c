// Line editing in series: committing an edited entry, deleting and inserting lines, zero
// totals and new series.
#include <algorithm>
#include <array>

#include "engine/lines/calc_params.h"
#include "engine/lines/operator_keys.h"
#include "engine/lines/series_navigation.h"
#include "engine/series/entry_line_texts.h"
#include "engine/series/standard_series.h"
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "events/link_manager_records.h"
#include "foundation/deferred_request_codes.h"
#include "foundation/mediator.h"
#include "foundation/message_records.h"
#include "foundation/notifications/notifier.h"
#include "foundation/numbers/entry_checks.h"
#include "foundation/numbers/format_settings.h"
#include "foundation/numbers/number_texts.h"

namespace tally {
namespace {

// Shared by CanInsertZeroTotal and CloseOpenSeries, which both refuse to close a series with a
// zero total when no normal line stands above the focus.
constexpr std::string_view kFirstLineZeroTotal =
    "The first line in a calculation series can not be a zero total line.";

// Explains the text through the notifier with a beep and returns false, so a check can report its
// reason and fail in a single return statement.
bool Refuse(std::string text) {
    Notifier().ExplainAndBeep(std::move(text));
    return false;
}

// The total type that holds the values of two merged series: a decimal total holds any value,
// and hours:minutes:seconds holds hours:minutes.
std::string CoveringTotalType(std::string_view a, std::string_view b) {
    // Decimal is tested first, so it wins over either time type. For example, hours:minutes with
    // decimal gives decimal, and hours:minutes with hours:minutes:seconds gives
    // hours:minutes:seconds. Any other pair, including two hours:minutes types, falls through to
    // hours:minutes.
    if (a == kTotalTypeDecimal || b == kTotalTypeDecimal) return std::string(kTotalTypeDecimal);
    if (a == kTotalTypeHoursMinutesSeconds || b == kTotalTypeHoursMinutesSeconds) {
        return std::string(kTotalTypeHoursMinutesSeconds);
    }
    return std::string(kTotalTypeHoursMinutes);
}

}  // namespace

// Builds a refusal message naming the total operators. The divide character comes from the current
// format settings, followed by ", P, or R". Callers end their beginning text with "X, " so the
// list reads on from it.
std::string WithOperatorList(std::string_view beginning, std::string_view ending) {
    std::string text(beginning);
    text += FormatSettings().DivideOperChar;
    text += ", P, or R";
    text += ending;
    return text;
}

// ---- Defaults: group and grand total series

TEditOutcome TSeriesBase::DeleteLine() {
    // The deletion is only posted as a request here; Deferred tells the caller that nothing has
    // changed yet.
    tape_.PostRequest(requests::DeleteSeriesCommand);
    return TEditOutcome::Deferred;
}

TEditOutcome TSeriesBase::InsertLine() {
    // Outside a leading range boundary line the insert is refused without any explanation.
    if (!lines_.InGroup(tape_.FocusLine(), LineGroup::kLeadingRangeBoundary)) return TEditOutcome::Refused;
    tape_.PostRequest(requests::InsertNewSeriesCommand);
    return TEditOutcome::Deferred;
}

// ---- Standard series

bool TStandardSeries::HasTotalOperator(LineIndex line) const {
    // A line outside the entry group, or an empty entry, counts as having no total operator. Only
    // the first character of the entry is tested.
    if (!lines_.InGroup(line, LineGroup::kEntryLine)) return false;
    const std::string_view entry = lines_.Entries(line);
    return !entry.empty() && IsMultiplicativeOperator(entry.front());
}

// The three overloads chain: text is parsed into an operand, and the operand is checked against
// the previous normal line.
bool TStandardSeries::CheckEntry(LineIndex line, std::string_view entryText) const {
    return CheckEntry(line, ReadEntryOperand(entryText));
}

bool TStandardSeries::CheckEntry(LineIndex line, const TEntryOperand& entry) const {
    return CheckEntry(line, entry, PreviousNormalLine(lines_, line));
}

bool TStandardSeries::CheckEntry(LineIndex line, const TEntryOperand& entry, LineIndex previous) const {
    // The number text is checked before any arithmetic; a non-empty problem string becomes the
    // refusal reason.
    if (const std::string_view problem = CheckEntryNumberText(entry.NumberText, entry.Decimal.has_value());
        !problem.empty()) {
        return Refuse(std::string(problem));
    }
    // Format values stored on the series' lines win. A series without stored values falls back to
    // the tape's open-series settings.
    const TStoredSeriesFormat stored = StoredSeriesFormat(lines_, line);
    const std::string totalType = stored.TotalType ? *stored.TotalType : tape_.OpenSeriesTotalType();
    const int decimals = stored.DecimalPlaces ? *stored.DecimalPlaces : tape_.OpenSeriesDecimalPlaces();
    const bool firstEntry = previous == kNoLine;
    const bool openLine = tape_.IsLastLine(line) && !IsInsideEmbeddedSeries(lines_, line);
    // The open last line starts from the tape's running value; an earlier line recomputes the
    // total that stands before it.
    const long double before = openLine ? tape_.RunningValue() : TotalBefore(line);
    const TOperationResult operation =
        EvaluateOperation(entry, firstEntry, before, decimals, totalType, tape_.RoundingMethod());
    // Only the refusal is used; the computed result is discarded, because this method checks and
    // never writes.
    if (operation.Refusal) return Refuse(operation.Refusal->Reason);
    return true;
}

bool TStandardSeries::CommitEntry(LineIndex line, std::string_view entryText) {
    // An empty or operator-only entry on the open last line is accepted and nothing is written.
    const bool empty = IsEmptyOrOperatorOnly(entryText);
    const bool openLine = tape_.IsLastLine(line) && !IsInsideEmbeddedSeries(lines_, line);
    if (openLine && empty) return true;
    // An edited earlier line (not the open last line of an embedded series) gets the subtotals
    // its operator calls for.
    if (!openLine && !empty && !lines_.HasKind(line + 1, LineKind::kEmbeddedTrailing)) {
        const bool focusLine = line == tape_.FocusLine();
        // A failed commit stops here with nothing further refreshed.
        if (!CommitEditedLine(line, entryText)) return false;
        // When the edited line held the focus, its index is reread from the focus in case the
        // commit moved it.
        if (focusLine) line = tape_.FocusLine();
        if (IsInsideEmbeddedSeries(lines_, line)) AfterEmbeddedLineChange(EmbeddedTrailingBoundary(lines_, line));
        tape_.ReloadFocusLine();
        return true;
    }
    const TEntryOperand entry = ReadEntryOperand(entryText);
    // Empty entries skip the check. An emptied earlier line is written as is and recalculated.
    if (!empty && !CheckEntry(line, entry)) return false;
    if (openLine) {
        // On the open line the value of ApplyEntry is written rather than the raw text, and no
        // recalculation follows.
        tape_.WriteEntry(line, ApplyEntry(entry));
    } else {
        tape_.WriteEntry(line, entryText);
        Recalculate(line);
        if (IsInsideEmbeddedSeries(lines_, line)) AfterEmbeddedLineChange(EmbeddedTrailingBoundary(lines_, line));
        tape_.ReloadFocusLine();
    }
    // The hook is optional and is called only after a successful commit.
    if (tape_.Hooks().OnEntryCommitted) tape_.Hooks().OnEntryCommitted(tape_);
    return true;
}

TEditOutcome TStandardSeries::DeleteLine() {
    const LineIndex line = tape_.FocusLine();
    const char kind = lines_.KindOf(line);
    const bool embedded = IsInsideEmbeddedSeries(lines_, line);
    // The open last line is never removed, only emptied, and the series is recalculated from it.
    if (tape_.IsLastLine(line) && !embedded) {
        tape_.EmptyLastLine();
        Recalculate(line);
        return TEditOutcome::Done;
    }
    // Only applies while the focus sits on the empty or operator-only last line of an embedded
    // series that has no total yet.
    if (focusPosition_ == TFocusPosition::IncompleteEmbeddedLastLine &&
        IsEmptyOrOperatorOnly(lines_.Entries(line))) {
        Refuse("Cannot delete the last line of an incomplete embedded calculation series.  You can "
               "complete the series by pressing the Enter key.");
        return TEditOutcome::Refused;
    }
    // A boundary line stands for the whole embedded series, so its deletion is posted as a request
    // for the full series.
    if (kind == LineKind::kEmbeddedLeading || kind == LineKind::kEmbeddedTrailing) {
        tape_.PostRequest(requests::DeleteEmbeddedSeriesCommand);
        return TEditOutcome::Deferred;
    }
    // Inside an embedded series the deletion changes its total, which the external total line
    // and the containing series must follow.
    const LineIndex opening = embedded ? EmbeddedLeadingBoundary(lines_, line) : kNoLine;
    // Completeness is measured before the deletion, because afterwards the total may already be
    // gone.
    const bool wasComplete = embedded && IsCompleteEmbeddedSeries(EmbeddedTrailingBoundary(lines_, line));
    // Kinds outside the three handled groups stay Refused, and no message is shown for them.
    TEditOutcome outcome = TEditOutcome::Refused;
    if (KindInGroup(kind, LineGroup::kZeroTotal)) {
        if (DeleteZeroTotalLine(line)) outcome = TEditOutcome::Done;
    } else if (kind == LineKind::kSeparator || KindInGroup(kind, LineGroup::kStandardTotal)) {
        if (DeleteTotalLines(line)) outcome = TEditOutcome::Done;
    } else if (KindInGroup(kind, LineGroup::kEntryLine)) {
        outcome = DeleteEntryLine(line);
    }
    // The embedded series is updated only after an actual deletion, never after a refusal.
    if (outcome == TEditOutcome::Done && opening != kNoLine) AfterEmbeddedLineDeletion(opening, wasComplete);
    return outcome;
}

void TStandardSeries::AfterEmbeddedLineDeletion(LineIndex opening, bool wasComplete) {
    // The trailing boundary is looked up again from the opening, because the removal shifted every
    // line below it.
    LineIndex trailing = EmbeddedTrailingBoundary(lines_, opening);
    if (trailing == kNoLine) return;
    // Nothing reopens while the series is still complete or never was; the external total is only
    // refreshed.
    if (!wasComplete || IsCompleteEmbeddedSeries(trailing)) {
        AfterEmbeddedLineChange(trailing);
        return;
    }
    // Its total went: the series is open again, its external total line keeps only the
    // operator, and the focus waits on its last line for the series to be completed. A series
    // whose only entry went with its total keeps one empty line, as after emptying it.
    if (trailing == opening + 1) {
        // The new empty line goes where the boundary was, and the trailing index moves down one
        // line with it.
        lines_.InsertLines(trailing, 1);
        lines_.SetIndicator(trailing, " ");
        lines_.SetProperty(trailing, LineKey::kSeriesType, "e");
        ++trailing;
    }
    DetachExternalTotal(trailing);
    tape_.SetFocusLine(trailing - 1);
}

std::optional<std::string> TStandardSeries::ZeroTotalDeletionCircle(LineIndex line) const {
    // With no bus, or no handler for this event, no circle is reported and the deletion may go
    // ahead.
    TStMediator* bus = tape_.DocumentBus();
    if (bus == nullptr || !bus->Exists(events::LinkMgr_ZTLDeletionCircLink)) return std::nullopt;
    TMedLnkMgr_ZTLDeletionCircLink_In in;
    in.Tape = &tape_;
    // The link manager records count lines from 1, hence the offset.
    in.Line = line + 1;
    TMedBoolean circular;
    bus->Handle(events::LinkMgr_ZTLDeletionCircLink, &in, &circular);
    if (!circular.Value) return std::nullopt;
    return in.Chain;
}

bool TStandardSeries::DeleteZeroTotalLine(LineIndex line) {
    const char next = lines_.KindOf(line + 1);
    // The refusals depend only on the kind of the line that follows the zero total.
    if (next == LineKind::kGroupLeading) {
        return Refuse("Cannot delete a zero total line immediately before a group total.");
    }
    if (next == LineKind::kGrandLeading) {
        return Refuse("Cannot delete a zero total line immediately before a grand total.");
    }
    // Only an embedded series may follow; any other leading boundary marks a series that cannot
    // merge with the one before.
    if (KindInGroup(next, LineGroup::kLeadingBoundary) && next != LineKind::kEmbeddedLeading) {
        return Refuse("Cannot delete this zero total line. The calculation series before and after it "
                      "cannot be combined.");
    }
    if (const auto chain = ZeroTotalDeletionCircle(line)) {
        return Refuse("Cannot delete the zero total line at line " + std::to_string(line + 1) +
                      ".  Its deletion would create a circular link between the following lines: " +
                      *chain);
    }
    // The formats are read before the removal. The earlier series falls back to the default
    // decimals and to decimal; the later series falls back to the open-series settings, since it
    // may be the open one.
    const int decimalsBefore = SeriesDecimalPlaces(lines_, line).value_or(defaultDecimalPlaces_);
    const std::string typeBefore = SeriesTotalType(lines_, line).value_or(std::string(kTotalTypeDecimal));
    const int decimalsAfter = SeriesDecimalPlaces(lines_, line + 1).value_or(tape_.OpenSeriesDecimalPlaces());
    const std::string typeAfter = SeriesTotalType(lines_, line + 1).value_or(tape_.OpenSeriesTotalType());

    // The total line ending the earlier series is re-marked with indicator S before the zero total
    // goes.
    if (lines_.InGroup(line - 1, LineGroup::kStandardTotal)) lines_.SetIndicator(line - 1, "S");
    lines_.RemoveLines(line, 1);
    // The merged series takes the wider of the two formats. For example, 2 and 4 decimals give 4,
    // and hours:minutes with decimal gives decimal.
    const int decimals = std::max(decimalsBefore, decimalsAfter);
    const std::string totalType = CoveringTotalType(typeBefore, typeAfter);
    // After the removal, line is the first line of the later series. No ending line means the
    // merged series is the open one, so the tape settings take the format.
    const LineIndex ending = SeriesEndingLine(lines_, line);
    if (ending == kNoLine) {
        tape_.SetOpenSeriesDecimalPlaces(decimals);
        tape_.SetOpenSeriesTotalType(totalType);
    } else {
        lines_.SetProperty(ending, LineKey::kDecimalPlaces, std::to_string(decimals));
        lines_.SetProperty(ending, LineKey::kTotalType, totalType);
        // A range that follows the merged series collects one series less.
        const char after = lines_.KindOf(ending + 1);
        if (after == LineKind::kGroupLeading || after == LineKind::kGrandLeading) {
            const char totalKind = after == LineKind::kGroupLeading ? LineKind::kGroupTotal : LineKind::kGrandTotal;
            // Walks forward to the following range's group or grand total and records status TD on
            // it. The walk stops early at any "]" or "}" line.
            for (LineIndex g = ending + 1; lines_.IsLine(g); ++g) {
                if (lines_.HasKind(g, totalKind)) {
                    tape_.RecordTotalStatusChange(g, "TD");
                    break;
                }
                if (lines_.InGroup(g, "]}")) break;
            }
        }
    }
    tape_.SetFocusLine(line);
    // Recalculation starts one line earlier but never below 0, and it includes embedded series.
    RecalculateWithEmbedded(std::max(line - 1, 0));
    return true;
}

bool TStandardSeries::DeleteTotalLines(LineIndex line) {
    // Either the separator or the total may be focused. For example, a separator at 10 with its
    // total at 11 gives first 10, total 11, and removes two lines.
    const LineIndex total = lines_.HasKind(line, LineKind::kSeparator) ? line + 1 : line;
    const bool withSeparator = lines_.HasKind(total - 1, LineKind::kSeparator);
    const LineIndex first = withSeparator ? total - 1 : total;
    if (lines_.InGroup(total + 1, LineGroup::kZeroTotal)) {
        return Refuse("Cannot delete a total line that is followed by a zero total line.");
    }
    const bool embedded = IsInsideEmbeddedSeries(lines_, total);
    const bool endsEmbedded = embedded && lines_.HasKind(total + 1, LineKind::kEmbeddedTrailing);
    // A total right after the first line of a series may be deleted even before a line with a
    // total operator.
    const bool beforeIsFirst = PreviousNormalLine(lines_, first - 1) == kNoLine;
    auto subtotalCheck = [&] {
        if (endsEmbedded || !HasTotalOperator(total + 1) || beforeIsFirst) return true;
        return Refuse(WithOperatorList(
            "Can not delete a subtotal line that immediately precedes a line containing a X, "));
    };
    auto followCheck = [&] {
        if (!HasTotalOperator(first - 1)) return true;
        return Refuse(WithOperatorList(
            "Cannot delete a total line that immediately follows a line containing a X, "));
    };
    // Both checks must pass; the nesting only decides which refusal is explained first.
    if (embedded ? !(followCheck() && subtotalCheck()) : !(subtotalCheck() && followCheck())) return false;
    lines_.RemoveLines(first, total - first + 1);
    tape_.SetFocusLine(first);
    // Clamped because the removed lines may have been the last ones.
    Recalculate(std::min(first, tape_.LastLine()));
    return true;
}

TEditOutcome TStandardSeries::DeleteEntryLine(LineIndex line) {
    const bool firstLine = PreviousNormalLine(lines_, line) == kNoLine;
    const bool externalTotal = IsExternalTotalLine(line);
    // The lines after the entry are inspected only for the first line of a series or for an
    // external total line.
    const LineIndex next = externalTotal || firstLine ? line + 1 : kNoLine;
    const bool totalFollows = next != kNoLine && lines_.HasKind(next, LineKind::kSeparator) &&
                              lines_.InGroup(next + 1, LineGroup::kStandardTotal);
    if (firstLine) {
        // A first entry followed by separator, total and zero total forms a whole series, so
        // outside an embedded series the entire series deletion is requested.
        if (totalFollows && lines_.InGroup(next + 2, LineGroup::kZeroTotal) &&
            !IsInsideEmbeddedSeries(lines_, line)) {
            tape_.PostRequest(requests::DeleteSeriesCommand);
            return TEditOutcome::Deferred;
        }
        if (HasTotalOperator(next)) {
            Refuse(WithOperatorList(
                "Cannot delete the first line in a calculation series if that line is followed by a "
                "line containing a X, "));
            return TEditOutcome::Refused;
        }
        if (totalFollows && HasTotalOperator(next + 2)) {
            Refuse(WithOperatorList(
                "Can not delete the first line in a calculation series if that line is followed by a "
                "total line which, in turn, is followed by a line containing a X, "));
            return TEditOutcome::Refused;
        }
    }
    if (externalTotal) return DeleteExternalTotalLine(line, firstLine, totalFollows);
    if (firstLine && totalFollows) {
        // The entry goes together with its separator and total, three lines in all.
        lines_.RemoveLines(line, 3);
    } else {
        lines_.RemoveLines(line, 1);
        // After the removal, two totals joined only by a separator would be adjacent, so
        // RemoveAdjacentTotal drops one of them and returns the focus line.
        const bool betweenTotals = lines_.InGroup(line - 1, LineGroup::kStandardTotal) &&
                                   lines_.HasKind(line, LineKind::kSeparator) &&
                                   lines_.InGroup(line + 1, LineGroup::kStandardTotal);
        if (betweenTotals) {
            tape_.SetFocusLine(RemoveAdjacentTotal(line - 1, line + 1, false));
            return TEditOutcome::Done;
        }
    }
    tape_.SetFocusLine(line);
    Recalculate(std::min(line, tape_.LastLine()));
    return TEditOutcome::Done;
}

LineIndex TStandardSeries::TotalDeletedWith(LineIndex line) const {
    // Predicts which total line DeleteEntryLine would remove with the entry, or kNoLine if it
    // would remove none.
    const bool totalFollows =
        lines_.HasKind(line + 1, LineKind::kSeparator) && lines_.InGroup(line + 2, LineGroup::kStandardTotal);
    if (!lines_.InGroup(line, LineGroup::kEntryLine) || !totalFollows) return kNoLine;
    // The rules of DeleteEntryLine: the first line of a series goes with the total after it
    // (unless an operator after that total refuses the deletion).
    const LineIndex before = PreviousNormalLine(lines_, line);
    // The first line takes the total two lines below it unless the line after that total has a
    // total operator, in which case the deletion is refused.
    if (before == kNoLine) return HasTotalOperator(line + 3) ? kNoLine : line + 2;
    const bool external = IsExternalTotalLine(line);
    // For an external total line, the earlier total is the normal line before the embedded series
    // rather than the line right above it.
    const LineIndex earlier = external ? before : line - 1;
    if (!lines_.InGroup(earlier, LineGroup::kStandardTotal)) return kNoLine;
    return TotalToRemove(earlier, line + 2, external) == TAdjacentTotal::Later ? line + 2 : earlier;
}

bool TStandardSeries::HasSingleEntry() const {
    // Counts only non-empty entries, walking from the first normal line of the focused series.
    int entries = 0;
    for (LineIndex line = FirstNormalLine(lines_, tape_.FocusLine()); line != kNoLine;
         line = NextNormalLine(lines_, line)) {
        if (!lines_.InGroup(line, LineGroup::kEntryLine) || IsEmptyOrOperatorOnly(lines_.Entries(line))) continue;
        // Two entries are enough to answer: the walk never goes through the whole series.
        if (++entries > 1) return false;
    }
    // A series with no entries also gives false.
    return entries == 1;
}

TEditOutcome TStandardSeries::DeleteExternalTotalLine(LineIndex line, bool firstLine, bool totalFollows) {
    // The line above an external total is the trailing boundary, so the opening is searched from
    // there.
    LineIndex opening = EmbeddedLeadingBoundary(lines_, line - 1);
    if (opening == kNoLine) return TEditOutcome::Refused;
    LineIndex external = line;
    if (firstLine && totalFollows) {
        lines_.RemoveLines(external + 1, 2);
        lines_.RemoveLines(opening, external - opening + 1);
        // A zero total that now starts at the opening would head a series with no lines, so it is
        // removed unless it is the last line.
        if (lines_.InGroup(opening, LineGroup::kZeroTotal) && !tape_.IsLastLine(opening)) {
            lines_.RemoveLines(opening, 1);
        }
    } else {
        const LineIndex before = PreviousNormalLine(lines_, external);
        if (totalFollows && lines_.InGroup(before, LineGroup::kStandardTotal)) {
            const TAdjacentTotal which = TotalToRemove(before, external + 2, true);
            const LineIndex removed = RemoveAdjacentTotal(before, external + 2, true);
            // The removed earlier total lay above the opening, so both indices move up by the
            // lines removed with it.
            if (which == TAdjacentTotal::Earlier) {
                const LineIndex count = opening - removed;  // the earlier total and its separator
                opening -= count;
                external -= count;
            }
        }
        lines_.RemoveLines(opening, external - opening + 1);
    }
    tape_.SetFocusLine(opening);
    RecalculateWithEmbedded(std::min(opening, tape_.LastLine()));
    return TEditOutcome::Done;
}

TEditOutcome TStandardSeries::InsertLine() {
    const LineIndex line = tape_.FocusLine();
    // Every line other than the open last line outside an embedded series counts as an earlier
    // line.
    const bool earlier = !tape_.IsLastLine(line) || IsInsideEmbeddedSeries(lines_, line);
    // An earlier entry line must hold a valid number before a line can be inserted at it.
    if (earlier && lines_.InGroup(line, LineGroup::kEntryLine) &&
        (IsEmptyOrOperatorOnly(lines_.Entries(line)) || !IsValidEntry(lines_.Entries(line)))) {
        Refuse(std::string(kTypeNumberBeforeInsertingLine));
        return TEditOutcome::Refused;
    }
    if (tape_.FocusEntryChanged()) {
        Refuse("Complete the entry number change by pressing the Enter key before inserting a line.");
        return TEditOutcome::Refused;
    }
    // The insertion point moves above a separator with its total, and above a whole embedded
    // series for its external total line.
    LineIndex at = line;
    if (lines_.HasKind(line, LineKind::kEmbeddedLeading)) {
        const LineIndex trailing = EmbeddedTrailingBoundary(lines_, line);
        // A leading boundary accepts an insertion only when its series ends in a total line.
        if (trailing == kNoLine || !lines_.InGroup(trailing - 1, LineGroup::kTotalLine)) {
            Refuse("Cannot insert a line before the leading boundary line of an incomplete embedded "
                   "calculation series.  Complete the series first.");
            return TEditOutcome::Refused;
        }
    } else if (lines_.InGroup(line, LineGroup::kStandardTotal) && lines_.HasKind(line - 1, LineKind::kSeparator)) {
        at = line - 1;
    } else if (IsExternalTotalLine(line)) {
        at = EmbeddedLeadingBoundary(lines_, line - 1);
    }
    const bool inEmbedded = IsInsideEmbeddedSeries(lines_, line);
    lines_.InsertLines(at, 1);
    lines_.SetIndicator(at, " ");
    // A line inserted inside an embedded series is marked with series type e, like the series'
    // other lines.
    if (inEmbedded) lines_.SetProperty(at, LineKey::kSeriesType, "e");
    tape_.SetFocusLine(at);
    return TEditOutcome::Done;
}

bool TStandardSeries::CanInsertZeroTotal(bool explain) const {
    const LineIndex line = tape_.FocusLine();
    // The same checks serve a silent query, with explain false, and an explained refusal.
    auto refuse = [explain](std::string text) {
        if (explain) Refuse(std::move(text));
        return false;
    };
    // Embedded lines and lines this series does not claim are refused without a message.
    if (IsInsideEmbeddedSeries(lines_, line) || !ClaimsLine(line)) return false;
    if (PreviousNormalLine(lines_, line) == kNoLine) return refuse(std::string(kFirstLineZeroTotal));
    // The open last line needs no further checks.
    if (tape_.IsLastLine(line)) return true;
    if (!lines_.InGroup(line, LineGroup::kEntryLine) || !IsEmptyOrOperatorOnly(lines_.Entries(line))) {
        return refuse("The entry with the focus highlight must be empty to insert a zero total line.");
    }
    const char next = lines_.KindOf(line + 1);
    if (next == LineKind::kSeparator || KindInGroup(next, LineGroup::kStandardTotal)) {
        return refuse("A zero total line cannot immediately precede a subtotal line or total line.");
    }
    if (KindInGroup(next, LineGroup::kZeroTotal)) {
        return refuse("A zero total line cannot immediately precede another zero total line.");
    }
    if (HasTotalOperator(NextNormalLine(lines_, line))) {
        return refuse(WithOperatorList("A zero total line cannot immediately precede a line containing a X, "));
    }
    return true;
}

void TStandardSeries::UnlinkLine(LineIndex line) {
    TStMediator* bus = tape_.DocumentBus();
    // Only a line with link data is unlinked, and only when the tape has a bus.
    if (lines_.Property(line, LineKey::kLinkId).empty() || bus == nullptr) return;
    TMedLnkMgr_UnLinkData_In in;
    in.Tape = &tape_;
    in.Mode = 'u';
    in.Line = line + 1;
    bus->HandleIfExists(events::LinkMgr_Unlink, &in, nullptr);
}

bool TStandardSeries::InsertZeroTotal() {
    if (!CanInsertZeroTotal(true)) return false;
    LineIndex zero = tape_.FocusLine();
    UnlinkLine(zero);
    // The series' own format is captured before any lines are inserted.
    const int decimals = decimalPlaces_;
    const std::string totalType = totalType_;
    if (lines_.InGroup(zero - 1, LineGroup::kStandardTotal)) {
        tape_.RecordTotalStatusChange(zero - 1, "I");
    } else {
        lines_.InsertLines(zero, 2);
        lines_.SetIndicator(zero, "=");
        lines_.SetEntries(zero, kSeparatorLineText);
        lines_.SetIndicator(zero + 1, "T");
        zero += 2;
    }
    MakeZeroTotalLine(zero, decimals, totalType);
    Recalculate(zero - 1);
    // The line after the zero total is recalculated as well, when it exists.
    if (lines_.IsLine(zero + 1)) Recalculate(zero + 1);
    tape_.SetFocusLine(zero);
    return true;
}

void TStandardSeries::MakeZeroTotalLine(LineIndex line, int decimals, std::string_view totalType) {
    // A zero total line has an empty entry and no series type, but it keeps the format of the
    // series it closes.
    lines_.SetIndicator(line, "Z");
    lines_.SetEntries(line, "");
    lines_.SetProperty(line, LineKey::kSeriesType, "");
    lines_.SetProperty(line, LineKey::kTotalType, totalType);
    lines_.SetProperty(line, LineKey::kDecimalPlaces, std::to_string(decimals));
}

bool TStandardSeries::CloseOpenSeries() {
    const LineIndex last = tape_.LastLine();
    const std::string entry(lines_.Entries(last));
    const bool empty = IsEmptyOrOperatorOnly(entry);
    // Returns false without any message when the last line lies inside an embedded series.
    if (IsInsideEmbeddedSeries(lines_, last)) return false;
    if (PreviousNormalLine(lines_, last) == kNoLine && empty) return Refuse(std::string(kFirstLineZeroTotal));
    if (empty) {
        // An operator-only entry is cleared; a real entry is committed first, and a refused commit
        // stops the close.
        lines_.SetEntries(last, "");
    } else if (!CommitEntry(last, entry)) {
        return false;
    }
    const LineIndex at = empty ? last : last + 1;
    const bool totalEnds = lines_.InGroup(at - 1, LineGroup::kStandardTotal);
    // Worked case: an empty last line at 20 with no total above gives at 20 and closing 3. Three
    // lines are inserted, 20 becomes the separator, 21 the T line and 22 the zero total, and the
    // emptied line moves to 23 to stay the open line.
    const LineIndex closing = totalEnds ? 1 : 3;
    lines_.InsertLines(at, empty ? closing : closing + 1);
    // A non-empty entry stays above the closing lines, so one extra empty line is inserted as the
    // new open line.
    if (!empty) lines_.SetIndicator(at + closing, " ");
    if (!totalEnds) {
        lines_.SetIndicator(at, "=");
        lines_.SetEntries(at, kSeparatorLineText);
        lines_.SetIndicator(at + 1, "T");
    }
    MakeZeroTotalLine(at + closing - 1, tape_.OpenSeriesDecimalPlaces(), tape_.OpenSeriesTotalType());
    Recalculate(at + closing - 1);
    // The running value is reset so the next open series starts from zero.
    tape_.ResetRunningValue();
    tape_.SetFocusLine(tape_.LastLine());
    return true;
}

bool TStandardSeries::StartSeriesAt(LineIndex line, int decimals, std::string_view totalType) {
    // line may equal LineCount, which appends the new series after the last line.
    if (line < 0 || line > lines_.LineCount()) return false;
    // Decimals out of range fall back to the default, and an unknown total type falls back to
    // decimal.
    if (decimals < minimumDecimalPlaces_ || decimals > maximumDecimalPlaces_) decimals = defaultDecimalPlaces_;
    const std::string type(IsKnownTotalType(totalType) ? totalType : kTotalTypeDecimal);
    // Four lines are inserted: a zero entry, its separator, a T total and a zero total that closes
    // the new series.
    lines_.InsertLines(line, 4);
    lines_.SetIndicator(line, " ");
    lines_.SetEntries(line, ZeroEntryText(decimals));
    lines_.SetIndicator(line + 1, "=");
    lines_.SetEntries(line + 1, kSeparatorLineText);
    lines_.SetIndicator(line + 2, "T");
    MakeZeroTotalLine(line + 3, decimals, type);
    Recalculate(line);
    return true;
}

}  // namespace tally
