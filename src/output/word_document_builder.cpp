#include "output/word_document_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/tape/calculator.h"
#include "foundation/text_encoding.h"
#include "output/page_model.h"
#include "output/table_print_columns.h"
#include "output/tape_print_texts.h"
#include "settings/print_settings.h"
#include "settings/tape_page_layout.h"
#include "table/results_table.h"

namespace tally {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
// A column fitted to its texts adds the cells' left and right margins and its borders.
constexpr int kCellPadding = 2 * kWordCellMargin + 30;

// A column as wide as its widest text, with room for the word processor's own measuring (its
// kerning and hinting differ a little from the printer's) and the cell's margins and borders.
int FittedWidth(int textWidth) { return textWidth + textWidth / 25 + kCellPadding; }
// The narrowest the Annotations column becomes when the table is narrowed to the page.
constexpr std::string_view kNarrowestAnnotation = "Sample Multiline Text";
// Word's own page and distances when the printer has no page to tell.
constexpr TWordPageSetup kLetterPage{};

std::vector<std::string> Utf8Pieces(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    for (const std::string_view piece : TextPieces(text, separator)) pieces.push_back(Windows1252ToUtf8(piece));
    return pieces;
}

// The steps a run shows and the checkpoints at which it learns of a cancel.
class TWordRun {
public:
    explicit TWordRun(const TWordBuild& build) : progress_(*build.Progress), steps_(*build.Steps) {}

    const TWordSteps& Steps() const { return steps_; }
    // False when the user asked to cancel.
    bool Step(const TWordStep& step) {
        if (!step.Label.empty()) progress_.ShowStep(step.Label, step.Bar);
        return !progress_.CancelRequested();
    }
    // After line n of N (the open line counted): the bar moves on from the load step's position
    // to LoadEnd. False when the user asked to cancel.
    bool Loaded(long long n, long long total) {
        const int start = steps_.Load.Bar;
        const int percent = RoundHalfEvenToInt(100.0L * n / std::max(total, 1LL));
        const int bar = RoundHalfEvenToInt(static_cast<long double>(percent) * (steps_.LoadEnd - start) / 100) + start;
        if (bar != bar_) {
            bar_ = bar;
            progress_.SetBar(bar);
        }
        return !progress_.CancelRequested();
    }

private:
    IWordProgress& progress_;
    const TWordSteps& steps_;
    int bar_ = -1;
};

// Widths of texts in the report font, in twips, as the printer measures them.
class TWordMeasure {
public:
    explicit TWordMeasure(const TWyn_ReportProperties& report)
        : measurer_(report.Printer().Measurer()), font_(report.Font), dotsPerInch_(std::max(report.ResolutionX(), 1)) {}

    // The widest line of the text, rounded up.
    int Twips(std::string_view text) const {
        int widest = 0;
        for (const std::string_view line : TextPieces(text, kLineBreak)) {
            if (line.empty()) continue;
            const long long pixels = measurer_.TextWidth(font_, line);
            widest = std::max(widest, static_cast<int>((pixels * kTwipsPerInch + dotsPerInch_ - 1) / dotsPerInch_));
        }
        return widest;
    }
    // The widest of the blank-separated words of a one-line text, else its widest line.
    int WidestWordTwips(std::string_view text) const {
        if (text.find(kLineBreak) != std::string_view::npos) return Twips(text);
        int widest = 0;
        for (const std::string_view word : TextPieces(text, " ")) widest = std::max(widest, Twips(word));
        return widest;
    }

private:
    const ITextMeasurer& measurer_;
    TFontDescription font_;
    long long dotsPerInch_;
};

int MarginTwips(long double margin, std::string_view unit) {
    const long double perUnit = unit == kMillimetres ? kTwipsPerInch / 25.4L : kTwipsPerInch;
    return std::max(0, RoundHalfEvenToInt(margin * perUnit));
}

// The printer's paper in the report's orientation, and the report's margins.
TWordPageSetup PageSetupOf(const TWyn_ReportProperties& report) {
    TWyn_ReportProperties onPrinter(report);
    onPrinter.ApplyOrientation();
    TWordPageSetup page = kLetterPage;
    page.Landscape = onPrinter.Orientation() == "Landscape";
    if (onPrinter.HasPage() && onPrinter.ResolutionX() > 0 && onPrinter.ResolutionY() > 0) {
        page.PageWidth = RoundHalfEvenToInt(static_cast<long double>(onPrinter.PhysicalWidth()) * kTwipsPerInch /
                                            onPrinter.ResolutionX());
        page.PageHeight = RoundHalfEvenToInt(static_cast<long double>(onPrinter.PhysicalHeight()) * kTwipsPerInch /
                                             onPrinter.ResolutionY());
    }
    if (page.Landscape != (page.PageWidth > page.PageHeight)) std::swap(page.PageWidth, page.PageHeight);
    const TReportSettings settings = onPrinter.Settings();
    page.LeftMargin = MarginTwips(settings.LeftMargin, settings.MarginUnits);
    page.RightMargin = MarginTwips(settings.RightMargin, settings.MarginUnits);
    page.TopMargin = MarginTwips(settings.TopMargin, settings.MarginUnits);
    page.BottomMargin = MarginTwips(settings.BottomMargin, settings.MarginUnits);
    return page;
}

// What the tape and the table documents share: the page, the fonts, the header, the notes and
// the footer.
struct TPageTexts {
    std::string_view PageHeading;
    bool PageNumbers = false;
    const std::vector<std::string>* NoteLines = nullptr;
};

TWordDocument StartDocument(const TWordBuild& build, const TPageTexts& texts) {
    const TWyn_ReportProperties& report = *build.Report;
    TWordDocument document;
    document.PageLayout = build.PageLayout;
    document.Page = PageSetupOf(report);
    document.FontName = Windows1252ToUtf8(report.Font.Name);
    document.FontSize = report.Font.Size;
    document.SmallFontSize = report.Font.Size >= 10 ? report.Font.Size - 2 : report.Font.Size;
    if (build.PageLayout) {
        document.Page.HeaderDistance = document.Page.TopMargin;
        TWordHeader& header = document.Header;
        header.RightTab = document.Page.TextWidth();
        // The heading's lines and two empty ones; the page number goes at the end of the first.
        if (!texts.PageHeading.empty()) {
            header.Paragraphs = Utf8Pieces(texts.PageHeading, ";");
            header.Paragraphs.resize(header.Paragraphs.size() + 2);
        }
        if (texts.PageNumbers) {
            header.PageNumber = true;
            if (header.Paragraphs.empty()) header.Paragraphs.resize(3);
        }
    }
    const std::string notes = JoinNoteLines(*texts.NoteLines);
    if (!notes.empty()) {
        document.Paragraphs = Utf8Pieces(notes, kLineBreak);
        // The break after the last note line ends it; it starts no paragraph of its own.
        if (document.Paragraphs.back().empty()) document.Paragraphs.pop_back();
    }
    document.Paragraphs.resize(document.Paragraphs.size() + 2);
    return document;
}

void SetFooter(TWordDocument& document, bool showFooter, const TStMediator* fileNameBus, std::string_view prefix) {
    if (!showFooter) return;
    const std::string fileName = VisibleFileName(fileNameBus);
    if (fileName.empty()) return;
    std::string text = Windows1252ToUtf8(prefix) + ValidUtf8(fileName);
    if (document.PageLayout) {
        document.Footer = {"", "", std::move(text)};
        document.Page.FooterDistance = document.Page.BottomMargin;
    } else {
        document.ClosingParagraphs = {std::move(text)};
    }
}

// The table with its lines: the border, between the columns, between the rows.
TWordTable& AddTable(TWordDocument& document, bool borderLines, bool colLines, bool rowLines) {
    TWordTable& table = document.Table.emplace();
    table.OuterBorders = borderLines;
    table.InsideVertical = colLines;
    table.InsideHorizontal = rowLines;
    return table;
}

TWordRow HeadingsRow(std::vector<TWordCell> cells) {
    TWordRow row;
    row.Kind = TWordRowKind::Headings;
    row.Cells = std::move(cells);
    row.Borders = {TWordBorder::Single, TWordBorder::Single, TWordBorder::Single, TWordBorder::Single,
                   TWordBorder::Single};
    row.Heading = true;
    return row;
}

TWordRow EmptyRow(TWordRowKind kind, std::size_t columns) {
    TWordRow row;
    row.Kind = kind;
    row.Cells.resize(columns);
    return row;
}

// Two heading rows above the others, each one cell across the table: the centred title, then
// an empty row closed by a single line. Without border lines they have no sides and the title
// no top.
void AddTitleRows(TWordTable& table, std::string_view title, bool borderLines, int fontSize) {
    if (title.empty()) return;
    TWordRow titleRow;
    titleRow.Kind = TWordRowKind::Title;
    titleRow.Cells.push_back({Utf8Pieces(title, ";"), std::nullopt});
    titleRow.Borders.Bottom = TWordBorder::None;
    titleRow.Alignment = TTextAlign::Centre;
    titleRow.Heading = true;
    TWordRow spacer = EmptyRow(TWordRowKind::TitleSpacer, 1);
    spacer.Borders.Bottom = TWordBorder::Single;
    spacer.Heading = true;
    if (!borderLines) {
        titleRow.Borders.Top = titleRow.Borders.Left = titleRow.Borders.Right = TWordBorder::None;
        spacer.Borders.Left = spacer.Borders.Right = TWordBorder::None;
    }
    table.TitleFontSize = fontSize + 2 > 14 ? fontSize : fontSize + 2;
    table.Rows.insert(table.Rows.begin(), {std::move(titleRow), std::move(spacer)});
}

// A table without columns or without rows below its title cannot be written: the title rows
// stay, across the text width, or there is no table at all.
void SettleEmptyTable(TWordDocument& document, std::size_t titleRows) {
    TWordTable& table = *document.Table;
    if (!table.Columns.empty() && table.Rows.size() > titleRows) return;
    if (titleRows == 0) {
        document.Table.reset();
        return;
    }
    table.Rows.resize(titleRows);
    table.Columns = {{TTextAlign::Left, document.Page.TextWidth()}};
}

// Narrows the column by what the table is wider than the text width, down to its floor (or
// its own width, when that is less).
void NarrowToTextWidth(TWordTable& table, std::size_t column, int textWidth, int floor) {
    const int overflow = table.Width() - textWidth;
    if (overflow <= 0) return;
    int& width = table.Columns[column].Width;
    width = std::max(width - overflow, std::min(width, floor));
}

}  // namespace

std::optional<TWordDocument> BuildTapeWordDocument(const TCalculator& tape, TTapePageLayout& layout,
                                                   std::string_view linksSampleText, const TWordBuild& build) {
    TWordRun run(build);
    const TWordSteps& steps = run.Steps();
    if (!run.Step(steps.Start)) return std::nullopt;
    TPrintColPropList printColumns = TapePrintColumns(layout);
    AlignHeadingsAtBottom(printColumns);
    const auto& columns = printColumns.Items();
    const TTapePrintFlags& flags = layout.TapeFlags();
    if (!run.Step(steps.NewDocument) || !run.Step(steps.PageSetup)) return std::nullopt;
    TWordDocument document = StartDocument(build, {tape.PageHeader(), flags.ShowPageNumbers, &tape.NoteLines()});

    if (!run.Step(steps.CreateTable)) return std::nullopt;
    const TWordMeasure measure(*build.Report);
    TWordTable& table = AddTable(document, flags.ShowTapeBorderLines, flags.ShowColLines, flags.ShowRowLines);
    // The widest text of each column: its heading's widest line, then its cells'.
    std::vector<int> widest;
    std::vector<TWordCell> headings;
    std::optional<std::size_t> annotations;
    for (const auto& column : columns) {
        table.Columns.push_back({column.Alignment, 0});
        widest.push_back(measure.Twips(column.Heading));
        headings.push_back({Utf8Pieces(column.Heading, kLineBreak), std::nullopt});
        // The Links column is as wide as the sample, whatever its cells hold.
        if (column.Links && column.Kind == TTapeColumn::Links) {
            widest.back() = std::max(widest.back(), measure.Twips(linksSampleText));
        }
        if (column.Kind == TTapeColumn::Annotations) annotations = table.Columns.size() - 1;
    }
    if (flags.ShowColHeadings) table.Rows.push_back(HeadingsRow(std::move(headings)));

    if (!run.Step(steps.Load)) return std::nullopt;
    const TLineStore& lines = tape.Lines();
    const LineIndex end = lines.LastLine();
    table.Rows.reserve(table.Rows.size() + static_cast<std::size_t>(std::max(end, 0)) + 2);
    for (LineIndex line = 0; line < end && !columns.empty(); ++line) {
        TWordRow& row = table.Rows.emplace_back(EmptyRow(TWordRowKind::Line, columns.size()));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            std::string text = TapeCellText(lines, line, columns[i].Kind);
            if (columns[i].Kind == TTapeColumn::Entries) {
                BlankFractionLeaders(text);
                row.Cells[i].Shading = EntriesHighlight(lines.Property(line, LineKey::kSeriesType), flags);
            }
            if (text.empty()) continue;
            if (!columns[i].Links || columns[i].Kind != TTapeColumn::Links) {
                widest[i] = std::max(widest[i], measure.Twips(text));
            }
            row.Cells[i].Paragraphs.push_back(Windows1252ToUtf8(text));
        }
        const char kind = lines.KindOf(line);
        if (flags.ShowRowLines) {
            // The inside lines rule every row; an empty row sets a closed series apart.
            if (KindInGroup(kind, LineGroup::kSeriesEnding) && line + 1 < end) {
                table.Rows.push_back(EmptyRow(TWordRowKind::Rule, columns.size()));
            }
        } else if (KindInGroup(kind, LineGroup::kZeroTotal)) {
            row.Borders.Bottom = TWordBorder::Single;
        } else if (line > 0 && lines.HasKind(line - 1, LineKind::kEmbeddedTrailing)) {
            if (flags.PrintEmbedDashedLine) row.Borders.Bottom = TWordBorder::DashDot;
        } else if (kind == LineKind::kGroupTrailing) {
            row.Borders.Bottom = TWordBorder::Double;
        } else if (kind == LineKind::kGrandTrailing) {
            row.Borders.Bottom = TWordBorder::Triple;
        }
        if (!run.Loaded(line + 1, lines.LineCount())) return std::nullopt;
    }

    if (!run.Step(steps.Complete)) return std::nullopt;
    for (std::size_t i = 0; i < columns.size(); ++i) table.Columns[i].Width = FittedWidth(widest[i]);
    if (annotations) {
        NarrowToTextWidth(table, *annotations, document.Page.TextWidth(),
                          FittedWidth(measure.Twips(kNarrowestAnnotation)));
    }
    AddTitleRows(table, tape.Title(), flags.ShowTapeBorderLines, build.Report->Font.Size);
    SettleEmptyTable(document, tape.Title().empty() ? 0 : 2);
    SetFooter(document, flags.ShowFilenameFooter, build.FileNameBus, tape.TapeName() + " in ");
    return document;
}

std::optional<TWordDocument> BuildTableWordDocument(const TResultsTable& table, const TTapePageLayout& layout,
                                                    const TWordBuild& build) {
    TWordRun run(build);
    const TWordSteps& steps = run.Steps();
    if (!run.Step(steps.Start)) return std::nullopt;
    TPrintColPropList printColumns;
    FillTablePrintColumns(table, printColumns);
    const auto& columns = printColumns.Items();
    const TTablePrintFlags& flags = layout.TableFlags();
    if (!run.Step(steps.NewDocument) || !run.Step(steps.PageSetup)) return std::nullopt;
    TWordDocument document = StartDocument(build, {table.PageHeading(), flags.ShowPageNumbers, &table.NoteLines()});

    if (!run.Step(steps.CreateTable)) return std::nullopt;
    const TWordMeasure measure(*build.Report);
    TWordTable& wordTable = AddTable(document, flags.ShowBorderLines, flags.ShowColLines, flags.ShowRowLines);
    // Headings lose their trailing blanks and the line breaks that all of them start with.
    std::vector<std::string> headingTexts;
    std::size_t commonBreaks = std::string::npos;
    for (const auto& column : columns) {
        std::string text = column.Heading;
        text.erase(text.find_last_not_of(' ') + 1);
        std::size_t breaks = 0;
        while (text.compare(breaks * kLineBreak.size(), kLineBreak.size(), kLineBreak) == 0) ++breaks;
        commonBreaks = std::min(commonBreaks, breaks);
        headingTexts.push_back(std::move(text));
    }
    std::vector<int> widest;
    std::vector<int> headingNeeds;
    std::vector<TWordCell> headings;
    std::optional<std::size_t> annotations;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        headingTexts[i].erase(0, commonBreaks * kLineBreak.size());
        wordTable.Columns.push_back({columns[i].Alignment, 0});
        headingNeeds.push_back(measure.WidestWordTwips(headingTexts[i]));
        widest.push_back(0);
        headings.push_back({Utf8Pieces(headingTexts[i], kLineBreak), std::nullopt});
        if (columns[i].Kind == TTapeColumn::Annotations) annotations = i;
    }
    if (flags.ShowColHeadings) {
        wordTable.Rows.push_back(HeadingsRow(std::move(headings)));
        wordTable.Rows.back().Alignment = TTextAlign::Centre;
    }

    if (!run.Step(steps.Load)) return std::nullopt;
    const int linesPerGroup = std::max(layout.TableLinesPerGroup(), 1);
    for (int row = 1; row < table.RowCount() && !columns.empty(); ++row) {
        TWordRow& wordRow = wordTable.Rows.emplace_back(EmptyRow(TWordRowKind::Line, columns.size()));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            std::string text = table.Cell(columns[i].GridColumn, row);
            if (columns[i].Kind != TTapeColumn::Annotations) BlankFractionLeaders(text);
            if (text.empty()) continue;
            widest[i] = std::max(widest[i], measure.Twips(text));
            wordRow.Cells[i].Paragraphs.push_back(Windows1252ToUtf8(text));
        }
        if (flags.ShowBlankLines && row % linesPerGroup == 0 && row + 1 < table.RowCount()) {
            wordTable.Rows.push_back(EmptyRow(TWordRowKind::Spacer, columns.size()));
        }
        if (!run.Loaded(row, table.RowCount() - 1)) return std::nullopt;
    }

    if (!run.Step(steps.Complete)) return std::nullopt;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        wordTable.Columns[i].Width = FittedWidth(std::max(widest[i], headingNeeds[i]));
    }
    if (annotations) {
        const int floor = FittedWidth(std::max(headingNeeds[*annotations], measure.Twips(kNarrowestAnnotation)));
        NarrowToTextWidth(wordTable, *annotations, document.Page.TextWidth(), floor);
    }
    AddTitleRows(wordTable, table.Title(), flags.ShowBorderLines, build.Report->Font.Size);
    SettleEmptyTable(document, table.Title().empty() ? 0 : 2);
    SetFooter(document, flags.ShowFilenameFooter, build.FileNameBus, "Table in ");
    return document;
}

}  // namespace tally
