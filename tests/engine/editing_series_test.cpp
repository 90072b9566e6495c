// Zero Total, Erase Tape, Delete Series, Insert New Series and placing a number on a headless
// tape: the main paths and every refusal with its text.
#include "engine/lines/calc_params.h"
#include "engine/series/standard_series.h"
#include "foundation/numbers/format_settings.h"
#include "foundation/numbers/number_texts.h"
#include "tape_test_fixture.h"

namespace tally {
namespace {

using test::TapeRow;
using test::Texts;

// The division operator character as entry texts hold it, used both for typing and in the refusal
// texts.
const std::string kDivide = "\xF7";

class EditingSeriesTest : public test::TapeTest {
protected:
    // The rows recalculated as a typed tape would be, with the focus on the line given.
    void FillRecalculated(std::span<const TapeRow> rows, LineIndex focus = -1) {
        // Recalculating up to the last line formats the raw texts. The focus is then set again to
        // the same line, so it applies to the recalculated lines.
        Fill(rows, focus);
        tape_.StandardSeries().Recalculate(tape_.LastLine());
        tape_.SetFocusLine(tape_.FocusLine());
    }
    void FillRecalculated(std::initializer_list<TapeRow> rows, LineIndex focus = -1) {
        FillRecalculated(std::span<const TapeRow>(rows.begin(), rows.size()), focus);
    }
    // Each character goes through KeyPress, the path a typed key takes.
    void Type(const std::string& text) {
        for (char c : text) tape_.KeyPress(c);
    }
};

TEST_F(EditingSeriesTest, ZeroTotalOnTheLastLineCommitsTheEntryOnceAndClosesTheSeries) {
    tape_.SetDataEntryOption(3);
    FillRecalculated({{" ", "+12.00"}, {" ", ""}});
    // "+3" is typed into the empty last line but not committed; Zero Total commits it.
    Type("+3");
    ASSERT_TRUE(tape_.ZeroTotal());
    // 12 + 3 = 15 is the total and the zero total line shows 0.00. The running value starts again
    // at 0, and focus moves to the new empty line at index 5.
    EXPECT_EQ(Entries(), (Texts{"+12.00", "+3.00", "==========", "15.00", "0.00", ""}));
    EXPECT_EQ(Indicators(), (Texts{" ", " ", "=", "T", "Z", " "}));
    EXPECT_EQ(tape_.RunningValue(), 0);
    EXPECT_EQ(tape_.FocusLine(), 5);
    EXPECT_FALSE(tape_.InReviewMode());
    EXPECT_FALSE(Posted(117));  // no second Zero Total queued

    // A total already ends the open series: only the zero total line is added.
    FillRecalculated({{" ", "+5.00"}, {"=", "=========="}, {"T", "5.00"}, {" ", ""}});
    ASSERT_TRUE(tape_.ZeroTotal());
    EXPECT_EQ(Indicators(), (Texts{" ", "=", "T", "Z", " "}));
}

TEST_F(EditingSeriesTest, ZeroTotalOnTheLastLineRefusesAnEmptyFirstLineOrABadEntry) {
    const std::string firstLine = "The first line in a calculation series can not be a zero total line.";
    // An empty line, a lone "+" or a lone "X" after a zero total line would make the zero total
    // the first line of a new series. Each is refused and the five lines stay.
    for (const std::string& entry : {std::string(), std::string("+"), std::string("X")}) {
        SCOPED_TRACE(entry);
        FillRecalculated({{" ", "+1.00"}, {"=", "=========="}, {"T", "1.00"}, {"Z", "0.00"}, {" ", entry}});
        EXPECT_FALSE(tape_.ZeroTotal());
        EXPECT_EQ(Explanation(), firstLine);
        EXPECT_EQ(tape_.Lines().LineCount(), 5);
    }
    FillRecalculated({{" ", "+12.00"}, {" ", ""}});
    // Typing ÷0 is caught when Zero Total commits it: no line is added and the running value keeps
    // the 12.
    Type(kDivide + "0");
    EXPECT_FALSE(tape_.ZeroTotal());
    EXPECT_EQ(Explanation(), "Can not divide by zero.");
    EXPECT_EQ(tape_.Lines().LineCount(), 2);
    EXPECT_EQ(tape_.RunningValue(), 12);
}

TEST_F(EditingSeriesTest, ZeroTotalOnAnEarlierLineRefusalsInOrder) {
    // Each case gives a refusal name, the rows, the focus line and the expected text.
    const std::vector<test::RefusalCase> cases = {
        {"first line", {{" ", ""}, {" ", "+1"}, {" ", ""}}, 0,
         "The first line in a calculation series can not be a zero total line."},
        {"entry holds a number", {{" ", "+1"}, {" ", "+2"}, {" ", ""}}, 1,
         "The entry with the focus highlight must be empty to insert a zero total line."},
        {"before a total", {{" ", "+1"}, {" ", ""}, {"=", "=========="}, {"T", ""}, {"Z", ""}, {" ", ""}}, 1,
         "A zero total line cannot immediately precede a subtotal line or total line."},
        {"before a zero total", {{" ", "+1"}, {"=", "=========="}, {"T", ""}, {" ", ""}, {"Z", ""}, {" ", ""}}, 3,
         "A zero total line cannot immediately precede another zero total line."},
        {"before a multiplication", {{" ", "+1"}, {" ", ""}, {" ", "X2"}, {" ", ""}}, 1,
         "A zero total line cannot immediately precede a line containing a X, " + kDivide + ", P, or R operator."},
    };
    for (const test::RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        FillRecalculated(c.rows, c.focus);
        const Texts before = Entries();
        // CanZeroTotal and ZeroTotal must agree, and the refused command must leave every entry as
        // it was.
        EXPECT_FALSE(tape_.CanZeroTotal());
        EXPECT_FALSE(tape_.ZeroTotal());
        EXPECT_EQ(Explanation(), c.refusal);
        EXPECT_EQ(Entries(), before);
    }
}

TEST_F(EditingSeriesTest, ZeroTotalOnAnEarlierLineSplitsTheSeries) {
    // Focus 1 is the empty line between +10 and +3.
    FillRecalculated({{" ", "+10"}, {" ", ""}, {" ", "+3"}, {" ", ""}}, 1);
    ASSERT_TRUE(tape_.CanZeroTotal());
    // The series is closed before the empty line with "=", T and Z lines. +3 then starts a new
    // open series whose running value is 3, and focus lands on the Z line at index 3.
    ASSERT_TRUE(tape_.ZeroTotal());
    EXPECT_EQ(Entries(), (Texts{"+10.00", "==========", "10.00", "0.00", "+3.00", ""}));
    EXPECT_EQ(Indicators(), (Texts{" ", "=", "T", "Z", " ", " "}));
    EXPECT_EQ(tape_.FocusLine(), 3);
    EXPECT_EQ(tape_.RunningValue(), 3);

    // After a total the empty line itself becomes the zero total line.
    FillRecalculated({{" ", "+10"}, {"=", "=========="}, {"T", "10.00"}, {" ", ""}, {" ", "+3"}, {" ", ""}}, 3);
    ASSERT_TRUE(tape_.ZeroTotal());
    EXPECT_EQ(Indicators(), (Texts{" ", "=", "T", "Z", " ", " "}));
    // The T line gets the status flag "I", and the new zero total line carries the series' two
    // decimal places.
    EXPECT_EQ(tape_.Lines().Property(2, LineKey::kTotalStatusFlag), "I");
    EXPECT_EQ(tape_.Lines().Property(3, LineKey::kDecimalPlaces), "2");
}

TEST_F(EditingSeriesTest, EraseTapeLeavesOneEmptyLineAndKeepsTheSeriesSettings) {
    // The zero total line holds SDP=3 and TT=T3, and erasing must hand these on to the single line
    // left.
    FillRecalculated({{" ", "+10"}, {"=", "=========="}, {"T", ""}, {"Z", "0.000", "SDP=3,TT=T3"}, {" ", "+7"}, {" ", ""}}, 0);
    std::vector<int> lineNumbers;
    tape_.Hooks().OnLineNumberChange = [&](TCalculator&, int number) { lineNumbers.push_back(number); };
    tape_.EraseTape();
    EXPECT_EQ(Entries(), (Texts{""}));
    EXPECT_EQ(tape_.FocusLine(), 0);
    EXPECT_FALSE(tape_.InReviewMode());
    EXPECT_EQ(tape_.RunningValue(), 0);
    EXPECT_EQ(tape_.OpenSeriesDecimalPlaces(), 3);
    EXPECT_EQ(tape_.OpenSeriesTotalType(), "T3");
    EXPECT_EQ(lineNumbers, (std::vector<int>{1}));
}

TEST_F(EditingSeriesTest, DeleteSeriesRemovesTheFocusSeriesAndRangesThatCollectOnlyIt) {
    // Two closed series come first, then a group range; focus 5 is in the second series.
    const std::vector<TapeRow> twoClosed = {{" ", "+1"}, {"=", "=========="}, {"T", ""}, {"Z", "0.00"},
                                            {" ", "+2"}, {"=", "=========="}, {"T", ""}, {"Z", "0.00"}};
    std::vector<TapeRow> rows = twoClosed;
    rows.push_back({"[", "", "STYP=gro"});
    rows.push_back({"g", "", "STYP=gro"});
    rows.push_back({"]", "", "STYP=gro"});
    rows.push_back({" ", ""});
    FillRecalculated(rows, 5);
    // The second series goes but the range stays, with its g line flagged "TD". Focus falls to the
    // [ line at index 4.
    ASSERT_TRUE(tape_.DeleteSeries());
    EXPECT_EQ(Indicators(), (Texts{" ", "=", "T", "Z", "[", "g", "]", " "}));
    EXPECT_EQ(tape_.FocusLine(), 4);
    EXPECT_EQ(tape_.Lines().Property(5, LineKey::kTotalStatusFlag), "TD");

    // The only series of a range takes the range along.
    FillRecalculated({{" ", "+1"}, {"=", "=========="}, {"T", ""}, {"Z", "0.00"}, {"[", "", "STYP=gro"},
              {"g", "", "STYP=gro"}, {"]", "", "STYP=gro"}, {" ", "+5"}, {" ", ""}},
             0);
    // The range collected only the deleted series, so just +5.00 and the empty last line remain.
    ASSERT_TRUE(tape_.DeleteSeries());
    EXPECT_EQ(Entries(), (Texts{"+5.00", ""}));

    // The open series goes up to the last line, which is emptied.
    FillRecalculated({{" ", "+1.00"}, {"=", "=========="}, {"T", "1.00"}, {"Z", "0.00"}, {" ", "+7"}, {" ", "+8"}, {" ", ""}}, 5);
    // Focus 5 is in the open series, so +7 and +8 go, the empty last line stays, and the running
    // value returns to 0.
    ASSERT_TRUE(tape_.DeleteSeries());
    EXPECT_EQ(Entries(), (Texts{"+1.00", "==========", "1.00", "0.00", ""}));
    EXPECT_EQ(tape_.RunningValue(), 0);
    EXPECT_FALSE(tape_.InReviewMode());
}

// Where the decimal separator is "," and the thousand separator a blank, "+0.00" is no number.
TEST_F(EditingSeriesTest, ANewSeriesAndANewLineStartFromAZeroInTheDecimalSeparatorInForce) {
    struct TResetFormat {
        // The destructor restores the format settings even when an assertion ends the test early.
        ~TResetFormat() { ResetFormatSettings(); }
    } resetAtEnd;
    ASSERT_TRUE(SetFormatSeparators(",", " "));
    FillRecalculated({{" ", "+7,00"}, {"=", "=========="}, {"T", "7,00"}, {"Z", "0,00"}, {" ", ""}}, 0);
    // Inserting at focus 0 with "," as the decimal separator gives "+0,00", which the entry check
    // accepts.
    ASSERT_TRUE(tape_.InsertNewSeries());
    EXPECT_EQ(Entries()[0], "+0,00");
    EXPECT_TRUE(IsValidEntryNumber(Entries()[0]));
    tape_.SetFocusLine(4);  // "+7,00"; an operator key there opens a line after it
    Type("+");
    EXPECT_EQ(tape_.FocusLine(), 5);
    EXPECT_EQ(tape_.SavedFocusEntry(), "+0,00");
}

TEST_F(EditingSeriesTest, InsertNewSeriesTakesStartupOrPreviousSeriesSettings) {
    // The handler supplies 4 startup decimal places, which the first series of the tape takes.
    bus_.Add(events::FileObj_GetStartupDecimalPlaces, [](TMedInteger* out) {
        out->Value = 4;
    });
    FillRecalculated({{" ", "+10"}, {"=", "=========="}, {"T", ""}, {"Z", "0.000", "SDP=3"}, {" ", "+7"}, {" ", ""}}, 0);
    ASSERT_TRUE(tape_.CanInsertNewSeries());
    ASSERT_TRUE(tape_.InsertNewSeries());
    const Texts entries = Entries();
    EXPECT_EQ(Texts(entries.begin(), entries.begin() + 4), (Texts{"+0.0000", "==========", "0.0000", "0.0000"}));
    EXPECT_EQ(tape_.FocusLine(), 0);
    EXPECT_EQ(tape_.Lines().Property(3, LineKey::kDecimalPlaces), "4");

    // The four new lines shift +7 from index 4 to index 8.
    tape_.SetFocusLine(8);  // the open series after the three-decimal one
    // This time the new series takes the three places of the series before it, and focus stays at
    // 8.
    ASSERT_TRUE(tape_.InsertNewSeries());
    EXPECT_EQ(Entries()[8], "+0.000");
    EXPECT_EQ(tape_.FocusLine(), 8);

    // "+abc" is not a valid number, so no series can be inserted and the two lines stay.
    FillRecalculated({{" ", "+abc"}, {" ", ""}}, 0);
    EXPECT_FALSE(tape_.CanInsertNewSeries());
    EXPECT_FALSE(tape_.InsertNewSeries());
    EXPECT_EQ(tape_.Lines().LineCount(), 2);
}

TEST_F(EditingSeriesTest, PlacingANumberComposesOperatorAndSign) {
    struct Case {
        std::string focusEntry;
        std::string incoming;
        std::string expected;
    };
    // The focus entry's operator wins over an incoming one: "+" with "X3" gives "+3". Two minus
    // signs cancel: "X-" with "-2" gives "X2", and "-" with "-7" gives "+7". A bare number gains
    // "+".
    for (const Case& c : {Case{"-", "12.5", "-12.5"}, Case{"X", "-3", "X-3"}, Case{"", "X3", "X3"},
                          Case{"", "-4", "-4"}, Case{"+", "X3", "+3"}, Case{"X-", "-2", "X2"},
                          Case{"", "7", "+7"}, Case{"-", "-7", "+7"}}) {
        SCOPED_TRACE(c.focusEntry + " " + c.incoming);
        FillRecalculated({{" ", "+10.00"}, {" ", c.focusEntry}});
        ASSERT_TRUE(tape_.PlaceNumber(c.incoming));
        EXPECT_EQ(Entries()[1], c.expected);
        EXPECT_EQ(tape_.Editor().Text, c.expected);
    }
}

TEST_F(EditingSeriesTest, PlacingANumberOnAnEarlierLineCommitsItAndARefusedEntryIsNotWritten) {
    FillRecalculated({{" ", "+10"}, {" ", ""}, {" ", "+1"}, {" ", ""}}, 1);
    // Focus 1 is the empty earlier line. The 5 is committed and formatted, and the running value
    // is 10 + 5 + 1 = 16.
    ASSERT_TRUE(tape_.PlaceNumber("5"));
    EXPECT_EQ(Entries(), (Texts{"+10.00", "+5.00", "+1.00", ""}));
    EXPECT_EQ(tape_.RunningValue(), 16);

    // Dividing by zero is refused before anything is written, on the last line and earlier.
    for (LineIndex focus : {1, 3}) {
        // Focus 1 is an earlier line and focus 3 the last one; both hold only the division
        // operator.
        FillRecalculated({{" ", "+10"}, {" ", kDivide}, {" ", "+1"}, {" ", kDivide}}, focus);
        EXPECT_FALSE(tape_.PlaceNumber("0"));
        EXPECT_EQ(Explanation(), "Can not divide by zero.");
        EXPECT_EQ(Entries()[static_cast<std::size_t>(focus)], kDivide);
    }
}

TEST_F(EditingSeriesTest, PlacingANumberRefusals) {
    struct Case {
        LineIndex focus;
        std::string text;
        std::string refusal;
    };
    for (const Case& c : {
             // Focus 2 is the T line and focus 0 already holds a number. The 41-character text is
             // named in the refusal by its first 30 characters.
             Case{2, "5", "Can not place a number into the entries column of the line containing the focus highlight."},
             Case{4, "", "Attempting to insert nothing into the entries column."},
             Case{4, "12a", "Text \"12a\" is invalid in the entries column."},
             Case{4, "1234567890123456789012345678901234567890?",
                  "Text \"123456789012345678901234567890\" is invalid in the entries column."},
             Case{0, "5", "The entry with the focus highlight must be blank, or contain only an operator "
                          "character, in order to receive a number."}}) {
        SCOPED_TRACE(c.text);
        FillRecalculated({{" ", "+10"}, {"=", "=========="}, {"T", ""}, {"Z", "0.00"}, {" ", ""}}, c.focus);
        const Texts before = Entries();
        EXPECT_FALSE(tape_.PlaceNumber(c.text));
        EXPECT_EQ(Explanation(), c.refusal);
        EXPECT_EQ(Entries(), before);
    }
}

}  // namespace
}  // namespace tally
