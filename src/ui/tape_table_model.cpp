/*
 * Presents the tape's lines as table rows and its shown columns as table columns, reading every
 * cell from the tape's line store on demand. The model registers with the line store when built
 * and unregisters when destroyed, so the tape must outlive it. The store's before/after
 * notifications wrap Qt's begin/end row calls, so each Before call must be followed by its
 * matching after call. Stored-cell changes become dataChanged for the matching shown columns, plus
 * IndicatorWritten, NumberWritten and RowHeightsChanged signals for the grid to refit columns and
 * heights.
 */
#include "ui/tape_table_model.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/lines/line_kinds.h"
#include "engine/lines/operator_keys.h"
#include "ui/qt_colors.h"
#include "ui/qt_text.h"

namespace tally {

namespace {

// Numbers read right-aligned, as on a paper tape; texts read from the left.
Qt::Alignment AlignmentOf(TTapeColumn kind) {
    switch (kind) {
        case TTapeColumn::Entries:
        case TTapeColumn::RunningTotal:
        case TTapeColumn::Line:
        case TTapeColumn::TableColumns: return Qt::AlignRight | Qt::AlignVCenter;
        case TTapeColumn::Indicator: return Qt::AlignHCenter | Qt::AlignVCenter;
        case TTapeColumn::Links:
        case TTapeColumn::Annotations: return Qt::AlignLeft | Qt::AlignVCenter;
    }
    // Reached only for a value outside the listed enumerators.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

// The column list is a copy taken here; afterwards only SyncColumns brings it up to date with the
// tape.
TTapeTableModel::TTapeTableModel(TCalculator& tape, QObject* parent)
    : QAbstractTableModel(parent), tape_(tape), columns_(tape.ShownColumns()) {
    tape_.Lines().AddObserver(this);
}

TTapeTableModel::~TTapeTableModel() { tape_.Lines().RemoveObserver(this); }

int TTapeTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent index has no rows.
    return parent.isValid() ? 0 : tape_.Lines().LineCount();
}

int TTapeTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int TTapeTableModel::PositionOf(TTapeColumn kind) const {
    const auto it = std::find(columns_.begin(), columns_.end(), kind);
    return it == columns_.end() ? -1 : static_cast<int>(it - columns_.begin());
}

std::string TTapeTableModel::CellText(LineIndex line, TTapeColumn kind) const {
    if (kind == TTapeColumn::Line) return std::to_string(line + 1);
    return std::string(tape_.Lines().Cell(line, *LineColumnOf(kind)));
}

std::string_view TTapeTableModel::EntryOperator(LineIndex line) const {
    const TLineStore& lines = tape_.Lines();
    const std::string_view entry = lines.Entries(line);
    // An operator is split off only from a non-empty entry on a line in the entry-line group whose
    // first character IsStoredOperator accepts; it is always that one character.
    if (entry.empty() || !lines.InGroup(line, LineGroup::kEntryLine) || !IsStoredOperator(entry.front())) {
        return {};
    }
    return entry.substr(0, 1);
}

QVariant TTapeTableModel::data(const QModelIndex& index, int role) const {
    // Rejects indexes beyond the current rows or columns, which a view can still hold while lines
    // or columns are being removed.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const LineIndex line = index.row();
    const TTapeColumn kind = ColumnKind(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return ToQString(CellText(line, kind));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(AlignmentOf(kind));
        case Qt::BackgroundRole:
            // The colour comes per line, so every cell of a row shares it.
            return QBrush(ToQColor(tape_.GetCellColor(line)));
        case Qt::ForegroundRole:
            return QBrush(Qt::black);
        case EntryOperatorRole:
        // Both roles answer only in the Entries column and only when an operator was found; the
        // number is the entry after its one-character operator.
        case EntryNumberRole: {
            if (kind != TTapeColumn::Entries) return {};
            const std::string_view op = EntryOperator(line);
            if (op.empty()) return {};
            const std::string_view entry = tape_.Lines().Entries(line);
            return ToQString(role == EntryOperatorRole ? op : entry.substr(op.size()));
        }
        default:
            return {};
    }
}

QVariant TTapeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // Row headings are 1-based line numbers, matching the Line column.
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    }
    if (section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) {
        // Headings break their lines as "\r\n"; Qt breaks at "\n" alone.
        QString heading = ToQString(TCalculator::ColumnHeading(ColumnKind(section)));
        heading.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return heading;
    }
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

Qt::ItemFlags TTapeTableModel::flags(const QModelIndex& index) const {
    // Cells are edited only through the grid's one in-place editor, never by Qt's own editors.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TTapeTableModel::SyncColumns() {
    const std::vector<TTapeColumn> wanted = tape_.ShownColumns();
    if (wanted == columns_) return;
    // Both lists follow the same fixed order: remove the columns that went, then insert the
    // new ones at their places.
    for (int position = static_cast<int>(columns_.size()) - 1; position >= 0; --position) {
        const TTapeColumn kind = columns_[static_cast<std::size_t>(position)];
        if (std::find(wanted.begin(), wanted.end(), kind) != wanted.end()) continue;
        beginRemoveColumns({}, position, position);
        columns_.erase(columns_.begin() + position);
        endRemoveColumns();
    }
    // Example: columns_ {A, C} and wanted {A, B, C}: position 0 matches, at position 1 C differs
    // from B so B is inserted there, and position 2 then holds C and matches.
    for (std::size_t position = 0; position < wanted.size(); ++position) {
        if (position < columns_.size() && columns_[position] == wanted[position]) continue;
        const int at = static_cast<int>(position);
        beginInsertColumns({}, at, at);
        columns_.insert(columns_.begin() + at, wanted[position]);
        endInsertColumns();
    }
}

void TTapeTableModel::BeforeLinesInserted(LineIndex first, LineIndex count) {
    // Qt takes an inclusive last row: first 3 with count 2 announces rows 3 to 4.
    beginInsertRows({}, first, first + count - 1);
}

void TTapeTableModel::LinesInserted(LineIndex, LineIndex) { endInsertRows(); }

void TTapeTableModel::BeforeLinesRemoved(LineIndex first, LineIndex count) {
    beginRemoveRows({}, first, first + count - 1);
}

void TTapeTableModel::LinesRemoved(LineIndex, LineIndex) { endRemoveRows(); }

void TTapeTableModel::CellChanged(LineIndex line, TLineColumn column) {
    // Each shown column whose stored column is the changed one gets its own dataChanged.
    for (int position = 0; position < columnCount(); ++position) {
        if (LineColumnOf(ColumnKind(position)) != column) continue;
        const QModelIndex cell = index(line, position);
        emit dataChanged(cell, cell);
    }
    // The indicator decides how an Entries cell splits into operator and number.
    if (column == TLineColumn::Indicator) {
        // Only the Entries column's operator/number roles depend on the indicator, so only that
        // cell is refreshed beyond the indicator's own.
        const int entries = PositionOf(TTapeColumn::Entries);
        emit dataChanged(index(line, entries), index(line, entries));
        emit IndicatorWritten(line);
    }
    if (column == TLineColumn::Entries) emit NumberWritten(line, TTapeColumn::Entries);
    if (column == TLineColumn::RunningTotal) emit NumberWritten(line, TTapeColumn::RunningTotal);
}

void TTapeTableModel::LinesChanged(LineIndex first, LineIndex last) {
    // With no columns there is no valid index to bound the range.
    if (columnCount() == 0) return;
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    // Moved lines take their heights with them.
    emit RowHeightsChanged(first, last);
}

void TTapeTableModel::RowHeightChanged(LineIndex line) { emit RowHeightsChanged(line, line); }

}  // namespace tally
