// The tape's copy commands: what reaches the clipboard and how each refuses.
#include "links/tape_copy.h"

#include <functional>
#include <tuple>

#include "engine/records/tape_record.h"
#include "links/clipboard_contents.h"
#include "link_test_fixture.h"

namespace tally::test {
namespace {

// Every test starts from the tape loaded by SetUpTape, and copier_ writes its records into
// clipboard_ and tells reader_ what it wrote.
class TapeCopyTest : public LinkTest {
protected:
    // SetUpTape is a separate member so that table-driven tests can reload the same tape between
    // cases, as the cut and menu tests do.
    TapeCopyTest() { SetUpTape(); }
    void SetUpTape() {
        ReplaceTapeLines(main_, std::span<const TapeRow>(EmbeddedSeriesTape()));
    }
    // reader_ watches clipboard_ and is handed to copier_; the menu test checks that after each
    // command its contents match a fresh read of the clipboard text.
    TClipboardReader reader_{&clipboard_};
    // The third argument takes the place where TapePasteTest passes manager_.SessionId().
    TTapeCopier copier_{main_, clipboard_, "1234567890123456", &reader_};
};

TEST_F(TapeCopyTest, CopyLineWritesLineRecordOrRefusesWithLineName) {
    EXPECT_TRUE(copier_.CopyLineAt(0));
    const auto record = ReadLineRecord(clipboard_.GetText());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->entry, "+100.00");
    EXPECT_EQ(record->operation, "copy");
    clipboard_.SetText("kept");
    EXPECT_FALSE(copier_.CopyLineAt(1));
    // The refused line at index 1 is named T2 in the explanation.
    EXPECT_EQ(Explanation(), "Can not copy from line T2.");
    EXPECT_EQ(clipboard_.GetText(), "kept");
}

// Which lines CopySeries takes depends on where the focus is: inside an embedded series it takes
// only that series' content, otherwise the whole series.
TEST_F(TapeCopyTest, CopySeriesTakesEmbeddedContentOrWholeSeries) {
    // Index 2 is an entry inside the embedded series, so only its content is taken: 4 groups.
    main_.SetFocusLine(2);
    ASSERT_TRUE(copier_.CopySeries("copy"));
    auto record = ReadTapeRecord(clipboard_.GetText(), TRecordKind::CalcSeries);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->groups.size(), 4u);
    // Index 6 is the external total line, which belongs to the outer series, so the whole series
    // is taken: 10 groups.
    main_.SetFocusLine(6);
    ASSERT_TRUE(copier_.CopySeries("copy"));
    record = ReadTapeRecord(clipboard_.GetText(), TRecordKind::CalcSeries);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->groups.size(), 10u);
}

// The open series at index 10 has no total yet, so neither a series copy nor a tape copy can be
// made from it; both refuse with no explanation and leave the clipboard as it was.
TEST_F(TapeCopyTest, IncompleteSeriesAndTapeAreRefusedSilentlyWithBeep) {
    clipboard_.SetText("kept");
    main_.SetFocusLine(10);
    EXPECT_FALSE(copier_.CopySeries("copy"));
    EXPECT_FALSE(copier_.CopyTape());
    EXPECT_EQ(Explanation(), "");
    EXPECT_EQ(clipboard_.GetText(), "kept");
    // Without the open series the tape ends with a zero total and the empty line.
    main_.Lines().RemoveLines(10, 1);
    // After one line is removed, index 10 is the empty last line, and the tape copy now succeeds.
    main_.SetFocusLine(10);
    ASSERT_TRUE(copier_.CopyTape());
    const auto record = ReadTapeRecord(clipboard_.GetText(), TRecordKind::EntireTape);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->groups.size(), 10u);
}

// The focus at index 0 is in a series with no embedded series around it, so nothing is written; at
// index 3 the embedded series is copied with its external total, giving 6 groups.
TEST_F(TapeCopyTest, CopyEmbeddedSeriesOnlyInsideOne) {
    clipboard_.SetText("kept");
    main_.SetFocusLine(0);
    EXPECT_FALSE(copier_.CopyEmbeddedSeries());
    EXPECT_EQ(clipboard_.GetText(), "kept");
    main_.SetFocusLine(3);
    ASSERT_TRUE(copier_.CopyEmbeddedSeries());
    const auto record = ReadTapeRecord(clipboard_.GetText(), TRecordKind::EmbeddedSeries);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->groups.size(), 6u);
}

}  // namespace
}  // namespace tally::test

namespace tally::test {
namespace {

// One row of the cut table: where the focus is, which cut to run, how many lines the tape keeps,
// and the entry that then opens it.
struct CutCase {
    const char* name;
    LineIndex focus;
    // A pointer to a member function lets one loop drive CutSeries, CutEmbeddedSeries and CutLine
    // alike.
    bool (TTapeCopier::*cut)();
    int linesLeft;
    std::string firstEntry;
};

TEST_F(TapeCopyTest, CutsWriteACutRecordAndRemoveWhatTheyCopied) {
    // Line counts start from the 12 lines of the tape. The whole series at focus 0 is the 10
    // groups copied above, so 12 − 10 = 2 lines remain. The embedded series with its external
    // total is 6 groups, so 6 remain. One line of the open series leaves 11.
    const CutCase cases[] = {
        {"whole series", 0, &TTapeCopier::CutSeries, 2, "+5.00"},
        {"series inside an embedded series empties it", 2, &TTapeCopier::CutSeries, 10, "+100.00"},
        {"embedded series with its external total", 3, &TTapeCopier::CutEmbeddedSeries, 6, "+100.00"},
        {"line of the open series", 10, &TTapeCopier::CutLine, 11, "+100.00"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the untouched tape, because the previous cut changed it.
        TapeCopyTest::SetUpTape();
        main_.SetFocusLine(c.focus);
        // The member pointer is called on copier_, and every cut must succeed.
        ASSERT_TRUE((copier_.*c.cut)());
        EXPECT_EQ(main_.Lines().LineCount(), c.linesLeft);
        EXPECT_EQ(Entry(main_, 1), c.firstEntry);
        // The record text is searched for the operation line with its CRLF ending; on failure the
        // whole text is printed.
        EXPECT_NE(clipboard_.GetText().find("Operation=cut\r\n"), std::string::npos) << clipboard_.GetText();
    }
}

// When a series has a single entry, cutting that entry takes the series with it.
TEST_F(TapeCopyTest, CutLineOfASeriesWithOneEntryRemovesTheSeries) {
    // Five lines: the entry, the separator, the total, the zero total and the empty last line.
    ReplaceTapeLines(main_, {{" ", "+4.00"}, {"=", "=========="}, {"T", "4.00"}, {"Z", "0.00", "TT=DE,SDP=2"}, {" ", ""}});
    main_.SetFocusLine(0);
    ASSERT_TRUE(copier_.CutLine());
    // Everything but the empty last line goes, 5 → 1, yet the clipboard holds a line record and
    // not a series record.
    EXPECT_EQ(main_.Lines().LineCount(), 1);
    const auto record = ReadLineRecord(clipboard_.GetText());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->operation, "cut");
    EXPECT_EQ(record->entry, "+4.00");
}

TEST_F(TapeCopyTest, RefusedCutsLeaveTapeAndClipboard) {
    struct Case {
        LineIndex focus;
        bool (TTapeCopier::*cut)();
        std::string explanation;
    };
    // The ranges tape gets an extra "+2.00" entry before its final row. This makes index 10 an
    // entry of an open series and brings the tape to 12 lines.
    std::vector<TapeRow> rows = RangesTape();
    rows.insert(rows.end() - 1, {" ", "+2.00"});
    ReplaceTapeLines(main_, std::span<const TapeRow>(rows));
    // The group and grand total lines refuse with an explanation; the open series and the line
    // without an entry refuse silently.
    const Case cases[] = {
        {5, &TTapeCopier::CutSeries, "Cannot cut a group total to the clipboard."},
        {8, &TTapeCopier::CutSeries, "Cannot cut a grand total to the clipboard."},
        {10, &TTapeCopier::CutSeries, ""},  // the open series is incomplete
        {10, &TTapeCopier::CutTape, ""},
        {1, &TTapeCopier::CutLine, ""},  // no entry line: nothing happens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.explanation);
        clipboard_.SetText("kept");
        main_.SetFocusLine(c.focus);
        EXPECT_FALSE((copier_.*c.cut)());
        EXPECT_EQ(Explanation(), c.explanation);
        // A count of 12 shows that no refusal removed any line.
        EXPECT_EQ(main_.Lines().LineCount(), 12);
        EXPECT_EQ(clipboard_.GetText(), "kept");
    }
}


// The menu tests of the copies and cuts say yes exactly when the edit action, run on the same
// tape, writes the clipboard or changes the tape; asking never beeps.
TEST_F(TapeCopyTest, CopyAndCutMenuTestsAgreeWithTheirCommands) {
    // main_ is also given the clipboard, so the queries and commands below both work against
    // clipboard_.
    main_.SetClipboard(&clipboard_);
    const std::vector<TapeRow> rangeTape = RangesTape();
    using Query = std::function<bool(const TCalculator&)>;
    // Seven queries, indexed 0 to 6. Each command names its query by index, and each Case lists
    // the expected answers in the same order.
    const Query queries[] = {
        [](const TCalculator& t) { return IsCopyableLine(t, t.FocusLine()); },
        [](const TCalculator& t) { return MayCutEntryText(t, t.FocusLine()); },
        [](const TCalculator& t) { return CanCopySeries(t); },
        [](const TCalculator& t) { return CanCopyEmbeddedSeries(t); },
        [](const TCalculator& t) { return CanCopyTotalRange(t, "gro"); },
        [](const TCalculator& t) { return CanCopyTotalRange(t, "gra"); },
        [](const TCalculator& t) { return CanCopyTape(t); },
    };
    // Each command with the query that answers for it.
    using Command = std::function<bool(TTapeCopier&)>;
    // Copy and cut of the same span share one query. The line commands are the exception: copying
    // asks IsCopyableLine, while cutting asks MayCutEntryText.
    const std::tuple<const char*, Command, int> commands[] = {
        {"LineCopy", [](TTapeCopier& c) { return c.CopyLine(); }, 0},
        {"LineCut", [](TTapeCopier& c) { return c.CutLine(); }, 1},
        {"SeriesCopy", [](TTapeCopier& c) { return c.CopySeries("copy"); }, 2},
        {"SeriesCut", [](TTapeCopier& c) { return c.CutSeries(); }, 2},
        {"EmbeddedSeriesCopy", [](TTapeCopier& c) { return c.CopyEmbeddedSeries(); }, 3},
        {"EmbeddedSeriesCut", [](TTapeCopier& c) { return c.CutEmbeddedSeries(); }, 3},
        {"GroupTotalRangeCopy", [](TTapeCopier& c) { return c.CopyTotalRange("gro"); }, 4},
        {"GroupTotalRangeCut", [](TTapeCopier& c) { return c.CutTotalRange("gro"); }, 4},
        {"GrandTotalRangeCopy", [](TTapeCopier& c) { return c.CopyTotalRange("gra"); }, 5},
        {"GrandTotalRangeCut", [](TTapeCopier& c) { return c.CutTotalRange("gra"); }, 5},
        {"TapeCopy", [](TTapeCopier& c) { return c.CopyTape(); }, 6},
        {"TapeCut", [](TTapeCopier& c) { return c.CutTape(); }, 6},
    };
    struct Case {
        const char* name;
        bool rangeTape;
        LineIndex focus;
        std::vector<bool> expected;  // per query
    };
    // Example: at index 4, the embedded series' total line, a line copy is allowed but a line cut
    // is not (false at query 1), while both series queries answer yes.
    const Case cases[] = {
        {"an entry of a complete series", false, 0, {true, true, true, false, false, false, false}},
        {"an embedded series' opening line", false, 1, {false, false, false, true, false, false, false}},
        {"an entry of an embedded series", false, 2, {true, true, true, true, false, false, false}},
        {"an embedded series' total line", false, 4, {true, false, true, true, false, false, false}},
        {"an external total line", false, 6, {true, false, true, false, false, false, false}},
        {"a total line", false, 8, {true, false, true, false, false, false, false}},
        {"a zero total line", false, 9, {false, false, true, false, false, false, false}},
        {"an entry of the open series", false, 10, {true, true, false, false, false, false, false}},
        {"the empty last line", false, 11, {false, false, false, false, false, false, false}},
        {"an entry before the ranges", true, 0, {true, true, true, false, false, false, true}},
        {"a group total line", true, 5, {true, false, false, false, true, false, true}},
        {"a group total's closing line", true, 6, {false, false, false, false, true, false, true}},
        {"a grand total line", true, 8, {true, false, false, false, false, true, true}},
        {"the empty last line after the ranges", true, 10, {false, false, false, false, false, false, true}},
    };
    // The tape is rebuilt before every command so that an earlier cut cannot leak into the next
    // one. The range tape takes its focus through ReplaceTapeLines, the other tape through
    // SetFocusLine.
    auto setUp = [&](const Case& c) {
        if (c.rangeTape) {
            ReplaceTapeLines(main_, std::span<const TapeRow>(rangeTape), c.focus);
        } else {
            SetUpTape();
            main_.SetFocusLine(c.focus);
        }
        // The current series is chosen after the focus is set, on both paths, before any query
        // runs.
        main_.ChooseCurrentSeries();
        // A known clipboard text lets the snapshot detect any copy, even a copy of identical
        // lines.
        clipboard_.SetText("kept");
    };
    // The snapshot holds the clipboard text followed by "indicator|entries" for each line, so
    // either a clipboard write or a tape change makes two snapshots differ.
    auto snapshot = [this] {
        std::vector<std::string> texts{clipboard_.GetText()};
        for (LineIndex line = 0; line <= main_.LastLine(); ++line) {
            texts.push_back(std::string(main_.Lines().Indicator(line)) + "|" + std::string(main_.Lines().Entries(line)));
        }
        return texts;
    };
    for (const Case& c : cases) {
        for (const auto& [name, command, query] : commands) {
            SCOPED_TRACE(std::string(c.name) + ", " + name);
            setUp(c);
            const int beeps = platform_.BeepCount();
            // The query runs first, and the beep count must not move while it does.
            const bool can = queries[query](main_);
            EXPECT_EQ(platform_.BeepCount(), beeps);
            EXPECT_EQ(can, c.expected[static_cast<std::size_t>(query)]);
            const auto before = snapshot();
            // The command's return value is ignored; only the observable change is compared with
            // the query's answer.
            command(copier_);
            EXPECT_EQ(snapshot() != before, can);
            // The menus' reader was told what the command wrote.
            EXPECT_EQ(reader_.Contents(), ReadClipboardContents(clipboard_.GetText()));
        }
    }
}

}  // namespace
}  // namespace tally::test
