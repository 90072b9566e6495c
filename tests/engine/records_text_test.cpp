/*
 * Tests the text form of tape records. WriteLineRecord and WriteTapeRecord produce a bracketed
 * header followed by Key=value lines, and ReadLineRecord and ReadTapeRecord turn such text back
 * into a record or give none. RecordKindOf names the kind from the header alone. Most tests write
 * a record and expect it to read back equal. The rest feed hand-made text to check which layouts,
 * values, kinds of lines and orders of lines are refused, how values containing line breaks are
 * escaped, and that huge inputs are read only as far as a record needs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/records/tape_record.h"
#include "foundation/numbers/format_settings.h"

namespace tally {
namespace {

constexpr std::string_view kSession = "1234567890123456";

// A Calc Series record of four groups, each written as Entry, Symbol, CalcParams and Annot in that
// order. The annotations hold a CRLF line break and a backslash, and the entry "+-3.00" and the
// empty calc params check that unusual values survive the round trip.
TTapeRecord SeriesRecord() {
    TTapeRecord record;
    record.kind = TRecordKind::CalcSeries;
    record.sessionId = std::string(kSession);
    record.operation = "copy";
    record.withAnnotations = true;
    record.groups = {
        {" 12.50", " ", "\"LID=ASa0000000000000001\"", "first\r\nsecond line"},
        {"+-3.00", " ", "", "back\\slash"},
        {"9.50", "T(2)", "\"LID=ADa0000000000000001\"", ""},
        {"0.00", "Z", "TT=DE,SDP=2", ""},
    };
    return record;
}

TEST(TapeRecordText, LineRecordHasNineLinesAndReadsBack) {
    // Line record fields go by position: session id, operation, entry, link id, table column id,
    // table column number, annotation and series type. These match the eight Key= lines after the
    // header in the expected text.
    const TLineRecord line{std::string(kSession), "cut", "+12.50", "ASa0000000000000007", "", "", "", ""};
    const std::string text = WriteLineRecord(line);
    EXPECT_EQ(text, "[Tape Line]\r\nSessionId=1234567890123456\r\nOperation=cut\r\nEntry=+12.50\r\n"
                    "LinkId=ASa0000000000000007\r\nTableColId=\r\nTableColNum=\r\nAnnot=\r\nSeriesType=\r\n");
    EXPECT_EQ(ReadLineRecord(text), line);
}

TEST(TapeRecordText, MultiLineRecordsRoundTripWithAnnotationsAndLinks) {
    for (TRecordKind kind : {TRecordKind::CalcSeries, TRecordKind::EntireTape, TRecordKind::GroupTotalRange}) {
        TTapeRecord record = SeriesRecord();
        record.kind = kind;
        if (kind != TRecordKind::CalcSeries) record.seriesType.clear();
        const std::string text = WriteTapeRecord(record);
        // A value's line break never splits the record.
        EXPECT_NE(text.find("Annot=first\\r\\nsecond line\r\n"), std::string::npos);
        EXPECT_EQ(ReadTapeRecord(text, kind), record) << RecordHeader(kind);
    }
}

TEST(TapeRecordText, SeriesBodyLayoutAndLfOnlyText) {
    TTapeRecord record = SeriesRecord();
    record.withAnnotations = false;
    for (auto& group : record.groups) group.annot.clear();
    // With annotations off and emptied, group 0 is followed directly by the next Entry line with
    // no Annot line, and SeriesType comes right after LineCount, as the expected prefix shows.
    std::string text = WriteTapeRecord(record);
    EXPECT_TRUE(text.starts_with("[Calc Series]\r\nSessionId=1234567890123456\r\nOperation=copy\r\n"
                                 "LineCount=4\r\nSeriesType=\r\nEntry= 12.50\r\nSymbol= \r\n"
                                 "CalcParams=\"LID=ASa0000000000000001\"\r\nEntry=+-3.00\r\nSymbol= \r\nEntry="));
    // Removing every carriage return leaves LF-only line ends, which the reader must accept as the
    // same record.
    std::string lfOnly;
    for (char c : text) {
        if (c != '\r') lfOnly += c;
    }
    EXPECT_EQ(ReadTapeRecord(lfOnly, TRecordKind::CalcSeries), record);
}

TEST(TapeRecordText, EmbeddedSeriesRecordRoundTrips) {
    TTapeRecord record;
    record.kind = TRecordKind::EmbeddedSeries;
    record.sessionId = std::string(kSession);
    record.operation = "cut";
    record.groups = {{"", "(", "STYP=e", ""},
                     {"4", " ", "STYP=e", ""},
                     {"", ")", "STYP=e,TT=DE,SDP=2", ""},
                     {"+4.00", " ", "", ""}};
    EXPECT_EQ(ReadTapeRecord(WriteTapeRecord(record), TRecordKind::EmbeddedSeries), record);
}

TEST(TapeRecordText, KindTestComparesOnlyTheHeaderCharacters) {
    std::string text = WriteTapeRecord(SeriesRecord());
    // " trailing" goes right after "[Calc Series]" on the header line; the kind is still
    // recognised because only the header's own characters are compared. The lowercase header shows
    // the comparison is case-sensitive.
    text.insert(std::string("[Calc Series]").size(), " trailing");
    EXPECT_TRUE(ReadTapeRecord(text, TRecordKind::CalcSeries));
    EXPECT_FALSE(ReadTapeRecord(text, TRecordKind::EmbeddedSeries));
    EXPECT_FALSE(ReadLineRecord(text));
    EXPECT_FALSE(ReadTapeRecord("[calc series]\r\n", TRecordKind::CalcSeries));
}

// An operation the reader does not know reads back as "copy": "move" and the upper-case "CUT" both
// become copy, while "cut" (kept in the line-record test) and "copytoside" read back unchanged.
TEST(TapeRecordText, UnknownOperationReadsAsCopy) {
    TTapeRecord record = SeriesRecord();
    record.operation = "move";
    const auto read = ReadTapeRecord(WriteTapeRecord(record), TRecordKind::CalcSeries);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->operation, "copy");
    TLineRecord line{std::string(kSession), "CUT", "1", "", "", "", "", ""};
    EXPECT_EQ(ReadLineRecord(WriteLineRecord(line))->operation, "copy");
    record.operation = "copytoside";
    EXPECT_EQ(ReadTapeRecord(WriteTapeRecord(record), TRecordKind::CalcSeries)->operation, "copytoside");
}

// Another run may have divided with the other character ("/" or the division sign): the entry
// reads with the one in force, which the series divide by, as an opened file's entries do.
TEST(TapeRecordText, EntriesReadWithTheDivideOperatorInForce) {
    // Whichever of "/" and the division sign starts an entry, it is replaced by
    // FormatSettings().DivideOperChar. "+8.00" keeps its plus sign, and "/=========" is rewritten
    // the same way as a number would be.
    const std::string divide(1, FormatSettings().DivideOperChar);
    const auto line = ReadLineRecord("[Tape Line]\r\nSessionId=1\r\nOperation=copy\r\nEntry=/4.00\r\nLinkId=\r\n"
                                     "TableColId=\r\nTableColNum=\r\nAnnot=\r\nSeriesType=\r\n");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->entry, divide + "4.00");
    for (const std::string_view sign : {"/", "\xF7"}) {
        const auto record = ReadTapeRecord("[Entire Tape]\r\nSessionId=1\r\nOperation=copy\r\nLineCount=3\r\n"
                                           "Entry=+8.00\r\nSymbol= \r\nEntry=" + std::string(sign) + "2.00\r\n"
                                           "Symbol= \r\nEntry=/=========\r\nSymbol==\r\n",
                                           TRecordKind::EntireTape);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->groups[0].entry, "+8.00");
        EXPECT_EQ(record->groups[1].entry, divide + "2.00");
        EXPECT_EQ(record->groups[2].entry, divide + "=========");
    }
}

TEST(TapeRecordText, UnknownKeysAreSkipped) {
    std::string text = WriteTapeRecord(SeriesRecord());
    // A Junk key and a line with no '=' go before the first Entry line, and the record must still
    // read back equal to the untouched one.
    text.insert(text.find("Entry="), "Junk=1\r\nno key at all\r\n");
    EXPECT_EQ(ReadTapeRecord(text, TRecordKind::CalcSeries), SeriesRecord());
}

// Hand-made bad records: each must read as no record at all.
TEST(TapeRecordText, MalformedRecordsAreRefused) {
    // The cases set the limits. LineCount must be a number above zero equal to the groups that
    // follow (two here), and every group needs a non-empty Symbol. SDP=15 is accepted while 16 and
    // -1 are refused, and TT must be a known total type such as T2.
    const std::string head = "[Entire Tape]\r\nSessionId=1234567890123456\r\nOperation=copy\r\n";
    const std::string twoLines = "Entry=1\r\nSymbol= \r\nEntry=0.00\r\nSymbol=Z\r\n";
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"header only", "[Entire Tape]"},
        {"short header", "[Entire Tape]\r\nSessionId=1\r\nOperation=copy\r\n"},
        {"count not a number", head + "LineCount=two\r\n" + twoLines},
        {"negative count", head + "LineCount=-1\r\n" + twoLines},
        {"zero count", head + "LineCount=0\r\n"},
        {"huge count", head + "LineCount=99999999999\r\n" + twoLines},
        {"count above groups", head + "LineCount=3\r\n" + twoLines},
        {"count below groups", head + "LineCount=1\r\n" + twoLines},
        {"empty symbol", head + "LineCount=2\r\nEntry=1\r\nSymbol=\r\nEntry=0.00\r\nSymbol=Z\r\n"},
        {"missing symbol", head + "LineCount=2\r\nEntry=1\r\nEntry=0.00\r\nSymbol=Z\r\n"},
        {"SDP 16", head + "LineCount=2\r\n" + twoLines + "CalcParams=SDP=16\r\n"},
        {"SDP negative", head + "LineCount=2\r\n" + twoLines + "CalcParams=SDP=-1\r\n"},
        {"TT unknown", head + "LineCount=2\r\n" + twoLines + "CalcParams=TT=XX\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ReadTapeRecord(c.text, TRecordKind::EntireTape)) << c.name;
    }
    // The same body with a sound count and properties is accepted.
    EXPECT_TRUE(ReadTapeRecord(head + "LineCount=2\r\n" + twoLines + "CalcParams=TT=T2,SDP=15\r\n",
                               TRecordKind::EntireTape));
}

// An "[Entire Tape]" record of lines, each "kind" or "kind STYP" ("( e"), entries empty.
std::string TapeRecordOfKinds(std::initializer_list<std::string_view> lines) {
    // The first character of each line becomes Symbol, and anything from the third character on
    // becomes CalcParams=STYP=..., so "( e" writes Symbol=( with STYP=e, and "Z" writes only
    // Symbol=Z.
    std::string text = "[Entire Tape]\r\nSessionId=1234567890123456\r\nOperation=copy\r\nLineCount=" +
                       std::to_string(lines.size()) + "\r\n";
    for (const std::string_view line : lines) {
        text += "Entry=\r\nSymbol=" + std::string(line.substr(0, 1)) + "\r\n";
        if (line.size() > 2) text += "CalcParams=STYP=" + std::string(line.substr(2)) + "\r\n";
    }
    return text;
}

// Kinds and orders of lines a tape cannot store and read back again to the same tape: a paste
// of them would put lines on the tape that a save writes and the next open refuses or reads
// otherwise.
TEST(TapeRecordText, RecordsOfLinesATapeCannotHoldAreRefused) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Refused orders include: an unpaired or nested "("; a range inside "(" or inside another
    // range; a zero total inside either; a ")" followed by a T line, by nothing or by a line
    // marked STYP=e; and STYP values on lines outside the construct they name, such as "gra"
    // outside any range or "e" outside any embedded series.
    const std::vector<Case> cases = {
        {"unknown kind Q", TapeRecordOfKinds({"Q", "Z"})},
        {"unknown kind x", TapeRecordOfKinds({"x", "Z"})},
        {"unknown kind t", TapeRecordOfKinds({" ", "t", "Z"})},
        {"unbalanced (", TapeRecordOfKinds({"( e", "Z"})},
        {"unbalanced ]", TapeRecordOfKinds({" ", "] gro"})},
        {"unbalanced {", TapeRecordOfKinds({"{ gra", "Z"})},
        {"nested (", TapeRecordOfKinds({"( e", "( e", ") e", ") e", " "})},
        {"range inside (", TapeRecordOfKinds({"( e", "[ gro", "] gro", ") e", " "})},
        {"range inside range", TapeRecordOfKinds({"{ gra", "[ gra", "] gra", "} gra"})},
        {"range without its total line", TapeRecordOfKinds({"Z", "{ gra", "} gra"})},
        {"range ending after a content line", TapeRecordOfKinds({"Z", "[ gro", "T gro", "] gro"})},
        {"range closed by another kind", TapeRecordOfKinds({"[ gro", "g gro", "} gro"})},
        {"range ends inside (", TapeRecordOfKinds({"[ gro", "( e", "] gro", ") e", " "})},
        {"( inside range", TapeRecordOfKinds({"[ gro", "( e", ") e", "  gro", "] gro"})},
        {"zero total inside (", TapeRecordOfKinds({"( e", "Z e", ") e", " "})},
        {"zero total inside range", TapeRecordOfKinds({"[ gro", "Z gro", "g gro", "] gro"})},
        {") before a total", TapeRecordOfKinds({"( e", "  e", ") e", "T", "Z"})},
        {"ending with )", TapeRecordOfKinds({"( e", "  e", ") e"})},
        {"range line without its type", TapeRecordOfKinds({"[ gro", "g gro", "]"})},
        {"range type outside a range", TapeRecordOfKinds({"  gra", "Z"})},
        {"range type inside an embedded series", TapeRecordOfKinds({"( e", "  gra", ") e", " "})},
        {"embedded type outside", TapeRecordOfKinds({"  e", "Z"})},
        {"external total line marked embedded", TapeRecordOfKinds({"( e", "  e", ") e", "  e"})},
        {"two sources of one link",
         "[Entire Tape]\r\nSessionId=1\r\nOperation=copy\r\nLineCount=4\r\nEntry=+2\r\nSymbol= \r\n"
         "CalcParams=LID=AS+0000000000000002\r\nEntry=+3\r\nSymbol= \r\nCalcParams=LID=AS+0000000000000002\r\n"
         "Entry=+2\r\nSymbol= \r\nCalcParams=LID=AD+0000000000000002\r\nEntry=0.00\r\nSymbol=Z\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ReadTapeRecord(c.text, TRecordKind::EntireTape)) << c.name;
    }
    // Sound orders of the same kinds are records.
    EXPECT_TRUE(ReadTapeRecord(TapeRecordOfKinds({"  h", "( e", "  e", " ", ") e", " ", "Z", "[ gro", "g gro",
                                                  "] gro", "{ gra", "G gra", "} gra", "<", "  c", ">"}),
                               TRecordKind::EntireTape));
}

TEST(TapeRecordText, MalformedKindSpecificRecordsAreRefused) {
    const std::string embeddedHead = "[Embedded Series]\r\nSessionId=1\r\nOperation=copy\r\nLineCount=";
    // An Embedded Series record holding only its "(" and ")" lines is refused, and so is one of
    // three plain entries with neither; a Calc Series record made of a "[" and "]" pair is refused
    // too.
    EXPECT_FALSE(ReadTapeRecord(embeddedHead + "2\r\nSeriesType=\r\nEntry=\r\nSymbol=(\r\nEntry=\r\nSymbol=)\r\n",
                                TRecordKind::EmbeddedSeries));
    EXPECT_FALSE(ReadTapeRecord(embeddedHead + "3\r\nSeriesType=\r\nEntry=1\r\nSymbol= \r\nEntry=2\r\n"
                                               "Symbol= \r\nEntry=3\r\nSymbol= \r\n",
                                TRecordKind::EmbeddedSeries));
    EXPECT_FALSE(ReadTapeRecord("[Calc Series]\r\nSessionId=1\r\nOperation=copy\r\nLineCount=2\r\nSeriesType=\r\n"
                                "Entry=\r\nSymbol=[\r\nEntry=\r\nSymbol=]\r\n",
                                TRecordKind::CalcSeries));
    // A series record holds one series: a zero total inside it would end up inside the
    // embedded series the record may be pasted into.
    const std::string twoSeries = "[Calc Series]\r\nSessionId=1\r\nOperation=copy\r\nLineCount=4\r\nSeriesType=\r\n"
                                  "Entry=+1\r\nSymbol= \r\nEntry=0.00\r\nSymbol=Z\r\nEntry=+2\r\nSymbol= \r\n"
                                  "Entry=0.00\r\nSymbol=Z\r\n";
    EXPECT_FALSE(ReadTapeRecord(twoSeries, TRecordKind::CalcSeries));
    // The same four groups under an "[Entire Tape]" header are accepted. substr keeps everything
    // from the first line break on, so only the header changes and the SeriesType line stays in
    // the text.
    EXPECT_TRUE(ReadTapeRecord("[Entire Tape]" + twoSeries.substr(twoSeries.find("\r\n")), TRecordKind::EntireTape));
    // A series paste gives the record's series type to lines without one: a total range's type
    // would put them outside any range.
    const std::string series = "[Calc Series]\r\nSessionId=1\r\nOperation=copy\r\nLineCount=2\r\nSeriesType=";
    const std::string body = "\r\nEntry=+1\r\nSymbol= \r\nEntry=0.00\r\nSymbol=Z\r\n";
    // With the same body of a +1 entry and a Z total, SeriesType "gro" is refused while an empty
    // SeriesType is accepted.
    EXPECT_FALSE(ReadTapeRecord(series + "gro" + body, TRecordKind::CalcSeries));
    EXPECT_TRUE(ReadTapeRecord(series + body, TRecordKind::CalcSeries));
    // A series record without its SeriesType line has no body.
    EXPECT_FALSE(ReadTapeRecord("[Calc Series]\r\nSessionId=1\r\nOperation=copy\r\nLineCount=1\r\n",
                                TRecordKind::CalcSeries));
    // A line record that stops after its Entry line lacks its last five Key= lines and is refused.
    EXPECT_FALSE(ReadLineRecord("[Tape Line]\r\nSessionId=1\r\nOperation=copy\r\nEntry=1\r\n"));
}

TEST(TapeRecordText, InjectedLineBreaksCannotAddGroups) {
    TTapeRecord record = SeriesRecord();
    // The annotation and the entry hold CRLF or LF followed by text that looks like new groups.
    // Escaping keeps each value on its own line, so the record still reads back as four groups
    // with these exact values.
    record.groups[0].annot = "x\r\nEntry=666\r\nSymbol= ";
    record.groups[1].entry = "\nEntry=7";
    const std::string text = WriteTapeRecord(record);
    EXPECT_EQ(ReadTapeRecord(text, TRecordKind::CalcSeries), record);
}

TEST(TapeRecordText, EscapingRoundTripsAndKeepsUnknownEscapes) {
    // The backslash itself is escaped, so a value holding a backslash followed by r is not turned
    // into a carriage return on the way back.
    for (std::string_view value : {"", "a\\b", "\\", "line\rcr\nlf\r\n", "\\r literal"}) {
        EXPECT_EQ(UnescapeRecordValue(EscapeRecordValue(value)), value);
        EXPECT_EQ(EscapeRecordValue(value).find_first_of("\r\n"), std::string::npos);
    }
    // Unescaping leaves backslash sequences it does not know, here backslash-t and backslash-x, as
    // they are, so this path-like value reads back unchanged.
    EXPECT_EQ(UnescapeRecordValue("C:\\temp\\x"), "C:\\temp\\x");
}

// The kind is the header the text begins with; a header later in the text names no record.
TEST(TapeRecordText, RecordKindIsTheHeaderTheTextBeginsWith) {
    // The 5,000,000-character string checks that a header followed by a long tail, and a long text
    // with no header at all, are both judged from the start of the text.
    const std::string huge(5'000'000, 'x');
    struct Case {
        std::string text;
        std::optional<TRecordKind> kind;
    };
    const Case cases[] = {
        {"[Calc Series]\r\nSessionId=1", TRecordKind::CalcSeries},
        {"[Embedded Series]\nLineCount=x", TRecordKind::EmbeddedSeries},
        {"[Entire Tape]", TRecordKind::EntireTape},
        {"[Tape Line]\r" + huge, TRecordKind::TapeLine},
        {"[Group Total Range]\r\n", TRecordKind::GroupTotalRange},
        {"[Grand Total Range]\r\n", TRecordKind::GrandTotalRange},
        {"[Tape Line]s\r\n", TRecordKind::TapeLine},
        {" [Tape Line]\r\n", std::nullopt},
        {"[Tape Line", std::nullopt},
        {"12.50\r\n[Calc Series]\r\n", std::nullopt},
        {"[calc series]\r\n", std::nullopt},
        {huge, std::nullopt},
        {"", std::nullopt},
    };
    // A header counts only at the very start and only with its closing bracket. It may be followed
    // by CR, LF or CRLF, and characters after the bracket, as in "[Tape Line]s", still leave the
    // kind named.
    for (const Case& c : cases) EXPECT_EQ(RecordKindOf(c.text), c.kind) << c.text.substr(0, 40);
}

// A header followed by millions of empty lines is read only as far as it needs: a line record's
// nine lines (fields taken by position), a series record's header fields, which hold no line
// count; a record with trailing empty lines still reads.
TEST(TapeRecordText, HugeTextsAfterAHeaderAreReadOnlyAsFarAsNeeded) {
    // Twenty million LF characters follow each header. The line record takes its fields by
    // position, so it reads as empty fields with the operation read as "copy". The series header
    // gives no LineCount and is refused, while a complete record with the breaks after it still
    // equals the original.
    const std::string lineBreaks(20'000'000, '\n');
    const std::optional<TLineRecord> line = ReadLineRecord("[Tape Line]\r\n" + lineBreaks);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->entry, "");
    EXPECT_EQ(line->operation, "copy");
    EXPECT_FALSE(ReadTapeRecord("[Calc Series]\r\n" + lineBreaks, TRecordKind::CalcSeries));
    const TTapeRecord record = SeriesRecord();
    EXPECT_EQ(ReadTapeRecord(WriteTapeRecord(record) + lineBreaks, TRecordKind::CalcSeries), record);
    // More groups than announced make no record.
    EXPECT_FALSE(ReadTapeRecord(WriteTapeRecord(record) + "Entry=1\r\n", TRecordKind::CalcSeries));
}

}  // namespace
}  // namespace tally
