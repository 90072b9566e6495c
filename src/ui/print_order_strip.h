#pragma once
// The print column order of the page layout dialog: a two-row strip, one cell per chosen tape
// column, its heading above and its column kind number below. The user drags a column with
// the mouse to the position it is to print at.

#include <QString>
#include <QWidget>

#include <vector>

#include "engine/tape/calculator.h"

namespace tally {

class TPrintOrderStrip : public QWidget {
    Q_OBJECT

public:
    struct TColumn {
        TTapeColumn Kind;
        QString Heading;
    };

    explicit TPrintOrderStrip(QWidget* parent = nullptr);

    const std::vector<TColumn>& Columns() const { return columns_; }
    std::vector<TTapeColumn> Kinds() const;
    // Appends the column at the right end; a kind already shown stays where it is.
    void Append(TTapeColumn kind, const QString& heading);
    void Remove(TTapeColumn kind);
    // Moves the column at `from` so that it ends up at `to`.
    void Move(int from, int to);
    // The cell's rectangle, for the mouse.
    QRect CellRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int CellWidth() const;
    // The position a column dropped at x would take.
    int DropIndex(int x) const;

    std::vector<TColumn> columns_;
    int dragged_ = -1;
    int dropAt_ = -1;
};

}  // namespace tally
