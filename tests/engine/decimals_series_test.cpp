// Decimal places and total types of a series: the user's changes and their refusals, the
// automatic changes while entries are committed, the accuracy queries, and the rounding
// method applied over a whole tape.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "decimals_test_tape.h"
#include "engine/decimals/tape_decimals.h"
#include "engine/lines/calc_params.h"
#include "engine/series/standard_series.h"
#include "foundation/numbers/entry_checks.h"

namespace tally {
namespace {

using test::Lines;

// Fixture that reads one property of a zero total line straight from the tape's lines. A closed
// series keeps its decimal places and total type on that line, so the tests read them there.
class DecimalsTest : public test::TapeFixture {
protected:
    std::string_view ZeroLineProperty(LineIndex zeroLine, std::string_view key) const {
        return tape_.Lines().Property(zeroLine, key);
    }
};

TEST_F(DecimalsTest, EachTotalTypeFormatsEntriesAndComputesItsTotal) {
    struct Case {
        const char* totalType;
        Lines entries;  // the four entries and the total
    };
    // For DE, 00:45:30 is 0.7583 hours, which rounds to 0.76, so (1.50 + 0.76 + 0.50) × 2 = 5.52.
    // For T2 it shows as 00:46, and (1.5 + 0.7667 + 0.5) × 2 = 5.533 hours gives 05:32. For T3,
    // (1.5 + 0.7583 + 0.5) × 2 = 5.5167 hours gives 05:31:00.
    const Case cases[] = {
        // Times count as hours, each operand rounded to the series' two decimals.
        {"DE", {"+01:30", "+00:45:30", "+0.50", "X2.00", "5.52"}},
        // Seconds round to the minute as the entry is shown; decimals are hours when added.
        {"T2", {"+01:30", "+00:46", "+0.50", "X2.00", "05:32"}},
        {"T3", {"+01:30:00", "+00:45:30", "+0.50", "X2.00", "05:31:00"}},
    };
    for (const Case& c : cases) {
        // The zero total line's parameter text carries the series' decimal places (SDP) and total
        // type (TT). Each case refills the whole tape, so no case sees the lines of the one
        // before.
        Fill({{" ", "1:30"}, {" ", "+0:45:30"}, {" ", "+0.5"}, {" ", "X2"}, {"=", ""}, {"T", ""},
              {"Z", "", std::string("SDP=2,TT=") + c.totalType}, {" ", ""}});
        tape_.StandardSeries().Recalculate(0);
        const Lines entries = Entries();
        // Index 4 is the "=" line, so the check compares only the four entries and, at index 5,
        // the T line's total.
        EXPECT_EQ(Lines(entries.begin(), entries.begin() + 4),
                  Lines(c.entries.begin(), c.entries.begin() + 4)) << c.totalType;
        EXPECT_EQ(entries[5], c.entries[4]) << c.totalType;
    }
}

TEST_F(DecimalsTest, ChangingTheTotalTypeRewritesTimesAndTotals) {
    // Focus 0 puts the closed series under the commands; its zero total line is at index 4.
    Fill({{" ", "+01:30:40"}, {" ", "+00:10:00"}, {"=", ""}, {"T", ""}, {"Z", "0.00", "TT=T3,SDP=2"},
          {" ", ""}},
         0);
    struct Step {
        const char* totalType;
        Lines entries;
    };
    // Each step starts from what the one before left: the 40 seconds are gone once shown as
    // hours:minutes.
    const Step steps[] = {
        {"T2", {"+01:31", "+00:10", "", "01:41", "0.00", ""}},
        {"T3", {"+01:31:00", "+00:10:00", "", "01:41:00", "0.00", ""}},
        {"DE", {"+01:31:00", "+00:10:00", "", "1.69", "0.00", ""}},
    };
    for (const Step& step : steps) {
        EXPECT_TRUE(SpecifyTapeTotalType(tape_, step.totalType));
        EXPECT_EQ(Entries(), step.entries) << step.totalType;
        // The new type is stored as the TT property of the zero total line at index 4, not only
        // drawn on screen.
        EXPECT_EQ(ZeroLineProperty(4, LineKey::kTotalType), step.totalType);
        EXPECT_EQ(tape_.Editor().Text, step.entries[0]) << "the focus entry follows its line";
    }
}

TEST_F(DecimalsTest, FewerDecimalPlacesReRoundEntriesByTheRoundingMethod) {
    struct Case {
        TRoundingMethod method;
        Lines entries;
    };
    // With Up, 1.25 and 2.25 become 1.3 and 2.3, and the total 3.6 is their sum. With Even they
    // become 1.2 and 2.2 for 3.4. Either way the total adds the re-rounded entries rather than
    // re-rounding 3.50.
    const Case cases[] = {
        {TRoundingMethod::Up, {"+1.3", "+2.3", "", "3.6", "0.0", ""}},
        {TRoundingMethod::Even, {"+1.2", "+2.2", "", "3.4", "0.0", ""}},
    };
    for (const Case& c : cases) {
        // The method is set before Fill, so the re-rounding done by SpecifyTapeDecimalPlaces uses
        // it.
        tape_.SetRoundingMethod(c.method);
        Fill({{" ", "+1.25"}, {" ", "+2.25"}, {"=", ""}, {"T", "3.50"}, {"Z", "0.00", "SDP=2"}, {" ", ""}},
             0);
        // Focus 0 is in the closed series, so the new count goes to its zero total line at index
        // 4. The open series after it keeps 2.
        EXPECT_TRUE(SpecifyTapeDecimalPlaces(tape_, 1));
        EXPECT_EQ(Entries(), c.entries);
        EXPECT_EQ(ZeroLineProperty(4, LineKey::kDecimalPlaces), "1");
        EXPECT_EQ(tape_.OpenSeriesDecimalPlaces(), 2) << "the open series keeps its own";
    }
}

TEST_F(DecimalsTest, DecimalPlacesOfTheOpenSeriesStayWithinZeroToFifteen) {
    // The open series starts with two decimal places, and both refusals must leave it there.
    Fill({{" ", "+1.25"}, {" ", "+2.5"}, {" ", ""}});
    // 16 and -1 lie just outside 0 to 15. Each refusal beeps once, hence the count of 2 after the
    // loop.
    for (int refused : {16, -1}) {
        EXPECT_FALSE(SpecifyTapeDecimalPlaces(tape_, refused));
        EXPECT_EQ(Explanation(), std::to_string(refused) + " decimal places not valid in this calculation series.");
        EXPECT_EQ(tape_.OpenSeriesDecimalPlaces(), 2);
        EXPECT_EQ(Entries(), (Lines{"+1.25", "+2.5", ""})) << "a refusal leaves the lines alone";
    }
    EXPECT_EQ(platform_.BeepCount(), 2);

    // At zero places 1.25 shows as +1 and 2.5 as +3. The running value 4 is the sum of the rounded
    // entries, not 3.75.
    EXPECT_TRUE(SpecifyTapeDecimalPlaces(tape_, 0));
    EXPECT_EQ(Entries(), (Lines{"+1", "+3", ""}));
    EXPECT_EQ(tape_.RunningValue(), 4);
    // 15 is the upper limit and is accepted.
    EXPECT_TRUE(SpecifyTapeDecimalPlaces(tape_, 15));
    EXPECT_EQ(tape_.OpenSeriesDecimalPlaces(), 15);
}

TEST_F(DecimalsTest, SeriesThatCannotTakeTheChangeRefuseWithItsCaption) {
    // Focus 5 is the g line inside the group range. The range's parameters sit on the ] line at
    // index 6.
    Fill({{" ", "+1"}, {"=", ""}, {"T", "1.00"}, {"Z", "0.00"},
          {"[", "", "STYP=gro"}, {"g", "1.00", "STYP=gro"}, {"]", "", "STYP=gro,TT=DE,SDP=2"},
          {" ", ""}},
         5);
    // A group total takes 0 to 15 decimal places and the three total types.
    EXPECT_FALSE(SpecifyTapeTotalType(tape_, "XX"));
    EXPECT_EQ(Explanation(), "XX total type not valid in this calculation series.");
    EXPECT_FALSE(SpecifyTapeDecimalPlaces(tape_, 16));
    EXPECT_EQ(Explanation(), "16 decimal places not valid in this calculation series.");
    // Both refusals leave the range's parameter text exactly as filled.
    EXPECT_EQ(tape_.Lines().ParamsText(6), "STYP=gro,TT=DE,SDP=2");

    tape_.SetFocusLine(7);
    EXPECT_FALSE(SpecifyTapeTotalType(tape_, "XX"));
    EXPECT_EQ(Explanation(), "XX total type not valid in this calculation series.");
    EXPECT_EQ(tape_.OpenSeriesTotalType(), "DE");
}

TEST_F(DecimalsTest, QueriesListTheLinesAChangeWouldAffect) {
    // Line index 4 holds a fraction and index 5 a link destination; neither appears in any result
    // below. Results are one-based line numbers joined by ", ".
    Fill({{" ", "+1.250"},
          {" ", "+1.251"},
          {" ", "+1:30:15"},
          {" ", "+1:30:00"},
          {" ", "+2 1/3"},
          {" ", "+1.2345", "LID=AD+0000000000000001"},  // a link destination takes its value
          {"=", ""},
          {"S", "600,000.00"},
          {" ", "-599,990.00"},
          {"=", ""},
          {"T", "10.00"},
          {"Z", "0.00", "SDP=2"},
          {" ", "+9.87654"}},
         0);
    const TStandardSeries& series = tape_.StandardSeries();
    struct Case {
        int decimals;
        const char* lines;
    };
    const Case cases[] = {{3, ""}, {2, "2"}, {0, "1, 2"}};
    for (const Case& c : cases) {
        EXPECT_EQ(series.LinesWithDecimalAccuracyReduced(0, c.decimals), c.lines) << c.decimals;
    }
    EXPECT_EQ(series.LinesWithTimeAccuracyReduced(0, 2), "3");
    EXPECT_EQ(series.LinesWithTimeAccuracyReduced(0, 3), "");
    EXPECT_EQ(series.LinesWithDecimalTotalTooBig(0), "8") << "600,000 hours pass the time capacity";
    EXPECT_EQ(series.LinesWithDecimalAccuracyReduced(12, 2), "") << "the open line is not an entry yet";
}

TEST_F(DecimalsTest, CommittedEntryRaisesTheOpenSeriesDecimalPlacesWhenAsked) {
    struct Case {
        const char* name;
        bool autoIncrease;
        const char* entry;
        const char* normalForm;
        int decimals;
        const char* firstEntry;
    };
    // With the option on, +1.234 raises the series to 3 places and the earlier +1.50 is redrawn as
    // +1.500. With it off, the entry is rounded to +1.23 and the series stays at 2. An
    // exponent-form entry leaves 2.
    const Case cases[] = {
        {"more digits raise the series", true, "+1.234", "+1.234", 3, "+1.500"},
        {"option off: the entry is rounded", false, "+1.234", "+1.23", 2, "+1.50"},
        {"exponent form carries no decimals", true, "+1.23456789012346E16", "+1.23456789012346E16", 2,
         "+1.50"},
    };
    for (const Case& c : cases) {
        // Each case refills the tape and resets the places and the option, so a raise in one case
        // does not carry into the next.
        Fill({{" ", "+1.50"}, {" ", "+2.25"}, {" ", ""}});
        tape_.SetOpenSeriesDecimalPlaces(2);
        tape_.SetAutoIncreaseDecimalPlaces(c.autoIncrease);
        // Recalculating first formats the filled entries at two places before the new entry is
        // applied.
        tape_.StandardSeries().Recalculate(0);
        // ApplyEntry returns the entry's normal form, which is compared with the expected stored
        // text.
        EXPECT_EQ(tape_.StandardSeries().ApplyEntry(ReadEntryOperand(c.entry)), c.normalForm) << c.name;
        EXPECT_EQ(tape_.OpenSeriesDecimalPlaces(), c.decimals) << c.name;
        EXPECT_EQ(Entries()[0], c.firstEntry) << c.name;
    }
    // The running value counts the earlier entries and the new one at three decimals.
    Fill({{" ", "+1.50"}, {" ", "+2.25"}, {" ", ""}});
    tape_.SetOpenSeriesDecimalPlaces(2);
    tape_.SetAutoIncreaseDecimalPlaces(true);
    tape_.StandardSeries().ApplyEntry(ReadEntryOperand("+1.234"));
    // 1.50 + 2.25 + 1.234 = 4.984.
    EXPECT_EQ(tape_.RunningValue(), 4.984L);
}

TEST_F(DecimalsTest, ClosedSeriesKeepsRaisedDecimalPlacesOnItsZeroLine) {
    // The option is turned on before Fill so that both calls below may raise the places.
    tape_.SetAutoIncreaseDecimalPlaces(true);
    Fill({{" ", "+1.00"}, {" ", "+2.00", "LID=AD+0000000000000001"}, {"=", ""}, {"T", "3.00"},
          {"Z", "0.00", "SDP=2"}, {" ", ""}},
         0);
    TStandardSeries& series = tape_.StandardSeries();
    EXPECT_FALSE(series.IncreaseDecimalPlacesForEntry(1, "+2.1234")) << "a link destination never raises";
    EXPECT_EQ(ZeroLineProperty(4, LineKey::kDecimalPlaces), "2");
    EXPECT_TRUE(series.IncreaseDecimalPlacesForEntry(0, "+1.1234"));
    EXPECT_EQ(ZeroLineProperty(4, LineKey::kDecimalPlaces), "4");
    EXPECT_EQ(Entries(), (Lines{"+1.0000", "+2.0000", "", "3.0000", "0.0000", ""}));
    EXPECT_EQ(series.DecimalPlaces(), 4) << "the focus series' handler follows";
}

TEST_F(DecimalsTest, FirstEntryOfASeriesSetsItsTotalType) {
    struct Case {
        bool autoSet;
        const char* openType;
        const char* entry;
        const char* totalType;
    };
    // An hours:minutes entry gives T2 and one with seconds gives T3. A plain number turns a T2
    // series to DE. With the option off, the type stays as it was.
    const Case cases[] = {
        {true, "DE", "1:30", "T2"},
        {true, "DE", "1:30:00", "T3"},
        {true, "T2", "+5", "DE"},
        {false, "DE", "1:30", "DE"},
    };
    for (const Case& c : cases) {
        Fill({{" ", ""}});
        tape_.SetAutoSetTotalType(c.autoSet);
        tape_.SetOpenSeriesTotalType(c.openType);
        tape_.StandardSeries().SetTotalTypeForFirstEntry(0, c.entry);
        EXPECT_EQ(tape_.OpenSeriesTotalType(), c.totalType) << c.entry;
    }

    tape_.SetAutoSetTotalType(true);
    Fill({{" ", "+1.00"}, {" ", ""}});
    EXPECT_FALSE(tape_.StandardSeries().SetTotalTypeForFirstEntry(1, "1:30")) << "not the first entry";
    EXPECT_EQ(tape_.OpenSeriesTotalType(), "DE");

    // A closed series keeps it on its zero total line and is shown in it at once.
    Fill({{" ", "1:30"}, {"=", ""}, {"T", ""}, {"Z", "0.00", "SDP=2"}, {" ", ""}}, 0);
    // Focus 0 is in the closed series, so T2 goes to its zero total line at index 3. The total at
    // index 2 is redrawn at once as 01:30.
    EXPECT_TRUE(tape_.StandardSeries().SetTotalTypeForFirstEntry(0, "1:30"));
    EXPECT_EQ(ZeroLineProperty(3, LineKey::kTotalType), "T2");
    EXPECT_EQ(Entries()[2], "01:30");
}

TEST_F(DecimalsTest, ChangedRoundingMethodReRoundsEveryLineOfTheTape) {
    const Lines up{"+1.13", "+2.38", "", "3.51", "0.00", "+0.3", "+0.4", "", "0.7", "0.0", "+3", ""};
    const Lines even{"+1.12", "+2.38", "", "3.50", "0.00", "+0.2", "+0.4", "", "0.6", "0.0", "+2", ""};
    const Lines typed{"1.125", "2.375", "", "", "", "0.25", "0.35", "", "", "", "2.5", ""};
    struct Case {
        TRoundingMethod from;
        TRoundingMethod to;
        const Lines& entries;
        long double runningValue;
    };
    // Every line is re-rounded at its own series' places. Up gives 1.13, 2.38 and 3.51 at two
    // places, 0.3, 0.4 and 0.7 at one, and 3 for the open series at zero. Even gives 1.12, 2.38
    // and 3.50, then 0.2, 0.4 and 0.6, then 2.
    const Case cases[] = {
        {TRoundingMethod::Up, TRoundingMethod::Even, even, 2},
        {TRoundingMethod::Even, TRoundingMethod::Up, up, 3},
        {TRoundingMethod::Up, TRoundingMethod::Up, typed, 0},  // no change, no recalculation
    };
    for (const Case& c : cases) {
        tape_.SetRoundingMethod(c.from);
        // The open series is set to zero places, so the running value follows its 2.5: 2 under
        // Even, 3 under Up.
        tape_.SetOpenSeriesDecimalPlaces(0);
        // The reset makes the unchanged case visible: with no recalculation, the running value
        // stays 0 and the entries stay as typed.
        tape_.ResetRunningValue();
        Fill({{" ", "1.125"}, {" ", "2.375"}, {"=", ""}, {"T", ""}, {"Z", "", "SDP=2"},
              {" ", "0.25"}, {" ", "0.35"}, {"=", ""}, {"T", ""}, {"Z", "", "SDP=1"},
              {" ", "2.5"}, {" ", ""}});
        ChangeRoundingMethod(tape_, c.to);
        EXPECT_EQ(tape_.RoundingMethod(), c.to);
        EXPECT_EQ(Entries(), c.entries);
        EXPECT_EQ(tape_.RunningValue(), c.runningValue);
    }
}

// A pending edit of an earlier line is committed through the entry check before the command
// recalculates; an invalid one refuses the command and nothing changes.
TEST_F(DecimalsTest, SettingsCommandsCommitAPendingEditFirstAndRefuseAnInvalidOne) {
    struct Case {
        std::string name;
        std::function<bool()> command;
        Lines committed;
    };
    const std::vector<Case> cases = {
        {"decimal places", [this] { return SpecifyTapeDecimalPlaces(tape_, 3); },
         {"+1.000", "+7.000", "+3.000", "==========", "11.000", ""}},
        {"total type", [this] { return SpecifyTapeTotalType(tape_, "DE"); },
         {"+1.00", "+7.00", "+3.00", "==========", "11.00", ""}},
        {"rounding method", [this] { return ChangeRoundingMethod(tape_, TRoundingMethod::Even); },
         {"+1.00", "+7.00", "+3.00", "==========", "11.00", ""}},
    };
    const Lines before{"+1.00", "+2.00", "+3.00", "==========", "6.00", ""};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "7" is a valid edit; " 1/" is a fraction with no denominator, which the entry check
        // refuses.
        for (const std::string pending : {"7", " 1/"}) {
            SCOPED_TRACE(pending);
            // Settings are reset every round because the commands above change them.
            tape_.SetRoundingMethod(TRoundingMethod::Up);
            tape_.SetOpenSeriesDecimalPlaces(2);
            // Focus 1 puts the edit on an earlier line, not on the last one.
            Fill({{" ", "+1.00"}, {" ", "+2.00"}, {" ", "+3.00"}, {"=", "=========="}, {"T", "6.00"}, {" ", ""}}, 1);
            // The editor and the line both hold the raw text, which is how a pending edit looks to
            // the commands.
            tape_.Editor().Text = pending;
            tape_.Lines().SetEntries(1, pending);
            // Clearing the last explanation means a later Explanation can only come from this
            // command.
            notifier_.Get().ClearLastBeepExplanation();
            if (pending == "7") {
                EXPECT_TRUE(c.command());
                EXPECT_EQ(Entries(), c.committed);
                // Once committed, the focus entry no longer counts as changed.
                EXPECT_FALSE(tape_.FocusEntryChanged());
            } else {
                EXPECT_FALSE(c.command());
                EXPECT_EQ(Explanation(), kInvalidEntryNumberMessage);
                Lines unchanged = before;
                unchanged[1] = pending;
                EXPECT_EQ(Entries(), unchanged);
                EXPECT_EQ(tape_.RoundingMethod(), TRoundingMethod::Up);
                EXPECT_EQ(tape_.CurrentSeries()->DecimalPlaces(), 2);
            }
        }
    }
}

}  // namespace
}  // namespace tally
