#pragma once

#include <QColor>
#include <QFrame>
#include <QPoint>
#include <QRect>
#include <vector>

namespace tessalin::qt {

// A grid of colour cells (columns x rows, numbered row by row) of which one is selected. The selection moves
// only when the user clicks a cell, never when the mouse merely passes over the grid; each click reports
// clicked(), also on the cell already selected, so the form can read the cell and its colour again.
class ColourWell : public QFrame {
    Q_OBJECT

public:
    ColourWell(int columns, int rows, std::vector<QColor> colours, QWidget* parent = nullptr);

    int columns() const { return columnCount; }
    int rows() const { return rowCount; }

    // The selected cell as column and row; (0, 0) until something else is chosen.
    QPoint selection() const { return selected; }
    // Ignored for a cell outside the grid.
    void setSelection(QPoint cell);

    // The colour of cell row * columns + column; an invalid colour for a cell that has none.
    QColor colour(int cellIndex) const;
    void setColour(int cellIndex, const QColor& colour);

    // The cell under a point of the widget, or (-1, -1) outside every cell.
    QPoint cellAt(QPoint position) const;

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect cellRect(int column, int row) const;

    int columnCount;
    int rowCount;
    std::vector<QColor> colours;
    QPoint selected{0, 0};
};

}  // namespace tessalin::qt
