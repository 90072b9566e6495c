// The operators, time arithmetic, refusal checks and entry normal forms of a standard series.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/series/series_arithmetic.h"
#include "foundation/numbers/entry_checks.h"
#include "foundation/numbers/number_format.h"
#include "foundation/numbers/number_texts.h"

namespace tally {
namespace {

// The division operator character used in the operator cases, refusal entries and read checks
// below.
constexpr char kDivide = '\xF7';

struct OperatorCase {
    long double total;
    char op;
    long double x;
    int decimals;
    std::string expected;  // the result at `decimals`, formatted without thousand separators
};

TEST(ApplyOperatorTest, EachOperatorRoundsToTheSeriesDecimals) {
    // Every case, refused ones included, must return true and leave a refused total as it was, so
    // 0 P 0 stays 0.00 and -27 R 3 stays -27.00; the false result is left for the overflow test
    // below.
    const OperatorCase cases[] = {
        {12, '+', 5, 2, "17.00"},
        {12, '-', 20, 2, "-8.00"},
        {2.5L, 'X', 1.25L, 2, "3.13"},   // 3.125 half away from zero
        {10, kDivide, 3, 2, "3.33"},
        {10, kDivide, 0, 2, "10.00"},    // a zero divisor leaves the total
        {2, 'P', 10, 0, "1024"},
        {-2, 'P', 3, 0, "-8"},           // a negative base with an integer power
        {-2, 'P', 0.5L, 2, "-2.00"},     // refused: a negative base, fractional power
        {0, 'P', 0, 2, "0.00"},          // refused: zero to the power zero
        {27, 'R', 3, 4, "3.0000"},
        {-27, 'R', 3, 2, "-27.00"},      // refused: the root of a negative number
        {27, 'R', 0, 2, "27.00"},        // refused: the zero root
        {1.005L, '?', 1, 2, "1.01"},     // an unknown operator changes nothing
        // The digit limit of additions: 15 significant digits in all.
        {99999999999999.9L, '+', 0.05L, 2, "100000000000000.00"},
    };
    // For the last case, 14 integer digits leave one decimal of the 15, so 0.05 rounds up to 0.1
    // before it is added, and 99999999999999.9 + 0.1 gives 100000000000000.
    for (const OperatorCase& c : cases) {
        SCOPED_TRACE(std::string(1, c.op) + " " + c.expected);
        long double total = c.total;
        ASSERT_TRUE(ApplyOperator(total, c.op, c.x, c.decimals, TRoundingMethod::Up));
        EXPECT_EQ(FormatDecimal(total, c.decimals, false), c.expected);
    }
}

TEST(ApplyOperatorTest, SumsKeepNoMoreThanFifteenSignificantDigits) {
    // 13 integer digits leave 2 decimals: the 0.001 is rounded away before it is added.
    long double total = 1234567890123.45L;
    ASSERT_TRUE(ApplyOperator(total, '+', 0.001L, 3, TRoundingMethod::Up));
    EXPECT_EQ(total, 1234567890123.45L);
    // With 2 integer digits the limit leaves 13 decimals, more than the 3 asked for, so 12.345 +
    // 0.001 keeps the 0.001 and gives 12.346.
    total = 12.345L;
    ASSERT_TRUE(ApplyOperator(total, '+', 0.001L, 3, TRoundingMethod::Up));
    EXPECT_EQ(total, 12.346L);
}

TEST(ApplyOperatorTest, AddingATenthTenTimesGivesExactlyOne) {
    // Each sum is rounded to 2 decimals as it is made, which stops the inexact binary value of 0.1
    // from building up, so ten additions compare exactly equal to 1.0.
    long double total = 0;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(ApplyOperator(total, '+', 0.1L, 2, TRoundingMethod::Up));
    EXPECT_EQ(total, 1.0L);
}

TEST(ApplyOperatorTest, OverflowFailsAndKeepsTheTotal) {
    // The product, 1e8000, is too large to hold, so the multiplication reports failure and the
    // total keeps its old value.
    long double total = 1e4000L;
    EXPECT_FALSE(ApplyOperator(total, 'X', 1e4000L, 2, TRoundingMethod::Up));
    EXPECT_EQ(total, 1e4000L);
}

TEST(ApplyOperatorTest, EvenRoundingAppliesToEveryStep) {
    // The addition keeps 2.345 at 3 decimals, and multiplying by 1 then rounds to 2 decimals: Up
    // takes the half away from zero (2.35), while Even takes the even last digit (2.34).
    long double up = 0;
    long double even = 0;
    ASSERT_TRUE(ApplyOperator(up, '+', 2.345L, 3, TRoundingMethod::Up));
    ASSERT_TRUE(ApplyOperator(up, 'X', 1, 2, TRoundingMethod::Up));
    ASSERT_TRUE(ApplyOperator(even, '+', 2.345L, 3, TRoundingMethod::Even));
    ASSERT_TRUE(ApplyOperator(even, 'X', 1, 2, TRoundingMethod::Even));
    EXPECT_EQ(FormatDecimal(up, 2, false), "2.35");
    EXPECT_EQ(FormatDecimal(even, 2, false), "2.34");
}

struct TimeCase {
    std::string totalType;
    std::string steps;  // operator and number texts separated by '|', applied in turn
    std::string expected;
};

TEST(ApplyTimeOperatorTest, OperandsAreHoursWhenAddedAndFactorsOtherwise) {
    // T2 shows hours and minutes, and T3 adds seconds. An added plain number counts as hours (+0.5
    // adds 30 minutes), while X and the divide sign take plain factors. Seconds that T2 cannot
    // show round at 30, so 1:00:29 gives 01:00 and 1:00:30 gives 01:01. 596523:14:07 is 596523 ×
    // 3600 + 14 × 60 + 7 = 2147483647 seconds.
    const TimeCase cases[] = {
        {"T2", "+1:30|+0.5", "02:00"},
        {"T2", "+1:00:29", "01:00"},
        {"T2", "+1:00:30", "01:01"},
        {"T3", "+1:30|X2", "03:00:00"},
        {"T3", "+1:00|-0:15|" + std::string(1, kDivide) + "3", "00:15:00"},
        {"T3", "+596523:14:07", "596523:14:07"},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.steps);
        long double total = 0;
        std::size_t start = 0;
        // start may equal size(), so the last piece, which has no '|' after it, is still taken;
        // start then passes size() and the loop ends.
        while (start <= c.steps.size()) {
            std::size_t end = c.steps.find('|', start);
            if (end == std::string::npos) end = c.steps.size();
            const std::string step = c.steps.substr(start, end - start);
            const TEntryOperand operand = SplitEntryOperand(step);
            ApplyTimeOperator(total, operand.Operator, operand.NumberText, c.totalType, 2,
                              TRoundingMethod::Up);
            start = end + 1;
        }
        EXPECT_EQ(FormatTotal(total, c.totalType, 2, true), c.expected);
    }
}

TEST(ApplyTimeOperatorTest, PassingTheTimeCapacityThrowsAndKeepsTheTotal) {
    // The total starts at the 2147483647 reached by 596523:14:07, so one second more passes the
    // time capacity. ApplyTimeOperator throws ETimeValueOverflow instead of returning, and the
    // total must be unchanged.
    long double total = 2147483647.0L;
    EXPECT_THROW(ApplyTimeOperator(total, '+', "0:00:01", "T3", 2, TRoundingMethod::Up),
                 ETimeValueOverflow);
    EXPECT_EQ(total, 2147483647.0L);
}

struct RefusalCase {
    std::string entry;
    bool firstEntry;
    long double totalBefore;
    std::string totalType;
    std::string message;  // for line T3; empty when accepted
};

TEST(CheckOperationTest, RefusalsNameTheLineAndTheReason) {
    const std::string divide(1, kDivide);
    // 1E5000 is refused as not a valid number, while 1E4000 is read but its product with a 1e4000
    // total is refused for capacity. P2 on a negative total and one second below the time capacity
    // are both accepted, with an empty message.
    const RefusalCase cases[] = {
        {divide + "0", false, 5, "DE",
         "Attempting invalid division operation at line T3.  Division operation not performed. "
         "Can not divide by zero."},
        // The divisor is checked as it is applied: 0.001 rounds to 0.00.
        {divide + "0.001", false, 5, "DE",
         "Attempting invalid division operation at line T3.  Division operation not performed. "
         "Can not divide by zero."},
        {"Pabc", false, 5, "DE",
         "Attempting invalid power operation at line T3.  Power operation not performed. "
         "Invalid entry for power operation."},
        {"P2", true, 0, "DE",
         "Attempting invalid power operation at line T3.  Power operation not performed. "
         "Operator \"P\" is not valid in the first entry of a calculation series."},
        {"P0.5", false, -4, "DE",
         "Attempting invalid power operation at line T3.  Power operation not performed. "
         "Can not raise a negative total to a non-integer power.  The calculation series total "
         "is negative at the point of the power operation."},
        {"P0", false, 0, "DE",
         "Attempting invalid power operation at line T3.  Power operation not performed. "
         "Can not raise zero to the power of zero."},
        {"P2", false, -4, "DE", ""},
        {"R0", true, 0, "DE",
         "Attempting invalid root operation at line T3.  Root operation not performed. "
         "Can not calculate the zero root of a number."},
        {"Rx", false, 8, "DE",
         "Attempting invalid root operation at line T3.  Root operation not performed. "
         "Invalid entry for root operation."},
        {"R3", true, 0, "DE",
         "Attempting invalid root operation at line T3.  Root operation not performed. "
         "Operator \"R\" is not valid in the first entry of a calculation series."},
        {"R3", false, -8, "DE",
         "Attempting invalid root operation at line T3.  Root operation not performed. "
         "Can not calculate the root of a negative number."},
        {"X1E5000", false, 1e4000L, "DE",
         "Operation at line T3 not performed.  The entry does not contain a valid number."},
        {"X1E4000", false, 1e4000L, "DE",
         "Operation at line T3 not performed.  Performing this operation would produce a total "
         "that exceeds the calculator's capacity."},
        {"+0:00:01", false, 2147483647.0L, "T3",
         "Operation at line T3 not performed.  Performing this operation would produce a total "
         "too big for a time value."},
        {"+0:00:01", false, 2147483646.0L, "T3", ""},
        {"Xabc", false, 5, "DE",
         "Operation at line T3 not performed.  The entry does not contain a valid number."},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.entry);
        // CheckOperation gives no refusal when the operation may go ahead, which the empty
        // expected message stands for.
        const auto refusal =
            CheckOperation(c.entry, c.firstEntry, c.totalBefore, 2, c.totalType, TRoundingMethod::Up);
        EXPECT_EQ(refusal ? refusal->MessageForLine("T3") : std::string(), c.message);
    }
}

struct NormalFormCase {
    std::string entry;
    std::string totalType;
    std::string expected;
};

TEST(NormalFormEntryTest, EntriesAreRewrittenForTheSeries) {
    // Entries gain an explicit sign, the series' 2 decimals and thousand separators, and operators
    // stay in front, as in X-3.00. A fraction keeps its fractional part. Time entries take the
    // form of a T2 or T3 series, so 1:30:40 rounds to 01:31 on its 40 seconds, and a time entry in
    // a DE series keeps a time form with two-digit fields.
    const NormalFormCase cases[] = {
        {"12", "DE", "+12.00"},
        {"1.236", "DE", "+1.24"},
        {"-1234567", "DE", "-1,234,567.00"},
        {"X-3", "DE", "X-3.00"},
        {"+1234 3/4", "DE", "+1,234 3/4"},
        {"+1:30:40", "T2", "+01:31"},
        {"+1:30", "T3", "+01:30:00"},
        {"+1:5", "DE", "+01:05"},
    };
    for (const NormalFormCase& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(NormalFormEntry(SplitEntryOperand(c.entry), c.totalType, 2, TRoundingMethod::Up, true),
                  c.expected);
    }
}

// A commit reads its entry's number once (ReadEntryOperand) and hands the value to the check,
// the normal form and the arithmetic: each must give what reading the text itself gives.
TEST(ReadEntryOperandTest, OneReadingGivesWhatReadingTheTextGives) {
    // The list covers a negative zero, a half-way value, exponents beyond the number range, a
    // fraction, time texts, invalid and empty texts, a bare operator, an operator with no number
    // and a divisor that rounds to zero.
    const std::string entries[] = {
        "12", "+1,234.565", "-0", "X-0.005", "1E3", "1e-4000", "1E5000", "99999999999999999999.5",
        ".5", "5.", "+3 1/4", "+1:30:29", "596523:14:08", "12a", "", "+", "R2", "P0.5",
        std::string(1, kDivide) + "0.001", "-2.675",
    };
    for (const std::string& entry : entries) {
        SCOPED_TRACE(entry);
        const TEntryOperand read = ReadEntryOperand(entry);
        const TEntryOperand split = SplitEntryOperand(entry);
        EXPECT_EQ(read.NumberText, split.NumberText);
        ASSERT_EQ(read.Decimal.has_value(), IsDecimalText(split.NumberText));
        if (read.Decimal) {
            EXPECT_EQ(*read.Decimal, EntryNumberValue(split.NumberText));
            // "-0" and "X-0.005" must not read as a negative zero, whose sign could otherwise show
            // in a result.
            EXPECT_FALSE(std::signbit(*read.Decimal) && *read.Decimal == 0);  // no negative zero
        }
        EXPECT_EQ(CheckEntryNumberText(read.NumberText, read.Decimal.has_value()), CheckEntryNumber(entry));
        // Invalid entries are still evaluated from both operands and must be refused alike, but
        // normal forms are compared only for valid entries.
        const bool valid = CheckEntryNumber(entry).empty();
        for (const std::string_view totalType : {kTotalTypeDecimal, kTotalTypeHoursMinutes}) {
            for (const TRoundingMethod method : {TRoundingMethod::Up, TRoundingMethod::Even}) {
                // A running total of 7.5 that is not the first entry is evaluated in a decimal
                // series and an hours-and-minutes series, with both rounding methods.
                const TOperationResult once = EvaluateOperation(read, false, 7.5L, 2, totalType, method);
                const TOperationResult again = EvaluateOperation(split, false, 7.5L, 2, totalType, method);
                EXPECT_EQ(once.Refusal.has_value(), again.Refusal.has_value());
                if (once.Refusal && again.Refusal) {
                    EXPECT_EQ(once.Refusal->Reason, again.Refusal->Reason);
                }
                EXPECT_EQ(once.Total, again.Total);
                if (valid) {
                    EXPECT_EQ(NormalFormEntry(read, totalType, 2, method, true),
                              NormalFormEntry(split, totalType, 2, method, true));
                }
            }
        }
    }
}

}  // namespace
}  // namespace tally
