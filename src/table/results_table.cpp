/*
 * Implements the grid part of TResultsTable. The cells are held row by row in rows_, and each
 * row's Cells vector has one entry per element of columns_, so every column insert or removal must
 * change each row and columns_ together. The kind of a column comes from its params: a column id
 * marks a data column, type "LN" the line numbers and "AN" the annotations. Operations rearrange
 * the grid, then put the line-number and annotation columns back in place, trim trailing gaps and
 * clamp the current cell. They finish with Changed or CellUpdated, which mark the table modified,
 * count the change, note it for the document and tell the observers. Widths come from the given
 * text measurer, or from a shared headless canvas when there is none.
 */
#include "table/results_table.h"

#include <algorithm>

#include "foundation/notifications/notifier.h"
#include "foundation/numbers/number_texts.h"
#include "platform/headless_canvas.h"
#include "table/column_total.h"

namespace tally {
namespace {

// Out-of-range lookups return references to these, so they must live as long as any caller;
// constants at namespace scope do.
const std::string kEmptyText;
const TRowColParams kNoParams;

const ITextMeasurer& FixedMetrics() {
    // A static local: one canvas, built on first use and shared by every table that has no
    // measurer.
    static const HeadlessCanvas canvas;
    return canvas;
}

std::string RightTrimmed(std::string_view text) {
    // Only trailing blanks, tabs, CR and LF are trimmed; text made only of these gives an empty
    // string, and leading blanks stay.
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// Line breaks typed or pasted into an annotation become blanks.
std::string WithoutLineBreaks(std::string_view text) {
    std::string result(text);
    std::replace(result.begin(), result.end(), '\r', ' ');
    std::replace(result.begin(), result.end(), '\n', ' ');
    return result;
}

}  // namespace

TResultsTable::TResultsTable(const ITextMeasurer* measurer) : measurer_(measurer) {
    // ResetTable ends in Changed, which sets modified_, so the flag is cleared afterwards;
    // ChangeCount is already 1 at that point.
    ResetTable();
    modified_ = false;
}

// ---- Grid ------------------------------------------------------------------------------------

bool TResultsTable::IsCell(int column, int row) const {
    // Row 0 (headings) and column 0 (row params) count as cells.
    return column >= 0 && column < ColumnCount() && row >= 0 && row < RowCount();
}

const std::string& TResultsTable::Cell(int column, int row) const {
    return IsCell(column, row) ? RowAt(row).Cells[static_cast<std::size_t>(column)] : kEmptyText;
}

const TRowColParams& TResultsTable::ColumnParams(int column) const {
    return column >= 0 && column < ColumnCount() ? ColumnAt(column).Params : kNoParams;
}

const TRowColParams& TResultsTable::RowParams(int row) const {
    // Row 0 is excluded, because column params rather than heading-row params describe the
    // columns; column 0, however, is accepted by ColumnParams.
    return row >= 1 && row < RowCount() ? RowAt(row).Params : kNoParams;
}

int TResultsTable::ColumnWidth(int column) const {
    return column >= 0 && column < ColumnCount() ? ColumnAt(column).Width : 0;
}

void TResultsTable::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= ColumnCount()) return;
    // Widths below 1 are stored as 1.
    ColumnAt(column).Width = std::max(width, 1);
    Changed();
}

int TResultsTable::TextWidth(std::string_view text) const {
    const ITextMeasurer& measurer = measurer_ != nullptr ? *measurer_ : FixedMetrics();
    int widest = 0;
    std::size_t start = 0;
    while (true) {
        // A heading can hold CR LF breaks, and each line is measured on its own; for example
        // "Unit\r\nPrice" is as wide as the wider of "Unit" and "Price".
        const std::size_t end = text.find("\r\n", start);
        // When no break is found, end is npos and the substr takes the rest of the text.
        widest = std::max(widest, measurer.TextWidth(font_, text.substr(start, end - start)));
        if (end == std::string_view::npos) break;
        start = end + 2;
    }
    return widest;
}

int TResultsTable::DefaultRowHeight() const {
    const ITextMeasurer& measurer = measurer_ != nullptr ? *measurer_ : FixedMetrics();
    // The row height is the font's line height plus 6.
    return measurer.LineHeight(font_) + 6;
}

int TResultsTable::AnnotationColumnWidth() const {
    // Wide enough for the heading or for 15 digits, whichever is wider, plus a margin of one "M".
    return std::max(TextWidth(kAnnotationHeading), TextWidth("123456789012345")) + Margin();
}

// Callers pass a valid column, because nothing is checked here.
void TResultsTable::FitColumnWidth(int column) {
    TColumn& info = ColumnAt(column);
    if (column == 0) {
        // Column 0 carries no text, so its width is set to the default row height.
        info.Width = DefaultRowHeight();
    } else if (IsAnnotationColumn(column)) {
        info.Width = AnnotationColumnWidth();
    } else if (IsDataColumn(column) || IsLineNumberColumn(column)) {
        info.Width = std::max(TextWidth(Heading(column)) + Margin(), info.ContentWidth);
    } else {
        // A gap column gets the width of one "i".
        info.Width = DefaultColumnWidth();
    }
}

void TResultsTable::WidenColumnFor(int column, std::string_view text) {
    TColumn& info = ColumnAt(column);
    // ContentWidth only grows and includes the margin, so the widest text ever put in the column
    // decides it until SetFont rebuilds it.
    info.ContentWidth = std::max(info.ContentWidth, TextWidth(text) + Margin());
    // The annotation column keeps its fixed or user-set width and is not widened by its text.
    if (!IsAnnotationColumn(column)) info.Width = std::max(info.Width, info.ContentWidth);
}

void TResultsTable::SetFont(const TFontDescription& font) {
    font_ = font;
    for (int column = 0; column < ColumnCount(); ++column) {
        // Measurements depend on the font, so every content width is rebuilt from zero from the
        // data rows; FitColumnWidth then measures the headings.
        ColumnAt(column).ContentWidth = 0;
        for (int row = 1; row < RowCount(); ++row) {
            // The total indicator text is skipped so that it never widens a column.
            if (RowType(row) != TTableRowType::TotalIndicator) WidenColumnFor(column, Cell(column, row));
        }
        FitColumnWidth(column);
    }
    Changed();
}

void TResultsTable::SetCurrentCell(int column, int row) {
    const int rowBefore = currentRow_;
    currentColumn_ = column;
    currentRow_ = row;
    ClampCurrentCell();
    // The annotation is saved only when the row changes, so RestoreAnnotation brings back the text
    // from when the row became current.
    if (currentRow_ != rowBefore) savedAnnotation_ = Cell(AnnotationColumn(), currentRow_);
    ReportCurrentColumn();
}

int TResultsTable::RowHeight(int row) const { return row >= 0 && row < RowCount() ? RowAt(row).Height : 0; }

void TResultsTable::ChangeCurrentColumnWidth(bool wider, bool fine) {
    // Resizing works only while the annotation column is current.
    if (!IsAnnotationColumn(currentColumn_)) return;
    const int nine = TextWidth("9");
    // With "9" at 7 pixels and a width of 100, a coarse widening gives 135 and a fine one 107; the
    // result never goes below 35.
    const int width = ColumnWidth(currentColumn_) + (wider ? 1 : -1) * nine * (fine ? 1 : 5);
    SetColumnWidth(currentColumn_, std::max(width, 5 * nine));
}

void TResultsTable::ChangeCurrentRowHeight(bool taller, bool fine) {
    if (!IsAnnotationColumn(currentColumn_) || currentRow_ < 1 || currentRow_ >= RowCount()) return;
    const ITextMeasurer& measurer = measurer_ != nullptr ? *measurer_ : FixedMetrics();
    // The coarse step is one line height and the fine step one pixel; a stored 0 means the default
    // height.
    const int step = fine ? 1 : measurer.LineHeight(font_);
    const int current = RowHeight(currentRow_) > 0 ? RowHeight(currentRow_) : DefaultRowHeight();
    const int height = std::max(current + (taller ? step : -step), DefaultRowHeight());
    // With a default of 20 and a line height of 14, a default row grows to 34; shrinking it back
    // to 20 stores 0, so the row follows the default again.
    RowAt(currentRow_).Height = height == DefaultRowHeight() ? 0 : height;
    Changed();
}

void TResultsTable::RestoreAnnotation() {
    if (IsAnnotationColumn(currentColumn_)) SetAnnotation(currentRow_, savedAnnotation_);
}

void TResultsTable::ClampCurrentCell() {
    // The range's upper end is never below 1, as std::clamp needs; in the minimal two-column grid
    // the column is always 1.
    currentColumn_ = std::clamp(currentColumn_, 1, std::max(ColumnCount() - 1, 1));
    currentRow_ = std::clamp(currentRow_, 1, std::max(RowCount() - 1, 1));
}

void TResultsTable::ReportCurrentColumn() {
    if (callbacks_.CurrentColumnDecimals) {
        callbacks_.CurrentColumnDecimals(ColumnDecimals(currentColumn_), ColumnDecimalsUserSet(currentColumn_));
    }
    if (callbacks_.CurrentColumnTotalShown) callbacks_.CurrentColumnTotalShown(ShowsTotal(currentColumn_));
}

void TResultsTable::AddObserver(TResultsTableObserver* observer) { observers_.push_back(observer); }

void TResultsTable::RemoveObserver(TResultsTableObserver* observer) {
    // Erase-remove drops every registration of this observer pointer.
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void TResultsTable::Changed() {
    modified_ = true;
    ++changes_;
    NoteDocumentChange();
    // Observers hear that the whole table may have changed; CellUpdated tells them about a single
    // cell instead.
    for (TResultsTableObserver* observer : observers_) observer->TableReshaped();
}

void TResultsTable::CellUpdated(int column, int row) {
    modified_ = true;
    ++changes_;
    NoteDocumentChange();
    for (TResultsTableObserver* observer : observers_) observer->CellChanged(column, row);
}

// ---- Kinds -----------------------------------------------------------------------------------

bool TResultsTable::IsDataColumn(int column) const {
    // Column 0 is never a data column; any non-empty column id makes one.
    return column >= 1 && !ColumnParams(column).Value(TableKey::kColumnId).empty();
}

bool TResultsTable::IsLineNumberColumn(int column) const {
    return column >= 1 && ColumnParams(column).Value(TableKey::kColumnType) == "LN";
}

bool TResultsTable::IsAnnotationColumn(int column) const {
    return column >= 1 && ColumnParams(column).Value(TableKey::kColumnType) == "AN";
}

bool TResultsTable::IsAssignedColumn(int column) const {
    return IsDataColumn(column) || IsLineNumberColumn(column) || IsAnnotationColumn(column);
}

int TResultsTable::LineNumberColumn() const {
    // The search starts from the left, where KeepFixedColumnsInPlace puts the line-number column.
    for (int column = 1; column < ColumnCount(); ++column) {
        if (IsLineNumberColumn(column)) return column;
    }
    return 0;
}

int TResultsTable::AnnotationColumn() const {
    // The search starts from the right, where the annotation column is kept.
    for (int column = ColumnCount() - 1; column >= 1; --column) {
        if (IsAnnotationColumn(column)) return column;
    }
    return 0;
}

int TResultsTable::DataColumnCount() const {
    int count = 0;
    for (int column = 1; column < ColumnCount(); ++column) count += IsDataColumn(column) ? 1 : 0;
    return count;
}

TTableRowType TResultsTable::RowType(int row) const {
    // With 6 rows and total rows, FirstTotalRow is 4: row 4 is the indicator, row 5 the number,
    // and rows 1 to 3 are data.
    if (!totalRows_ || row < FirstTotalRow() || row >= RowCount()) return TTableRowType::Data;
    return row == FirstTotalRow() ? TTableRowType::TotalIndicator : TTableRowType::TotalNumber;
}

bool TResultsTable::IsRowEmpty(int row) const {
    // The heading row and rows outside the grid count as empty; total rows count as empty only
    // when there are none.
    if (!IsDataRow(row)) return !totalRows_ || row < 1 || row >= RowCount();
    const int lineNumbers = LineNumberColumn();
    const std::vector<std::string>& cells = RowAt(row).Cells;
    for (int column = 1; column < ColumnCount(); ++column) {
        // The line-number column is skipped because it is filled in on every row.
        if (column != lineNumbers && !cells[static_cast<std::size_t>(column)].empty()) return false;
    }
    return true;
}

bool TResultsTable::HasData() const { return LastNonEmptyDataRow() > 0; }

int TResultsTable::LastNonEmptyDataRow() const {
    // The search runs upward from the last data row, so the first row found that has content is
    // the answer.
    for (int row = FirstTotalRow() - 1; row >= 1; --row) {
        if (!IsRowEmpty(row)) return row;
    }
    return 0;
}

bool TResultsTable::IsColumnEmpty(int column) const {
    if (column < 1 || column >= ColumnCount()) return true;
    // Only data rows are checked; the heading and the total rows do not count as content.
    for (int row = 1; row < FirstTotalRow(); ++row) {
        if (!Cell(column, row).empty()) return false;
    }
    return true;
}

bool TResultsTable::CanEditCell(int column, int row) const { return IsAnnotationColumn(column) && IsDataRow(row); }

// ---- Rows and columns ------------------------------------------------------------------------

void TResultsTable::InsertColumnAt(int column) {
    // Each row gets an empty cell at the same index, so the rows stay aligned with columns_.
    for (TRow& row : rows_) row.Cells.insert(row.Cells.begin() + column, std::string());
    columns_.insert(columns_.begin() + column, TColumn{});
    ColumnAt(column).Width = DefaultColumnWidth();
}

void TResultsTable::RemoveColumnAt(int column) {
    for (TRow& row : rows_) row.Cells.erase(row.Cells.begin() + column);
    columns_.erase(columns_.begin() + column);
}

void TResultsTable::AppendColumns(int count) {
    for (int i = 0; i < count; ++i) InsertColumnAt(ColumnCount());
}

void TResultsTable::InsertRowAt(int row) {
    TRow fresh;
    // The new row has one empty cell for each column.
    fresh.Cells.resize(static_cast<std::size_t>(ColumnCount()));
    rows_.insert(rows_.begin() + row, std::move(fresh));
}

void TResultsTable::RemoveRowAt(int row) { rows_.erase(rows_.begin() + row); }

void TResultsTable::ClearRowCells(int row) {
    for (std::string& cell : RowAt(row).Cells) cell.clear();
}

void TResultsTable::RemoveTrailingGaps() {
    while (ColumnCount() > 1 && !IsAssignedColumn(ColumnCount() - 1)) {
        // Column 0 and one column always remain; the last column is cleared instead of removed.
        if (ColumnCount() == 2) {
            CellRef(1, 0).clear();
            ColumnAt(1).Params = {};
            break;
        }
        RemoveColumnAt(ColumnCount() - 1);
    }
}

void TResultsTable::KeepFixedColumnsInPlace() {
    // The line-number column goes first; the annotation column is looked up after that shift and
    // moved to the end.
    if (const int lineNumbers = LineNumberColumn(); lineNumbers > 1) ShiftColumn(lineNumbers, 1);
    if (const int annotations = AnnotationColumn(); annotations > 0) ShiftColumn(annotations, ColumnCount() - 1);
}

// Moves column `from` (cells and properties) to position `to`; the columns between close up.
void TResultsTable::ShiftColumn(int from, int to) {
    // For example, moving from 1 to 3 in [0, A, B, C] gives [0, B, C, A]; `to` indexes the list
    // after the removal.
    if (from == to) return;
    for (TRow& row : rows_) {
        std::string cell = std::move(row.Cells[static_cast<std::size_t>(from)]);
        row.Cells.erase(row.Cells.begin() + from);
        row.Cells.insert(row.Cells.begin() + to, std::move(cell));
    }
    TColumn info = std::move(ColumnAt(from));
    columns_.erase(columns_.begin() + from);
    columns_.insert(columns_.begin() + to, std::move(info));
}

void TResultsTable::NumberRowsFrom(int first) {
    const int column = LineNumberColumn();
    if (column == 0) return;
    // A line number is the row's own grid index, so renumbering is needed after any insert,
    // removal or swap.
    for (int row = std::max(first, 1); row < RowCount(); ++row) CellRef(column, row) = std::to_string(row);
}

bool TResultsTable::PutValue(int column, int row, std::string_view text) {
    // A row one past the end is accepted so that a value can go into a new row; the heading row
    // and column 0 are refused.
    if (column < 1 || column >= ColumnCount() || row < 1 || row > RowCount()) return false;
    // Text that is not a number is refused before anything changes.
    if (!IsTableNumberText(text)) return false;
    if (!IsDataRow(row)) {
        // An empty table reuses its first data row.
        if (!HasData()) {
            row = 1;
        } else if (row == FirstTotalRow() || row == RowCount()) {
            // A new row goes above the total rows, never below them.
            row = FirstTotalRow();
            InsertRowAt(row);
            NumberRowsFrom(row);
        } else {
            // The total number row does not take values.
            return false;
        }
    }
    // The check must come before the overwrite, because it decides between an incremental total
    // and a recompute.
    const bool replacing = !Cell(column, row).empty();
    CellRef(column, row) = std::string(text);
    WidenColumnFor(column, text);
    Changed();
    if (ShowsTotal(column)) {
        const std::string_view typeBefore = ColumnTotalType(column);
        // Only a value in row 1 sets the column's total type.
        if (row == 1) ColumnAt(column).Params.SetValue(TableKey::kTotalType, DetectColumnTotalType(text));
        // Replacing a value or changing the type needs a full recompute; a new value in an empty
        // cell is just added to the running total.
        if (replacing || ColumnTotalType(column) != typeBefore) {
            RecomputeColumnTotal(column);
        } else {
            AddValueToTotal(column, row);
        }
    }
    return true;
}

void TResultsTable::AddDataColumn(std::string_view columnId, int column, std::string_view heading) {
    if (column <= 0) return;
    // A column beyond the end appends gaps up to it; an assigned column is pushed right; a gap
    // column is reused in place.
    if (column >= ColumnCount()) {
        AppendColumns(column - ColumnCount() + 1);
    } else if (IsAssignedColumn(column)) {
        InsertColumnAt(column);
    }
    // The params are cleared so a reused gap keeps nothing from before.
    ColumnAt(column).Params = {};
    ColumnAt(column).Params.SetValue(TableKey::kColumnId, columnId);
    SetHeading(column, heading);
    // An insert can push the annotation column away from the end or leave the line numbers off
    // column 1, so both are put back.
    KeepFixedColumnsInPlace();
    Changed();
}

void TResultsTable::DeleteColumn(int column) {
    if (column < 1 || column >= ColumnCount()) return;
    // The kind is read before the params are cleared.
    const bool lineNumbersOrAnnotations = IsLineNumberColumn(column) || IsAnnotationColumn(column);
    ColumnAt(column).Params = {};
    if (ColumnCount() == 2) {
        // With only one column left, the grid shrinks to the heading row plus one fresh empty row,
        // and the column becomes a gap.
        rows_.resize(1);
        InsertRowAt(1);
        totalRows_ = false;
        CellRef(1, 0).clear();
        FitColumnWidth(1);
    } else {
        RemoveColumnAt(column);
        RemoveTrailingGaps();
    }
    // Total rows go away once no remaining column shows a total.
    if (!AnyColumnShowsTotal()) DeleteTotalRows();
    // Line numbers and annotations do not stay on their own once the last data column goes.
    if (!lineNumbersOrAnnotations && DataColumnCount() == 0 && (LineNumberColumn() != 0 || AnnotationColumn() != 0)) {
        // ResetTable already marks the change and reports the current column, so the method
        // returns here.
        ResetTable();
        return;
    }
    ClampCurrentCell();
    Changed();
    ReportCurrentColumn();
}

bool TResultsTable::DeleteRow(int row) {
    if (row < 1 || row >= RowCount()) return false;
    if (RowType(row) != TTableRowType::Data) {
        Notifier().ExplainAndBeep(std::string(kDeleteTotalRowText));
        return false;
    }
    RowAt(row).Params = {};
    // A table with a single data row and no totals clears that row, because a data row always
    // remains.
    if (RowCount() == 2) {
        ClearRowCells(row);
    } else if (row == 1 && FirstTotalRow() == 2) {
        ClearRowCells(row);
        for (int column = 1; column < ColumnCount(); ++column) {
            if (ShowsTotal(column)) ColumnAt(column).Params.SetValue(TableKey::kRawTotal, "0");
        }
    } else {
        RemoveRowAt(row);
    }
    // Renumbering starts at the deleted row, and the totals are rebuilt from the remaining rows.
    NumberRowsFrom(row);
    RecomputeAllTotals();
    ClampCurrentCell();
    Changed();
    return true;
}

void TResultsTable::MoveColumn(int from, int to) {
    if (from < 1 || from >= ColumnCount() || to < 1 || from == to) return;
    // Gap columns are appended so that `to` exists; any left trailing are trimmed afterwards.
    if (to >= ColumnCount()) AppendColumns(to - ColumnCount() + 1);
    ShiftColumn(from, to);
    RemoveTrailingGaps();
    KeepFixedColumnsInPlace();
    ClampCurrentCell();
    Changed();
}

void TResultsTable::DragColumn(int from, int to) {
    MoveColumn(from, to);
    // The callback receives the requested positions, not where the column ends up after the fixed
    // columns are put back.
    if (callbacks_.ColumnDragged) callbacks_.ColumnDragged(from, to);
}

void TResultsTable::SwapCurrentColumn(int step) {
    const int other = currentColumn_ + step;
    if (currentColumn_ < 1 || other < 1 || other >= ColumnCount() || currentColumn_ >= ColumnCount()) return;
    for (TRow& row : rows_) {
        std::swap(row.Cells[static_cast<std::size_t>(currentColumn_)], row.Cells[static_cast<std::size_t>(other)]);
    }
    // The whole column entry is swapped, so params, width and content width travel with the cells.
    std::swap(ColumnAt(currentColumn_), ColumnAt(other));
    KeepFixedColumnsInPlace();
    currentColumn_ = other;
    ClampCurrentCell();
    Changed();
}

void TResultsTable::SwapCurrentRow(int step) {
    const int other = currentRow_ + step;
    // Only two data rows are swapped; the heading and the total rows never move.
    if (!IsDataRow(currentRow_) || !IsDataRow(other)) return;
    std::swap(RowAt(currentRow_), RowAt(other));
    // Renumbering starts at the lower of the two rows so that the line numbers match the row
    // indices again.
    NumberRowsFrom(std::min(currentRow_, other));
    currentRow_ = other;
    Changed();
}

void TResultsTable::SetHeading(int column, std::string_view text) {
    if (column < 0 || column >= ColumnCount()) return;
    // Text after the first '|' is dropped, the rest is right-trimmed, and each ';' becomes a CR LF
    // break; for example "Unit;Price|x" becomes "Unit\r\nPrice".
    std::string heading = RightTrimmed(text.substr(0, text.find('|')));
    std::string withBreaks;
    for (const char c : heading) {
        if (c == ';') {
            withBreaks += "\r\n";
        } else {
            withBreaks += c;
        }
    }
    CellRef(column, 0) = std::move(withBreaks);
    FitColumnWidth(column);
    CellUpdated(column, 0);
}

void TResultsTable::SetLineNumbersShown(bool shown) {
    const int existing = LineNumberColumn();
    if (shown && existing == 0) {
        // A gap at column 1 is reused; data or annotations there are pushed right.
        if (IsDataColumn(1) || IsAnnotationColumn(1)) InsertColumnAt(1);
        ColumnAt(1).Params = {};
        ColumnAt(1).Params.SetValue(TableKey::kColumnType, "LN");
        // The content width is rebuilt from the numbers just written.
        ColumnAt(1).ContentWidth = 0;
        NumberRowsFrom(1);
        for (int row = 1; row < RowCount(); ++row) WidenColumnFor(1, Cell(1, row));
        SetHeading(1, kLineNumberHeading);
    } else if (!shown && existing != 0) {
        DeleteColumn(existing);
    }
    Changed();
    if (callbacks_.LineNumbersShown) callbacks_.LineNumbersShown(LineNumberColumn() != 0);
}

void TResultsTable::SetAnnotationsShown(bool shown) {
    const int existing = AnnotationColumn();
    if (shown && existing == 0) {
        const int last = ColumnCount() - 1;
        // A trailing gap is reused for the annotations; otherwise a column is appended.
        if (IsDataColumn(last) || IsLineNumberColumn(last)) AppendColumns(1);
        const int column = ColumnCount() - 1;
        ColumnAt(column).Params = {};
        ColumnAt(column).Params.SetValue(TableKey::kColumnType, "AN");
        SetHeading(column, kAnnotationHeading);
        // The new annotation column becomes the current column, so it is ready for editing.
        currentColumn_ = column;
        ClampCurrentCell();
    } else if (!shown && existing != 0) {
        DeleteColumn(existing);
    }
    Changed();
    if (callbacks_.AnnotationsShown) callbacks_.AnnotationsShown(AnnotationColumn() != 0);
}

bool TResultsTable::SetAnnotation(int row, std::string_view text) {
    const int column = AnnotationColumn();
    // Without an annotation column, the column is 0, which CanEditCell refuses.
    if (!CanEditCell(column, row)) return false;
    CellRef(column, row) = WithoutLineBreaks(text);
    CellUpdated(column, row);
    return true;
}

void TResultsTable::EmptyTable() {
    if (!HasData()) return;
    const int firstTotal = FirstTotalRow();
    // Only the heading row, row 1 and the total rows remain; for 8 rows with totals at 6 and 7,
    // rows 2 to 5 go and the totals move to rows 2 and 3.
    rows_.erase(rows_.begin() + 2, rows_.begin() + firstTotal);
    ClearRowCells(1);
    RowAt(1).Params = {};
    if (totalRows_) {
        // FirstTotalRow is read after the erase, so this clears the total number row in its new
        // place.
        ClearRowCells(FirstTotalRow() + 1);
        for (int column = 1; column < ColumnCount(); ++column) {
            if (!ShowsTotal(column)) continue;
            // The indicator text is written back and the raw totals are reset, since no data
            // remains.
            CellRef(column, FirstTotalRow()) = kTotalIndicatorText;
            ColumnAt(column).Params.SetValue(TableKey::kRawTotal, "0");
        }
    }
    NumberRowsFrom(1);
    ClampCurrentCell();
    Changed();
}

void TResultsTable::ResetTable() {
    rows_.clear();
    columns_.clear();
    totalRows_ = false;
    rowDragAllowed_ = true;
    // The minimal grid is two columns (row params and one gap) and two rows (headings and one
    // empty data row).
    columns_.resize(2);
    rows_.resize(2);
    for (TRow& row : rows_) row.Cells.resize(2);
    FitColumnWidth(0);
    FitColumnWidth(1);
    currentColumn_ = 1;
    currentRow_ = 1;
    Changed();
    ReportCurrentColumn();
}

void TResultsTable::CreateTotalRows() {
    if (totalRows_) return;
    // The two rows are appended after every data row, and their kRowType params mark the indicator
    // and number lines.
    InsertRowAt(RowCount());
    InsertRowAt(RowCount());
    totalRows_ = true;
    RowAt(RowCount() - 2).Params.SetValue(TableKey::kRowType, "TIL");
    RowAt(RowCount() - 1).Params.SetValue(TableKey::kRowType, "TNL");
    // If line numbers are shown, the two new rows get their indices in that column as well.
    NumberRowsFrom(RowCount() - 2);
}

void TResultsTable::DeleteTotalRows() {
    if (!totalRows_) return;
    // The total rows are always the last two, so dropping two rows from the end removes them.
    rows_.resize(rows_.size() - 2);
    totalRows_ = false;
    ClampCurrentCell();
}

}  // namespace tally
