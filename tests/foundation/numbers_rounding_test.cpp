// Entry numbers: the rounding rules, the floating-point state and the 18-digit
// decomposition they are built on.

#include <gtest/gtest.h>

#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "foundation/numbers/decimal_digits.h"
#include "foundation/numbers/numbers.h"

namespace tally {
namespace {

// One rounding case: a value, the number of places to keep, and the results expected from half-up
// and from half-even rounding; a negative place count rounds to tens, hundreds and so on, so
// 1234.5678 at -2 gives 1200 under both.
struct RoundCase {
    long double value;
    int decimals;
    long double up;
    long double even;
};

TEST(NumbersRounding, TiesAndNegatives) {
    // Ties are judged on the decimal value as written: 1.005 at 2 places expects 1.01 up and 1.00
    // even. Negatives mirror positives, so "up" moves away from zero (-2.345 gives -2.35).
    // Non-ties such as 2.675 or 1.2346 agree under both methods.
    const RoundCase cases[] = {
        {2.345L, 2, 2.35L, 2.34L},
        {2.355L, 2, 2.36L, 2.36L},
        {-2.345L, 2, -2.35L, -2.34L},
        {-2.355L, 2, -2.36L, -2.36L},
        {0.125L, 2, 0.13L, 0.12L},
        {-0.125L, 2, -0.13L, -0.12L},
        {0.5L, 0, 1, 0},
        {1.5L, 0, 2, 2},
        {2.5L, 0, 3, 2},
        {-2.5L, 0, -3, -2},
        {-0.5L, 0, -1, 0},
        {1.005L, 2, 1.01L, 1.0L},
        {2.675L, 2, 2.68L, 2.68L},
        {1.2344L, 3, 1.234L, 1.234L},
        {1.2346L, 3, 1.235L, 1.235L},
        {123456789012.345L, 2, 123456789012.35L, 123456789012.34L},
        {0.0005L, 3, 0.001L, 0.0L},
        {0.0015L, 3, 0.002L, 0.002L},
        {7, 2, 7, 7},
        {1234.5678L, -2, 1200, 1200},
    };
    for (const RoundCase& c : cases) {
        // The value is cast to double only for the failure message; each case is also run through
        // RoundByMethod so the method text reaches the same two functions.
        EXPECT_EQ(RoundHalfUp(c.value, c.decimals), c.up) << static_cast<double>(c.value) << " @" << c.decimals;
        EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.even) << static_cast<double>(c.value) << " @" << c.decimals;
        EXPECT_EQ(RoundByMethod(c.value, c.decimals, "up"), c.up);
        EXPECT_EQ(RoundByMethod(c.value, c.decimals, "even"), c.even);
    }
}

// Values a quarter or more away from a tie round to the nearest unit of their place, and are
// written as std::to_chars writes the exactly rounded binary value: the shortcut that skips the
// 18-digit decomposition for them must agree with both, next to ties and far from them.
TEST(NumbersRounding, ValuesAwayFromTiesRoundToTheNearestUnit) {
    // A fixed seed keeps the 60000 draws repeatable. A mantissa in [1, 10) times 10 to a power
    // from -8 to 13 spreads magnitudes from 1e-8 to just under 1e14.
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 13);
    std::uniform_int_distribution<int> places(0, 6);
    int checked = 0;
    for (int i = 0; i < 60000; ++i) {
        const int decimals = places(random);
        long double value = static_cast<long double>(mantissa(random)) * std::pow(10.0L, exponent(random));
        // Even draws are first snapped to the chosen places, as an entry with that many decimals
        // would be, and every third draw is negated, so snapped, unsnapped, positive and negative
        // values all occur.
        if (i % 2 == 0) value = std::round(value * std::pow(10.0L, decimals)) / std::pow(10.0L, decimals);  // an entry
        if (i % 3 == 0) value = -value;
        // scaled counts units of the last kept place, e.g. 2.3412 at 2 places gives 234.12 with
        // fraction 0.12 and is checked, while 2.3456 gives 234.56 and is skipped. Fractions
        // between 0.3 and 0.7 and scaled values of 1e14 or more are left out.
        const long double scaled = std::fabs(value) * std::pow(10.0L, decimals);
        const long double fraction = scaled - std::floor(scaled);
        if (scaled >= 1e14L || (fraction > 0.3L && fraction < 0.7L)) continue;
        ++checked;
        // The expected result rounds the scaled magnitude and restores the sign. A zero result is
        // replaced by plain 0.0L, since copysign would give -0 for a small negative value and the
        // rounding functions return zero without a sign.
        const long double nearest = std::copysign(std::round(scaled) / std::pow(10.0L, decimals), value);
        const long double expected = nearest == 0 ? 0.0L : nearest;
        ASSERT_EQ(RoundHalfUp(value, decimals), expected) << static_cast<double>(value) << " @" << decimals;
        ASSERT_EQ(RoundHalfEven(value, decimals), expected) << static_cast<double>(value) << " @" << decimals;
        char written[64];
        // to_chars in fixed format with decimals as precision writes the binary value rounded
        // exactly to that many places, the reference FormatDecimal must match character for
        // character.
        const auto end = std::to_chars(written, written + sizeof written, value, std::chars_format::fixed, decimals).ptr;
        std::string reference(written, end);
        // A reference made only of '-', '0' and '.' is a negative zero such as "-0.00"; its minus
        // is dropped because FormatDecimal writes zero unsigned.
        if (reference.find_first_not_of("-0.") == std::string::npos) reference.erase(0, reference[0] == '-' ? 1 : 0);
        ASSERT_EQ(FormatDecimal(value, decimals, false), reference) << static_cast<double>(value) << " @" << decimals;
    }
    // At least half the draws must survive the skips, so the test cannot pass by checking almost
    // nothing.
    EXPECT_GT(checked, 30000);
}

TEST(NumbersRounding, MethodText) {
    // Only the exact lowercase text "even" selects half-even; "Even", an empty text and any other
    // text round half-up, turning 0.125 into 0.13.
    EXPECT_EQ(RoundByMethod(0.125L, 2, "even"), 0.12L);
    EXPECT_EQ(RoundByMethod(0.125L, 2, "Even"), 0.13L);  // every other text is "up"
    EXPECT_EQ(RoundByMethod(0.125L, 2, ""), 0.13L);
    EXPECT_EQ(RoundByMethod(0.125L, 2, "banana"), 0.13L);
}

TEST(NumbersRounding, ZeroHasNoSign) {
    // Small negatives that round to zero, and -0.0 itself, must come back with the sign bit clear,
    // and the formatted result must read "0.00", not "-0.00".
    for (long double v : {-0.001L, -0.004L, -0.0L, -1e-30L}) {
        EXPECT_FALSE(std::signbit(RoundHalfUp(v, 2))) << static_cast<double>(v);
        EXPECT_FALSE(std::signbit(RoundHalfEven(v, 2))) << static_cast<double>(v);
        EXPECT_EQ(FormatDecimal(RoundHalfUp(v, 2), 2, false), "0.00");
    }
    // Half-even sends the tie -0.5 to the even value 0, which must also be unsigned.
    EXPECT_FALSE(std::signbit(RoundHalfEven(-0.5L, 0)));
}

TEST(NumbersRounding, OutOfRangeValuesAreUnchanged) {
    // Inputs the rounding cannot handle come back unchanged: infinities, NaN, values whose scaled
    // form exceeds 18 digits, and place counts for which 10^decimals is not finite.
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(RoundHalfUp(inf, 2), inf);
    EXPECT_EQ(RoundHalfEven(-inf, 2), -inf);
    EXPECT_TRUE(std::isnan(RoundHalfUp(NAN, 2)));
    EXPECT_TRUE(std::isnan(RoundHalfEven(NAN, 2)));
    EXPECT_EQ(RoundHalfUp(1e300L, 2), 1e300L);
    EXPECT_EQ(RoundHalfEven(1e300L, 2), 1e300L);
    // 10^2 * 1e17 has more than 18 digits.
    EXPECT_EQ(RoundHalfUp(1e17L + 0.25L, 2), 1e17L + 0.25L);
    EXPECT_EQ(RoundHalfEven(123456789012345678.0L, 1), 123456789012345678.0L);
    // 10^5000 is not finite.
    EXPECT_EQ(RoundHalfUp(123.456L, 5000), 123.456L);
    EXPECT_EQ(RoundHalfEven(123.456L, 5000), 123.456L);
    const long double max = std::numeric_limits<long double>::max();
    // The largest finite long double, positive and negative, is returned as it is.
    EXPECT_EQ(RoundHalfUp(max, 0), max);
    EXPECT_EQ(RoundHalfEven(-max, 3), -max);
}

TEST(NumbersRounding, LargeButInRange) {
    // These sit at the edge of 18 digits and are still rounded: 99999999999999999.5 is a tie at 0
    // places that goes up to 1e17, 99999999999999998.5 is a tie that half-even keeps at the even
    // 8, and 123456789012345.25 at 1 place is a tie that goes up to .3.
    EXPECT_EQ(RoundHalfUp(99999999999999999.5L, 0), 100000000000000000.0L);
    EXPECT_EQ(RoundHalfEven(99999999999999998.5L, 0), 99999999999999998.0L);
    EXPECT_EQ(RoundHalfUp(123456789012345.25L, 1), 123456789012345.3L);
}

TEST(NumbersRounding, RestoreDefaultFloatingPointMode) {
    // Any non-default rounding direction must be set back to round-to-nearest.
    std::fesetround(FE_UPWARD);
    RestoreDefaultFloatingPointMode();
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
#if defined(__GLIBC__)
    // glibc alone offers feenableexcept and fegetexcept; after the reset no floating-point
    // exception may stay enabled as a trap.
    feenableexcept(FE_DIVBYZERO);
    RestoreDefaultFloatingPointMode();
    EXPECT_EQ(fegetexcept(), 0);
#endif
    std::fesetround(FE_TOWARDZERO);
    RestoreDefaultFloatingPointMode();
    // After a reset from toward-zero, half-even ties and 1/3*3 give the results they give under
    // round-to-nearest.
    EXPECT_EQ(RoundHalfEven(2.345L, 2), 2.34L);
    EXPECT_EQ(1.0L / 3 * 3, 1.0L);
    RestoreDefaultFloatingPointMode();  // already default: nothing to do
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

// The fast exact decomposition agrees with std::to_chars at 18 significant digits.
TEST(NumbersRounding, Decompose18MatchesToChars) {
    // Decompose18 is checked against to_chars in scientific form with 17 digits after the point,
    // i.e. 18 significant digits, over exponents from -40 to 40.
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> mant(1.0, 10.0);
    std::uniform_int_distribution<int> exp(-40, 40);
    for (int i = 0; i < 20000; ++i) {
        long double v = static_cast<long double>(mant(rng)) * numbers_detail::Pow10(exp(rng));
        // Use all 64 significand bits.
        v = std::nextafter(v, 0.0L) + static_cast<long double>(rng() % 1000) * std::numeric_limits<long double>::epsilon() * v;
        // Only positive values are decomposed here.
        if (!(v > 0)) continue;
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 17);
        std::uint64_t digits = 0;
        const char* p = buf;
        // The 18 digits are read by joining every character before 'e' except the point:
        // "1.23456789012345678e+05" gives 123456789012345678.
        for (; *p != 'e'; ++p) {
            if (*p != '.') digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        }
        int e10 = 0;
        ++p;
        // from_chars does not accept a leading '+', so it is stepped over before the exponent is
        // parsed.
        if (*p == '+') ++p;
        std::from_chars(p, res.ptr, e10);
        const auto d = numbers_detail::Decompose18(v);
        ASSERT_EQ(d.Digits, digits) << std::string(buf, res.ptr);
        // PointPos is the scientific exponent plus one, the count of digits before the decimal
        // point: exponent 5 puts the point after 6 digits.
        ASSERT_EQ(d.PointPos, e10 + 1) << std::string(buf, res.ptr);
    }
}

TEST(NumbersRounding, Decompose18Boundaries) {
    // Pow10(e) and the long doubles just below and above it, where the count of digits before the
    // point changes, must decompose as to_chars writes them.
    for (int e = -25; e <= 25; ++e) {
        const long double p = numbers_detail::Pow10(e);
        for (long double v : {p, std::nextafter(p, 0.0L), std::nextafter(p, 1e30L)}) {
            char buf[64];
            const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 17);
            const auto d = numbers_detail::Decompose18(v);
            std::uint64_t digits = 0;
            const char* q = buf;
            for (; *q != 'e'; ++q) {
                if (*q != '.') digits = digits * 10 + static_cast<std::uint64_t>(*q - '0');
            }
            int e10 = 0;
            ++q;
            if (*q == '+') ++q;
            std::from_chars(q, res.ptr, e10);
            EXPECT_EQ(d.Digits, digits) << std::string(buf, res.ptr);
            EXPECT_EQ(d.PointPos, e10 + 1) << std::string(buf, res.ptr);
        }
    }
}

// The fast decimal parser gives the same value as std::from_chars.
TEST(NumbersRounding, ParseDecimalMatchesFromChars) {
    // Inputs with more digits than 64 bits hold, exponents written with 'e', and very large and
    // very small magnitudes.
    const char* texts[] = {"0.1", "1234.5678", "0.000000000000000000000000001", "12345678901234567890",
                           "1234567890123456789.5", "9.999999999999999999999", "1e-27", "1e27", "1e28",
                           "123.456e-30", "0.3", "2.345", "17976931348623157e292", "4.9e-4951"};
    for (const char* t : texts) {
        long double fast = 0, ref = 0;
        // The second argument is the decimal separator; '.' matches what from_chars expects.
        ASSERT_TRUE(numbers_detail::ParseDecimal(t, '.', fast)) << t;
        std::from_chars(t, t + std::char_traits<char>::length(t), ref);
        // The fast parser must give the same long double bit for bit, not merely a close one.
        EXPECT_EQ(fast, ref) << t;
    }
}

}  // namespace
}  // namespace tally
