// The table manager's side of the tape lines: assignments typed into Table Columns cells,
// renumbering, copying entries to the table, removing unassigned columns and headings.

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/lines/calc_params.h"
#include "engine/lines/operator_keys.h"
#include "engine/records/tape_record.h"
#include "engine/tape/calculator.h"
#include "engine/tape/table_column_texts.h"
#include "events/event_catalogue.h"
#include "foundation/deferred_request_codes.h"
#include "foundation/message_records.h"
#include "foundation/notifications/notifier.h"
#include "foundation/numbers/number_texts.h"
#include "platform/clipboard.h"
#include "table/table_manager.h"

namespace tally {
namespace {

// A valid column id is exactly 16 decimal digits.
constexpr std::size_t kColumnIdDigits = 16;
constexpr std::size_t kMaxHeadingLength = 100;

bool IsColumnId(std::string_view id) {
    // The empty string fails because of the size check.
    return id.size() == kColumnIdDigits &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Trimmed(std::string_view text) {
    // Unlike the table's own trimming, tabs are stripped as well as spaces.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// An annotation longer than 100 characters is cut at its last blank within the first 100
// (unless that blank is the first character) and gets "...".
std::string HeadingFromAnnotation(std::string_view annotation) {
    if (annotation.size() <= kMaxHeadingLength) return std::string(annotation);
    const std::string_view head = annotation.substr(0, kMaxHeadingLength);
    const std::size_t blank = head.rfind(' ');
    // A blank at index 0 counts as no blank. For example, a 120-character annotation whose last
    // blank in the first 100 is at 57 gives its first 57 characters plus "...".
    const std::size_t keep = blank != std::string_view::npos && blank >= 1 ? blank : kMaxHeadingLength;
    return std::string(head.substr(0, keep)) + "...";
}

// The number a line sends to the table: its entry or total without the operator; a subtracted
// entry keeps its minus sign, so the table holds what the line contributes.
std::string LineNumberText(std::string_view entry) {
    // A leading character that IsStoredOperator accepts is dropped, except '-'.
    if (!entry.empty() && entry.front() != '-' && IsStoredOperator(entry.front())) entry.remove_prefix(1);
    return std::string(entry);
}

// The table column ids held by cut tape data on the clipboard.
std::set<std::string, std::less<>> CutColumnIds(const IClipboard* clipboard) {
    std::set<std::string, std::less<>> ids;
    // With no clipboard, or no cut record carrying a column id, the set is empty.
    if (clipboard == nullptr) return ids;
    for (const std::string& properties : CutRecordPropertyTexts(clipboard->GetText())) {
        const TCalcParams params = TCalcParams::FromText(properties);
        if (!params.Value(LineKey::kTableColumnId).empty()) ids.emplace(params.Value(LineKey::kTableColumnId));
    }
    return ids;
}

}  // namespace

TTapeTableColumnInfoList TTableManager::CollectAssignments() const {
    TTapeTableColumnInfoList assigned;
    // Only enabled tapes are scanned, and the list is sorted by column id so it can be walked
    // against CollectColumns.
    for (TCalculator* tape : EnabledTapes()) assigned.AddAssignedLines(tape->Lines(), tape);
    assigned.SortByTableColumnId();
    return assigned;
}

std::vector<TResultsTableColumnInfo> TTableManager::CollectColumns() const {
    std::vector<TResultsTableColumnInfo> columns;
    for (const auto& table : tables_) {
        std::vector<TResultsTableColumnInfo> own = table->ColumnInfoList();
        columns.insert(columns.end(), own.begin(), own.end());
    }
    // Columns of all tables are merged and ordered by id. Equal ids keep table order.
    std::stable_sort(columns.begin(), columns.end(),
                     [](const auto& a, const auto& b) { return a.ColumnId < b.ColumnId; });
    return columns;
}

// Returns the first matching column across tables and skips column 0. An empty id or no match
// gives nullptr and leaves column unchanged.
TResultsTable* TTableManager::TableOfColumn(std::string_view columnId, int& column) const {
    if (columnId.empty()) return nullptr;
    for (const auto& table : tables_) {
        for (int c = 1; c < table->ColumnCount(); ++c) {
            if (table->ColumnParams(c).Value(TableKey::kColumnId) == columnId) {
                column = c;
                return table.get();
            }
        }
    }
    return nullptr;
}

bool TTableManager::IsTableColumnEmpty(std::string_view columnId) const {
    int column = 0;
    const TResultsTable* table = TableOfColumn(columnId, column);
    // An id that names no column counts as empty.
    return table == nullptr || table->IsColumnEmpty(column);
}

bool TTableManager::AnyColumnHasData(const std::vector<std::string>& columnIds) const {
    return std::any_of(columnIds.begin(), columnIds.end(),
                       [this](const std::string& id) { return !IsTableColumnEmpty(id); });
}

bool TTableManager::AnyLineFeedsData(const TLineStore& lines, LineIndex first, LineIndex last) const {
    const std::vector<LineIndex>& assigned = lines.AssignedLines();
    // The binary search needs AssignedLines in ascending order. Both first and last are included.
    const auto from = std::lower_bound(assigned.begin(), assigned.end(), first);
    const auto to = std::upper_bound(from, assigned.end(), last);
    return std::any_of(from, to, [&](LineIndex line) {
        return !IsTableColumnEmpty(lines.Property(line, LineKey::kTableColumnId));
    });
}

std::vector<std::string> TTableManager::TableColumnIds() const {
    std::vector<std::string> ids;
    for (const TResultsTableColumnInfo& info : CollectColumns()) ids.push_back(info.ColumnId);
    return ids;
}

std::string TTableManager::NewColumnId() const {
    const std::vector<std::string> used = TableColumnIds();
    while (true) {
        long double fraction = random_();
        // A value outside [0, 1), NaN included, becomes 0, giving "0000000000000000".
        if (!(fraction >= 0 && fraction < 1)) fraction = 0;
        // Sixteen digits after the separator, without the leading "0.".
        auto digits = static_cast<unsigned long long>(std::floor(fraction * 1e16L));
        digits = std::min(digits, 9'999'999'999'999'999ULL);
        std::string id = std::to_string(digits);
        // Padding keeps 16 digits. For example, 0.0123 gives 123000000000000, which is 15 digits,
        // padded to "0123000000000000".
        id.insert(0, kColumnIdDigits - id.size(), '0');
        // Draws again until the id is not used by any table.
        if (std::find(used.begin(), used.end(), id) == used.end()) return id;
    }
}

bool TTableManager::ConfirmDeleteColumn() const {
    TMedBoolean wanted;
    wanted.Value = true;
    if (bus_ != nullptr) bus_->HandleIfExists(events::FileObj_ConfirmDeleteTableCol, nullptr, &wanted);
    // An event handler that sets the value to false skips the question and allows the delete.
    if (!wanted.Value) return true;
    Notifier().Platform().Beep();
    // Only OK confirms. Cancel keeps the column.
    return Notifier().MessageBox(kConfirmDeleteTableColumnText, CaptionConfirm, TMessageBoxButtons::OkCancel) ==
           TMessageBoxAnswer::Ok;
}

std::optional<int> TTableManager::CheckedColumnNumber(std::string_view text) const {
    const int maximum = MaxTableColumn();
    // Accepts 1 through MaxTableColumn.
    if (const std::optional<int> number = ParseBoundedInteger(text, 1, maximum)) return number;
    // The optional holds 0 for the text "0", so the test sees a value and shows the below-minimum
    // message.
    if (ParseBoundedInteger(text, 0, 0)) {
        Notifier().ExplainAndBeep(kTableColumnBelowMinimumText);
    } else if (IsDigitText(text)) {
        Notifier().ExplainAndBeep(TableColumnAboveMaximumText(maximum));
    } else {
        Notifier().ExplainAndBeep("Only digits are permitted in the Table Columns column.");
    }
    return std::nullopt;
}

void TTableManager::AddColumnForLine(TCalculator& tape, LineIndex line, int column) {
    const int maximum = MaxDataColumns();
    // Only data columns count against the limit: line numbers, annotations and the gaps
    // between data columns do not.
    if (current_->DataColumnCount() >= maximum) {
        Notifier().ExplainAndBeep(TableColumnLimitText(maximum));
        // At the limit the line stays unassigned. If there is a bus, the main form is asked to
        // select that line's Table Columns cell.
        if (bus_ != nullptr) {
            TOsMsgVariables request;
            request.MessageNumber = requests::kFirstUserMessage + requests::SelectTableColumnsCell;
            request.SecondParam = line + 1;
            bus_->HandleIfExists(events::FileObj_PostMainFormWindowsMsg, &request, nullptr);
        }
        return;
    }
    // The id is drawn before the column is added, so the new column's id never equals an existing
    // one.
    const std::string id = NewColumnId();
    current_->AddDataColumn(id, column, HeadingFromAnnotation(tape.Lines().Annotations(line)));
    tape.Lines().SetProperty(line, LineKey::kTableColumnNumber, std::to_string(column));
    tape.Lines().SetProperty(line, LineKey::kTableColumnId, id);
}

void TTableManager::RemoveColumnOfLine(TCalculator& tape, LineIndex line) {
    int column = 0;
    TResultsTable* table = TableOfColumn(tape.Lines().Property(line, LineKey::kTableColumnId), column);
    if (table != nullptr) {
        // A column with data needs confirmation. Cancel returns before the line's number and id
        // are cleared.
        if (!table->IsColumnEmpty(column) && !ConfirmDeleteColumn()) return;
        table->DeleteColumn(column);
    }
    // The line is cleared even when its id names no column.
    tape.Lines().SetProperty(line, LineKey::kTableColumnNumber, "");
    tape.Lines().SetProperty(line, LineKey::kTableColumnId, "");
}

void TTableManager::ApplyTableColumnCell(TCalculator& tape, LineIndex line) {
    if (!tape.IsColumnShown(TTapeColumn::TableColumns) || !tape.Lines().IsLine(line)) return;
    const std::string text = Trimmed(tape.Lines().TableColumns(line));
    const std::string assigned(tape.Lines().Property(line, LineKey::kTableColumnNumber));
    // Typed text on an unassigned line creates a column, but only when the number is valid and
    // there is a current table.
    if (assigned.empty() && !text.empty()) {
        const std::optional<int> column = CheckedColumnNumber(text);
        if (column && current_ != nullptr) AddColumnForLine(tape, line, *column);
    } else if (!assigned.empty() && !text.empty()) {
        const std::optional<int> column = CheckedColumnNumber(text);
        int from = 0;
        TResultsTable* table = TableOfColumn(tape.Lines().Property(line, LineKey::kTableColumnId), from);
        // The column moves only when the typed number differs from the stored one. A stored number
        // that does not parse also counts as different.
        if (column && *column != ParseBoundedInteger(assigned, 0, 1 << 30) && table != nullptr) {
            table->MoveColumn(from, *column);
            tape.Lines().SetProperty(line, LineKey::kTableColumnNumber, std::to_string(*column));
        }
    } else if (!assigned.empty()) {
        // Emptied text on an assigned line removes its column. Empty text on an unassigned line
        // changes nothing.
        RemoveColumnOfLine(tape, line);
    }
    // The cell shows the line's assignment again, whatever became of the typed text.
    tape.Lines().SetCell(line, TLineColumn::TableColumns, tape.Lines().Property(line, LineKey::kTableColumnNumber));
    // Adding, moving or deleting a column can shift the numbers of other columns, so every line's
    // number is refreshed.
    RenumberAssignments();
}

// The lists name tapes and tables read-only; the manager changes the ones it reaches.
TCalculator* TTableManager::EditableTape(const TCalculator* tape) const {
    for (TCalculator* enabled : EnabledTapes()) {
        if (enabled == tape) return enabled;
    }
    return nullptr;
}

TResultsTable* TTableManager::EditableTable(const TResultsTable* table) const {
    for (const auto& owned : tables_) {
        if (owned.get() == table) return owned.get();
    }
    return nullptr;
}

void TTableManager::RenumberAssignments() {
    TTapeTableColumnInfoList assigned = CollectAssignments();
    const std::vector<TResultsTableColumnInfo> columns = CollectColumns();
    std::set<TCalculator*> changedTapes;
    std::size_t c = 0;
    // Both lists are sorted by id; the walk checks each list's end itself.
    for (const auto* item = assigned.First(); item != nullptr; item = assigned.Next()) {
        while (c < columns.size() && columns[c].ColumnId < item->tableColumnId) ++c;  // a column without a line stays
        TCalculator* tape = EditableTape(item->tape);
        TLineStore& lines = tape->Lines();
        std::string number;
        // A match also needs a well-formed id. A line with a malformed or unmatched id loses it
        // and shows an empty number.
        if (c < columns.size() && columns[c].ColumnId == item->tableColumnId && IsColumnId(item->tableColumnId)) {
            number = std::to_string(columns[c].Column);
            // Each column pairs with one line. A later line with the same id is cleared unless a
            // second column also has that id.
            ++c;
        } else {
            lines.SetProperty(item->lineIndex, LineKey::kTableColumnId, "");
        }
        lines.SetProperty(item->lineIndex, LineKey::kTableColumnNumber, number);
        // Only tapes whose cell text changed are collected, and each is redisplayed once.
        if (lines.TableColumns(item->lineIndex) != number) {
            lines.SetCell(item->lineIndex, TLineColumn::TableColumns, number);
            changedTapes.insert(tape);
        }
    }
    for (TCalculator* tape : changedTapes) RedisplayTape(*tape);
}

void TTableManager::RedisplayTape(TCalculator& tape) const {
    // When the focus is in Table Columns, the editor is reloaded from the cell with the caret at
    // its end, so it no longer shows the typed text.
    if (tape.FocusColumn() == TTapeColumn::TableColumns) {
        TEntryEditor& editor = tape.Editor();
        editor.Text = std::string(tape.Lines().TableColumns(tape.FocusLine()));
        editor.SelStart = static_cast<int>(editor.Text.size());
        editor.SelLength = 0;
    }
    tape.View().Repaint();
}

void TTableManager::CopyEntriesToTable() {
    TTapeTableColumnInfoList assigned = CollectAssignments();
    const std::vector<TResultsTableColumnInfo> columns = CollectColumns();
    std::size_t c = 0;
    for (const auto* item = assigned.First(); item != nullptr; item = assigned.Next()) {
        while (c < columns.size() && columns[c].ColumnId < item->tableColumnId) ++c;
        // Once the columns run out, no later line can match.
        if (c == columns.size()) break;
        if (columns[c].ColumnId != item->tableColumnId) continue;
        // Each column receives at most one value.
        const TResultsTableColumnInfo& column = columns[c++];
        // The row is the one after the last non-empty row when the copy started.
        EditableTable(column.Table)->PutValue(column.Column, column.LastDataRow + 1,
                        LineNumberText(item->tape->Lines().Entries(item->lineIndex)));
    }
}

void TTableManager::RemoveUnassignedColumns() {
    // Columns whose lines are cut on the clipboard are kept, as are all columns that still have a
    // line.
    std::set<std::string, std::less<>> kept = CutColumnIds(clipboard_);
    TTapeTableColumnInfoList assigned = CollectAssignments();
    for (const auto* item = assigned.First(); item != nullptr; item = assigned.Next()) kept.insert(item->tableColumnId);
    for (const auto& table : tables_) {
        // The walk goes from the right, so a delete does not shift columns not yet visited.
        for (int column = table->ColumnCount() - 1; column >= 1; --column) {
            // The bound is checked again because ColumnCount can shrink during the loop.
            if (column >= table->ColumnCount() || !table->IsDataColumn(column)) continue;
            if (!kept.contains(table->ColumnParams(column).Value(TableKey::kColumnId))) table->DeleteColumn(column);
        }
    }
    RenumberAssignments();
}

void TTableManager::UpdateColumnHeading(TCalculator& tape, LineIndex line) {
    if (!tape.Lines().IsLine(line)) return;
    int column = 0;
    TResultsTable* table = TableOfColumn(tape.Lines().Property(line, LineKey::kTableColumnId), column);
    // This does nothing for a line without a column. Otherwise the heading is rebuilt from the
    // annotation with the same 100-character cut.
    if (table != nullptr) table->SetHeading(column, HeadingFromAnnotation(tape.Lines().Annotations(line)));
}

}  // namespace tally
