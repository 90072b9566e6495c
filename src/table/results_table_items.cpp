// The results table's saved items, its text export lines, its print lists and the clipboard.

#include <algorithm>

#include "foundation/numbers/number_texts.h"
#include "platform/clipboard.h"
#include "table/column_total.h"
#include "table/results_table.h"

namespace tally {
namespace {

// Bounds on a loaded grid, so that a damaged file cannot ask for unbounded memory.
constexpr int kMaxLoadedColumns = 1000;
constexpr int kMaxLoadedRows = 2'000'000;
// Rows and columns are each bounded, but 2,000,000 rows by 1000 columns would be 2,000,000,000
// cells, so the product is also checked against this much smaller cap.
constexpr long long kMaxLoadedCells = 10'000'000;

// Doubles each embedded double quote and wraps the whole text in quotes, so a"b becomes "a""b".
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// Only a CR LF pair becomes one space. A lone CR or LF is copied as it is, so "A\r\nB" gives "A
// B".
std::string OneLineHeading(std::string_view heading) {
    std::string text;
    for (std::size_t i = 0; i < heading.size(); ++i) {
        const bool lineBreak = heading[i] == '\r' && i + 1 < heading.size() && heading[i + 1] == '\n';
        text += lineBreak ? ' ' : heading[i];
        if (lineBreak) ++i;
    }
    return text;
}

// Strips spaces only, not tabs. Empty or all-blank text gives an empty string, and then
// find_last_not_of cannot return npos.
std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A heading goes into a file as it comes from one: its line breaks as ";", so one that ends
// with a break (trimmed away as a raw break on reading) keeps it.
std::string HeadingFileText(std::string_view heading) {
    std::string text;
    for (std::size_t i = 0; i < heading.size(); ++i) {
        // At the last character substr yields one character, so a trailing lone CR never matches
        // and is copied.
        if (heading.substr(i, 2) == "\r\n") {
            text += ';';
            ++i;
        } else {
            text += heading[i];
        }
    }
    return text;
}

}  // namespace

// Cells go row by row. Row 0 and column 0 cells first add a 'P' item for their column or row
// params when these are non-empty, then every cell adds a 'T' item. Cell (0,0) takes
// ColumnParams(0), which matches how LoadItem reads it back.
std::vector<TTableSaveItem> TResultsTable::SaveItems() const {
    std::vector<TTableSaveItem> items;
    for (int row = 0; row < RowCount(); ++row) {
        for (int column = 0; column < ColumnCount(); ++column) {
            if (row == 0 || column == 0) {
                const TRowColParams& params = row == 0 ? ColumnParams(column) : RowParams(row);
                if (!params.IsEmpty()) items.push_back({row, column, 'P', params.Text()});
            }
            items.push_back({row, column, 'T', row == 0 ? HeadingFileText(Cell(column, row)) : Cell(column, row)});
        }
    }
    return items;
}

// At least 2 rows and 2 columns are needed. For example, 20,000 rows by 1000 columns passes both
// single bounds but gives 20,000,000 cells, so it is refused. The product is taken in long long.
bool TResultsTable::SetGridSize(int rows, int columns) {
    if (rows < 2 || columns < 2 || rows > kMaxLoadedRows || columns > kMaxLoadedColumns ||
        static_cast<long long>(rows) * columns > kMaxLoadedCells) {
        return false;
    }
    ResetTable();
    AppendColumns(columns - ColumnCount());
    while (RowCount() < rows) InsertRowAt(RowCount());
    return true;
}

// Items whose cell lies outside the grid are ignored, so SetGridSize must run before loading
// items.
void TResultsTable::LoadItem(const TTableSaveItem& item) {
    if (!IsCell(item.Column, item.Row)) return;
    if (item.Kind == 'P') {
        if (item.Row == 0) {
            ColumnAt(item.Column).Params.SetText(item.Text);
        } else if (item.Column == 0) {
            RowAt(item.Row).Params.SetText(item.Text);
        }
        return;
    }
    if (item.Kind != 'T') return;
    if (item.Row == 0) {
        SetHeading(item.Column, item.Text);
        return;
    }
    // Text in column 0 is not loaded.
    if (item.Column == 0) return;
    CellRef(item.Column, item.Row) = item.Text;
    // Cells of a row typed "TIL" turn off row dragging and do not widen their column.
    if (RowAt(item.Row).Params.Value(TableKey::kRowType) == "TIL") {
        rowDragAllowed_ = false;
    } else {
        WidenColumnFor(item.Column, item.Text);
    }
}

void TResultsTable::FinishLoad() {
    const int count = RowCount();
    // Needs at least 4 rows, with the second last typed "TIL" and the last typed "TNL". With 5
    // rows, rows 3 and 4 must carry these types.
    totalRows_ = count >= 4 && RowAt(count - 2).Params.Value(TableKey::kRowType) == "TIL" &&
                 RowAt(count - 1).Params.Value(TableKey::kRowType) == "TNL";
    // Total rows stand only at the end; a row type anywhere else is dropped.
    for (int row = 1; row < FirstTotalRow(); ++row) RowAt(row).Params.SetValue(TableKey::kRowType, "");
    for (int column = 1; column < ColumnCount(); ++column) {
        TRowColParams& params = ColumnAt(column).Params;
        const std::string_view type = params.Value(TableKey::kTotalType);
        const bool known = type == kColumnTotalDecimal || type == kColumnTotalHoursMinutes ||
                           type == kColumnTotalHoursMinutesSeconds;
        // Drops an unknown total type, and also any total type on a column that is not a data
        // column.
        if (!type.empty() && (!known || !IsDataColumn(column))) params.SetValue(TableKey::kTotalType, "");
    }
    if (AnyColumnShowsTotal()) {
        CreateTotalRows();
        for (int column = 1; column < ColumnCount(); ++column) {
            // The first total row shows the indicator text only under columns that show a total.
            // Other columns are blanked.
            CellRef(column, FirstTotalRow()) = ShowsTotal(column) ? std::string(kTotalIndicatorText) : std::string();
        }
    } else {
        DeleteTotalRows();
    }
    KeepFixedColumnsInPlace();
    NumberRowsFrom(1);
    for (int column = 0; column < ColumnCount(); ++column) FitColumnWidth(column);
    RecomputeAllTotals();
    ClampCurrentCell();
    Changed();
    // This is cleared after Changed(), so the table ends the load marked unmodified.
    modified_ = false;
}

// Column 0 is left out, and a table without data gives no lines. A heading such as "Net\r\n Pay "
// becomes "Net  Pay" in quotes. Decimal cells stay unquoted so they read as numbers, and every
// other cell is quoted.
std::vector<std::string> TResultsTable::TextExportLines() const {
    std::vector<std::string> lines;
    if (!HasData()) return lines;
    for (int row = 0; row < RowCount(); ++row) {
        std::string line;
        for (int column = 1; column < ColumnCount(); ++column) {
            if (column > 1) line += '\t';
            const std::string& cell = Cell(column, row);
            if (row == 0) {
                line += Quoted(Trimmed(OneLineHeading(cell)));
            } else if (IsDecimalText(cell)) {
                line += cell;
            } else {
                line += Quoted(cell);
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<TResultsTableColumnInfo> TResultsTable::ColumnInfoList() const {
    std::vector<TResultsTableColumnInfo> list;
    const int lastRow = LastNonEmptyDataRow();
    for (int column = 1; column < ColumnCount(); ++column) {
        if (!IsDataColumn(column)) continue;
        // Every entry carries the same last non-empty data row of this table.
        list.push_back({this, lastRow, column, std::string(ColumnParams(column).Value(TableKey::kColumnId))});
    }
    // The stable sort keeps table order among equal ids.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.ColumnId < b.ColumnId; });
    return list;
}

std::vector<TTablePrintColumn> TResultsTable::PrintColumnList() const {
    bool anySelected = false;
    for (int column = 1; column < ColumnCount(); ++column) {
        // When no column is marked "Y", every assigned column prints. Otherwise only the marked
        // ones print.
        anySelected = anySelected || ColumnParams(column).Value(TableKey::kPrintSelected) == "Y";
    }
    std::vector<TTablePrintColumn> list;
    for (int column = 1; column < ColumnCount(); ++column) {
        if (!IsAssignedColumn(column)) continue;
        if (anySelected && ColumnParams(column).Value(TableKey::kPrintSelected) != "Y") continue;
        list.push_back({column, Heading(column), IsAnnotationColumn(column)});
    }
    return list;
}

std::vector<TTablePrintSelection> TResultsTable::PrintSelectionList() const {
    std::vector<TTablePrintSelection> list;
    if (DataColumnCount() == 0) return list;
    bool anySelection = false;
    for (int column = 1; column < ColumnCount(); ++column) {
        // Unlike PrintColumnList, any non-empty value counts here.
        anySelection = anySelection || !ColumnParams(column).Value(TableKey::kPrintSelected).empty();
    }
    for (int column = 1; column < ColumnCount(); ++column) {
        std::string heading = OneLineHeading(Heading(column));
        // Strips leading spaces only. An all-blank heading becomes empty.
        heading.erase(0, heading.find_first_not_of(' ') == std::string::npos ? heading.size()
                                                                              : heading.find_first_not_of(' '));
        const bool selected = !anySelection || ColumnParams(column).Value(TableKey::kPrintSelected) == "Y";
        list.push_back({column, std::move(heading), selected});
    }
    return list;
}

void TResultsTable::SetPrintSelection(int column, bool selected) {
    // Column 0 and out-of-range columns are ignored.
    if (column < 1 || column >= ColumnCount()) return;
    ColumnAt(column).Params.SetValue(TableKey::kPrintSelected, selected ? "Y" : "");
    modified_ = true;
    ++changes_;
    NoteDocumentChange();
}

void TResultsTable::ApplyPrintChecks(const std::vector<TTablePrintSelection>& checks) {
    // When every check is set, all marks are cleared, which PrintColumnList reads as printing
    // every column. For example, three checks all true store "" three times. An empty list changes
    // nothing.
    const bool allChecked = std::all_of(checks.begin(), checks.end(), [](const auto& check) { return check.Selected; });
    for (const TTablePrintSelection& check : checks) SetPrintSelection(check.Column, !allChecked && check.Selected);
}

void TResultsTable::CopyCurrentCell(IClipboard& clipboard) const {
    // With no data the clipboard gets an empty string.
    clipboard.SetText(HasData() ? Cell(currentColumn_, currentRow_) : std::string());
}

void TResultsTable::SetEditorSelection(int start, int length) {
    editorSelStart_ = std::max(start, 0);
    editorSelLength_ = std::max(length, 0);
}

bool TResultsTable::Paste(const IClipboard& clipboard) {
    const int column = AnnotationColumn();
    // Pasting works only when the current cell is in the annotation column and that cell may be
    // edited.
    if (column != currentColumn_ || !CanEditCell(column, currentRow_)) return false;
    std::string text = Cell(column, currentRow_);
    const std::size_t start = std::min(static_cast<std::size_t>(editorSelStart_), text.size());
    // The selection is clamped to the text. For example, with "abcdef", start 4 and length 10 give
    // start 4 and length 2, so "ef" is replaced.
    const std::size_t length = std::min(static_cast<std::size_t>(editorSelLength_), text.size() - start);
    const std::string pasted = clipboard.GetText();
    text.replace(start, length, pasted);
    // The caret goes after the pasted text and the selection is emptied.
    editorSelStart_ = static_cast<int>(start + pasted.size());
    editorSelLength_ = 0;
    return SetAnnotation(currentRow_, text);
}

}  // namespace tally
