// What the clipboard's text is read as, and that a reader reads it once per clipboard change.
#include <gtest/gtest.h>

#include <string>

#include "engine/records/tape_record.h"
#include "links/clipboard_contents.h"
#include "platform/clipboard.h"

namespace tally {
namespace {

// A copied calculation series record with series type "c": an added line, the total indicator, the
// total and the zero total. Each group holds the entry text, the line kind and the calcParams,
// with the fourth field left empty.
TTapeRecord SeriesRecord(bool withEmbeddedSeries) {
    TTapeRecord record;
    record.kind = TRecordKind::CalcSeries;
    record.sessionId = "1234567890123456";
    record.operation = "copy";
    record.seriesType = "c";
    record.groups = {{"+1.00", " ", "", ""}, {"==========", "=", "", ""}, {"1.00", "T", "", ""},
                     {"0.00", "Z", "TT=DE,SDP=2", ""}};
    if (withEmbeddedSeries) {
        // Six lines go in after the first: an embedded series bracketed by "(" and ")" lines
        // tagged STYP=e, then the line carrying its result, which is what makes HasEmbeddedSeries
        // true.
        record.groups.insert(record.groups.begin() + 1, {{"", "(", "STYP=e", ""},
                                                         {"+2.00", " ", "STYP=e", ""},
                                                         {"==========", "=", "STYP=e", ""},
                                                         {"2.00", "T", "STYP=e", ""},
                                                         {"", ")", "STYP=e,TT=DE,SDP=2", ""},
                                                         {"2.00", " ", "", ""}});
    }
    return record;
}

// A cut group total range: a complete series, then bracketed group lines tagged STYP=gro, so the
// last group's series type reads as "gro".
TTapeRecord RangeRecord() {
    TTapeRecord record;
    record.kind = TRecordKind::GroupTotalRange;
    record.sessionId = "1234567890123456";
    record.operation = "cut";
    record.groups = {{"+1.00", " ", "", ""},       {"==========", "=", "", ""},      {"1.00", "T", "", ""},
                     {"0.00", "Z", "TT=DE", ""},   {"", "[", "STYP=gro", ""},        {"1.00", "g", "STYP=gro", ""},
                     {"", "]", "STYP=gro,TSD=SL", ""}};
    return record;
}

TEST(ClipboardContents, TheKindItsRecordAndTheCharactersOfTheText) {
    TLineRecord line;
    line.sessionId = "1234567890123456";
    line.operation = "cut";
    line.entry = "+5.00";
    line.seriesType = "c";
    // Both texts come from the record writers, so the reader is checked against the format those
    // writers produce.
    const std::string lineText = WriteLineRecord(line);
    const std::string seriesText = WriteTapeRecord(SeriesRecord(false));

    // A line record reads as TapeLine, fills only Line and equals the record that was written.
    const TClipboardContents lineRead = ReadClipboardContents(lineText);
    EXPECT_EQ(lineRead.Kind, TRecordKind::TapeLine);
    ASSERT_TRUE(lineRead.Line.has_value());
    EXPECT_EQ(*lineRead.Line, line);
    EXPECT_FALSE(lineRead.Block.has_value());

    struct Case {
        const char* name;
        TTapeRecord record;
        TPastedBlockFacts facts;
    };
    const Case cases[] = {
        {"a series", SeriesRecord(false), {TRecordKind::CalcSeries, "c", "", false}},
        {"a series holding an embedded series", SeriesRecord(true), {TRecordKind::CalcSeries, "c", "", true}},
        {"a group total range", RangeRecord(), {TRecordKind::GroupTotalRange, "", "gro", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each tape record is written and read back; its kind comes through, and the block facts
        // must match those expected, with Line left empty.
        const TClipboardContents read = ReadClipboardContents(WriteTapeRecord(c.record));
        EXPECT_EQ(read.Kind, c.record.kind);
        ASSERT_TRUE(read.Block.has_value());
        EXPECT_EQ(read.Block->Kind, c.facts.Kind);
        EXPECT_EQ(read.Block->SeriesType, c.facts.SeriesType);
        EXPECT_EQ(read.Block->LastGroupSeriesType, c.facts.LastGroupSeriesType);
        EXPECT_EQ(read.Block->HasEmbeddedSeries, c.facts.HasEmbeddedSeries);
        EXPECT_FALSE(read.Line.has_value());
    }

    // A record cut short of its last line keeps its kind but is no record to paste.
    const TClipboardContents cutShort = ReadClipboardContents(seriesText.substr(0, seriesText.rfind("Entry=")));
    EXPECT_EQ(cutShort.Kind, TRecordKind::CalcSeries);
    EXPECT_FALSE(cutShort.HoldsValidRecord());

    // A plain number has no record kind. Characters holds the distinct characters of the entry
    // text: "12.50" yields 1, 2, '.', 5 and 0, five in all, and the trailing line ending adds
    // nothing.
    const TClipboardContents number = ReadClipboardContents("12.50\r\n");
    EXPECT_FALSE(number.Kind.has_value());
    EXPECT_FALSE(number.HoldsValidRecord());
    EXPECT_EQ(number.Characters, EntryTextCharacters("12.50"));
    EXPECT_EQ(number.Characters.count(), 5u);
    EXPECT_TRUE(number.Characters.test('.'));
    EXPECT_FALSE(number.Characters.test('\n'));
    // An empty text and a bare line ending both give an empty character set.
    EXPECT_TRUE(ReadClipboardContents("").Characters.none());
    EXPECT_TRUE(ReadClipboardContents("\r\n").Characters.none());
}

// Counts how often its text is read.
class TCountingClipboard final : public IClipboard {
public:
    // Counting each GetText call lets a test measure how often a reader actually fetches the text.
    std::string GetText() const override {
        ++Reads;
        return clipboard_.GetText();
    }
    void SetText(const std::string& text) override { clipboard_.SetText(text); }
    // The change count is forwarded unchanged, so a reader sees exactly the changes of the
    // headless clipboard underneath.
    std::uint64_t ChangeCount() const override { return clipboard_.ChangeCount(); }

    // mutable because GetText is const.
    mutable int Reads = 0;

private:
    HeadlessClipboard clipboard_;
};

TEST(ClipboardReader, ReadsTheTextOncePerChange) {
    TCountingClipboard clipboard;
    const TClipboardReader reader(&clipboard);
    // The first Contents call reads once, even from an empty clipboard.
    EXPECT_FALSE(reader.Contents().Kind.has_value());
    EXPECT_EQ(clipboard.Reads, 1);

    clipboard.SetText(WriteTapeRecord(SeriesRecord(false)));
    // Five Contents calls after one change cost a single read.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(reader.Contents().Kind, TRecordKind::CalcSeries);
    EXPECT_EQ(clipboard.Reads, 2);

    // Every write counts as a change, the same text again too.
    clipboard.SetText(WriteTapeRecord(SeriesRecord(false)));
    EXPECT_TRUE(reader.Contents().Block.has_value());
    EXPECT_EQ(clipboard.Reads, 3);
    // Writing empty text is a change as well; the two Contents calls that follow share one read.
    clipboard.SetText({});
    EXPECT_FALSE(reader.Contents().Kind.has_value());
    EXPECT_FALSE(reader.Contents().Block.has_value());
    EXPECT_EQ(clipboard.Reads, 4);

    // A reader without a clipboard reports contents with no kind and no characters.
    const TClipboardReader none(nullptr);
    EXPECT_FALSE(none.Contents().Kind.has_value());
    EXPECT_TRUE(none.Contents().Characters.none());
}

// What a copy command tells the reader must be what reading its text back gives, also for a
// record that does not read back (a damaged tape's) and for fields the text does not carry.
TEST(ClipboardReader, ContentsOfAWrittenRecordAreThoseOfItsTextAndNeedNoRead) {
    // Cases whose written text reads back differently from the record: a whole tape whose text
    // drops the series type, one link source id on two lines, no lines at all, and the zero total
    // line copied in front of the series.
    TTapeRecord tapeWithSeriesType = SeriesRecord(true);
    tapeWithSeriesType.kind = TRecordKind::EntireTape;
    TTapeRecord twoSourcesOfOneLink = SeriesRecord(false);
    twoSourcesOfOneLink.groups[0].calcParams = "LID=AS+0000000000000001";
    twoSourcesOfOneLink.groups[2].calcParams = "LID=AS+0000000000000001";
    TTapeRecord empty = SeriesRecord(false);
    empty.groups.clear();
    TTapeRecord zeroTotalInside = SeriesRecord(false);
    zeroTotalInside.groups.insert(zeroTotalInside.groups.begin(), zeroTotalInside.groups.back());

    struct Case {
        const char* name;
        TTapeRecord record;
        bool readable;
    };
    const Case cases[] = {
        {"a series", SeriesRecord(false), true},
        {"a series holding an embedded series", SeriesRecord(true), true},
        {"a group total range", RangeRecord(), true},
        {"a whole tape, whose text carries no series type", tapeWithSeriesType, true},
        {"two sources of one link", twoSourcesOfOneLink, false},
        {"no lines", empty, false},
        {"a zero total inside a series", zeroTotalInside, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCountingClipboard clipboard;
        TClipboardReader reader(&clipboard);
        const std::string text = WriteTapeRecord(c.record);
        clipboard.SetText(text);
        // Wrote hands the reader contents built from the record and its text for this clipboard;
        // Contents must then equal a fresh read of that text while Reads stays at 0.
        reader.Wrote(clipboard, WrittenRecordContents(c.record, text));
        EXPECT_EQ(reader.Contents(), ReadClipboardContents(text));
        EXPECT_EQ(reader.Contents().HoldsValidRecord(), c.readable);
        EXPECT_EQ(clipboard.Reads, 0);
        // The next change is read again.
        clipboard.SetText("1.5");
        EXPECT_FALSE(reader.Contents().Kind.has_value());
        EXPECT_EQ(clipboard.Reads, 1);
    }

    // What was written to another clipboard says nothing about this one.
    TCountingClipboard clipboard;
    HeadlessClipboard other;
    TClipboardReader reader(&clipboard);
    clipboard.SetText("2.5");
    const std::string text = WriteTapeRecord(SeriesRecord(false));
    other.SetText(text);
    // Contents reported for another clipboard are ignored: the reader fetches its own text, "2.5",
    // once and finds no record.
    reader.Wrote(other, WrittenRecordContents(SeriesRecord(false), text));
    EXPECT_FALSE(reader.Contents().Kind.has_value());
    EXPECT_EQ(clipboard.Reads, 1);
}

}  // namespace
}  // namespace tally
