// The multi-line pastes: where the lines go, which links and table columns they keep, and the
// refusals that leave tape and clipboard as they were.
#include "links/tape_paste.h"

#include <functional>

#include "engine/records/tape_record.h"
#include "link_test_fixture.h"
#include "links/tape_copy.h"

namespace tally::test {
namespace {

using Groups = std::vector<TRecordLineGroup>;

// The tape has a series whose two entries share link number 1, one as AS and one as AD. Its total
// carries table column c1; then come its zero total, an open series "+7.00" and the empty last
// line: 7 lines in all.
class TapePasteTest : public LinkTest {
protected:
    TapePasteTest() {
        ReplaceTapeLines(main_, {{" ", "+2.00", "LID=AS+" + Num(1)},
                                 {" ", "+3.00", "LID=AD+" + Num(1)},
                                 {"=", "=========="},
                                 {"T", "5.00", "TCID=c1,TCN=1"},
                                 {"Z", "0.00", "TT=DE,SDP=2"},
                                 {" ", "+7.00"},
                                 {" ", ""}});
    }

    // The first series copied to the clipboard, under the given operation.
    void CopyFirstSeries(std::string_view operation) {
        // The copy is made by copier_, so the record is one the copier writes. Only its operation
        // is then rewritten, which lets a test paste the same lines as a cut.
        main_.SetFocusLine(0);
        ASSERT_TRUE(copier_.CopySeries("copy"));
        auto record = ReadTapeRecord(clipboard_.GetText(), TRecordKind::CalcSeries);
        ASSERT_TRUE(record);
        record->operation = std::string(operation);
        clipboard_.SetText(WriteTapeRecord(*record));
    }

    // The record gets the manager's session id, the same one the copier writes.
    void PutRecord(TRecordKind kind, std::string_view operation, Groups groups) {
        TTapeRecord record;
        record.kind = kind;
        record.sessionId = manager_.SessionId();
        record.operation = std::string(operation);
        record.groups = std::move(groups);
        clipboard_.SetText(WriteTapeRecord(record));
    }

    // Takes a line number counted from 1 and reads index line − 1.
    std::string Property(int line, std::string_view key) {
        return std::string(main_.Lines().Property(line - 1, key));
    }

    // The copier writes manager_'s session id into its records.
    TTapeCopier copier_{main_, clipboard_, manager_.SessionId()};
    TTapePaster paster_{main_, clipboard_, manager_};
};

TEST_F(TapePasteTest, CopiedSeriesGoesBeforeFocusSeriesWithNewInternalLinkAndNoTableColumn) {
    CopyFirstSeries("copy");
    const std::string record = clipboard_.GetText();
    main_.SetFocusLine(5);
    ASSERT_TRUE(paster_.PasteSeries());
    ASSERT_EQ(main_.Lines().LineCount(), 12);
    EXPECT_EQ(Entry(main_, 6), "+2.00");
    EXPECT_EQ(Entry(main_, 10), "0.00");
    EXPECT_EQ(Entry(main_, 11), "+7.00");
    // The focus stays at index 5, which now holds the first pasted line.
    EXPECT_EQ(main_.FocusLine(), 5);
    const std::string pastedNumber(LinkDataNumber(LinkOf(main_, 6)));
    EXPECT_NE(pastedNumber, Num(1));
    EXPECT_EQ(LinkDataNumber(LinkOf(main_, 7)), pastedNumber);
    EXPECT_EQ(LinkOf(main_, 1), "AS+" + Num(1));
    EXPECT_EQ(Property(9, LineKey::kTableColumnId), "");
    EXPECT_EQ(Property(4, LineKey::kTableColumnId), "c1");
    // A copy stays on the clipboard for further pastes.
    EXPECT_EQ(clipboard_.GetText(), record);
    EXPECT_TRUE(main_.IsModified());
}

// A pasted cut keeps the link ids and the table column as they were, and the clipboard is emptied.
TEST_F(TapePasteTest, CutSeriesKeepsLinksAndTableColumnAndClearsClipboard) {
    CopyFirstSeries("cut");
    main_.SetFocusLine(5);
    ASSERT_TRUE(paster_.PasteSeries());
    EXPECT_EQ(LinkOf(main_, 6), "AS+" + Num(1));
    EXPECT_EQ(Property(9, LineKey::kTableColumnId), "c1");
    EXPECT_EQ(clipboard_.GetText(), "");
}

TEST_F(TapePasteTest, SeriesThatWouldCloseACircleIsRefusedBeforeAnyLineIsInserted) {
    // The tape's series feeds the record's destination; the record's total feeds the tape's.
    ReplaceTapeLines(main_, {{" ", "+1.00", "LID=AD+" + Num(2)},
                             {"=", "=========="},
                             {"T", "1.00", "LID=AS+" + Num(3)},
                             {"Z", "0.00", "TT=DE,SDP=2"},
                             {" ", ""}});
    // The record's destination uses number 3, which the tape's total feeds, and the record's total
    // is a source for number 2, which the tape's entry receives.
    PutRecord(TRecordKind::CalcSeries, "cut",
              {{"+1.00", " ", "LID=AD+" + Num(3), ""},
               {"==========", "=", "", ""},
               {"1.00", "T", "LID=AS+" + Num(2), ""},
               {"0.00", "Z", "TT=DE,SDP=2", ""}});
    const std::string record = clipboard_.GetText();
    main_.SetFocusLine(4);
    EXPECT_FALSE(paster_.PasteSeries());
    EXPECT_EQ(Explanation(),
              "Pasting the cut or copied calculation series into the specified place on the tape would create a circular link.");
    // The refusal happens before any line is inserted: the tape keeps 5 lines and the clipboard
    // keeps the record.
    EXPECT_EQ(main_.Lines().LineCount(), 5);
    EXPECT_EQ(clipboard_.GetText(), record);
}

// Text that holds no record of the kind gives no explanation and changes nothing.
TEST_F(TapePasteTest, NoRecordOfTheKindDoesNothing) {
    clipboard_.SetText("plain text");
    main_.SetFocusLine(5);
    EXPECT_FALSE(paster_.PasteSeries());
    EXPECT_FALSE(paster_.PasteTape());
    EXPECT_EQ(main_.Lines().LineCount(), 7);
    EXPECT_EQ(Explanation(), "");
}

// A record whose lines a tape could not store and read back again is no record: the paste
// does nothing, and its menu item is off, rather than put lines on the tape that a save would
// write into a file that does not open.
TEST_F(TapePasteTest, RecordsWithLinesATapeCannotHoldArePastedByNoPaste) {
    // The zero total that closes most records below.
    const Groups zeroTotal = {{"0.00", "Z", "TT=DE,SDP=2", ""}};
    struct Case {
        std::string name;
        TRecordKind kind;
        Groups groups;
    };
    const std::vector<Case> cases = {
        {"unknown kind Q", TRecordKind::CalcSeries, {{"+2.00", "Q", "", ""}, zeroTotal[0]}},
        {"unknown kind x", TRecordKind::CalcSeries, {{"+2.00", "x", "", ""}, zeroTotal[0]}},
        {"unknown kind t", TRecordKind::EntireTape, {{"+2.00", " ", "", ""}, {"2.00", "t", "", ""}, zeroTotal[0]}},
        {"range ending inside an embedded series", TRecordKind::EntireTape,
         {{"", "[", "STYP=gro", ""}, {"", "(", "STYP=e", ""}, {"", "]", "STYP=gro", ""},
          {"", ")", "STYP=e", ""}, {"+1.00", " ", "", ""}}},
        {"embedded series inside a range", TRecordKind::GroupTotalRange,
         {{"", "[", "STYP=gro", ""}, {"", "(", "STYP=e", ""}, {"", ")", "STYP=e", ""}, {"+1.00", " ", "", ""},
          {"1.00", "g", "STYP=gro", ""}, {"", "]", "STYP=gro", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutRecord(c.kind, "copy", c.groups);
        main_.SetFocusLine(5);
        // The menu queries and the commands agree, and the tape stays unmodified.
        EXPECT_FALSE(CanPasteSeries(main_, manager_.ClipboardContents()));
        EXPECT_FALSE(CanPasteTape(main_, manager_.ClipboardContents(), c.kind));
        EXPECT_FALSE(paster_.PasteSeries());
        EXPECT_FALSE(paster_.PasteTape());
        EXPECT_EQ(main_.Lines().LineCount(), 7);
        EXPECT_FALSE(main_.IsModified());
    }
}

// A record holds the values its destinations had when it was copied (or any a record says):
// pasted, they take their sources' values, and the totals over them follow.
TEST_F(TapePasteTest, PastedDestinationsTakeTheirSourcesValues) {
    // The source "+2.00" (AS+1) is at index 0, and its destination (AD+1) at index 4, in a second
    // series.
    ReplaceTapeLines(main_, {{" ", "+2.00", "LID=AS+" + Num(1)}, {"=", "=========="}, {"T", "2.00"},
                             {"Z", "0.00", "TT=DE,SDP=2"}, {" ", "+2.00", "LID=AD+" + Num(1)}, {"=", "=========="},
                             {"T", "2.00"}, {"Z", "0.00", "TT=DE,SDP=2"}, {" ", ""}});
    // The series with the destination is copied; then its source changes.
    main_.SetFocusLine(4);
    ASSERT_TRUE(copier_.CopySeries("copy"));
    main_.SetFocusLine(0);
    Type(main_, "\b\b\b\b\b6\n");
    ASSERT_EQ(Entry(main_, 5), "+6.00");
    // Pasting at index 8, the empty last line: the pasted copy keeps AD+1 and takes +6.00 from the
    // edited source, not the +2.00 stored in the record, and its total becomes 6.00.
    main_.SetFocusLine(8);
    ASSERT_TRUE(paster_.PasteSeries());
    EXPECT_EQ(LinkOf(main_, 9), "AD+" + Num(1));
    EXPECT_EQ(Entry(main_, 9), "+6.00");
    EXPECT_EQ(Entry(main_, 11), "6.00");

    // A series whose own destination says another value than its own source.
    PutRecord(TRecordKind::CalcSeries, "copy",
              {{"+3.00", " ", "LID=AS+" + Num(5), ""}, {"+9.00", " ", "LID=AD+" + Num(5), ""},
               {"==========", "=", "", ""}, {"12.00", "T", "", ""}, {"0.00", "Z", "TT=DE,SDP=2", ""}});
    // The first paste grew the tape to 13 lines, so index 12 is its empty last line.
    main_.SetFocusLine(12);
    // The pasted destination takes its source's +3.00 instead of the recorded +9.00, so the total
    // is 3 + 3 = 6.00 rather than 12.00.
    ASSERT_TRUE(paster_.PasteSeries());
    EXPECT_EQ(Entry(main_, 14), "+3.00");
    EXPECT_EQ(Entry(main_, 16), "6.00");

    // Into an empty embedded series whose pasted zero total asks for no decimal places: the
    // source is shown without them, and so is its destination.
    ReplaceTapeLines(main_, {{" ", "+12.00"}, {"(", "", "STYP=e"}, {" ", "", "STYP=e"},
                             {")", "", "STYP=e,TT=DE,SDP=2"}, {" ", "+"}, {" ", ""}});
    // The zero total carries SDP=0.
    PutRecord(TRecordKind::CalcSeries, "copy",
              {{"+2.00", " ", "LID=AS+" + Num(6), ""}, {"+2.00", " ", "LID=AD+" + Num(6), ""},
               {"0", "Z", "TT=DE,SDP=0", ""}});
    // Index 2 is the empty line inside the embedded series.
    main_.SetFocusLine(2);
    ASSERT_TRUE(paster_.PasteSeries());
    EXPECT_EQ(Entry(main_, 3), "+2");
    EXPECT_EQ(Entry(main_, 4), "+2");
}

// Whether a pasted range may sit right before another range depends on the record's kind and on
// its last range, and so does the explanation given.
TEST_F(TapePasteTest, DataEndingInARangeBeforeARangeIsRefusedByRecordKind) {
    struct Case {
        TRecordKind kind;
        std::string lastType;
        std::string explanation;
    };
    const Case cases[] = {
        {TRecordKind::EntireTape, "gro",
         "Cannot paste a tape that ends with a group total immediately before another group total."},
        {TRecordKind::GroupTotalRange, "gro",
         "Cannot paste a group total with all series in its range immediately before another group total."},
        {TRecordKind::EntireTape, "gra",
         "Cannot paste a tape that ends with a grand total immediately before a group total or another grand total."},
        {TRecordKind::GrandTotalRange, "gra",
         "Cannot paste a grand total with all series in its range immediately before a group total or another grand "
         "total."},
        {TRecordKind::GroupTotalRange, "gra", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.explanation);
        // In this tape the group total range occupies indices 4 to 6, right after a complete
        // series.
        ReplaceTapeLines(main_, {{" ", "+1.00"},
                                 {"=", "=========="},
                                 {"T", "1.00"},
                                 {"Z", "0.00", "TT=DE,SDP=2"},
                                 {"[", "", "STYP=gro"},
                                 {"g", "1.00", "STYP=gro"},
                                 {"]", "", "STYP=gro,TSD=SL,SDP=2,TT=DE"},
                                 {" ", ""}});
        const bool grand = c.lastType == "gra";
        const std::string styp = "STYP=" + c.lastType;
        // Each record is a single range: opening, total and closing lines, using the grand or
        // group indicators.
        PutRecord(c.kind, "copy",
                  {{"", grand ? "{" : "[", styp, ""}, {"1.00", grand ? "G" : "g", styp, ""}, {"", grand ? "}" : "]", styp, ""}});
        const std::string record = clipboard_.GetText();
        // The explanation is cleared first so that a case expecting "" does not see one left by
        // the case before it.
        notifier_.Get().ClearLastBeepExplanation();
        // Index 4 is the opening "[" of the tape's group total range.
        main_.SetFocusLine(4);
        EXPECT_FALSE(paster_.PasteTape());
        EXPECT_EQ(Explanation(), c.explanation);
        // All 8 lines stay, and the clipboard keeps the record.
        EXPECT_EQ(main_.Lines().LineCount(), 8);
        EXPECT_EQ(clipboard_.GetText(), record);
    }
}

TEST_F(TapePasteTest, CopiedTapeGoesBeforeTheFocusSeriesWithLoneSourcesUnlinked) {
    ReplaceTapeLines(main_, {{" ", "+4.00", "LID=AS+" + Num(5)},
                             {" ", "+1.00", "LID=AS+" + Num(6)},
                             {" ", "+1.00", "LID=AD+" + Num(6)},
                             {"=", "=========="},
                             {"T", "6.00"},
                             {"Z", "0.00", "TT=DE,SDP=2"},
                             {" ", ""}});
    // The whole tape is copied and pasted at the empty last line: 7 lines plus the 6 groups before
    // it gives 13.
    main_.SetFocusLine(6);
    ASSERT_TRUE(copier_.CopyTape());
    ASSERT_TRUE(paster_.PasteTape());
    ASSERT_EQ(main_.Lines().LineCount(), 13);
    EXPECT_EQ(Entry(main_, 7), "+4.00");
    // The pasted copy of the lone source carries no link id.
    EXPECT_EQ(LinkOf(main_, 7), "");
    const std::string internal(LinkDataNumber(LinkOf(main_, 8)));
    EXPECT_FALSE(internal.empty());
    EXPECT_NE(internal, Num(6));
    EXPECT_EQ(LinkDataNumber(LinkOf(main_, 9)), internal);
    // The original lines keep their link ids.
    EXPECT_EQ(LinkOf(main_, 1), "AS+" + Num(5));
}

}  // namespace
}  // namespace tally::test

namespace tally::test {
namespace {

// Adds a helper that puts an embedded-series record on the clipboard; the optional seriesType lets
// a case set the record's total type.
class EmbeddedPasteTest : public TapePasteTest {
protected:
    // "(", one entry, its total, ")" and the external total "+3.00".
    void PutEmbedded(std::string_view operation, std::string seriesType = {}) {
        TTapeRecord record;
        record.kind = TRecordKind::EmbeddedSeries;
        record.sessionId = manager_.SessionId();
        record.operation = std::string(operation);
        record.seriesType = std::move(seriesType);
        // Six groups: "(", one entry, the separator, the total, ")" and the external total "+3.00"
        // outside the embedded series.
        record.groups = {{"", "(", "STYP=e", ""},
                         {"+3.00", " ", "STYP=e", ""},
                         {"==========", "=", "STYP=e", ""},
                         {"3.00", "T", "STYP=e", ""},
                         {"", ")", "STYP=e,TT=DE,SDP=2", ""},
                         {"+3.00", " ", "", ""}};
        clipboard_.SetText(WriteTapeRecord(record));
    }
};

TEST_F(EmbeddedPasteTest, EmbeddedSeriesFillsTheOpenLineWithItsExternalTotal) {
    PutEmbedded("cut");
    // Index 6 is the fixture's empty last line. The external total fills it, so only 5 lines are
    // added: 7 + 5 = 12, with "(" at 6, ")" at 10 and the focus on the external total at 11.
    main_.SetFocusLine(6);
    ASSERT_TRUE(paster_.PasteEmbeddedSeries());
    ASSERT_EQ(main_.Lines().LineCount(), 12);
    EXPECT_EQ(main_.Lines().Indicator(6), "(");
    EXPECT_EQ(main_.Lines().Indicator(10), ")");
    EXPECT_EQ(main_.FocusLine(), 11);
    // The embedded series gives the external total its value, written as the series writes it.
    EXPECT_EQ(Entry(main_, 12), "+3.00");
    EXPECT_EQ(clipboard_.GetText(), "");
}

TEST_F(EmbeddedPasteTest, TheReceivingLineLetsGoOfItsLinkAndAnOpenSourcePassesItsTotalOn) {
    // The open line is a destination of line 1: the paste unlinks it, so line 1 is no source.
    main_.Lines().SetProperty(6, LineKey::kLinkId, "AD+" + Num(1));
    main_.Lines().SetProperty(1, LineKey::kLinkId, "");
    PutEmbedded("copy");
    main_.SetFocusLine(6);
    ASSERT_TRUE(paster_.PasteEmbeddedSeries());
    // Index 0 has lost its link id, and the pasted external total carries none.
    EXPECT_EQ(LinkOf(main_, 1), "");
    EXPECT_EQ(LinkOf(main_, 12), "");

    // A cut external total that was a source on the open last line passes its total on.
    ReplaceTapeLines(main_, {{" ", "+1.00", "LID=AD+" + Num(3)}, {"=", "=========="}, {"T", "1.00"},
                             {"Z", "0.00", "TT=DE,SDP=2"}, {" ", ""}});
    // The external total in the record becomes the source of number 3, which the tape's first
    // entry receives.
    PutEmbedded("cut");
    TTapeRecord record = *ReadTapeRecord(clipboard_.GetText(), TRecordKind::EmbeddedSeries);
    record.groups.back().calcParams = "LID=AS+" + Num(3);
    clipboard_.SetText(WriteTapeRecord(record));
    // Index 4 is the empty last line. The external total lands at index 9 and keeps AS+3, and the
    // destination takes its +3.00.
    main_.SetFocusLine(4);
    ASSERT_TRUE(paster_.PasteEmbeddedSeries());
    EXPECT_EQ(LinkOf(main_, 10), "AS+" + Num(3));
    EXPECT_EQ(Entry(main_, 1), "+3.00") << "the destination took the pasted source's number";
}

TEST_F(TapePasteTest, SeriesIntoAnInvalidSeriesDoesNothing) {
    CopyFirstSeries("copy");
    // "+7..00" makes the open series invalid.
    main_.Lines().SetEntries(5, "+7..00");
    main_.SetFocusLine(5);
    EXPECT_FALSE(paster_.PasteSeries());
    EXPECT_EQ(main_.Lines().LineCount(), 7);
    // The refusal is silent: no beep and no inserted line.
    EXPECT_EQ(platform_.BeepCount(), 0);
}

TEST_F(EmbeddedPasteTest, RefusalsInsertNothing) {
    struct Case {
        std::vector<TapeRow> rows;
        LineIndex focus;
        std::string seriesType;
        std::string explanation;
    };
    // In this tape, index 1 is inside the embedded series and index 6 is the empty last line after
    // it.
    const std::vector<TapeRow> embedded = {{"(", "", "STYP=e"},          {" ", "+1.00", "STYP=e"},
                                           {"=", "==========", "STYP=e"}, {"T", "1.00", "STYP=e"},
                                           {")", "", "STYP=e,TT=DE,SDP=2"}, {" ", "+1.00"},
                                           {" ", ""}};
    // In this tape, index 5 is the group total "g".
    const std::vector<TapeRow> group = {{" ", "+1.00"},         {"=", "=========="},      {"T", "1.00"},
                                        {"Z", "0.00", "TT=DE,SDP=2"}, {"[", "", "STYP=gro"}, {"g", "1.00", "STYP=gro"},
                                        {"]", "", "STYP=gro,TSD=SL,SDP=2,TT=DE"}, {" ", ""}};
    // The third case differs only in the record's total type "c"; the place it pastes into would
    // otherwise take it.
    const Case cases[] = {
        {embedded, 1, "", "Cannot paste an embedded calculation series into another embedded calculation series."},
        {group, 5, "", "Cannot paste an embedded calculation series into, or before, a group total."},
        {embedded, 6, "c",
         "The total type of the embedded calculation series on the clipboard is incompatible with the total type of "
         "the receiving calculation series."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.explanation);
        ReplaceTapeLines(main_, c.rows);
        PutEmbedded("copy", c.seriesType);
        main_.SetFocusLine(c.focus);
        EXPECT_FALSE(paster_.PasteEmbeddedSeries());
        EXPECT_EQ(Explanation(), c.explanation);
        // Every refusal leaves the line count as it was.
        EXPECT_EQ(main_.Lines().LineCount(), static_cast<int>(c.rows.size()));
    }
}

}  // namespace
}  // namespace tally::test

namespace tally::test {
namespace {

TEST_F(TapePasteTest, SeriesFillsAnEmptyEmbeddedSeriesWithoutItsZeroTotal) {
    // Index 2 is the empty line inside the embedded series, and "+" at index 4 is the external
    // total line.
    const std::vector<TapeRow> rows = {{" ", "+12.00"},
                                       {"(", "", "STYP=e"},
                                       {" ", "", "STYP=e"},
                                       {")", "", "STYP=e,TT=DE,SDP=2"},
                                       {" ", "+"},
                                       {" ", ""}};
    const auto put = [this](Groups groups) { PutRecord(TRecordKind::CalcSeries, "copy", std::move(groups)); };
    const Groups series = {{"+7.000", " ", "", ""},
                           {"==========", "=", "", ""},
                           {"7.000", "T", "", ""},
                           {"0.000", "Z", "TT=DE", ""}};
    ReplaceTapeLines(main_, rows);
    put(series);
    main_.SetFocusLine(2);
    // The series' zero total is dropped and its three other lines fill the empty line at index 2,
    // so the tape goes from 6 − 1 + 3 = 8 lines. The pasted lines take series type e, and ")"
    // moves to index 5.
    ASSERT_TRUE(paster_.PasteSeries());
    ASSERT_EQ(main_.Lines().LineCount(), 8);
    EXPECT_EQ(Entry(main_, 3), "+7.000");
    EXPECT_EQ(Property(3, LineKey::kSeriesType), "e");
    EXPECT_EQ(main_.Lines().Indicator(5), ")");
    // Decimal places from the zero total's entry when its property list has none.
    EXPECT_EQ(Property(6, LineKey::kDecimalPlaces), "3");

    struct Case {
        Groups groups;
        std::string seriesType;
        std::string explanation;
    };
    // A series that holds an embedded series, and a series with total type "c", are both refused,
    // each with its own explanation.
    const Case refusals[] = {
        {{{"", "(", "STYP=e", ""}, {"+1.00", " ", "STYP=e", ""}, {"", ")", "STYP=e", ""}, {"+1.00", " ", "", ""},
          {"0.00", "Z", "", ""}},
         "",
         "Cannot paste a calculation series containing an embedded series into another embedded series."},
        {series, "c",
         "The total type of the calculation series on the clipboard is incompatible with the total type of the "
         "calculation series that contains the target embedded series."},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.explanation);
        // The tape is reloaded so that each refusal is judged against the untouched empty embedded
        // series.
        ReplaceTapeLines(main_, rows);
        TTapeRecord record;
        record.sessionId = manager_.SessionId();
        record.operation = "copy";
        record.seriesType = c.seriesType;
        record.groups = c.groups;
        clipboard_.SetText(WriteTapeRecord(record));
        main_.SetFocusLine(2);
        EXPECT_FALSE(paster_.PasteSeries());
        EXPECT_EQ(Explanation(), c.explanation);
        // A count of 6 shows that nothing was inserted.
        EXPECT_EQ(main_.Lines().LineCount(), 6);
    }
}


// The menu tests of the pastes say yes exactly when the clipboard holds a record of the
// item's kind and the paste, run on the same tape, inserts it; asking never beeps.
TEST_F(TapePasteTest, PasteMenuTestsAgreeWithTheirCommands) {
    main_.SetClipboard(&clipboard_);
    const std::vector<TapeRow> tape = {{" ", "+2.00"}, {" ", "+3.00"}, {"=", "=========="}, {"T", "5.00"},
                                       {"Z", "0.00", "TT=DE,SDP=2"}, {" ", "+7.00"}, {" ", ""}};
    const std::vector<TapeRow> emptyEmbedded = {{" ", "+12.00"}, {"(", "", "STYP=e"}, {" ", "", "STYP=e"},
                                                {")", "", "STYP=e,TT=DE,SDP=2"}, {" ", "+"}, {" ", ""}};
    const std::vector<TapeRow> ranges = RangesTape();
    // Builds a copy record of the given kind with the manager's session id and returns its text.
    auto record = [this](TRecordKind kind, Groups groups) {
        TTapeRecord r;
        r.kind = kind;
        r.sessionId = manager_.SessionId();
        r.operation = "copy";
        r.groups = std::move(groups);
        return WriteTapeRecord(r);
    };
    const std::string series = record(TRecordKind::CalcSeries, {{"+7.000", " ", "", ""},
                                                                {"==========", "=", "", ""},
                                                                {"7.000", "T", "", ""},
                                                                {"0.000", "Z", "TT=DE", ""}});
    // This record holds an embedded series, which the empty embedded series may not receive.
    const std::string seriesWithEmbedded = record(
        TRecordKind::CalcSeries,
        {{"", "(", "STYP=e", ""}, {"+1.00", " ", "STYP=e", ""}, {"", ")", "STYP=e", ""}, {"0.00", "Z", "", ""}});
    const std::string embedded = record(TRecordKind::EmbeddedSeries, {{"", "(", "STYP=e", ""},
                                                                      {"+3.00", " ", "STYP=e", ""},
                                                                      {"==========", "=", "STYP=e", ""},
                                                                      {"3.00", "T", "STYP=e", ""},
                                                                      {"", ")", "STYP=e,TT=DE,SDP=2", ""},
                                                                      {"+3.00", " ", "", ""}});
    // The range and tape records as the copies write them.
    auto copied = [&](LineIndex focus, const std::function<bool(TTapeCopier&)>& copy) {
        // The ranges are copied from the second calculator aux_, so main_ is untouched. The focus
        // picks the range: 5 for the group total, 8 for the grand total, and 10 for the tape.
        ReplaceTapeLines(aux_, std::span<const TapeRow>(ranges), focus);
        TTapeCopier auxCopier(aux_, clipboard_, manager_.SessionId());
        EXPECT_TRUE(copy(auxCopier));
        return clipboard_.GetText();
    };
    const std::string groupRange = copied(5, [](TTapeCopier& c) { return c.CopyTotalRange("gro"); });
    const std::string grandRange = copied(8, [](TTapeCopier& c) { return c.CopyTotalRange("gra"); });
    const std::string entireTape = copied(10, [](TTapeCopier& c) { return c.CopyTape(); });

    using Query = std::function<bool(const TCalculator&, const TClipboardContents&)>;
    // One paste menu item: its query and the paste command it runs.
    struct Item {
        const char* command;
        Query can;
        bool (*paste)(TTapePaster&);
    };
    // The range pastes are the tape paste, which takes a tape or either range.
    const auto pasteTape = [](TTapePaster& p) { return p.PasteTape(); };
    // The items are indexed 0 to 4; Case::item refers to them by that index.
    const Item items[] = {
        {"SeriesPaste", CanPasteSeries, [](TTapePaster& p) { return p.PasteSeries(); }},
        {"EmbeddedSeriesPaste", CanPasteEmbeddedSeries, [](TTapePaster& p) { return p.PasteEmbeddedSeries(); }},
        {"TapePaste",
         [](const TCalculator& t, const TClipboardContents& clip) {
             return CanPasteTape(t, clip, TRecordKind::EntireTape);
         },
         pasteTape},
        {"GroupTotalRangePaste",
         [](const TCalculator& t, const TClipboardContents& clip) {
             return CanPasteTape(t, clip, TRecordKind::GroupTotalRange);
         },
         pasteTape},
        {"GrandTotalRangePaste",
         [](const TCalculator& t, const TClipboardContents& clip) {
             return CanPasteTape(t, clip, TRecordKind::GrandTotalRange);
         },
         pasteTape},
    };
    // One situation: the tape, its focus, the clipboard text, the item whose kind that text holds,
    // and whether that item's paste is allowed there.
    struct Case {
        const char* name;
        const std::vector<TapeRow>* rows;
        LineIndex focus;
        const std::string* clipboard;
        int item;  // the item whose kind the clipboard holds; -1: none
        bool expected;
    };
    // Plain text that holds no record of any kind.
    const std::string foreign = "12.50";
    auto lineTexts = [this] {
        std::vector<std::string> texts;
        for (LineIndex line = 0; line <= main_.LastLine(); ++line) {
            texts.push_back(std::string(main_.Lines().Indicator(line)) + "|" + std::string(main_.Lines().Entries(line)));
        }
        return texts;
    };
    // Example: a group range is refused right before the group range at index 5, but allowed
    // before the grand range at index 8.
    const Case cases[] = {
        {"a series before the open series", &tape, 5, &series, 0, true},
        {"a series before the first series", &tape, 0, &series, 0, true},
        {"a series into an empty embedded series", &emptyEmbedded, 2, &series, 0, true},
        {"a series holding an embedded series into one", &emptyEmbedded, 2, &seriesWithEmbedded, 0, false},
        {"an embedded series into the empty last line", &tape, 6, &embedded, 1, true},
        {"an embedded series before a line with a number", &tape, 5, &embedded, 1, true},
        {"an embedded series into a group total", &ranges, 5, &embedded, 1, false},
        {"an embedded series into another one", &emptyEmbedded, 2, &embedded, 1, false},
        {"a group range before a series", &tape, 5, &groupRange, 3, true},
        {"a group range before a group range", &ranges, 5, &groupRange, 3, false},
        {"a group range before a grand range", &ranges, 8, &groupRange, 3, true},
        {"a grand range before a group range", &ranges, 5, &grandRange, 4, false},
        {"a grand range before a series", &tape, 0, &grandRange, 4, true},
        {"a tape ending in a grand range before a series", &ranges, 0, &entireTape, 2, true},
        {"a tape ending in a grand range before a grand range", &ranges, 8, &entireTape, 2, false},
        {"a foreign text", &tape, 5, &foreign, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < static_cast<int>(std::size(items)); ++i) {
            // The tape, the current series and the clipboard are reset for each item, since an
            // earlier paste may have changed them.
            ReplaceTapeLines(main_, std::span<const TapeRow>(*c.rows), c.focus);
            main_.ChooseCurrentSeries();
            clipboard_.SetText(*c.clipboard);
            const int beeps = platform_.BeepCount();
            const bool can = items[i].can(main_, manager_.ClipboardContents());
            EXPECT_EQ(platform_.BeepCount(), beeps);
            // Only the item of the record's kind may answer yes, and only where the case expects
            // it.
            EXPECT_EQ(can, i == c.item && c.expected) << items[i].command;
            // Paste Tape takes either range too, so only the item of the record's kind is run.
            if (i != c.item && c.item >= 0) continue;
            const std::vector<std::string> before = lineTexts();
            // A new paster is built on main_ for each run.
            TTapePaster paster(main_, clipboard_, manager_);
            items[i].paste(paster);
            // The tape must change exactly when the query said yes.
            EXPECT_EQ(lineTexts() != before, can) << items[i].command;
        }
    }
}

}  // namespace
}  // namespace tally::test
