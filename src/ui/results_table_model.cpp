/*
 * Presents a TResultsTable to Qt item views as a table model. The table's row 0 and column 0 are
 * not model cells: the counts are one less than the table's, and a change reported for table cell
 * (column, row) is the model index (row − 1, column − 1), or a horizontal header change when row
 * is 0. The model registers itself as the table's observer for its whole life, so the table must
 * outlive it, and the table's reshape and cell change reports become model resets and dataChanged
 * signals.
 */
#include "ui/results_table_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "ui/qt_colors.h"
#include "ui/qt_text.h"

namespace tally {
namespace {

QString WithNewlines(const std::string& text) {
    // Carriage return plus line feed becomes a single "\n" line break in the header.
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

TResultsTableModel::TResultsTableModel(TResultsTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    table_.AddObserver(this);
}

TResultsTableModel::~TResultsTableModel() { table_.RemoveObserver(this); }

int TResultsTableModel::rowCount(const QModelIndex& parent) const {
    // The table's first row is not a model row, so a table with only that row shows no rows.
    return parent.isValid() ? 0 : table_.RowCount() - 1;
}

int TResultsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.ColumnCount() - 1;
}

QVariant TResultsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int column = TableColumn(index.column());
    const int row = TableRow(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return ToQString(table_.Cell(column, row));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(table_.IsAnnotationColumn(column) ? Qt::AlignLeft | Qt::AlignVCenter
                                                                          : Qt::AlignRight | Qt::AlignVCenter);
        case Qt::FontRole: {
            // Data rows use the view's font; every other row type is bold.
            if (table_.RowType(row) == TTableRowType::Data) return {};
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        case Qt::BackgroundRole:
            // Only the table's current cell gets its focus colour as background.
            if (column == table_.CurrentColumn() && row == table_.CurrentRow()) {
                return QBrush(ToQColor(table_.FocusColor()));
            }
            return {};
        default: return {};
    }
}

bool TResultsTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only edits are accepted; other roles return false.
    if (!index.isValid() || role != Qt::EditRole) return false;
    bool ok = false;
    const std::string text = FromQString(value.toString(), &ok);
    // Text that cannot be converted back is refused before the table sees it; the annotation is
    // set by row only, the column is not passed.
    return ok && table_.SetAnnotation(TableRow(index.row()), text);
}

QVariant TResultsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Vertical headers count from 1: section 0 shows 1.
    if (orientation == Qt::Vertical) return section + 1;
    return WithNewlines(table_.Heading(TableColumn(section)));
}

Qt::ItemFlags TResultsTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editability comes from the table, so a view opens an editor only where CanEditCell allows
    // it.
    if (table_.CanEditCell(TableColumn(index.column()), TableRow(index.row()))) flags |= Qt::ItemIsEditable;
    return flags;
}

void TResultsTableModel::TableReshaped() {
    // The table reports after the fact; a reset makes the views ask everything again.
    beginResetModel();
    endResetModel();
    emit Reshaped();
}

void TResultsTableModel::CellChanged(int column, int row) {
    if (row == 0) {
        // Row 0 holds headings: a change at column 3 of row 0 updates header section 2.
        emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
        return;
    }
    // Table cell (3, 5) is model index row 4, column 2.
    const QModelIndex changed = index(row - 1, column - 1);
    emit dataChanged(changed, changed);
}

}  // namespace tally
