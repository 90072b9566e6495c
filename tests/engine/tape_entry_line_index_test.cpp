// The tests over a stretch of lines search the tape's flagged lines instead of walking the rows:
// whether every entry is valid, the sort segment around a line and whether it sorts, whether a
// new series may be inserted, whether a series is consistent. After every kind of change the
// answers must be those of the walks they replace.
#include <functional>
#include <string>
#include <utility>

#include "engine/entry/typing_checks.h"
#include "engine/lines/series_navigation.h"
#include "engine/series/entry_line_texts.h"
#include "engine/series/standard_series.h"
#include "engine/sorting/segment_sort.h"
#include "foundation/numbers/format_settings.h"
#include "foundation/numbers/number_texts.h"
#include "tape_test_fixture.h"

namespace tally {
namespace {

using test::TapeRow;

// Fixture that compares the tape's indexed answers with the plain line walks defined below. The
// destructor restores the format settings, so a test that changes the divide character does not
// affect later tests.
class EntryLineIndexTest : public test::TapeTest {
protected:
    ~EntryLineIndexTest() override { ResetFormatSettings(); }

    const TLineStore& Lines() const { return tape_.Lines(); }
    bool IsEntry(LineIndex line) const { return Lines().InGroup(line, LineGroup::kEntryLine); }

    // The walks the searches replace.
    bool WalkedValid(LineIndex first, LineIndex last) const {
        for (LineIndex line = first; line <= last; ++line) {
            if (!IsEntry(line)) continue;
            if (line == Lines().LastLine() && Lines().Entries(line).empty()) continue;
            if (!tape_.IsValidEntryAt(line)) return false;
        }
        return true;
    }
    // Grows upward over entry lines, but stops before a line that directly follows an embedded
    // series' trailing line (its external total line). Grows downward without taking in the last
    // line. When the focus itself is the last line, Last becomes line − 1, one above First.
    TTapeSegment WalkedSegment(LineIndex line) const {
        TTapeSegment segment{line, line};
        while (IsEntry(segment.First - 1) && !Lines().HasKind(segment.First - 2, LineKind::kEmbeddedTrailing)) {
            --segment.First;
        }
        if (tape_.IsLastLine(line)) {
            segment.Last = line - 1;
        } else {
            while (IsEntry(segment.Last + 1) && !tape_.IsLastLine(segment.Last + 1)) ++segment.Last;
        }
        return segment;
    }
    // Every line of the segment must be sortable and hold a valid number.
    bool WalkedSortable(TTapeSegment segment) const {
        for (LineIndex line = segment.First; line <= segment.Last; ++line) {
            if (!IsSortableEntry(Lines().Entries(line)) || !IsValidEntryNumber(Lines().Entries(line))) return false;
        }
        return true;
    }
    // Blank entry lines and non-entry lines are allowed; only a non-empty entry that is not a
    // valid number refuses.
    bool WalkedNumbers(LineIndex first, LineIndex last) const {
        for (LineIndex line = first; line <= last; ++line) {
            const std::string_view entry = Lines().Entries(line);
            if (IsEntry(line) && !entry.empty() && !IsValidEntryNumber(entry)) return false;
        }
        return true;
    }
    // A line inside an embedded series is checked against its containing series, through the
    // leading boundary. No series counts as consistent. Blank and operator-only entries are
    // skipped. A multiplicative entry outside an embedded series must be followed directly by a
    // separator.
    bool WalkedConsistent(LineIndex line) const {
        const LineIndex anchor =
            IsInsideEmbeddedSeries(Lines(), line) ? EmbeddedLeadingBoundary(Lines(), line) : line;
        const LineIndex first = SeriesFirstLine(Lines(), anchor);
        const LineIndex last = SeriesLastLine(Lines(), anchor);
        if (first == kNoLine) return true;
        for (LineIndex g = first; g <= last && g < tape_.LastLine(); ++g) {
            if (!IsEntry(g)) continue;
            const std::string_view entry = Lines().Entries(g);
            if (IsEmptyOrOperatorOnly(entry)) continue;
            if (!IsValidEntryNumber(entry)) return false;
            if (IsMultiplicativeEntry(entry) && !IsInsideEmbeddedSeries(Lines(), g) &&
                !Lines().HasKind(g + 1, LineKind::kSeparator)) {
                return false;
            }
        }
        return true;
    }

    // Every stretch and every line of the tape, and stretches reaching past its ends.
    void ExpectAgreement(const std::string& step) {
        SCOPED_TRACE(step);
        const LineIndex last = Lines().LastLine();
        int refused = 0;
        // Every pair from..to, from −1 up to last + 1, is tried. ASSERT stops this step at the
        // first disagreeing range.
        for (LineIndex from = -1; from <= last + 1; ++from) {
            for (LineIndex to = from; to <= last + 1; ++to) {
                const bool walked = WalkedValid(from, to);
                ASSERT_EQ(tape_.AreEntriesValid(from, to), walked) << from << ".." << to;
                refused += walked ? 0 : 1;
            }
        }
        // For each line the checks compare consistency, the segment around the line, sortability
        // from that focus, and whether a new series may be inserted.
        for (LineIndex line = 0; line <= last; ++line) {
            SCOPED_TRACE("line " + std::to_string(line));
            EXPECT_EQ(tape_.StandardSeries().IsSeriesConsistent(line), WalkedConsistent(line));
            if (const std::optional<TTapeSegment> segment = TapeSegmentAround(tape_, line)) {
                const TTapeSegment walked = WalkedSegment(line);
                EXPECT_EQ(segment->First, walked.First);
                EXPECT_EQ(segment->Last, walked.Last);
                tape_.SetFocusLine(line);
                EXPECT_EQ(CanSortTapeSegment(tape_), WalkedSortable(walked));
            }
            tape_.SetFocusLine(line);
            // The current series is chosen after the focus moves, so it belongs to this line. The
            // insert check applies only when that series is the standard one.
            tape_.ChooseCurrentSeries();
            if (tape_.CurrentSeries() == &tape_.StandardSeries()) {
                const LineIndex anchor =
                    IsInsideEmbeddedSeries(Lines(), line) ? EmbeddedLeadingBoundary(Lines(), line) : line;
                EXPECT_EQ(tape_.CanInsertNewSeries(),
                          WalkedNumbers(SeriesFirstLine(Lines(), anchor), SeriesLastLine(Lines(), anchor)));
            }
        }
        // The tapes below always hold an invalid entry somewhere, so both answers are seen.
        EXPECT_GT(refused, 0);
    }
};

TEST_F(EntryLineIndexTest, TheAnswersFollowEveryChangeOfTheLines) {
    // The tape holds an embedded series, an invalid +1x at index 16, and a type no series has
    // (STYP=x) at index 19. This mix makes both valid and refused answers occur.
    Fill({{" ", "+10.00"},
          {"(", "", "STYP=e"},
          {" ", "+3.00", "STYP=e"},
          {" ", "X2", "STYP=e"},
          {"=", "==========", "STYP=e"},
          {"T", "6.00", "STYP=e"},
          {")", "", "STYP=e,TT=DE,SDP=2"},
          {" ", "+6.00"},
          {" ", "X3"},
          {"=", "=========="},
          {"S", "48.00"},
          {" ", "-2"},
          {" ", "R"},
          {"=", "=========="},
          {"T", "46.00"},
          {"Z", "0.00", "TT=DE,SDP=2"},
          {" ", "+1x"},
          {" ", "\xF7" "2"},
          {" ", "X4"},
          {" ", "+4", "STYP=x"},
          {" ", ""}});
    ExpectAgreement("filled");

    // The changes accumulate: each acts on the tape the previous one left, so the indexes refer to
    // the current lines.
    const std::pair<const char*, std::function<void(TLineStore&)>> steps[] = {
        {"an invalid entry corrected", [](TLineStore& l) { l.SetEntries(16, "+1"); }},
        {"a valid entry spoilt", [](TLineStore& l) { l.SetEntries(7, "+6..0"); }},
        {"a multiplication's separator removed", [](TLineStore& l) { l.RemoveLines(9); }},
        {"a separator given to a multiplication", [](TLineStore& l) { l.SetIndicator(18, "="); }},
        {"blank lines inserted", [](TLineStore& l) { l.InsertLines(8, 2); }},
        {"a blank line filled", [](TLineStore& l) { l.SetEntries(8, "X2"); }},
        {"an entry line made a separator", [](TLineStore& l) { l.SetIndicator(9, "="); }},
        {"a series type no series has", [](TLineStore& l) { l.SetProperty(0, LineKey::kSeriesType, "x"); }},
        {"the series type cleared", [](TLineStore& l) { l.SetProperty(0, LineKey::kSeriesType, ""); }},
        {"the embedded series' owner given an unknown type",
         [](TLineStore& l) { l.SetProperty(7, LineKey::kSeriesType, "x"); }},
        {"a property list replaced", [](TLineStore& l) { l.SetParamsText(7, "TT=DE"); }},
        {"lines moved", [](TLineStore& l) { l.MoveLines(17, 3, 0); }},
        {"lines swapped", [](TLineStore& l) { l.SwapLines(0, 8); }},
        {"lines removed", [](TLineStore& l) { l.RemoveLines(1, 3); }},
        {"a row height", [](TLineStore& l) { l.SetRowHeight(2, 40); }},
        {"the open last line typed into", [](TLineStore& l) { l.SetEntries(l.LastLine(), "X7"); }},
        {"a new open last line", [](TLineStore& l) { l.InsertLines(l.LineCount(), 1); }},
    };
    for (const auto& [name, change] : steps) {
        change(tape_.Lines());
        ExpectAgreement(name);
    }
}

// An embedded series belongs to the series its external total line (after ")") names, or
// without one the line before "(": its entries are valid only while that names a series of the
// tape. Three embedded series in a row, so that the one whose series is unknown is met at either
// end of a stretch and in its middle; every change of the lines they take their series from
// reaches the answers.
TEST_F(EntryLineIndexTest, EmbeddedEntriesFollowTheLinesTheirSeriesComesFrom) {
    // Marks a row with the embedded series type e.
    const auto embedded = [](std::string indicator, std::string entry) {
        return TapeRow{std::move(indicator), std::move(entry), "STYP=e"};
    };
    // Three embedded series, each with its external total line after ")". The closing 1a keeps an
    // invalid entry on the tape in every step.
    Fill({{" ", "+1"},
          embedded("(", ""), embedded(" ", "+2"), embedded("=", "=========="), embedded("T", "2.00"),
          {")", "", "STYP=e,TT=DE,SDP=2"},
          {" ", "+2.00"},
          embedded("(", ""), embedded(" ", "+3"), embedded("=", "=========="), embedded("T", "3.00"),
          {")", "", "STYP=e,TT=DE,SDP=2"},
          {" ", "+3.00"},
          embedded("(", ""), embedded(" ", "+4"), embedded("=", "=========="), embedded("T", "4.00"),
          {")", "", "STYP=e,TT=DE,SDP=2"},
          {" ", "+4.00"},
          {" ", "1a"},
          {" ", ""}});
    ExpectAgreement("filled");
    // These changes touch the type and position of the lines that the embedded series take their
    // series from: external total lines, the line before "(", and an inserted zero total.
    const std::pair<const char*, std::function<void(TLineStore&)>> steps[] = {
        {"the middle series' external total line given the embedded type",
         [](TLineStore& l) { l.SetProperty(12, LineKey::kSeriesType, "e"); }},
        {"its series type cleared", [](TLineStore& l) { l.SetProperty(12, LineKey::kSeriesType, ""); }},
        {"the middle series' closing removed", [](TLineStore& l) { l.RemoveLines(11); }},
        {"a zero total with a type no series has put before its opening",
         [](TLineStore& l) {
             // The new line at index 7 comes before the second series' opening.
             l.InsertLines(7);
             l.SetIndicator(7, "Z");
             l.SetProperty(7, LineKey::kSeriesType, "x");
         }},
        {"the zero total's type cleared", [](TLineStore& l) { l.SetProperty(7, LineKey::kSeriesType, ""); }},
        {"the first two series made neighbours", [](TLineStore& l) { l.RemoveLines(6, 2); }},
        {"a blank line inserted between them", [](TLineStore& l) { l.InsertLines(6); }},
        {"the blank line filled and given the group total type",
         [](TLineStore& l) {
             l.SetEntries(6, "+5");
             l.SetProperty(6, LineKey::kSeriesType, "gro");
         }},
        {"the line before the first opening given an unknown type",
         [](TLineStore& l) { l.SetProperty(0, LineKey::kSeriesType, "x"); }},
        {"the line before the first opening given the embedded type",
         [](TLineStore& l) { l.SetProperty(0, LineKey::kSeriesType, "e"); }},
        {"an opening swapped next to the line given an unknown type", [](TLineStore& l) { l.SwapLines(1, 7); }},
        {"an embedded series moved after a closing line", [](TLineStore& l) { l.MoveLines(12, 4, 2); }},
    };
    for (const auto& [name, change] : steps) {
        change(tape_.Lines());
        ExpectAgreement(name);
    }
}

// Whether a multiplication still waits for its total depends on the line after it: a change of
// that line reaches the multiplication's flag.
TEST_F(EntryLineIndexTest, AMultiplicationFollowsTheLineAfterIt) {
    // The X2 at index 5 is followed by +3 rather than a separator, so its series starts out
    // inconsistent. +1x stays invalid throughout.
    Fill({{" ", "+1x"}, {"=", "=========="}, {"T", "1.00"}, {"Z", "0.00"}, {" ", "+1"}, {" ", "X2"}, {" ", "+3"},
          {" ", ""}});
    ExpectAgreement("filled");
    const std::pair<const char*, std::function<void(TLineStore&)>> steps[] = {
        {"the next line made a separator", [](TLineStore& l) { l.SetIndicator(6, "="); }},
        {"a blank line inserted between them", [](TLineStore& l) { l.InsertLines(6); }},
        {"the blank line removed", [](TLineStore& l) { l.RemoveLines(6); }},
        {"the separator made an entry line again", [](TLineStore& l) { l.SetIndicator(6, " "); }},
        {"a separator swapped in after it", [](TLineStore& l) { l.SwapLines(1, 6); }},
        {"lines moved before it", [](TLineStore& l) { l.MoveLines(5, 2, 0); }},
    };
    for (const auto& [name, change] : steps) {
        change(tape_.Lines());
        ExpectAgreement(name);
    }
}

// Settings that change which texts are numbers or operators set the flags afresh: the division
// sign stops being an operator.
TEST_F(EntryLineIndexTest, NewNumberSettingsAreFollowed) {
    Fill({{" ", "+1"}, {" ", "\xF7" "2"}, {" ", "+1x"}, {" ", ""}});
    ASSERT_TRUE(tape_.AreEntriesValid(0, 1));
    SetDivideOperChar('/');
    EXPECT_FALSE(tape_.AreEntriesValid(0, 1));
    ExpectAgreement("the divide character changed");
}

// Lines moved in from another store tell no observer; the flags are set afresh.
TEST_F(EntryLineIndexTest, LinesMovedInFromAnotherStoreAreFollowed) {
    Fill({{" ", "+1"}, {" ", "+1x"}, {" ", "+2"}, {" ", ""}});
    ASSERT_TRUE(tape_.AreEntriesValid(0, 0));
    TLineStore other;
    test::FillTape(other, {{" ", "+1x"}, {" ", "+1"}, {"=", "=========="}, {" ", "+2"}, {" ", ""}});
    tape_.Lines() = std::move(other);
    EXPECT_FALSE(tape_.AreEntriesValid(0, 0));
    ExpectAgreement("another store's lines moved in");
}

}  // namespace
}  // namespace tally
