/*
 * A sunken frame showing a grid of colour cells, one of them framed as selected; a left click on a
 * cell selects it and emits clicked. Cells come from dividing the contents rectangle
 * proportionally, and cellAt inverts that division for mouse positions. Colours are stored row by
 * row, so cell (column, row) has index row * columns + column.
 */
#include "qt/dialog/colour_well.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace tessalin::qt {

namespace {
constexpr int cellGap = 3;  // room for the selection frame between neighbouring cells
}

ColourWell::ColourWell(int columns, int rows, std::vector<QColor> colours, QWidget* parent)
    : QFrame(parent), columnCount(std::max(columns, 1)), rowCount(std::max(rows, 1)), colours(std::move(colours)) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAutoFillBackground(true);
}

void ColourWell::setSelection(QPoint cell) {
    // Cells outside the grid are ignored and keep the old selection.
    if (cell.x() < 0 || cell.y() < 0 || cell.x() >= columnCount || cell.y() >= rowCount) {
        return;
    }
    selected = cell;
    update();
}

QColor ColourWell::colour(int cellIndex) const {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(colours.size())) {
        return {};
    }
    return colours[static_cast<std::size_t>(cellIndex)];
}

void ColourWell::setColour(int cellIndex, const QColor& colour) {
    // Indexes inside the grid but past the stored colours grow the list. The added entries are
    // invalid colours, which are painted in the window colour.
    if (cellIndex < 0 || cellIndex >= columnCount * rowCount) {
        return;
    }
    if (cellIndex >= static_cast<int>(colours.size())) {
        colours.resize(static_cast<std::size_t>(cellIndex) + 1);
    }
    colours[static_cast<std::size_t>(cellIndex)] = colour;
    update();
}

QRect ColourWell::cellRect(int column, int row) const {
    const QRect area = contentsRect();
    // Edges come from integer division, so cells differ by a pixel at most: a 100-pixel width over
    // 3 columns splits at 33 and 66, before each cell is inset by cellGap on every side.
    const int left = area.left() + area.width() * column / columnCount;
    const int right = area.left() + area.width() * (column + 1) / columnCount;
    const int top = area.top() + area.height() * row / rowCount;
    const int bottom = area.top() + area.height() * (row + 1) / rowCount;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).adjusted(cellGap, cellGap, -cellGap, -cellGap);
}

QPoint ColourWell::cellAt(QPoint position) const {
    const QRect area = contentsRect();
    if (!area.contains(position)) {
        return {-1, -1};
    }
    // The same division inverted: x at 50 in a 100-pixel area with 3 columns gives 50 * 3 / 100 =
    // 1.
    const int column =
        std::min((position.x() - area.left()) * columnCount / std::max(area.width(), 1), columnCount - 1);
    const int row = std::min((position.y() - area.top()) * rowCount / std::max(area.height(), 1), rowCount - 1);
    return {column, row};
}

QSize ColourWell::sizeHint() const {
    // Twenty pixels per cell, plus the frame on both sides.
    return {columnCount * 20 + 2 * frameWidth(), rowCount * 20 + 2 * frameWidth()};
}

void ColourWell::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QColor outline = palette().color(QPalette::Dark);
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            const QRect cell = cellRect(column, row);
            const QColor fill = colour(row * columnCount + column);
            painter.fillRect(cell, fill.isValid() ? fill : palette().color(QPalette::Window));
            painter.setPen(outline);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
    }
    // The selection is framed twice, dark inside light, so it shows on black and on white cells alike.
    const QRect chosen = cellRect(selected.x(), selected.y());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    painter.drawRect(chosen.adjusted(-1, -1, 0, 0));
    painter.setPen(QPen(palette().color(QPalette::Base), 1));
    painter.drawRect(chosen.adjusted(-3, -3, 2, 2));
}

void ColourWell::mousePressEvent(QMouseEvent* event) {
    // Other buttons go to QFrame. Clicks in the frame border, outside the contents, do nothing.
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    const QPoint cell = cellAt(event->position().toPoint());
    if (cell.x() < 0) {
        return;
    }
    setSelection(cell);
    emit clicked();
}

}  // namespace tessalin::qt
