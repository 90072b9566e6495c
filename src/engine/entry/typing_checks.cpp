/*
 * Checks made while an entry is typed: an operator key is refused in the first entry of a
 * calculation series, the decimal digits typed are counted against the series' decimal places,
 * seconds typed into an hours-minutes series are warned about, and a line is judged to need a
 * total after it from the multiplicative entries around it. Each function answers from its
 * arguments and the format settings alone.
 */
#include "engine/entry/typing_checks.h"

#include "engine/lines/operator_keys.h"
#include "engine/lines/series_navigation.h"
#include "engine/series/series_arithmetic.h"
#include "foundation/numbers/format_settings.h"
#include "foundation/numbers/number_texts.h"

namespace tally {
namespace {

// IsLine is tested first, so a kNoLine from the navigation helpers gives false without InGroup
// being asked about it.
bool IsEntryLine(const TLineStore& lines, LineIndex line) {
    return lines.IsLine(line) && lines.InGroup(line, LineGroup::kEntryLine);
}

}  // namespace

std::string FirstEntryOperatorRefusal(char storedOperator) {
    return std::string("Operator \"") + storedOperator +
           "\" is not valid in the first entry of a calculation series.";
}

// A key with no stored operator gives an empty check, neither operator nor refusal; a key that
// needs a previous entry is refused in a first entry, and the refusal names the stored character
// rather than the key typed.
TOperatorKeyCheck CheckOperatorKey(char key, bool firstEntry) {
    TOperatorKeyCheck check;
    const auto stored = StoredOperatorForKey(key);
    if (!stored) return check;
    if (firstEntry && kOperatorKeysNeedingPrevious.find(key) != std::string_view::npos) {
        check.Refusal = FirstEntryOperatorRefusal(*stored);
        return check;
    }
    check.Operator = *stored;
    return check;
}

// Counting stops at the first character that is neither a digit nor a thousand separator, so
// "3.25X" gives 2; with no decimal separator the result is 0.
int EntryDecimalDigits(std::string_view entryText) {
    const TFormatSettings& format = FormatSettings();
    const std::size_t point = entryText.find(format.DecimalSeparator);
    if (point == std::string_view::npos) return 0;
    // The digits after the separator up to the first other character; thousand separators
    // among them do not count.
    int digits = 0;
    for (const char c : entryText.substr(point + 1)) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (!format.IsThousandSeparator(c)) {
            break;
        }
    }
    return digits;
}

// The decimal-places test comes first, so when both apply only that warning is returned. The
// seconds warning needs a fixed hours-minutes total type and a number with three time components.
std::optional<std::string_view> TypingWarning(std::string_view entryText,
                                              const TTypingWarningContext& context) {
    if (!context.AutoIncreaseDecimalPlaces &&
        EntryDecimalDigits(entryText) > context.SeriesDecimalPlaces) {
        return kDecimalPlacesWarning;
    }
    if (context.TotalType == kTotalTypeHoursMinutes && !context.TotalTypeFollowsEntry) {
        const std::string number = SplitEntryOperand(entryText).NumberText;
        if (TimeComponentCount(number) == 3) return kSecondsInHoursMinutesWarning;
    }
    return std::nullopt;
}

bool IsMultiplicativeEntry(std::string_view entryText) {
    return !entryText.empty() && IsMultiplicativeOperator(entryText.front());
}

// True when the line is itself multiplicative, when the next line ends a series or embedded
// series, or when a multiplicative entry stands just before it, just after it (if it is not the
// first entry), or two normal lines after it (if it is).
bool NeedsTotalAfter(const TLineStore& lines, LineIndex line) {
    if (IsMultiplicativeEntry(lines.Entries(line))) return true;
    if (lines.InGroup(line + 1, LineGroup::kEndsSeriesOrEmbedded)) return true;
    const LineIndex previous = PreviousNormalLine(lines, line);
    const bool firstEntry = previous == kNoLine;
    const LineIndex next = NextNormalLine(lines, line);
    if (firstEntry && next != kNoLine) {
        const LineIndex afterNext = NextNormalLine(lines, next);
        if (IsEntryLine(lines, afterNext) && IsMultiplicativeEntry(lines.Entries(afterNext))) return true;
    }
    if (!firstEntry && IsEntryLine(lines, next) && IsMultiplicativeEntry(lines.Entries(next))) return true;
    return IsEntryLine(lines, previous) && IsMultiplicativeEntry(lines.Entries(previous));
}

}  // namespace tally
