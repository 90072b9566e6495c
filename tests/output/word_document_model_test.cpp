// The Word document a tape or the results table becomes, before it is a file: page set-up,
// header and footer, notes, title rows, headings, alignments, shading, rules and widths, and
// the tables that would have no rows or no columns.
//
// Widths: the fixture's printer measures 7 pixels a character at 100 dots per inch (100.8
// twips, rounded up per text); a fitted column adds a 25th of that for the word processor's own
// measuring and 246 twips of cell margins and borders.

#include <optional>
#include <string>
#include <vector>

#include "foundation/numbers/format_settings.h"
#include "output/document_output_fixture.h"
#include "output/word_document_builder.h"

namespace tally {
namespace {

using Col = TTapeColumn;
using Paragraphs = std::vector<std::string>;

constexpr int kPadding = 246;
// The fitted width of a text of that many characters.
constexpr int Fitted(int characters) {
    const int text = (characters * 7 * 1440 + 99) / 100;
    return text + text / 25 + kPadding;
}

class WordDocumentModelTest : public DocumentOutputTest {
protected:
    ~WordDocumentModelTest() override { ResetFormatSettings(); }

    TWordDocument BuildTape(bool pageLayout = true) {
        const TWordSteps steps = WordFileSteps(TWordPart::Tape, "out.docx");
        const std::optional<TWordDocument> document = BuildTapeWordDocument(
            tape_, layout_, "Used at line  M999-", {pageLayout, &report_, &appBus_, &progress_, &steps});
        EXPECT_TRUE(document.has_value());
        return document.value_or(TWordDocument{});
    }
    TWordDocument BuildTable() {
        const TWordSteps steps = WordFileSteps(TWordPart::Table, "out.docx");
        const std::optional<TWordDocument> document =
            BuildTableWordDocument(table_, layout_, {true, &report_, &appBus_, &progress_, &steps});
        EXPECT_TRUE(document.has_value());
        return document.value_or(TWordDocument{});
    }
    static Paragraphs CellTexts(const TWordRow& row) {
        Paragraphs texts;
        for (const TWordCell& cell : row.Cells) texts.push_back(cell.Paragraphs.empty() ? "" : cell.Paragraphs[0]);
        return texts;
    }
    static std::vector<TWordRowKind> Kinds(const TWordTable& table) {
        std::vector<TWordRowKind> kinds;
        for (const TWordRow& row : table.Rows) kinds.push_back(row.Kind);
        return kinds;
    }

    TNoWordProgress progress_;
};

// Letter paper at 1-inch margins; landscape turns the page; millimetre margins convert.
TEST_F(WordDocumentModelTest, PageSetupFollowsTheReportProperties) {
    TWordPageSetup page = BuildTape().Page;
    EXPECT_EQ(page, (TWordPageSetup{false, 12240, 15840, 1440, 1440, 1440, 1440, 1440, 1440}));

    TReportSettings settings;
    settings.PageOrientation = "Landscape";
    settings.MarginUnits = "mm";
    settings.LeftMargin = 25.4L;
    settings.RightMargin = 12.7L;
    settings.TopMargin = 50.8L;
    settings.BottomMargin = 19.05L;
    report_.Assign(settings);
    page = BuildTape().Page;
    EXPECT_TRUE(page.Landscape);
    EXPECT_EQ(page.PageWidth, 15840);
    EXPECT_EQ(page.PageHeight, 12240);
    EXPECT_EQ(page.LeftMargin, 1440);
    EXPECT_EQ(page.RightMargin, 720);
    EXPECT_EQ(page.TopMargin, 2880);
    EXPECT_EQ(page.BottomMargin, 1080);
    // The header starts at the top margin, the footer at the bottom margin.
    EXPECT_EQ(page.HeaderDistance, 2880);
    EXPECT_EQ(page.FooterDistance, 1080);
}

// The page heading's lines and two empty ones, the page number at the end of the first line;
// the page number alone gets two empty lines too; neither gives no header.
TEST_F(WordDocumentModelTest, HeaderHoldsThePageHeadingAndThePageNumber) {
    tape_.SetPageHeader("Acme Ltd;Budget");
    TWordDocument document = BuildTape();
    EXPECT_EQ(document.Header.Paragraphs, (Paragraphs{"Acme Ltd", "Budget", "", ""}));
    EXPECT_TRUE(document.Header.PageNumber);
    EXPECT_EQ(document.Header.RightTab, document.Page.TextWidth());

    tape_.SetPageHeader("");
    document = BuildTape();
    EXPECT_EQ(document.Header.Paragraphs, (Paragraphs{"", "", ""}));
    EXPECT_TRUE(document.Header.PageNumber);

    SetTapeFlags([](TTapePrintFlags& flags) { flags.ShowPageNumbers = false; });
    EXPECT_TRUE(BuildTape().Header.Paragraphs.empty());
    tape_.SetPageHeader("Only a heading");
    document = BuildTape();
    EXPECT_EQ(document.Header.Paragraphs, (Paragraphs{"Only a heading", "", ""}));
    EXPECT_FALSE(document.Header.PageNumber);
}

// "<tape name> in <file>" two lines down in the footer; after the table in the document opened
// at once; none without the choice or a file name.
TEST_F(WordDocumentModelTest, FooterNamesTheTapeAndTheFile) {
    tape_.SetTapeName("Main Tape");
    fileName_ = "/home/user/budget \xC3\xA9t\xC3\xA9.tly";
    TWordDocument document = BuildTape();
    EXPECT_EQ(document.Footer, (Paragraphs{"", "", "Main Tape in /home/user/budget \xC3\xA9t\xC3\xA9.tly"}));
    EXPECT_TRUE(document.ClosingParagraphs.empty());

    document = BuildTape(false);
    EXPECT_TRUE(document.Footer.empty());
    EXPECT_TRUE(document.Header.Paragraphs.empty());
    EXPECT_EQ(document.ClosingParagraphs, (Paragraphs{"Main Tape in /home/user/budget \xC3\xA9t\xC3\xA9.tly"}));

    fileName_.clear();
    EXPECT_TRUE(BuildTape().Footer.empty());
    fileName_ = "budget.tly";
    SetTapeFlags([](TTapePrintFlags& flags) { flags.ShowFilenameFooter = false; });
    document = BuildTape();
    EXPECT_TRUE(document.Footer.empty());
    EXPECT_EQ(document.Page.FooterDistance, 720);
}

// Header and footer two points smaller from 10 points up; the title two points larger up to
// 14 points, else at the report size.
TEST_F(WordDocumentModelTest, FontSizesOfHeaderFooterAndTitle) {
    tape_.SetTitle("Title");
    struct Case {
        int ReportSize, SmallSize, TitleSize;
    };
    for (const Case& c : {Case{8, 8, 10}, Case{9, 9, 11}, Case{10, 8, 12}, Case{12, 10, 14}, Case{13, 11, 13}}) {
        report_.Font.Size = c.ReportSize;
        const TWordDocument document = BuildTape();
        EXPECT_EQ(document.FontSize, c.ReportSize);
        EXPECT_EQ(document.SmallFontSize, c.SmallSize) << c.ReportSize;
        ASSERT_TRUE(document.Table);
        EXPECT_EQ(document.Table->TitleFontSize, c.TitleSize) << c.ReportSize;
    }
}

// The joined note lines, one paragraph a line, then two empty paragraphs above the table.
TEST_F(WordDocumentModelTest, NotesComeBeforeTheTable) {
    tape_.SetNoteLines({"First note, ", "running on.", "", "Second \x80."});
    EXPECT_EQ(BuildTape().Paragraphs, (Paragraphs{"First note, running on.", "", "Second \xE2\x82\xAC.", "", ""}));
    tape_.SetNoteLines({});
    EXPECT_EQ(BuildTape().Paragraphs, (Paragraphs{"", ""}));
}

// Two heading rows of one cell: the centred title, split at ";", then an empty row closed by a
// single line; without border lines they lose their sides and the title its top.
TEST_F(WordDocumentModelTest, TitleRowsAboveTheHeadings) {
    tape_.SetTitle("Household;December");
    AddEntries(2);
    TWordDocument document = BuildTape();
    ASSERT_TRUE(document.Table);
    const TWordTable& table = *document.Table;
    using K = TWordRowKind;
    EXPECT_EQ(Kinds(table), (std::vector<K>{K::Title, K::TitleSpacer, K::Headings, K::Line, K::Line}));
    const TWordRow& title = table.Rows[0];
    ASSERT_EQ(title.Cells.size(), 1U);
    EXPECT_EQ(title.Cells[0].Paragraphs, (Paragraphs{"Household", "December"}));
    EXPECT_EQ(title.Alignment, TTextAlign::Centre);
    EXPECT_TRUE(title.Heading && table.Rows[1].Heading && table.Rows[2].Heading);
    EXPECT_FALSE(table.Rows[3].Heading);
    EXPECT_EQ(title.Borders.Bottom, TWordBorder::None);
    EXPECT_FALSE(title.Borders.Top);
    EXPECT_EQ(table.Rows[1].Borders.Bottom, TWordBorder::Single);

    SetTapeFlags([](TTapePrintFlags& flags) { flags.ShowTapeBorderLines = false; });
    document = BuildTape();
    const TWordRow& bare = document.Table->Rows[0];
    EXPECT_EQ(bare.Borders.Top, TWordBorder::None);
    EXPECT_EQ(bare.Borders.Left, TWordBorder::None);
    EXPECT_EQ(bare.Borders.Right, TWordBorder::None);
    EXPECT_EQ(document.Table->Rows[1].Borders.Left, TWordBorder::None);
    EXPECT_EQ(document.Table->Rows[1].Borders.Bottom, TWordBorder::Single);
    EXPECT_FALSE(document.Table->OuterBorders);
}

// Headings line up at the bottom and the heading row has all its borders; each column keeps
// its print column's alignment; the table's lines follow the choices.
TEST_F(WordDocumentModelTest, HeadingsAlignmentsAndTableBorders) {
    for (Col column : {Col::Line, Col::TableColumns, Col::Annotations}) tape_.SetColumnShown(column, true);
    AddLine("+1.00", " ", "", "note");
    const TWordDocument document = BuildTape();
    const TWordTable& table = *document.Table;
    const TWordRow& headings = table.Rows[0];
    EXPECT_EQ(headings.Kind, TWordRowKind::Headings);
    std::vector<Paragraphs> texts;
    for (const TWordCell& cell : headings.Cells) texts.push_back(cell.Paragraphs);
    EXPECT_EQ(texts, (std::vector<Paragraphs>{{"", "Line"}, {"", "Entries"}, {"", " "}, {"Table", "Columns"},
                                               {"", "Annotations"}}));
    EXPECT_EQ(headings.Borders.Top, TWordBorder::Single);
    EXPECT_EQ(headings.Borders.Between, TWordBorder::Single);
    std::vector<TTextAlign> alignments;
    for (const TWordColumn& column : table.Columns) alignments.push_back(column.Alignment);
    using A = TTextAlign;
    EXPECT_EQ(alignments, (std::vector<A>{A::Right, A::Right, A::Centre, A::Centre, A::Left}));
    EXPECT_TRUE(table.OuterBorders);
    EXPECT_TRUE(table.InsideVertical);
    EXPECT_FALSE(table.InsideHorizontal);
    EXPECT_EQ(CellTexts(table.Rows[1]), (Paragraphs{"1", "+1.00", " ", "", "note"}));
}

// The Entries cell of a highlighted line has the highlight's colour, each only while chosen;
// "_" leaders become blanks in the Entries column only.
TEST_F(WordDocumentModelTest, EntriesOfHighlightedLinesAreShaded) {
    ASSERT_TRUE(SetFormatSeparators(".", " "));
    tape_.SetColumnShown(Col::Annotations, true);
    AddLine("+1_1/2", " ", "e", "a_b");
    AddLine("+2.00", " ", "gro");
    AddLine("+3.00", " ", "gra");
    AddLine("+4.00", " ");
    SetTapeFlags([](TTapePrintFlags& flags) {
        flags.PrintGrandTotalHiliteColor = true;
        flags.GrandTotalPrintHiliteColor = 0x123456;
    });
    const TWordTable table = *BuildTape().Table;
    std::vector<std::optional<std::uint32_t>> shading;
    for (std::size_t row = 1; row < table.Rows.size(); ++row) shading.push_back(table.Rows[row].Cells[0].Shading);
    EXPECT_EQ(shading, (std::vector<std::optional<std::uint32_t>>{0xC0C0C0, std::nullopt, 0x123456, std::nullopt}));
    EXPECT_FALSE(table.Rows[1].Cells[2].Shading);
    EXPECT_EQ(CellTexts(table.Rows[1]), (Paragraphs{"+1 1/2", " ", "a_b"}));
}

// Without row lines a closing line's bottom border is as heavy as the printed rule; with row
// lines every row is ruled and an empty row follows a closed series, but not at the end.
TEST_F(WordDocumentModelTest, RulesAfterClosingLines) {
    AddSeriesOfEveryKind();
    SetTapeFlags([](TTapePrintFlags& flags) { flags.PrintEmbedDashedLine = true; });
    TWordTable table = *BuildTape().Table;
    using B = TWordBorder;
    std::vector<std::optional<B>> bottoms;
    for (std::size_t row = 1; row < table.Rows.size(); ++row) bottoms.push_back(table.Rows[row].Borders.Bottom);
    const std::optional<B> no;
    EXPECT_EQ(bottoms, (std::vector<std::optional<B>>{no, no, no, no, B::Single, no, no, no, B::Single, no, B::Double,
                                                      no, no, B::Triple, no, no, no, no, no, no, B::DashDot, no, no}));

    SetTapeFlags([](TTapePrintFlags& flags) { flags.ShowRowLines = true; });
    table = *BuildTape().Table;
    EXPECT_TRUE(table.InsideHorizontal);
    using K = TWordRowKind;
    std::vector<K> kinds = Kinds(table);
    // Zero totals at lines 5 and 9, "]" at 11, "}" at 14; the ">" closing the tape is last.
    const std::vector<std::size_t> rules{6, 11, 14, 18};
    for (std::size_t row = 1; row < kinds.size(); ++row) {
        const bool rule = std::find(rules.begin(), rules.end(), row) != rules.end();
        EXPECT_EQ(kinds[row], rule ? K::Rule : K::Line) << row;
    }
    EXPECT_EQ(kinds.size(), 1 + 23 + rules.size());
    for (const TWordRow& row : table.Rows) EXPECT_FALSE(row.Borders.Bottom.has_value() && row.Kind != K::Headings);
}

// Each column is as wide as its widest text; the Links column as wide as the sample whatever
// it holds, and with no lines its heading stays; the Annotations column gives up what the
// table is wider than the page.
TEST_F(WordDocumentModelTest, ColumnsFitTheirTexts) {
    tape_.SetColumnShown(Col::Links, true);
    tape_.SetColumnShown(Col::RunningTotal, true);
    TWordTable table = *BuildTape().Table;
    ASSERT_EQ(table.Rows.size(), 1U);
    EXPECT_EQ(CellTexts(table.Rows[0])[2], "Links");
    std::vector<int> widths;
    for (const TWordColumn& column : table.Columns) widths.push_back(column.Width);
    // Entries, indicator, Links ("Used at line  M999-"), Running Total.
    EXPECT_EQ(widths, (std::vector<int>{Fitted(7), Fitted(1), Fitted(19), Fitted(13)}));

    const LineIndex line = AddLine("+1,234,567.89", " ");
    tape_.Lines().SetCell(line, TLineColumn::Links, std::string(60, 'L'));
    table = *BuildTape().Table;
    EXPECT_EQ(table.Columns[0].Width, Fitted(13));
    EXPECT_EQ(table.Columns[2].Width, Fitted(19));

    tape_.SetColumnShown(Col::Annotations, true);
    AddLine("+1.00", " ", "", std::string(200, 'a'));
    table = *BuildTape().Table;
    const TWordDocument document = BuildTape();
    EXPECT_EQ(document.Table->Width(), document.Page.TextWidth());
    EXPECT_LT(document.Table->Columns.back().Width, Fitted(200));
}

// Headings off and only the open line, or no print columns: no table, as a table without rows
// or columns is no valid document; a title keeps its rows, across the text width.
TEST_F(WordDocumentModelTest, TableWithoutRowsOrColumns) {
    SetTapeFlags([](TTapePrintFlags& flags) { flags.ShowColHeadings = false; });
    EXPECT_FALSE(BuildTape().Table);
    tape_.SetTitle("Nothing yet");
    TWordDocument document = BuildTape();
    ASSERT_TRUE(document.Table);
    EXPECT_EQ(document.Table->Rows.size(), 2U);
    ASSERT_EQ(document.Table->Columns.size(), 1U);
    EXPECT_EQ(document.Table->Columns[0].Width, document.Page.TextWidth());

    // A page layout that finds no main tape has no print columns.
    TStMediator noTapeBus;
    TTapePageLayout noColumns(&noTapeBus);
    SetTapeFlags([](TTapePrintFlags& flags) { flags.ShowColHeadings = true; });
    noColumns.SetTapeFlags(layout_.TapeFlags());
    AddEntries(3);
    const TWordSteps steps = WordFileSteps(TWordPart::Tape, "out.docx");
    const TWordBuild build{true, &report_, &appBus_, &progress_, &steps};
    document = *BuildTapeWordDocument(tape_, noColumns, "", build);
    ASSERT_TRUE(document.Table);
    EXPECT_EQ(document.Table->Rows.size(), 2U);
    EXPECT_EQ(document.Table->Columns.size(), 1U);
    tape_.SetTitle("");
    EXPECT_FALSE(BuildTapeWordDocument(tape_, noColumns, "", build)->Table);
}

// The table: trimmed headings without the line breaks all share, centred, each column at
// least as wide as its heading's widest word; an empty row after every group of rows but the
// last; "_" blanked except in annotations; the footer names the table.
TEST_F(WordDocumentModelTest, ResultsTable) {
    FillTable();
    ASSERT_TRUE(SetFormatSeparators(".", " "));
    ASSERT_TRUE(table_.SetAnnotation(2, "x_y"));
    ASSERT_TRUE(table_.PutValue(3, 3, "1_1/2"));
    layout_.SetTableLinesPerGroup(2);
    SetTableFlags([](TTablePrintFlags& flags) { flags.ShowBlankLines = true; });
    fileName_ = "budget.tly";
    const TWordDocument document = BuildTable();
    EXPECT_EQ(document.Footer, (Paragraphs{"", "", "Table in budget.tly"}));
    const TWordTable& table = *document.Table;
    const TWordRow& headings = table.Rows[0];
    EXPECT_EQ(headings.Alignment, TTextAlign::Centre);
    std::vector<Paragraphs> texts;
    for (const TWordCell& cell : headings.Cells) texts.push_back(cell.Paragraphs);
    ASSERT_EQ(texts.size(), 4U);
    EXPECT_EQ(texts[2], (Paragraphs{"  Net", "Amount"}));
    EXPECT_EQ(CellTexts(table.Rows[2]).back(), "x_y");
    using K = TWordRowKind;
    std::vector<K> kinds = Kinds(table);
    kinds.resize(std::min<std::size_t>(kinds.size(), 5));
    EXPECT_EQ(kinds, (std::vector<K>{K::Headings, K::Line, K::Line, K::Spacer, K::Line}));
    EXPECT_EQ(CellTexts(table.Rows[4])[2], "1 1/2");
    EXPECT_EQ(table.Rows.back().Kind, K::Line);
    // "Amount" (6 characters) is wider than any number under it.
    EXPECT_EQ(table.Columns[2].Width, Fitted(6));
}

}  // namespace
}  // namespace tally
