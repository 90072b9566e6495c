/*
 * Feeds a results table to the shared line composer: TTablePageComposer answers the columns,
 * furniture, heading texts, cell texts and band sizes that TLinesPageComposer asks for as it lays
 * out pages, with options from the layout's table settings. Rows start at 1, after the heading
 * row. A null table is accepted: title, header and notes answer empty, no columns are filled and
 * ComposePage answers false at once. PrintTable and PreviewTable build a composer, apply the
 * report's orientation and run the job or open the preview.
 */
#include "output/table_page_composer.h"

#include <algorithm>

#include "foundation/numbers/format_settings.h"
#include "output/table_print_columns.h"
#include "settings/tape_page_layout.h"
#include "table/results_table.h"

namespace tally {

namespace {

std::string WithoutLeadingBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    // All-blank or empty text answers an empty string.
    return first == std::string::npos ? std::string() : text.substr(first);
}

// A heading wraps at blanks inside its column: one of several lines is as wide as its widest
// line, a heading of one line as its widest word.
long double HeadingWidth(const std::string& heading, TTly_PrinterPage& page) {
    const std::string text = WithoutLeadingBlanks(heading);
    // A heading already broken into lines keeps its breaks and is measured whole by the page.
    if (text.find_first_of("\r\n") != std::string::npos) return page.TextWidth(text);
    long double widest = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // A missing blank ends the last word at the text's end; a run of blanks gives empty words,
        // which are skipped: "Net  sum" measures "Net" and "sum".
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) widest = std::max(widest, page.TextWidth(text.substr(at, end - at)));
        at = end + 1;
    }
    return widest;
}

}  // namespace

TTablePageComposer::TTablePageComposer(const TResultsTable* table, TTapePageLayout& layout,
                                       TWyn_ReportProperties& report, const TStMediator* fileNameBus)
    : TLinesPageComposer(report, fileNameBus), table_(table), layout_(layout) {}

bool TTablePageComposer::ComposePage(int pageNumber, TTly_PrinterPage& page) {
    if (table_ == nullptr) return false;
    return TLinesPageComposer::ComposePage(pageNumber, page);
}

// ---- Columns

void TTablePageComposer::FillPrintColumns(TPrintColPropList& columns) {
    if (table_ != nullptr) FillTablePrintColumns(*table_, columns);
}

long double TTablePageComposer::MeasureColumn(const TPrintColPropListItem& column, TTly_PrinterPage& page) const {
    // Cells from row 1 on are measured, leaving out the heading row, which is measured as the
    // heading.
    return std::max(HeadingWidth(column.Heading, page), WidestCell(column, 1, table_->RowCount(), page));
}

int TTablePageComposer::AlignHeadings(TPrintColPropList& list, TTly_PrinterPage& page) const {
    auto& columns = list.Items();
    const long double lineHeight = page.LineHeight();
    std::vector<int> counts;
    int lines = 0;
    for (auto& column : columns) {
        // Leading blanks are dropped first so the height measured is that of the text printed.
        column.Heading = WithoutLeadingBlanks(column.Heading);
        const long double height = page.WrappedTextHeight(column.Heading, 0, column.Width);
        // The wrapped height becomes a line count by dividing by one line's height and rounding
        // half to even.
        counts.push_back(RoundHalfEvenToInt(height / lineHeight));
        lines = std::max(lines, counts.back());
    }
    // With one line everywhere no heading needs padding.
    if (lines == 1) return lines;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Line breaks are put in front so every heading ends on the same bottom line: with counts
        // 2 and 1 the second heading gets one "\r\n" on top.
        for (int missing = lines - counts[i]; missing > 0; --missing) columns[i].Heading.insert(0, "\r\n");
    }
    return lines;
}

// ---- Furniture

TPageFurnitureFlags TTablePageComposer::FurnitureFlags() const {
    const TTablePrintFlags& flags = layout_.TableFlags();
    return {flags.ShowColHeadings, flags.ShowFilenameFooter, flags.ShowRowLines,
            flags.ShowPageNumbers, flags.ShowBorderLines,   flags.ShowColLines};
}

TColumnGroups TTablePageComposer::ColumnGroups() const { return layout_.TableColumnGroups(); }

std::string TTablePageComposer::PageHeader() const { return table_ ? table_->PageHeading() : std::string(); }

std::string TTablePageComposer::Title() const { return table_ ? table_->Title() : std::string(); }

std::vector<std::string> TTablePageComposer::NoteLines() const {
    return table_ ? table_->NoteLines() : std::vector<std::string>();
}

// ---- Rows

// Every row after the heading row; a table has no open line.
TPrintLine TTablePageComposer::EndLine() const { return table_ ? table_->RowCount() : 1; }

std::string TTablePageComposer::CellText(TPrintLine row, const TPrintColPropListItem& column) const {
    return table_->Cell(column.GridColumn, row);
}

TPrintedCell TTablePageComposer::PrintedCell(TPrintLine row, const TPrintColPropListItem& column) const {
    TPrintedCell cell{CellText(row, column)};
    std::replace(cell.Text.begin(), cell.Text.end(), TFormatSettings::kNoBreakSpace, ' ');
    // Underscore leaders become blanks only in columns that do not wrap.
    if (!column.Wrap && FormatSettings().FractionLeader == '_') {
        std::replace(cell.Text.begin(), cell.Text.end(), '_', ' ');
    }
    return cell;
}

bool TTablePageComposer::EndsRowGroup(TPrintLine row) const {
    // With 5 lines per group, rows 5, 10 and so on end a group; no row does when blank lines are
    // off.
    return layout_.TableFlags().ShowBlankLines && row % layout_.TableLinesPerGroup() == 0;
}

int TTablePageComposer::BandBottom(TPrintLine row, int top, int rowHeight) const {
    const bool rowLines = layout_.TableFlags().ShowRowLines;
    // c is the band's last pixel row: with top 100, V_ 2 and rowHeight 20 it is 121; a row rule
    // adds pw_ + 2 * P_, and a group end adds hM_ + 2 * V_ and, with rules, room for a second
    // rule.
    int c = top + V_ + rowHeight - 1;
    if (rowLines) c += pw_ + 2 * P_;
    if (EndsRowGroup(row)) {
        c += hM_ + 2 * V_;
        if (rowLines) c += pw_ + 2 * P_;
    }
    return c;
}

void TTablePageComposer::DrawRules(TPrintLine row, int x, int c, TTly_PrinterPage& page) const {
    if (!layout_.TableFlags().ShowRowLines) return;
    // Rules are placed upward from c to match the room BandBottom reserved; the group's other rule
    // sits above the gap, just under the row.
    HorizontalRule(x, c - P_ - pw_ + 1, page);
    if (EndsRowGroup(row)) HorizontalRule(x, c - 3 * P_ - 2 * V_ - hM_ - 2 * pw_ + 1, page);
}

std::string TTablePageComposer::NeverFitsText(TPrintLine row) const {
    // The row is printed as given, since table rows already count from 1.
    return "**********************\r\nTable line " + std::to_string(row) +
           " will not fit in the printable area of any page.  " + "Either (1) decrease the page margin sizes, " +
           "(2) set the number of printed column groups to 1, " +
           "(3) decrease the length of the table line's annotation, " +
           "(4) select a smaller font to print the table, " +
           "or (5) select a subset of the table's columns to print.  " + "Printing of table aborted." + "\r\n" +
           "**********************";
}

// ---- Jobs

TPrintJobResult PrintTable(const TResultsTable* table, TTapePageLayout& layout, TWyn_ReportProperties& report,
                           const TStMediator* fileNameBus) {
    TTablePageComposer composer(table, layout, report, fileNameBus);
    // Orientation is applied after the composer is built and before the job reads the report.
    report.ApplyOrientation();
    return PrintJob(composer, report);
}

void PreviewTable(const TResultsTable* table, TTapePageLayout& layout, TWyn_ReportProperties& report,
                  const TStMediator* fileNameBus, IPrintPreview& preview) {
    TTablePageComposer composer(table, layout, report, fileNameBus);
    report.ApplyOrientation();
    preview.ShowPreview(composer, report);
}

}  // namespace tally
