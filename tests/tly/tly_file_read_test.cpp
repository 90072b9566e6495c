// Opening hand-made ".tly" files: versions, separators, companion sections, and the numbers,
// rows and structures a file may get wrong.

#include <gtest/gtest.h>

#include "foundation/numbers/format_settings.h"
#include "platform/temp_folder.h"
#include "settings/tape_page_layout.h"
#include "tly/tly_file.h"
#include "tly/tly_test_document.h"

namespace tally {
namespace {

using test::TTestDocument;

// Header line of the newest version these tests read; most files are this line followed by
// sections.
constexpr std::string_view kVersion3 = "[Tallyroll File Version 3]\n";

// Each line as "indicator|entries|annotation".
std::vector<std::string> Rows(const TCalculator& tape) {
    std::vector<std::string> rows;
    const TLineStore& lines = tape.Lines();
    for (LineIndex line = 0; line < lines.LineCount(); ++line) {
        rows.push_back(std::string(lines.Indicator(line)) + "|" + std::string(lines.Entries(line)) + "|" +
                       std::string(lines.Annotations(line)));
    }
    return rows;
}

class TlyFileReadTest : public ::testing::Test {
protected:
    // Restores the process-wide format settings after every test, so separators a test uses cannot
    // carry over into the next.
    ~TlyFileReadTest() override { ResetFormatSettings(); }

    // Writes the text (lines end with "\n", turned into CR LF unless bareLf) and opens it.
    TTlyFileResult Open(std::string_view text, bool bareLf = false) {
        // Every "\n" becomes CR LF unless bareLf, so one test text can produce either line ending.
        std::string bytes;
        for (const char c : text) {
            if (c == '\n' && !bareLf) bytes.push_back('\r');
            bytes.push_back(c);
        }
        // Each Open writes the same file name and loads into the same document_, so a second Open
        // in a test overwrites the file and reloads the document.
        const std::string file = folder_.File("hand.tly");
        test::WriteBytes(file, bytes);
        return LoadTlyFile(document_, file);
    }

    test::TTempFolder folder_;
    TTestDocument document_;
};

TEST_F(TlyFileReadTest, VersionsOneToThreeAreReadAlikeAndOthersRefused) {
    const std::string body = "[TapeData]\n1 E +2.00\n1 S  \n2 E \n2 S \n";
    struct Case {
        std::string firstLine;
        bool ours;  // a file of this program, of some version
        bool ok;    // and one this program reads
    };
    // "[Tallyroll Tape]" is version 1. Version 4 has the right form but is too new to read. A
    // non-digit version, an empty version, a header without brackets and an empty line are not
    // this program's files.
    for (const Case& c : {Case{"[Tallyroll Tape]", true, true}, Case{"[Tallyroll File Version 2]", true, true},
                          Case{"[Tallyroll File Version 3]", true, true},
                          Case{"[Tallyroll File Version 4]", true, false},
                          Case{"[Tallyroll File Version 2a]", false, false},
                          Case{"[Tallyroll File Version ]", false, false},
                          Case{"Tallyroll File Version 3", false, false}, Case{"", false, false}}) {
        SCOPED_TRACE(c.firstLine);
        TTestDocument document;
        const std::string file = folder_.File("version.tly");
        test::WriteBytes(file, c.firstLine + "\r\n" + body);
        const TTlyFileResult result = LoadTlyFile(document, file);
        EXPECT_EQ(result.Ok, c.ok) << result.Reason;
        EXPECT_EQ(result.Reason.empty(), c.ok);
        int version = -1;
        EXPECT_EQ(IsFileOfThisProgram(file, version), c.ours);
        if (c.ok) {
            // The prefix "[Tallyroll File Version " is 24 characters, so firstLine[24] is the
            // digit: "...Version 3]" gives '3' - '0' = 3.
            EXPECT_EQ(version, c.firstLine == "[Tallyroll Tape]" ? 1 : c.firstLine[24] - '0');
            EXPECT_EQ(Rows(document.MainTape()), (std::vector<std::string>{" |+2.00|", "||"}));
        }
    }
    int version = 0;
    EXPECT_FALSE(IsFileOfThisProgram(folder_.File("missing.tly"), version));
    // A version too large for an int reads as 0 rather than a wrapped value, while "12" shows
    // multi-digit versions are read.
    EXPECT_EQ(TlyFileVersion("[Tallyroll File Version 99999999999]"), 0);
    EXPECT_EQ(TlyFileVersion("[Tallyroll File Version 12]"), 12);
    // A file that does not exist fails the load.
    EXPECT_FALSE(LoadTlyFile(document_, folder_.File("missing.tly")).Ok);
}

TEST_F(TlyFileReadTest, BareLineFeedsReadLikeCrLf) {
    const std::string text = std::string(kVersion3) +
                             "[TapeParameters]\nAnnotationsCol=Yes\n[TapeData]\n1 E +2.00\n1 S  \n1 A note\n2 E \n2 S \n";
    ASSERT_TRUE(Open(text, true).Ok);
    EXPECT_EQ(Rows(document_.MainTape()), (std::vector<std::string>{" |+2.00|note", "||"}));
}

TEST_F(TlyFileReadTest, AByteOrderMarkAndCrCrLfLineEndsFromAnotherEditorAreRead) {
    // Each "\n" gets "\r\r" before it, giving CR CR LF line ends after a leading byte order mark.
    std::string bytes = "\xEF\xBB\xBF";
    for (const char c : std::string(kVersion3) + "[TapeParameters]\nAnnotationsCol=Yes\nTapeLineCount=2\n"
                                                  "[TapeData]\n1 E +2.00\n1 S  \n1 A note\n2 E \n2 S \n") {
        if (c == '\n') bytes += "\r\r";
        bytes.push_back(c);
    }
    const std::string file = folder_.File("edited.tly");
    test::WriteBytes(file, bytes);
    int version = 0;
    // The version is still found past the byte order mark and the doubled carriage returns.
    EXPECT_TRUE(IsFileOfThisProgram(file, version));
    EXPECT_EQ(version, 3);
    const TTlyFileResult opened = LoadTlyFile(document_, file);
    ASSERT_TRUE(opened.Ok) << opened.Reason;
    EXPECT_EQ(Rows(document_.MainTape()), (std::vector<std::string>{" |+2.00|note", "||"}));
}

TEST_F(TlyFileReadTest, NumbersWrittenWithOtherSeparatorsAreConverted) {
    // The file declares comma decimals and dot thousands; its numbers must come out with the
    // program's current separators.
    const std::string text = std::string(kVersion3) +
                             "[GlobalParameters]\nDecimalSeparator=,\nThousandSeparator=.\nFractionLeader= \n"
                             "[ReportParameters]\nMarginUnits=inches\nLeftMargin=1,50\n"
                             "[TapeData]\n1 E +1.234,5\n1 S  \n2 E /2\n2 S  \n3 E \n3 S \n"
                             "[Table AParameters]\nTableRowCount=3\nTableColCount=3\n"
                             "[Table AData]\n0 1 P CT=DA,TCID=c1\n0 2 P CT=AN\n1 1 T 1.234,5\n1 2 T 1.234,5\n";
    const TTlyFileResult opened = Open(text);
    ASSERT_TRUE(opened.Ok) << opened.Reason;
    // (The tape shows its entries with their series' decimal places.)
    EXPECT_EQ(document_.MainTape().Lines().Entries(0), "+1,234.50");
    // A slash as divide operator becomes the current divide character.
    EXPECT_EQ(document_.MainTape().Lines().Entries(1), "\xF7" "2.00");
    // "1,50" read with the file's decimal comma gives 1.5.
    EXPECT_DOUBLE_EQ(static_cast<double>(document_.TapeReportProps().LeftMargin()), 1.5);
    TResultsTable& table = *document_.Tables().at(0).second;
    // A cell of a data column (CT=DA) is converted from the file's separators to the current ones.
    EXPECT_EQ(table.Cell(1, 1), "1,234.5");
    // The annotation column keeps its text as written.
    EXPECT_EQ(table.Cell(2, 1), "1.234,5");

    // The annotation column belongs to that table of that file: the next file's table, whose
    // column 2 is a data column, gets it converted.
    TTestDocument next;
    // Same separators, but this file's column 2 is a data column, so its "2,5" becomes "2.5" and
    // the earlier file's column kinds do not linger.
    const std::string other = std::string(kVersion3) +
                              "[GlobalParameters]\nDecimalSeparator=,\nThousandSeparator=.\n"
                              "[Table AParameters]\nTableRowCount=3\nTableColCount=3\n"
                              "[Table AData]\n0 1 P CT=DA,TCID=c1\n0 2 P CT=DA,TCID=c2\n1 2 T 2,5\n";
    const std::string file = folder_.File("other.tly");
    std::string bytes;
    // Same CR LF conversion as Open, done here because the file must load into a different
    // document.
    for (const char c : other) {
        if (c == '\n') bytes.push_back('\r');
        bytes.push_back(c);
    }
    test::WriteBytes(file, bytes);
    ASSERT_TRUE(LoadTlyFile(next, file).Ok);
    EXPECT_EQ(next.Tables().at(0).second->Cell(2, 1), "2.5");
}

TEST_F(TlyFileReadTest, ValuesAreReadAsTheFormatSaysAndBadNumbersIgnored) {
    // Each value is out of range or misspelt: 99 decimals, total type XX, width -5, a width for a
    // hidden column, a lowercase "yes", "MM", font size 0, a negative or non-numeric margin and an
    // unknown orientation. An unknown section also holds lines that look like tape data and a
    // title.
    const std::string text = std::string(kVersion3) +
                             "[TapeParameters]\nLastSeriesDecimals=99\nLastSeriesTotalType=XX\nDataEntryOption=Fast\n"
                             "TapeColNumWidth=E -5\nTapeColNumWidth=A 50\nTapeColNumWidth=1 60\n"
                             "[ReportParameters]\nShowPageNumbers=yes\nMarginUnits=MM\nFontSize=0\nFontName=Courier\n"
                             "LeftMargin=-1.00\nTopMargin=abc\nPageOrientation=Sideways\n"
                             "[AllTablesReportParameters]\nMarginUnits=mm\nRightMargin=12.0\n"
                             "[SomethingNew]\n1 E +7.00\nTitle=not mine\n"
                             "[TapeData]\n1 E +2.00\n1 S  \n";
    TCalculator& main = document_.MainTape();
    // Width read before the load, to show the negative width leaves it unchanged.
    const int entriesWidth = main.ColumnWidth(TTapeColumn::Entries);
    const TTlyFileResult opened = Open(text);
    ASSERT_TRUE(opened.Ok) << opened.Reason;
    // Bad decimals and total type leave the open series at 2 places and "DE".
    EXPECT_EQ(main.OpenSeriesDecimalPlaces(), 2);
    EXPECT_EQ(main.OpenSeriesTotalType(), "DE");
    EXPECT_EQ(main.DataEntryOption(), 1);
    EXPECT_EQ(main.ColumnWidth(TTapeColumn::Entries), entriesWidth);
    // A hidden column's width is ignored; a position (older files) names a shown column.
    EXPECT_NE(main.ColumnWidth(TTapeColumn::Annotations), 50);
    EXPECT_EQ(main.ColumnWidth(TTapeColumn::Indicator), 60);
    // Lowercase "yes" is not read as Yes, so page numbers stay off.
    EXPECT_FALSE(document_.PageLayout().TapeFlags().ShowPageNumbers);
    const TWyn_ReportProperties& tapeReport = document_.TapeReportProps();
    // "MM" is not accepted, so the tape report stays in inches, while the table section's
    // lowercase "mm" is. Font size 0 gives 10, a margin of -1.00 gives 1.0, and "Sideways" gives
    // "Portrait".
    EXPECT_EQ(tapeReport.Units(), TPageUnits::Inches);
    EXPECT_EQ(tapeReport.Font.Size, 10);
    EXPECT_EQ(tapeReport.Font.Name, "Courier");
    EXPECT_DOUBLE_EQ(static_cast<double>(tapeReport.LeftMargin()), 1.0);
    EXPECT_EQ(tapeReport.Orientation(), "Portrait");
    EXPECT_EQ(document_.TableReportProps().Units(), TPageUnits::Millimetres);
    EXPECT_NEAR(static_cast<double>(document_.TableReportProps().RightMargin()), 12.0, 0.2);
    // The title in the unknown section never reaches the tape.
    EXPECT_TRUE(main.Title().empty());
    // The unknown section's lines went nowhere; the tape ends with an empty entry line.
    EXPECT_EQ(Rows(main), (std::vector<std::string>{" |+2.00|"}));

    // The open series' values set the open series and the next series' start.
    ASSERT_TRUE(Open(std::string(kVersion3) +
                     "[TapeParameters]\nLastSeriesDecimals=3\nLastSeriesTotalType=T2\nTapeColNumWidth=Q 77\n"
                     "[TapeData]\n")
                    .Ok);
    // An unknown letter stands for the Entries column.
    EXPECT_EQ(main.ColumnWidth(TTapeColumn::Entries), 77);
    EXPECT_EQ(main.OpenSeriesDecimalPlaces(), 3);
    // LastSeriesDecimals sets the next series' starting places as well as the open series'.
    EXPECT_EQ(main.StartupDecimalPlaces(), 3);
    EXPECT_EQ(main.OpenSeriesTotalType(), "T2");
}

// A margin is at most a metre in either unit: read in inches and shown in millimetres, it saves
// into a value that reads again as the same.
TEST_F(TlyFileReadTest, MarginsBeyondAMetreAreAMetreInEitherUnit) {
    // LeftMargin and RightMargin come before MarginUnits=mm, so they are read in inches and
    // converted. 1.00 in gives 25.4 mm, 50.40 in gives 1280.16 mm, capped at 1000, and TopMargin
    // 5000.0 mm is capped at 1000 as well.
    ASSERT_TRUE(Open(std::string(kVersion3) + "[ReportParameters]\nLeftMargin=50.40\nRightMargin=1.00\n"
                                              "MarginUnits=mm\nTopMargin=5000.0\n")
                    .Ok);
    const TWyn_ReportProperties& report = document_.TapeReportProps();
    EXPECT_NEAR(static_cast<double>(report.LeftMargin()), 1000.0, 0.3);
    EXPECT_NEAR(static_cast<double>(report.TopMargin()), 1000.0, 0.3);
    EXPECT_NEAR(static_cast<double>(report.RightMargin()), 25.4, 0.3);
    const std::string saved = folder_.File("saved.tly");
    // Saved and reloaded: exact equality shows the capped values survive the round trip unchanged.
    ASSERT_TRUE(SaveTlyFile(document_, saved).Ok);
    TTestDocument again;
    ASSERT_TRUE(LoadTlyFile(again, saved).Ok);
    EXPECT_EQ(again.TapeReportProps().LeftMargin(), report.LeftMargin());
    EXPECT_EQ(again.TapeReportProps().TopMargin(), report.TopMargin());
}

// Print columns name shown columns only: a later section that hides a column takes it out.
TEST_F(TlyFileReadTest, PrintColumnsOfColumnsHiddenLaterInTheFileAreDropped) {
    // Annotations are shown when print columns 0 (A) and 1 (E) are read; the later section hides
    // annotations. Only Entries remains, and it moves from print column 1 to 0.
    ASSERT_TRUE(Open(std::string(kVersion3) + "[TapeParameters]\nAnnotationsCol=Yes\n[PrintColumns]\n"
                                              "PrintColNumTapeColNum=0 A\nPrintColNumTapeColNum=1 E\n"
                                              "[TapeData]\n1 E \n1 S \n[TapeParameters]\nAnnotationsCol=No\n")
                    .Ok);
    const TPrintFieldsList& fields = document_.PageLayout().PrintFields();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].Kind, TTapeColumn::Entries);
    EXPECT_EQ(fields[0].PrintColNum, 0);
}

TEST_F(TlyFileReadTest, RowsGrowOnlyToTheRowsPresentWithinTheirBounds) {
    struct Case {
        std::string name;
        std::string data;
        std::vector<std::string> rows;
    };
    // Rows given out of order still land by their numbers. A negative count is ignored. Row
    // numbers 0, -1 and "x" are skipped. Lines without a text, or with an unknown code (Q, 9), add
    // nothing, and a row without an S line still appears.
    const std::vector<Case> cases = {
        {"count and rows agree", "TapeLineCount=2\n[TapeData]\n2 E \n2 S \n1 E +1.00\n1 S  \n", {" |+1.00|", "||"}},
        {"negative count", "TapeLineCount=-5\n[TapeData]\n1 E +1.00\n1 S  \n", {" |+1.00|"}},
        {"bad row numbers", "[TapeData]\n0 E +3.00\n-1 E +3.00\nx E +3.00\n1 E +1.00\n1 S  \n", {" |+1.00|"}},
        {"no blanks and unknown codes", "[TapeData]\n1\n1 E\n1 Q +3.00\n1 9 +3.00\n2 E +1.00\n", {" ||", "|+1.00|"}},
        // Older files give a column's position among the shown columns: line number, entries,
        // indicator, annotations here.
        {"positions of shown columns",
         "LineNumCol=Yes\nLinksCol=No\nRunTotalCol=No\nTableColsCol=No\nAnnotationsCol=Yes\n"
         "[TapeData]\n1 1 +1.00\n1 2  \n1 3 note\n1 4 lost\n1 0 5\n",
         {" |+1.00|note"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestDocument document;
        const std::string file = folder_.File("rows.tly");
        // Written without conversion, so these files keep bare LF line ends.
        std::string bytes = std::string(kVersion3) + "[TapeParameters]\n" + c.data;
        test::WriteBytes(file, bytes);
        ASSERT_TRUE(LoadTlyFile(document, file).Ok);
        EXPECT_EQ(Rows(document.MainTape()), c.rows);
    }
}

TEST_F(TlyFileReadTest, SectionsGoToTheTapeTheirHeaderNamesOrAreSkipped) {
    // Memory data and side report parameters appear without creating those tapes, and the reserved
    // "Aux H" is skipped. The second "Aux B" parameters section ("twice") does not replace "Bee".
    // "Table B" has data without parameters and is skipped. Table A's cells with column
    // 99999999999 and row -1 are dropped.
    const std::string text = std::string(kVersion3) +
                             "[MemTapeData]\n1 E +9.00\n1 S  \n"
                             "[SideTapeReportParameters]\nTitle=lost\n"
                             "[Aux HTapeParameters]\nTapeLabel=reserved\n[Aux HTapeData]\n1 E +8.00\n1 S  \n"
                             "[Aux BTapeParameters]\nTapeLabel=Bee\n"
                             "[Aux CTapeParameters]\nTapeLabel=Cee\n"
                             "[Aux BTapeData]\n1 E +1.00\n1 S  \n"
                             "[Aux CTapeData]\n1 E +2.00\n1 S  \n"
                             "[Aux BTapeParameters]\nTapeLabel=twice\n"
                             "[Aux BReportParameters]\nTitle=Bee title\n"
                             "[Table BData]\n1 1 T 5\n"
                             "[Table AParameters]\nTableRowCount=2\nTableColCount=2\n"
                             "[Table ANoteText]\nNoteLine=a note\n"
                             "[Table AData]\n1 1 T 5\n1 99999999999 T 7\n-1 1 T 8\n";
    const TTlyFileResult opened = Open(text);
    ASSERT_TRUE(opened.Ok) << opened.Reason;
    // Neither the memory nor the side tape is created by these sections.
    EXPECT_EQ(document_.MemoryTape(), nullptr);
    EXPECT_EQ(document_.SideTape(), nullptr);
    const auto aux = document_.AuxiliaryTapes();
    ASSERT_EQ(aux.size(), 2u);
    EXPECT_EQ(aux[0].first, "Aux B");
    EXPECT_EQ(document_.TapeLabel(*aux[0].second), "Bee");
    EXPECT_EQ(aux[0].second->Title(), "Bee title");
    EXPECT_EQ(Rows(*aux[0].second), (std::vector<std::string>{" |+1.00|"}));
    EXPECT_EQ(document_.TapeLabel(*aux[1].second), "Cee");
    EXPECT_EQ(Rows(*aux[1].second), (std::vector<std::string>{" |+2.00|"}));
    const auto tables = document_.Tables();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].first, "Table A");
    EXPECT_EQ(tables[0].second->NoteLines(), (std::vector<std::string>{"a note"}));
    // Cells whose numbers are no numbers are dropped.
    EXPECT_EQ(tables[0].second->RowCount(), 2);
    EXPECT_EQ(tables[0].second->Cell(1, 1), "5");
}

// What the file says of itself must hold, or nothing of it is taken: the rows a tape's line
// count says, the data section a tape's or table's parameters promise, and a table's size.
TEST_F(TlyFileReadTest, CountsThatDisagreeWithTheFileAndMissingSectionsAreRefused) {
    std::string manyRows;
    // 42 rows, each an E and an S line.
    for (int row = 1; row <= 42; ++row) manyRows += std::to_string(row) + " E +1.00\n" + std::to_string(row) + " S  \n";
    const std::string table = "[Table AParameters]\nTableRowCount=2\nTableColCount=2\n";
    struct Case {
        std::string name;
        std::string content;
        std::string reason;
    };
    // Each refusal names the tape or table and quotes the file's numbers. With count 3 against 42
    // rows the first row beyond it, 4, is reported; the largest int count (2147483647) against one
    // row is reported, not allocated.
    const std::vector<Case> cases = {
        {"count below the rows", "[TapeParameters]\nTapeLineCount=3\n[TapeData]\n" + manyRows,
         "Tape has a line 4 beyond its line count of 3"},
        {"count zero", "[TapeParameters]\nTapeLineCount=0\n[TapeData]\n1 E +1.00\n1 S  \n",
         "Tape has a line 1 beyond its line count of 0"},
        {"count above the rows", "[TapeParameters]\nTapeLineCount=42\n[TapeData]\n1 E +1.00\n1 S  \n2 E \n2 S \n",
         "Tape has 2 lines where its line count says 42"},
        {"huge count", "[TapeParameters]\nTapeLineCount=2147483647\n[TapeData]\n1 E +1.00\n1 S  \n",
         "Tape has 1 line where its line count says 2147483647"},
        {"a row missing", "[TapeParameters]\nTapeLineCount=3\n[TapeData]\n1 E +1.00\n1 S  \n3 E \n3 S \n",
         "Tape has 2 lines where its line count says 3"},
        {"rows beyond the file", "[TapeData]\n1 E +1.00\n1 S  \n99999999 E +2.00\n",
         "Tape has a line 99999999 beyond the end of the file"},
        {"tape data missing", "[TapeParameters]\nLineNumCol=Yes\n", "the data of Tape is missing"},
        {"companion data missing", "[TapeData]\n1 E \n1 S \n[MemTapeParameters]\nTapeLineCount=1\n",
         "the data of Memory is missing"},
        {"auxiliary rows beyond the count",
         "[TapeData]\n1 E \n1 S \n[Aux BTapeParameters]\nTapeLineCount=1\n[Aux BTapeData]\n1 E +1.00\n1 S  \n"
         "2 E \n2 S \n",
         "Aux B has a line 2 beyond its line count of 1"},
        {"table data missing", table, "the data of Table A is missing"},
        {"table cell outside its size", table + "[Table AData]\n1 1 T 5\n9 9 T 6\n",
         "cell 9,9 of Table A lies outside its 2 rows and 2 columns"},
        {"table size no table has", "[Table AParameters]\nTableRowCount=1\nTableColCount=0\n[Table AData]\n",
         "Table A has 1 row and 0 columns, which no table can have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestDocument document;
        const std::string file = folder_.File("counts.tly");
        test::WriteBytes(file, std::string(kVersion3) + c.content);
        const TTlyFileResult result = LoadTlyFile(document, file);
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Reason, c.reason);
        // A refused file never reaches the document's finishing step.
        EXPECT_EQ(document.finishLoadCalls_, 0);
    }
}

// Indicator lines, each "kind" or "kind STYP": "(" "e" is the line "r S (" and "r C STYP=e".
std::string KindLines(std::initializer_list<std::string_view> lines) {
    // For "( e" row r gets "r S (" and "r C STYP=e"; for " " only "r S  ", since a one-character
    // line has no type.
    std::string data;
    int row = 0;
    for (const std::string_view line : lines) {
        const std::string r = std::to_string(++row);
        data += r + " S " + std::string(line.substr(0, 1)) + "\n";
        // "kind STYP" has the kind at position 0, a space at 1 and the type from 2 on, so only
        // lines longer than 2 carry a type.
        if (line.size() > 2) data += r + " C STYP=" + std::string(line.substr(2)) + "\n";
    }
    return data;
}

TEST_F(TlyFileReadTest, BrokenStructuresAreRefusedWithTheLineAndRepairedWhereSafe) {
    struct Case {
        std::string name;
        std::string data;
        std::string reason;  // empty: accepted
    };
    const std::vector<Case> cases = {
        {"unknown indicator", "1 E +1.00\n1 S Q\n2 E \n2 S \n", "line T1 has an unknown line indicator"},
        {"embedded end alone", KindLines({") e", " "}), "line T1 ends an embedded series that was not started"},
        {"embedded never ended", KindLines({"( e", "  e"}), "the embedded series at line T1 is not ended"},
        {"embedded inside embedded", KindLines({"( e", "( e", ") e", ") e", " "}),
         "line T2 starts an embedded series inside another one"},
        {"range end alone", KindLines({"] gro", " "}), "line T1 ends a total range that was not started"},
        {"range never ended", KindLines({"[ gro", "g gro"}), "the total range at line T1 is not ended"},
        // The range would write its total over the line before its end, here its "{" line.
        {"range without its total line", KindLines({"Z", "{ gra", "} gra", " "}),
         "line T3 ends a total range whose total line is missing"},
        {"range inside embedded", KindLines({"( e", "[ gro", "] gro", ") e", " "}),
         "line T2 starts a total range inside another series"},
        {"range inside range", KindLines({"{ gra", "[ gra", "] gra", "} gra"}),
         "line T2 starts a total range inside another series"},
        {"range closed by the other kind", KindLines({"[ gro", "g gro", "} gro"}),
         "line T3 ends a total range that was not started"},
        // An embedded series inside a range, and a range ending inside an embedded series: the
        // tape would rewrite the "(" line and save a file that does not open again.
        {"range ends inside embedded", KindLines({"[ gro", "( e", "] gro", ") e", " "}),
         "line T2 starts an embedded series inside a total range"},
        {"range end alone inside embedded", KindLines({"( e", "] e", ") e", " "}),
         "line T2 ends a total range inside an embedded series"},
        {"embedded inside range", KindLines({"[ gro", "( e", ") e", " ", "g gro", "] gro"}),
         "line T2 starts an embedded series inside a total range"},
        {"zero total inside embedded", KindLines({"( e", "Z e", ") e", " "}),
         "line T2 ends a series inside an embedded series"},
        {"zero total inside range", KindLines({"[ gro", "Z gro", "g gro", "] gro"}),
         "line T2 ends a series inside a total range"},
        {"embedded end before a total", KindLines({"( e", "  e", ") e", "T"}),
         "line T3 ends an embedded series that no entry line follows"},
        // A line's series type chooses the series handler that reads it: a range line without
        // the range's type was read as a line of a standard series.
        {"range end without its type", KindLines({"[ gro", "g gro", "]", " "}),
         "line T3 is marked as a line of another kind of series"},
        {"range type outside a range", KindLines({"  gro", " "}), "line T1 is marked as a line of another kind of series"},
        {"range type inside an embedded series", KindLines({"( e", "  gro", ") e", " "}),
         "line T2 is marked as a line of another kind of series"},
        {"external total line marked embedded", KindLines({"( e", "  e", ") e", "  e"}),
         "line T4 is marked as a line of another kind of series"},
        {"sound ranges and embedded series",
         KindLines({"  h", "( e", "  e", " ", ") e", " ", "Z", "[ gro", "g gro", "] gro", "{ gra", "G gra", "} gra",
                    "<", "  c", ">"}),
         ""},
        // The tape would put its own lines after it (the memory tape its totals).
        {"embedded end on the last line", KindLines({"( e", "  e", ") e"}),
         "line T3 ends an embedded series that no entry line follows"},
        {"last line a total", "1 E +1.00\n1 S  \n2 E 1.00\n2 S T\n", ""},
    };
    // An empty reason means the file must load; any other must fail with exactly that text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestDocument document;
        const std::string file = folder_.File("broken.tly");
        test::WriteBytes(file, std::string(kVersion3) + "[TapeData]\n" + c.data);
        const TTlyFileResult result = LoadTlyFile(document, file);
        EXPECT_EQ(result.Reason, c.reason);
        EXPECT_EQ(result.Ok, c.reason.empty());
        // The document's finishing step runs once on acceptance and never on refusal.
        EXPECT_EQ(document.finishLoadCalls_, c.reason.empty() ? 1 : 0);
        if (c.reason.empty()) {
            // Accepted tapes end with an empty line, even when the file's last line is a total.
            EXPECT_EQ(Rows(document.MainTape()).back(), "||");
        }
    }
    // The document's own refusal (a stored circle of links) fails the load with its reason.
    document_.finishLoadAnswer_ = "a circle of links: T1 to T2 to T1";
    // A file holding only the version line promises no data section, so it reaches the finishing
    // step.
    const TTlyFileResult refused = Open(std::string(kVersion3));
    EXPECT_FALSE(refused.Ok);
    EXPECT_EQ(refused.Reason, "a circle of links: T1 to T2 to T1");
}

}  // namespace
}  // namespace tally
