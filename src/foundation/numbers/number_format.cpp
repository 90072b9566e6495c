/*
 * Writes long double values as decimal, general, fraction and time texts, taking the separators
 * from FormatSettings() on each call. FormatDecimalTo and FormatGeneral both reduce the magnitude
 * to a whole number q of significant digits and a power of ten, then write fixed or exponent form.
 * The fraction writer splits a value into a truncated whole part and a numerator rounded by the
 * chosen method. The time writers split seconds into hours, minutes and seconds and join them.
 * NormalizeTimeText then re-reads that text so that minutes or seconds of 60 or more carry, and
 * pads it. WithSign restores the sign unless the text shows only zeros.
 */
#include "foundation/numbers/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "foundation/numbers/decimal_digits.h"
#include "foundation/numbers/format_settings.h"
#include "foundation/numbers/number_texts.h"
#include "foundation/numbers/rounding.h"

namespace tally {

using numbers_detail::Decompose18;
using numbers_detail::NearestWhole;
using numbers_detail::Pow10;
using numbers_detail::DigitCount;
using numbers_detail::kPow10U64;
using numbers_detail::WriteUnsigned;

namespace {

std::size_t WriteNonFinite(char* out, long double value) {
    // NaN gives "NAN" and infinities give "INF" or "-INF"; the caller's buffer must hold at least
    // four characters.
    const std::string_view text = std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    std::copy(text.begin(), text.end(), out);
    return text.size();
}

// Writes digits[0..count) with the thousand separator every three digits from the right.
char* WriteGrouped(char* out, const char* digits, std::size_t count, bool showThousands, char separator) {
    for (std::size_t i = 0; i < count; ++i) {
        // A separator goes before digit i when the digits left (count - i) are a multiple of
        // three: "1234567" gives 1,234,567.
        if (showThousands && i > 0 && (count - i) % 3 == 0) *out++ = separator;
        *out++ = digits[i];
    }
    return out;
}

// Exponent form: first digit, further digits after the decimal separator, "E", exponent.
char* WriteExponentForm(char* out, std::uint64_t q, int exponent, bool negative, char decimalSep) {
    while (q != 0 && q % 10 == 0) q /= 10;
    char digits[24];
    // Trailing zeros of q were dropped above, so only significant digits are written: q 1500 with
    // exponent 18 gives 1.5E18.
    const std::size_t count = static_cast<std::size_t>(WriteUnsigned(digits, q) - digits);
    if (negative) *out++ = '-';
    *out++ = digits[0];
    if (count > 1) {
        *out++ = decimalSep;
        out = std::copy(digits + 1, digits + count, out);
    }
    *out++ = 'E';
    // A negative exponent is written with '-', a positive one with no sign.
    return std::to_chars(out, out + 8, exponent).ptr;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when a time text has no digit other than 0.
bool ShowsZero(std::string_view text) {
    // "00:00" and "-0:00:00" count as zero, so WithSign adds no minus to them.
    return std::none_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}

std::string WithSign(bool negative, std::string text) {
    // An empty text (the overflow result) and an all-zero text stay unsigned.
    if (negative && !text.empty() && !ShowsZero(text)) text.insert(text.begin(), '-');
    return text;
}

std::string JoinTime(std::int64_t h, std::int64_t m, std::int64_t s, bool withSeconds) {
    // Each number gets 24 bytes, more than the 20 characters of any signed 64-bit value.
    char buf[80];
    char* p = std::to_chars(buf, buf + 24, h).ptr;
    *p++ = ':';
    p = std::to_chars(p, p + 24, m).ptr;
    if (withSeconds) {
        *p++ = ':';
        p = std::to_chars(p, p + 24, s).ptr;
    }
    return std::string(buf, p);
}

// Pads to two digits or strips extra leading zeros down to two: "" gives 00, "7" gives 07, "007"
// gives 07, "0123" gives 123.
std::string PadComponent(std::string part) {
    if (part.empty()) return "00";
    if (part.size() == 1) return "0" + part;
    std::size_t zeros = 0;
    while (part.size() - zeros > 2 && part[zeros] == '0') ++zeros;
    return part.substr(zeros);
}

// An integral value written with all its digits.
std::string IntegerText(long double value) {
    char buf[32];
    // Below 9e18 the value fits in int64_t, and the cast drops no digits of an integral value.
    if (std::fabs(value) < 9.0e18L) {
        const auto v = static_cast<std::int64_t>(value);
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    }
    // Fixed form with 0 decimals needs one character per integer digit; the largest 80-bit long
    // double has 4933 digits.
    std::string big(4960, '\0');
    const auto res = std::to_chars(big.data(), big.data() + big.size(), value, std::chars_format::fixed, 0);
    big.resize(static_cast<std::size_t>(res.ptr - big.data()));
    return big;
}

}  // namespace

// Rounds to decimals places (clamped to 0..18) as q times 10^scale. Example: 1234.5678 with 2
// decimals takes the first path: q 123457, scale -2. That gives intLen 4 and fracAvail 2, so the
// output is 1,234.57 with thousands shown.
std::size_t FormatDecimalTo(char* out, long double value, int decimals, bool showThousands) noexcept {
    if (!std::isfinite(value)) return WriteNonFinite(out, value);
    decimals = std::clamp(decimals, 0, 18);
    const TFormatSettings& fs = FormatSettings();
    const long double a = std::fabs(value);
    std::uint64_t q = 0;  // |value| ~ q * 10^scale after rounding
    int scale = 0;
    // The direct path: the scaled magnitude is rounded to a whole number when NearestWhole gives
    // one.
    if (decimals <= 15 && NearestWhole(a * Pow10(decimals), q)) {
        scale = -decimals;
    } else if (a >= 1e-21L) {  // anything smaller is 0 at 18 decimals or fewer
        const auto d = Decompose18(a);
        // At most 15 significant digits are kept out of the 18 that Decompose18 gives. The value
        // reads as 0.Digits times 10^PointPos. Example: 1e-5 with 3 decimals has PointPos -4, so
        // keep is -1, q stays 0 and the output is 0.000.
        const int keep = std::min(15, d.PointPos + decimals);
        if (keep >= 0) {
            const std::uint64_t unit = kPow10U64[18 - keep];
            q = d.Digits / unit;
            if ((d.Digits % unit) * 2 >= unit) ++q;  // half away from zero
            scale = d.PointPos - keep;
        }
    }
    char* p = out;
    // A result that rounds to zero is written unsigned with all its decimals: -0.0004 at 2
    // decimals gives 0.00.
    if (q == 0) {
        *p++ = '0';
        if (decimals > 0) {
            *p++ = fs.DecimalSeparator;
            p = std::fill_n(p, decimals, '0');
        }
        return static_cast<std::size_t>(p - out);
    }
    const int qDigits = DigitCount(q);
    const int intDigits = qDigits + scale;
    // More than 15 integer digits switches to exponent form. Example: 1.5e20 keeps 15 digits with
    // scale 6, giving 21 integer digits and so 1.5E20.
    if (intDigits > 15) {
        p = WriteExponentForm(p, q, intDigits - 1, value < 0, fs.DecimalSeparator);
        return static_cast<std::size_t>(p - out);
    }
    // Here scale <= 0: the digits of q end at or after the decimal point.
    char digits[24];
    WriteUnsigned(digits, q);
    // fracAvail never exceeds decimals on either path, so the zero fill at the end never gets a
    // negative count.
    const int fracAvail = -scale;
    const int intLen = qDigits - fracAvail;
    if (value < 0) *p++ = '-';
    if (intLen <= 0) {
        *p++ = '0';
    } else {
        p = WriteGrouped(p, digits, static_cast<std::size_t>(intLen), showThousands, fs.ThousandSeparator);
    }
    if (decimals > 0) {
        *p++ = fs.DecimalSeparator;
        // When q starts after the point, zeros fill the gap. Example: 0.0012 at 4 decimals has q
        // 12 and intLen -2, giving 0.0012.
        if (intLen < 0) p = std::fill_n(p, -intLen, '0');
        const int from = std::max(intLen, 0);
        p = std::copy(digits + from, digits + qDigits, p);
        // The second path can keep fewer fraction digits than asked for, and zeros make up the
        // rest.
        p = std::fill_n(p, decimals - fracAvail, '0');
    }
    return static_cast<std::size_t>(p - out);
}

std::string FormatDecimal(long double value, int decimals, bool showThousands) {
    char buf[kFormatBufferSize];
    return std::string(buf, FormatDecimalTo(buf, value, decimals, showThousands));
}

// Writes at most 15 significant digits. The 18 digits from Decompose18 are cut by 1000 and rounded
// half up.
std::string FormatGeneral(long double value) {
    char buf[kFormatBufferSize];
    if (!std::isfinite(value)) return std::string(buf, WriteNonFinite(buf, value));
    if (value == 0) return "0";
    const TFormatSettings& fs = FormatSettings();
    const auto d = Decompose18(std::fabs(value));
    std::uint64_t q = d.Digits / 1000;
    if ((d.Digits % 1000) * 2 >= 1000) ++q;
    int pointPos = d.PointPos;
    // Rounding can carry to 16 digits. Example: 9.9999999999999999 gives q 10^15, which becomes
    // 10^14 with pointPos 2, and the output is 10.
    if (q == kPow10U64[15]) {
        q = kPow10U64[14];
        ++pointPos;
    }
    char* p = buf;
    // Exponent form is used beyond 15 integer digits or below 0.0001: 0.00001 has pointPos -4 and
    // gives 1E-5.
    if (pointPos > 15 || pointPos < -3) {
        p = WriteExponentForm(p, q, pointPos - 1, value < 0, fs.DecimalSeparator);
        return std::string(buf, p);
    }
    while (q % 10 == 0) q /= 10;
    char digits[24];
    const int count = static_cast<int>(WriteUnsigned(digits, q) - digits);
    if (value < 0) *p++ = '-';
    // Example: 0.00125 has pointPos -2, giving "0.", two zeros, then 125.
    if (pointPos <= 0) {
        *p++ = '0';
        *p++ = fs.DecimalSeparator;
        p = std::fill_n(p, -pointPos, '0');
        p = std::copy(digits, digits + count, p);
    } else {
        // Digits that stop before the point are filled with zeros: 1500 has digits 15 and pointPos
        // 4, giving 1500; 12.5 gives 12.5.
        const int intLen = std::min(pointPos, count);
        p = std::copy(digits, digits + intLen, p);
        p = std::fill_n(p, pointPos - intLen, '0');
        if (count > pointPos) {
            *p++ = fs.DecimalSeparator;
            p = std::copy(digits + pointPos, digits + count, p);
        }
    }
    return std::string(buf, p);
}

// Rewrites only fraction texts whose leader directly follows a digit and that have a whole part;
// any other text comes back unchanged. The rebuilt text keeps a minus but drops a plus sign.
std::string FormatFractionText(std::string_view text, bool showThousands) {
    const TFormatSettings& fs = FormatSettings();
    const std::size_t leader = text.find(fs.FractionLeader);
    if (leader == std::string_view::npos || leader < 1 || !IsDigit(text[leader - 1])) return std::string(text);
    if (!IsFractionText(text)) return std::string(text);
    const TFractionParts parts = SplitFraction(text);
    if (parts.Whole.empty()) return std::string(text);
    // The whole part is an integer digit run: drop leading zeros and group it by hand, which
    // is FormatDecimal(whole, 0, showThousands) for every length.
    std::size_t zeros = 0;
    while (zeros + 1 < parts.Whole.size() && parts.Whole[zeros] == '0') ++zeros;
    // At least one digit is kept: "007" becomes 7 and "0" stays 0.
    const std::string_view whole = std::string_view(parts.Whole).substr(zeros);
    std::string out;
    out.reserve(text.size() + whole.size() / 3 + 2);
    if (parts.Sign == '-') out.push_back('-');
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (showThousands && i > 0 && (whole.size() - i) % 3 == 0) out.push_back(fs.ThousandSeparator);
        out.push_back(whole[i]);
    }
    out.push_back(fs.FractionLeader);
    out += parts.Numerator;
    out.push_back('/');
    out += parts.Denominator;
    return out;
}

// Example: 2.37 over 8 gives whole 2 and 0.37 × 8 = 2.96, rounded to 3, so 2, the leader, 3/8. For
// -2.37 the numerator is made positive, giving -2 3/8. For -0.37 the whole is 0 and the sign stays
// on the numerator: -3/8.
std::string DecimalToFractionText(long double value, std::int64_t denominator, bool halfEven) {
    if (!std::isfinite(value)) return {};
    // Negating in unsigned arithmetic also handles the lowest int64_t without overflow.
    std::uint64_t d = denominator < 0 ? 0 - static_cast<std::uint64_t>(denominator)
                                      : static_cast<std::uint64_t>(denominator);
    // A zero denominator is treated as 1.
    if (d == 0) d = 1;
    long double whole = std::trunc(value);
    const long double fraction = value - whole;
    const long double scaled = static_cast<long double>(d) * fraction;
    long double numerator = std::trunc(halfEven ? RoundHalfEven(scaled, 0) : RoundHalfUp(scaled, 0));
    // Over 1 the rounded numerator is added to the whole part: 2.6 gives 3.
    if (d == 1) {
        whole += numerator;
        numerator = 0;
    }
    if (whole != 0) numerator = std::fabs(numerator);
    if (whole == 0 && numerator == 0) return "0";
    if (numerator == 0) return IntegerText(whole);
    char buf[24];
    const std::string denominatorText(buf, WriteUnsigned(buf, d));
    if (whole == 0) return IntegerText(numerator) + "/" + denominatorText;
    return IntegerText(whole) + FormatSettings().FractionLeader + IntegerText(numerator) + "/" + denominatorText;
}

// --- Time texts -------------------------------------------------------------------------------

std::string PadTimeText(std::string_view text) {
    // Pads each component and keeps a sign in front: "+5:7" gives +05:07 and "123:4:5" gives
    // 123:04:05. An empty component is filled with 0 by SplitTime and then padded to 00.
    const int components = TimeComponentCount(text);
    if (components == 0) return std::string(text);
    TTimeParts parts = SplitTime(text);
    std::string sign;
    if (!parts.Hours.empty() && (parts.Hours[0] == '+' || parts.Hours[0] == '-')) {
        sign.assign(1, parts.Hours[0]);
        parts.Hours.erase(0, 1);
    }
    std::string out = sign + PadComponent(parts.Hours) + ':' + PadComponent(parts.Minutes);
    if (components == 3) out += ':' + PadComponent(parts.Seconds);
    return out;
}

std::string NormalizeTimeText(std::string_view text) {
    const int components = TimeComponentCount(text);
    if (components == 0) return std::string(text);
    // Overflow gives an empty text.
    if (TimeTextOverflows(text)) return {};
    const bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-') text.remove_prefix(1);
    // Re-splitting the total seconds carries excess minutes and seconds: "1:75" is 8100 seconds,
    // which gives 02:15.
    const TSecondsParts s = SplitSeconds(TimeTextToSeconds(text));
    return WithSign(negative, PadTimeText(JoinTime(s.Hours, s.Minutes, s.Seconds, components == 3)));
}

std::string SecondsToHoursMinutesText(long double seconds) {
    if (SecondsOverflow(seconds)) return {};
    TSecondsParts s = SplitSeconds(seconds);
    // Rounds half a minute up: 5430 seconds is 1:30:30 and gives 01:31. A minute total of 60 is
    // carried by the normalization, so 7170 seconds gives 02:00.
    if (s.Seconds >= 30) ++s.Minutes;
    return WithSign(seconds < 0, NormalizeTimeText(JoinTime(s.Hours, s.Minutes, 0, false)));
}

std::string SecondsToHoursMinutesSecondsText(long double seconds) {
    if (SecondsOverflow(seconds)) return {};
    // Seconds rounded to 60 are carried the same way: 59.6 seconds gives 00:01:00.
    const TSecondsParts s = SplitSeconds(seconds);
    return WithSign(seconds < 0, NormalizeTimeText(JoinTime(s.Hours, s.Minutes, s.Seconds, true)));
}

std::string HoursToTimeText(long double hours) {
    if (HoursOverflow(hours)) return {};
    // Example: 1.5 hours is 5400 seconds and gives 01:30:00.
    return SecondsToHoursMinutesSecondsText(hours * 3600.0L);
}

std::string ToHoursMinutesSecondsText(std::string_view text) {
    switch (TimeComponentCount(text)) {
        // A two-component time gets zero seconds appended before padding.
        case 2: return PadTimeText(std::string(text) + ":00");
        case 3: return PadTimeText(text);
        default: return std::string(text);
    }
}

std::string ToHoursMinutesText(std::string_view text) {
    if (!IsTimeText(text)) return std::string(text);
    if (TimeTextOverflows(text)) return {};
    const bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-') text.remove_prefix(1);
    std::string body(text);
    // A text that is not well formed, such as "1:75", is normalized first so that the component
    // count below applies to the carried text.
    if (!IsWellFormedTime(body)) body = NormalizeTimeText(body);
    if (TimeComponentCount(body) == 2) return WithSign(negative, body);
    // Three components are rounded to the minute: "1:29:45" is 5385 seconds and gives 01:30.
    return WithSign(negative, SecondsToHoursMinutesText(TimeTextToSeconds(body)));
}

}  // namespace tally
