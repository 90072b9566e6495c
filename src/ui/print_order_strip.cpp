/*
 * A one-row widget showing tape columns as cells in print order, where a cell can be dragged to a
 * new place. Each cell is nine 'M' widths wide and split in two: the heading, elided to fit, above
 * the number of the column's kind. Append ignores a kind already shown, so each kind appears at
 * most once. Append, Remove and Move all repaint. A left press on a cell starts a drag, moving the
 * mouse tracks the drop cell, and release moves the column. A negative dragged_ means no drag is
 * running.
 */
#include "ui/print_order_strip.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tally {

TPrintOrderStrip::TPrintOrderStrip(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::OpenHandCursor);
}

std::vector<TTapeColumn> TPrintOrderStrip::Kinds() const {
    std::vector<TTapeColumn> kinds;
    for (const TColumn& column : columns_) kinds.push_back(column.Kind);
    return kinds;
}

void TPrintOrderStrip::Append(TTapeColumn kind, const QString& heading) {
    if (std::any_of(columns_.begin(), columns_.end(), [kind](const TColumn& c) { return c.Kind == kind; })) return;
    columns_.push_back({kind, heading});
    update();
}

void TPrintOrderStrip::Remove(TTapeColumn kind) {
    std::erase_if(columns_, [kind](const TColumn& c) { return c.Kind == kind; });
    update();
}

// For [A,B,C,D], Move(0,9) clamps to 3 and gives [B,C,D,A], and Move(3,1) gives [A,D,B,C]. A from
// index out of range changes nothing.
void TPrintOrderStrip::Move(int from, int to) {
    const int count = static_cast<int>(columns_.size());
    if (from < 0 || from >= count) return;
    to = std::clamp(to, 0, count - 1);
    const TColumn moved = columns_[static_cast<std::size_t>(from)];
    columns_.erase(columns_.begin() + from);
    columns_.insert(columns_.begin() + to, moved);
    update();
}

int TPrintOrderStrip::CellWidth() const { return fontMetrics().horizontalAdvance(QLatin1Char('M')) * 9; }

QRect TPrintOrderStrip::CellRect(int index) const { return {index * CellWidth(), 0, CellWidth(), height()}; }

QSize TPrintOrderStrip::sizeHint() const {
    // The strip asks for at least seven cells even with fewer columns. Its height is two rows of
    // the font height plus 6, and one more pixel holds the bottom border.
    const int cells = std::max(static_cast<int>(columns_.size()), 7);
    return {cells * CellWidth() + 1, 2 * (fontMetrics().height() + 6) + 1};
}

QSize TPrintOrderStrip::minimumSizeHint() const { return {CellWidth() * 3, sizeHint().height()}; }

int TPrintOrderStrip::DropIndex(int x) const {
    const int count = static_cast<int>(columns_.size());
    // x is divided by the cell width: x past the last cell drops onto the last, and an empty strip
    // gives 0.
    return count == 0 ? 0 : std::clamp(x / CellWidth(), 0, count - 1);
}

void TPrintOrderStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const int rowHeight = height() / 2;
    for (int index = 0; index < static_cast<int>(columns_.size()); ++index) {
        const QRect cell = CellRect(index);
        const TColumn& column = columns_[static_cast<std::size_t>(index)];
        if (index == dragged_) painter.fillRect(cell, palette().highlight());
        painter.setPen(index == dragged_ ? palette().highlightedText().color() : palette().text().color());
        const QRect upper(cell.left(), 0, cell.width(), rowHeight);
        const QRect lower(cell.left(), rowHeight, cell.width(), rowHeight);
        painter.drawText(upper.adjusted(2, 0, -2, 0), Qt::AlignCenter,
                         fontMetrics().elidedText(column.Heading, Qt::ElideRight, cell.width() - 4));
        painter.drawText(lower, Qt::AlignCenter, QString::number(static_cast<int>(column.Kind)));
        painter.setPen(palette().mid().color());
        painter.drawRect(upper.adjusted(0, 0, 0, -1));
        painter.drawRect(lower.adjusted(0, 0, 0, -1));
    }
    if (dragged_ >= 0 && dropAt_ >= 0 && dropAt_ != dragged_) {
        const QRect target = CellRect(dropAt_);
        // The marker goes to the right edge when dragging right and the left edge when dragging
        // left, matching where Move puts the column.
        const int x = dropAt_ > dragged_ ? target.right() : target.left();
        painter.fillRect(x - 1, 0, 3, height(), palette().highlight());
    }
}

void TPrintOrderStrip::mousePressEvent(QMouseEvent* event) {
    const int index = event->position().toPoint().x() / CellWidth();
    // A press right of the last cell, or with another button, starts no drag.
    if (event->button() != Qt::LeftButton || index >= static_cast<int>(columns_.size())) return;
    dragged_ = index;
    dropAt_ = index;
    setCursor(Qt::ClosedHandCursor);
    update();
}

void TPrintOrderStrip::mouseMoveEvent(QMouseEvent* event) {
    if (dragged_ < 0) return;
    dropAt_ = DropIndex(event->position().toPoint().x());
    update();
}

void TPrintOrderStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (dragged_ < 0) return;
    const int from = dragged_;
    // The drag state is cleared before Move, so Move's repaint shows no highlight and no marker.
    dragged_ = -1;
    dropAt_ = -1;
    setCursor(Qt::OpenHandCursor);
    Move(from, DropIndex(event->position().toPoint().x()));
}

}  // namespace tally
