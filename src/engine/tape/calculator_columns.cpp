// The tape's columns: which are shown, their order, headings and widths.
#include <algorithm>
#include <string>

#include "engine/tape/calculator.h"
#include "foundation/deferred_request_codes.h"

namespace tally {
namespace {

// Left to right as the grid shows them.
constexpr std::array kColumnOrder = {TTapeColumn::Line,        TTapeColumn::Entries,
                                     TTapeColumn::Indicator,   TTapeColumn::Links,
                                     TTapeColumn::RunningTotal, TTapeColumn::TableColumns,
                                     TTapeColumn::Annotations};

// Room beside a cell's text.
constexpr int kCellMargin = 5;

// The enumerator's value indexes columnWidths_, and IsColumnShown and SetColumnShown use that same
// value as the column's bit number in columnSet_.
std::size_t KindIndex(TTapeColumn column) { return static_cast<std::size_t>(column); }

// SetColumnShown ignores any request for these two columns, so their bits keep whatever value they
// already have.
bool IsAlwaysShown(TTapeColumn column) {
    return column == TTapeColumn::Entries || column == TTapeColumn::Indicator;
}

}  // namespace

// The Line column has no stored cell because its text is the line number, so it maps to nullopt;
// FitColumnWidths uses that to measure the line count instead of cells.
std::optional<TLineColumn> LineColumnOf(TTapeColumn column) {
    switch (column) {
        case TTapeColumn::Entries: return TLineColumn::Entries;
        case TTapeColumn::Indicator: return TLineColumn::Indicator;
        case TTapeColumn::RunningTotal: return TLineColumn::RunningTotal;
        case TTapeColumn::Annotations: return TLineColumn::Annotations;
        case TTapeColumn::Links: return TLineColumn::Links;
        case TTapeColumn::TableColumns: return TLineColumn::TableColumns;
        case TTapeColumn::Line: break;
    }
    return std::nullopt;
}

std::string_view TCalculator::ColumnHeading(TTapeColumn column) {
    switch (column) {
        case TTapeColumn::Entries: return "Entries";
        case TTapeColumn::Indicator: return " ";
        case TTapeColumn::RunningTotal: return "Running Total";
        case TTapeColumn::Annotations: return "Annotations";
        case TTapeColumn::Line: return "Line";
        case TTapeColumn::Links: return "Links";
        // The heading holds a line break, so it takes two rows in the header.
        case TTapeColumn::TableColumns: return "Table\r\nColumns";
    }
    return {};
}

// Takes the wider of the heading and a sample text sized for the column, plus kCellMargin; for
// example a heading 80 wide and a sample 90 wide give 95.
int TCalculator::DefaultColumnWidth(TTapeColumn column) const {
    int sample = 0;
    switch (column) {
        case TTapeColumn::Entries:
        case TTapeColumn::RunningTotal: sample = view_->TextWidth("+12,345,678.00"); break;
        case TTapeColumn::Indicator: sample = view_->TextWidth("ZZ"); break;
        case TTapeColumn::Annotations: sample = view_->TextWidth("123456789012345"); break;
        case TTapeColumn::Line: sample = view_->TextWidth("999"); break;
        case TTapeColumn::Links:
            sample = std::max(view_->TextWidth("Used at line M999-,"), view_->TextWidth("From line M999-"));
            break;
        case TTapeColumn::TableColumns: sample = view_->TextWidth("99"); break;
    }
    return std::max(view_->TextWidth(ColumnHeading(column)), sample) + kCellMargin;
}

bool TCalculator::IsColumnShown(TTapeColumn column) const {
    // Bit n of columnSet_ tells whether the column with enumerator value n is shown.
    return (columnSet_ >> static_cast<int>(column)) & 1U;
}

void TCalculator::SetColumnShown(TTapeColumn column, bool shown) {
    // Nothing changes when the column is fixed or already in the requested state, so no document
    // change or modified flag is recorded.
    if (IsAlwaysShown(column) || IsColumnShown(column) == shown) return;
    // The mask is built as 8 bits, so only enumerator values 0 to 7 have a bit.
    const auto bit = static_cast<std::uint8_t>(1U << static_cast<int>(column));
    columnSet_ = shown ? (columnSet_ | bit) : (columnSet_ & ~bit);
    NoteDocumentChange();
    // The focus stays in the same kind of cell unless that column went away.
    if (!shown && focusColumn_ == column) {
        // Pending edits in the hidden cell are handed on before the focus moves, and the editor is
        // then reloaded for the Entries cell, which SetColumnShown never hides.
        HandOnPendingEdits(focusLine_, true);
        focusColumn_ = TTapeColumn::Entries;
        LoadEditor();
    }
    modified_ = true;
    // The grid's total width changed, so the window width is recomputed later through a posted
    // request.
    PostRequest(requests::RecomputeWindowWidth);
}

// The result follows kColumnOrder, not the enumerators' order.
std::vector<TTapeColumn> TCalculator::ShownColumns() const {
    std::vector<TTapeColumn> shown;
    for (TTapeColumn column : kColumnOrder) {
        if (IsColumnShown(column)) shown.push_back(column);
    }
    return shown;
}

// Counts the shown columns that come before this one in kColumnOrder; with Line hidden and Links
// shown, Entries is 0, Indicator 1 and Links 2, and a hidden column gives -1.
int TCalculator::ColumnPosition(TTapeColumn column) const {
    if (!IsColumnShown(column)) return -1;
    int position = 0;
    for (TTapeColumn other : kColumnOrder) {
        if (other == column) return position;
        if (IsColumnShown(other)) ++position;
    }
    return -1;
}

int TCalculator::ColumnWidth(TTapeColumn column) const { return columnWidths_[KindIndex(column)]; }

void TCalculator::WidenColumnFor(TTapeColumn column, std::string_view text) {
    // Called for every typed key: a text too short to pass the column's room is not measured.
    if (view_->MaxTextWidth(text.size()) <= ColumnWidth(column) - kCellMargin) return;
    // Columns only ever widen here: a text that fits leaves the width alone, and a wider one sets
    // the column to the text's width plus kCellMargin.
    const int width = view_->TextWidth(text);
    if (width <= ColumnWidth(column) - kCellMargin) return;
    SetColumnWidth(column, width + kCellMargin);
    PostRequest(requests::RecomputeWindowWidth);
}

// Resets each shown column except Annotations to its default width or its widest cell plus margin,
// whichever is larger, so a column can also narrow here; the window width request is posted once
// at most.
void TCalculator::FitColumnWidths() {
    bool changed = false;
    for (const TTapeColumn column : ShownColumns()) {
        if (column == TTapeColumn::Annotations) continue;
        int width = DefaultColumnWidth(column);
        if (const std::optional<TLineColumn> cell = LineColumnOf(column)) {
            for (LineIndex line = 0; line < lines_.LineCount(); ++line) {
                width = std::max(width, view_->TextWidth(lines_.Cell(line, *cell)) + kCellMargin);
            }
        } else {
            // The Line column: the last line has the longest number.
            width = std::max(width, view_->TextWidth(std::to_string(lines_.LineCount())) + kCellMargin);
        }
        if (width == ColumnWidth(column)) continue;
        SetColumnWidth(column, width);
        changed = true;
    }
    if (changed) PostRequest(requests::RecomputeWindowWidth);
}

void TCalculator::SetColumnWidth(TTapeColumn column, int width) {
    int& stored = columnWidths_[KindIndex(column)];
    // Storing an equal width is a no-op, so it neither marks the document modified nor records a
    // change.
    if (stored == width) return;
    stored = width;
    modified_ = true;
    NoteDocumentChange();
}

}  // namespace tally
