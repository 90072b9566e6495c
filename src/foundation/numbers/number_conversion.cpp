/*
 * Converts one number text into its decimal or fraction equivalent and into a time text.
 * ConvertNumber removes thousand separators and classifies the text with NumberNotation. It then
 * reads the text into a long double, where a time is read as hours. The value is formatted as a
 * fraction over the parsed denominator, or in general decimal form when the denominator text is
 * empty, and also as hours:minutes:seconds.
 */
#include "foundation/numbers/number_conversion.h"

#include <charconv>

#include "foundation/numbers/decimal_digits.h"
#include "foundation/numbers/format_settings.h"
#include "foundation/numbers/number_format.h"
#include "foundation/numbers/number_texts.h"

namespace tally {

std::optional<long long> ParseDenominator(std::string_view text) noexcept {
    // std::from_chars does not accept a leading '+', so it is dropped here; "+" alone becomes
    // empty and reads as nothing.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // A partial read ("12a") or a value beyond long long gives nothing.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// The first test that holds wins, in the order decimal, fraction, time.
TNumberNotation NumberNotation(std::string_view text) noexcept {
    if (IsDecimalText(text)) return TNumberNotation::Decimal;
    if (IsFractionText(text)) return TNumberNotation::Fraction;
    if (IsTimeText(text)) return TNumberNotation::Time;
    return TNumberNotation::None;
}

std::string ToolboxStartNumber(std::string_view entryText) {
    std::string number = RemoveThousandSeparators(entryText);
    if (NumberNotation(number) == TNumberNotation::None) number.clear();
    return number;
}

bool IsOriginalNumberChar(char c) noexcept {
    const TFormatSettings& fs = FormatSettings();
    return c == '+' || c == '-' || c == '/' || IsDenominatorChar(c) || c == fs.DecimalSeparator ||
           fs.IsThousandSeparator(c) || c == fs.TimeSeparator || c == fs.FractionLeader;
}

bool IsDenominatorChar(char c) noexcept { return c >= '0' && c <= '9'; }

TNumberConversion ConvertNumber(std::string_view original, std::string_view denominatorText, bool halfEven,
                                bool showThousands) {
    const std::string o = RemoveThousandSeparators(original);
    const std::optional<long long> d = ParseDenominator(denominatorText);
    TNumberConversion result;
    // Case 7: no notation, or a denominator that is neither empty nor an integer.
    const TNumberNotation notation = NumberNotation(o);
    // A result returned here has Matched false and both texts empty.
    if (notation == TNumberNotation::None || (!d && !denominatorText.empty())) return result;
    long double value = 0;
    if (notation == TNumberNotation::Decimal) {  // cases 1 and 2
        numbers_detail::ParseDecimal(o, FormatSettings().DecimalSeparator, value);
        // Replaces a negative zero by positive zero.
        if (value == 0) value = 0;
    } else if (notation == TNumberNotation::Fraction) {  // cases 3 and 4
        value = FractionValue(o);
    } else {  // cases 5 and 6
        // Hours from seconds: "1:30" is 5400 seconds, so 1.5.
        value = TimeTextToHours(o);
    }
    result.Matched = true;
    // Example: 1.5 over denominator 4 gives whole 1, the fraction leader and "2/4"; with no
    // denominator FormatGeneral writes 1.5.
    result.Equivalent = d ? FormatFractionText(DecimalToFractionText(value, *d, halfEven), showThousands)
                          : FormatGeneral(value);
    result.EquivalentTime = HoursToTimeText(value);
    return result;
}

}  // namespace tally
