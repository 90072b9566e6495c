// Recalculating standard series over whole tapes: totals, indicators, item counts, refusals,
// embedded series, the open series' running value, and the adjacent-totals rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/lines/calc_params.h"
#include "engine/series/standard_series.h"
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "foundation/mediator.h"
#include "foundation/message_records.h"
#include "foundation/notifications/notifier.h"
#include "lines_test_tape.h"
#include "platform/headless_notification_platform.h"

namespace tally {
namespace {

// Prefix the tape reads as a division operator. The refusal test's messages report entries that
// start with it as division operations.
const std::string kDivide = "\xF7";

// Fixture that builds a calculator on its own mediator and a headless notifier. Members are
// constructed in declaration order, so platform_ exists before notifier_ uses it, and bus_ exists
// before tape_ takes its address.
class RecalculateTest : public ::testing::Test {
protected:
    // notifier_ is built from platform_, which is declared first and is therefore already
    // constructed here.
    RecalculateTest() : notifier_(platform_) {}

    void Fill(std::span<const test::TapeRow> rows) {
        // Every line is cleared first, so each case of a looped test starts from an empty store
        // and never appends to the previous tape.
        tape_.Lines().RemoveLines(0, tape_.Lines().LineCount());
        test::FillTape(tape_.Lines(), rows);
    }
    // Lets tests pass brace lists directly. The span points into the list's storage, which lives
    // until the full expression ends and so outlasts the call.
    void Fill(std::initializer_list<test::TapeRow> rows) { Fill(std::span<const test::TapeRow>(rows.begin(), rows.size())); }

    // Reads one column of every line from top to bottom, so an expected vector's index is the tape
    // line index.
    std::vector<std::string> Column(TLineColumn column) const {
        std::vector<std::string> cells;
        for (LineIndex line = 0; line < tape_.Lines().LineCount(); ++line) {
            cells.emplace_back(tape_.Lines().Cell(line, column));
        }
        return cells;
    }
    // In the refusal test each message text is followed by an empty entry, so expectations list
    // the texts in pairs.
    const std::vector<std::string>& Messages() { return notifier_.Get().MessageList().Texts(); }

    HeadlessNotificationPlatform platform_;
    TInstalledNotifier notifier_;
    TStMediator bus_;
    // The character 't' is also the value the total-status test expects the total manager event to
    // carry.
    TCalculator tape_{'t', &bus_};
};

using Lines = std::vector<std::string>;

// The Z line's SDP=2 sets two decimal places: 12 and +5 become +12.00 and +5.00, the total is 12 +
// 5 = 17.00, and the zero line is written as 0.00. The separator keeps its text and no message is
// raised.
TEST_F(RecalculateTest, ClosedSeriesGetsNormalFormsTotalAndZeroLine) {
    Fill({{" ", "12"}, {" ", "+5"}, {"=", "=========="}, {"T", ""}, {"Z", "", "TT=DE,SDP=2"}, {" ", ""}});
    tape_.StandardSeries().Recalculate(0);
    EXPECT_EQ(Column(TLineColumn::Entries), (Lines{"+12.00", "+5.00", "==========", "17.00", "0.00", ""}));
    EXPECT_EQ(Column(TLineColumn::Indicator), (Lines{" ", " ", "=", "T", "Z", " "}));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RecalculateTest, OnlyTheLastTotalIsTheSeriesTotalWithItsItemCount) {
    tape_.SetShowSeriesTotalItemCount(true);
    tape_.SetColumnShown(TTapeColumn::RunningTotal, true);
    Fill({{" ", "+10"}, {" ", "+5"}, {"=", ""}, {"T(2)", "15.00"}, {" ", "X2"}, {"=", ""}, {"T", ""},
          {"Z", "", "SDP=2"}, {" ", ""}});
    // Recalculating from index 4 still relabels index 3, so the whole series is processed. The old
    // T(2) becomes a subtotal S, and the final total counts +10, +5 and X2 as T(3). Running totals
    // are 10, 15, then 15 × 2 = 30, with separators left blank.
    tape_.StandardSeries().Recalculate(4);
    EXPECT_EQ(Column(TLineColumn::Indicator), (Lines{" ", " ", "=", "S", " ", "=", "T(3)", "Z", " "}));
    EXPECT_EQ(Column(TLineColumn::Entries)[6], "30.00");
    EXPECT_EQ(Column(TLineColumn::RunningTotal),
              (Lines{"10.00", "15.00", "", "15.00", "30.00", "", "30.00", "0.00", ""}));
}

TEST_F(RecalculateTest, RefusedLinesKeepTheirTextAndTheTotalAndAreReported) {
    Fill({{" ", "+10"}, {" ", "+5"}, {" ", kDivide + "0.001"}, {" ", "Xabc"}, {" ", "Pq"}, {" ", "X2"},
          {"=", ""}, {"T", ""}, {"Z", "", "SDP=2"}, {" ", ""}});
    // Only needs to be set before Recalculate, so setting it after Fill is enough.
    tape_.SetShowSeriesTotalItemCount(true);
    tape_.StandardSeries().Recalculate(0);
    // Dividing by 0.001 is shown at two places as 0.00 and refused as a division by zero. Xabc and
    // Pq stay as typed. Only +10, +5 and X2 apply: (10 + 5) × 2 = 30.00, counted as T(3).
    EXPECT_EQ(Column(TLineColumn::Entries),
              (Lines{"+10.00", "+5.00", kDivide + "0.00", "Xabc", "Pq", "X2.00", "", "30.00", "0.00", ""}));
    EXPECT_EQ(Column(TLineColumn::Indicator)[7], "T(3)");
    // Lines are reported numbered from one: index 2 appears as T3.
    EXPECT_EQ(Messages(),
              (Lines{"Attempting invalid division operation at line T3.  Division operation not "
                     "performed. Can not divide by zero.",
                     "",
                     "Operation at line T4 not performed.  The entry does not contain a valid number.",
                     "",
                     "Attempting invalid power operation at line T5.  Power operation not performed. "
                     "Invalid entry for power operation.",
                     ""}));
}

// Records every message number posted through the main-window event. A single refused division
// leads to exactly one post, with the number given below.
TEST_F(RecalculateTest, MessagesAreShownThroughTheMainWindowAfterTheEvent) {
    std::vector<int> posted;
    bus_.Add(events::FileObj_PostMainFormWindowsMsg, [&](TOsMsgVariables* in) {
        posted.push_back(in->MessageNumber);
    });
    Fill({{" ", "+1"}, {" ", kDivide + "0"}, {" ", ""}});
    tape_.StandardSeries().Recalculate(0);
    EXPECT_EQ(posted, (std::vector<int>{1024 + 108}));
}

// Under total type T2 entries read as times. Here 1:30 is 5400 s, 0.5 is 1800 s and 1:00 is 3600
// s, which sum to 10800 s, that is 3 × 3600 and shown as 03:00.
TEST_F(RecalculateTest, OpenSeriesLeavesItsTotalAsTheRunningValue) {
    tape_.SetOpenSeriesTotalType("T2");
    Fill({{" ", "+1:30"}, {" ", "+0.5"}, {" ", "+1:00:29"}, {" ", ""}});
    tape_.StandardSeries().Recalculate(0);
    // Each line counts as it is shown: +01:00, not the 29 seconds typed.
    EXPECT_EQ(tape_.RunningValue(), 3 * 3600);
    EXPECT_EQ(tape_.RunningTimeText(), "03:00");
    EXPECT_EQ(Column(TLineColumn::Entries), (Lines{"+01:30", "+0.50", "+01:00", ""}));
}

TEST_F(RecalculateTest, ChangedTotalBeforeZeroLineIsFlaggedForTheTotalManager) {
    std::vector<char> reported;
    bus_.Add(events::TotalMgr_RecordSeriesTotalStatusChange, [&](TMedChar* in) {
        reported.push_back(in->Value);
    });
    // The stored total already equals the recalculated 1.00, so the first pass leaves no flag and
    // posts nothing.
    Fill({{" ", "+1.00"}, {"=", ""}, {"T", "1.00"}, {"Z", "0.00"}, {" ", ""}});
    tape_.StandardSeries().Recalculate(0);
    EXPECT_EQ(tape_.Lines().Property(2, LineKey::kTotalStatusFlag), "");
    EXPECT_TRUE(reported.empty());

    // Changing the entry to +2 makes the recalculated total differ from the stored 1.00. The total
    // line then gets flag C, and one event carrying 't' is posted.
    tape_.Lines().SetEntries(0, "+2");
    tape_.StandardSeries().Recalculate(0);
    EXPECT_EQ(tape_.Lines().Property(2, LineKey::kTotalStatusFlag), "C");
    EXPECT_EQ(reported, (std::vector<char>{'t'}));
}

// SDP=99 cannot be used, so the zero line's 0.000 supplies three places: 1.23456 becomes +1.235,
// and the total 1.235.
TEST_F(RecalculateTest, UnreadableDecimalPlacesFallBackToTheZeroLine) {
    Fill({{" ", "1.23456"}, {"=", ""}, {"T", ""}, {"Z", "0.000", "SDP=99"}, {" ", ""}});
    tape_.StandardSeries().Recalculate(0);
    EXPECT_EQ(Column(TLineColumn::Entries), (Lines{"+1.235", "", "1.235", "0.000", ""}));
}

// The embedded series runs from "(" to ")": 2 × 3 = 6.00. Its container skips those lines, so its
// total is 10 − 6 = 4.00. TotalBefore at index 7 sees only the container's +10, while at index 3
// inside the embedded series it sees only +2.
TEST_F(RecalculateTest, EmbeddedSeriesIsComputedAndJumpedOverByItsContainer) {
    Fill({{" ", "+10"},
          {"(", "", "STYP=e"},
          {" ", "+2", "STYP=e"},
          {" ", "X3", "STYP=e"},
          {"=", "", "STYP=e"},
          {"T", "", "STYP=e"},
          {")", "", "STYP=e,TT=DE,SDP=2"},
          {" ", "-6.00"},
          {"=", ""},
          {"T", ""},
          {"Z", "", "SDP=2"},
          {" ", ""}});
    // The running-total column is shown so that the empty cell inside the embedded series proves
    // those totals are suppressed, not merely hidden.
    tape_.SetColumnShown(TTapeColumn::RunningTotal, true);
    tape_.StandardSeries().RecalculateWithEmbedded(0);
    const Lines entries = Column(TLineColumn::Entries);
    EXPECT_EQ(entries[5], "6.00");
    EXPECT_EQ(entries[9], "4.00");
    EXPECT_EQ(Column(TLineColumn::RunningTotal)[3], "") << "no running totals inside embedded series";
    EXPECT_EQ(tape_.StandardSeries().TotalBefore(7), 10);
    EXPECT_EQ(tape_.StandardSeries().TotalBefore(3), 2);
}

TEST_F(RecalculateTest, TotalBeforeStartsFromTheNearestTotalInDecimalSeries) {
    // The stored subtotal is trusted, as the last recalculation wrote it.
    Fill({{" ", "+10.00"}, {"=", ""}, {"S", "99.00"}, {" ", "+1.00"}, {" ", "+2.00"}, {" ", ""}});
    // No recalculation runs, so the stored 99.00 subtotal is the starting point: 99 + 1 = 100,
    // ignoring the +10 above it. Before index 0 nothing precedes, giving 0.
    EXPECT_EQ(tape_.StandardSeries().TotalBefore(4), 100);
    EXPECT_EQ(tape_.StandardSeries().TotalBefore(0), 0);
}

TEST_F(RecalculateTest, ApplyEntryAdvancesTheRunningValueAndReturnsTheNormalForm) {
    TStandardSeries& series = tape_.StandardSeries();
    // Works without tape lines and only advances the running value. The shown factor 3.01 is what
    // applies: 12 × 3.01 = 36.12, not 12 × 3.005 = 36.06.
    EXPECT_EQ(series.ApplyEntry(ReadEntryOperand("12")), "+12.00");
    EXPECT_EQ(series.ApplyEntry(ReadEntryOperand("X3.005")), "X3.01");
    EXPECT_EQ(tape_.RunningValue(), 36.12L);
}

TEST_F(RecalculateTest, ApplyEntryAgreesWithALaterRecalculation) {
    tape_.SetOpenSeriesTotalType("T2");
    // A single empty line acts as the open last line. Each InsertLines below keeps an empty line
    // after the newly typed entry.
    Fill({{" ", ""}});
    tape_.Lines().SetEntries(0, tape_.StandardSeries().ApplyEntry(ReadEntryOperand("1:00:29")));
    tape_.Lines().InsertLines(1);
    tape_.Lines().SetEntries(1, tape_.StandardSeries().ApplyEntry(ReadEntryOperand("+1:00:29")));
    tape_.Lines().InsertLines(2);
    // Both typings of 1:00:29 counted as the shown 01:00, so the value is two hours. Recalculating
    // the lines must reproduce exactly that.
    const long double typed = tape_.RunningValue();
    tape_.StandardSeries().Recalculate(0);
    EXPECT_EQ(tape_.RunningValue(), typed);
    EXPECT_EQ(tape_.RunningTimeText(), "02:00");
}

// Holds the property lists for the earlier total (S at index 2) and the later total (T at index
// 4), plus which of the two TotalToRemove should pick.
struct AdjacentCase {
    const char* name;
    std::string earlierProps;
    std::string laterProps;
    TAdjacentTotal expected;
};

TEST_F(RecalculateTest, AdjacentTotalsDropTheOneThatCarriesLess) {
    const std::string source = "LID=AS+1234567890123456";
    const std::string otherSource = "LID=AS+6543210987654321";
    // Read from the cases: a filled table column outweighs a link source. When the earlier total
    // has a table column, the later total goes even though it is a link source. When both are link
    // sources, the later goes.
    const AdjacentCase cases[] = {
        {"plain totals: the later goes", "", "", TAdjacentTotal::Later},
        {"later is a link source", "", source, TAdjacentTotal::Earlier},
        {"both are link sources", otherSource, source, TAdjacentTotal::Later},
        {"later has a filled table column", "", "TCID=c1", TAdjacentTotal::Earlier},
        {"earlier has a filled table column", "TCID=c2", source, TAdjacentTotal::Later},
    };
    // Answers every table column as non-empty, so any TCID line counts as feeding a filled column.
    bus_.Add(events::TableMgr_IsTableColumnEmpty, [](TMedString*, TMedBoolean* out) {
        out->Value = false;
    });
    for (const AdjacentCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fill({{" ", "+1"}, {"=", ""}, {"S", "", c.earlierProps}, {"=", ""}, {"T", "", c.laterProps},
              {"Z", "", "SDP=2"}, {" ", ""}});
        EXPECT_EQ(tape_.StandardSeries().TotalToRemove(2, 4, false), c.expected);
    }
}

// The total Delete Line would take along is the one it does take: each case names it by the
// annotation written on it, and Delete Line is run to see which total goes.
TEST_F(RecalculateTest, TheTotalDeletedWithALineIsTheOneDeleteLineRemoves) {
    struct Case {
        const char* name;
        std::vector<test::TapeRow> rows;
        LineIndex line;
        LineIndex expected;
    };
    // The +2 at index 3 stands alone between the subtotal at index 2 and the total at index 5.
    const std::vector<test::TapeRow> betweenTotals = {{" ", "+1"}, {"=", ""}, {"S", ""},         {" ", "+2"},
                                                      {"=", ""},   {"T", ""}, {"Z", "", "SDP=2"}, {" ", ""}};
    std::vector<test::TapeRow> laterFeedsTable = betweenTotals;
    // Index 5 is the T line, which now feeds a table column.
    laterFeedsTable[5].properties = "TCID=c1";
    // Embedded series at indexes 3–5. The +3 at index 6 follows ")" and is that series' external
    // total line, sitting between the S at index 2 and the T at index 8.
    const std::vector<test::TapeRow> external = {
        {" ", "+1"},           {"=", ""},   {"S", ""},          {"(", "", "STYP=e"}, {" ", "+3", "STYP=e"},
        {")", "", "STYP=e"},   {" ", "+3"}, {"=", ""},          {"T", ""},           {"Z", "", "SDP=2"},
        {" ", ""}};
    const Case cases[] = {
        {"alone between totals: the later goes", betweenTotals, 3, 5},
        {"the later feeds a table column: the earlier goes", laterFeedsTable, 3, 2},
        {"the first line goes with its total", betweenTotals, 0, 2},
        {"a separator line names none", betweenTotals, 1, kNoLine},
        {"an external total line between totals", external, 6, 8},
        {"an embedded line followed by no total", external, 4, kNoLine},
    };
    bus_.Add(events::TableMgr_IsTableColumnEmpty, [](TMedString*, TMedBoolean* out) {
        out->Value = false;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.rows);
        for (LineIndex line = 0; line < tape_.Lines().LineCount(); ++line) {
            // Each line's annotation is its original index. After a deletion, the annotations left
            // show which original lines are gone, even though the rows have shifted.
            tape_.Lines().SetCell(line, TLineColumn::Annotations, std::to_string(line));
        }
        EXPECT_EQ(tape_.StandardSeries().TotalDeletedWith(c.line), c.expected);
        // When no total is named, DeleteLine is not run for that case.
        if (c.expected == kNoLine) continue;
        // DeleteLine acts on the focus line.
        tape_.SetFocusLine(c.line);
        ASSERT_EQ(tape_.StandardSeries().DeleteLine(), TEditOutcome::Done);
        std::vector<std::string> left = Column(TLineColumn::Annotations);
        // Both the named total and the deleted line itself must be absent afterwards.
        EXPECT_EQ(std::count(left.begin(), left.end(), std::to_string(c.expected)), 0);
        EXPECT_EQ(std::count(left.begin(), left.end(), std::to_string(c.line)), 0);
    }
}

TEST_F(RecalculateTest, ASeriesHasASingleEntryWhenOneLineHoldsANumber) {
    struct Case {
        const char* name;
        std::vector<test::TapeRow> rows;
        LineIndex focus;
        bool single;
    };
    // A lone operator such as "+" holds no number, and lines after a Z belong to the next series.
    // Focus inside an embedded series counts only its own lines. Focus on its ")" boundary counts
    // the container, which has +1 and +3.
    const Case cases[] = {
        {"an empty tape", {{" ", ""}}, 0, false},
        {"one entry and an empty line", {{" ", "+1"}, {" ", ""}}, 1, true},
        {"an operator alone does not count", {{" ", "+1"}, {" ", "+"}}, 0, true},
        {"two entries around a total", {{" ", "+1"}, {"=", ""}, {"S", ""}, {" ", "X2"}, {" ", ""}}, 2, false},
        {"the next series is not counted",
         {{" ", "+1"}, {"=", ""}, {"T", ""}, {"Z", "", "SDP=2"}, {" ", "+2"}, {" ", ""}}, 0, true},
        {"inside an embedded series only its lines count",
         {{" ", "+1"}, {"(", "", "STYP=e"}, {" ", "+3", "STYP=e"}, {")", "", "STYP=e"}, {" ", "+3"}, {" ", ""}}, 2, true},
        {"on the embedded series' boundary the containing series counts",
         {{" ", "+1"}, {"(", "", "STYP=e"}, {" ", "+3", "STYP=e"}, {")", "", "STYP=e"}, {" ", "+3"}, {" ", ""}}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.rows);
        tape_.SetFocusLine(c.focus);
        EXPECT_EQ(tape_.StandardSeries().HasSingleEntry(), c.single);
    }
}

TEST_F(RecalculateTest, RemovingTheLaterTotalFlagsTheEarlierAndRecalculates) {
    Fill({{" ", "+1"}, {"=", ""}, {"S", "1.00"}, {"=", ""}, {"T", "1.00"}, {"Z", "", "SDP=2"}, {" ", ""}});
    // The seven lines become five: the later total and its separator go. The remaining total at
    // index 2 reads T and carries flag C.
    EXPECT_EQ(tape_.StandardSeries().RemoveAdjacentTotal(2, 4, false), 3);
    EXPECT_EQ(Column(TLineColumn::Indicator), (Lines{" ", "=", "T", "Z", " "}));
    EXPECT_EQ(tape_.Lines().Property(2, LineKey::kTotalStatusFlag), "C");
}

}  // namespace
}  // namespace tally
