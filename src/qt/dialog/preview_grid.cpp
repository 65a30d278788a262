/*
 * Builds the table that previews a grid's shape. The constructor hides both headers, fixes every
 * row and column at cellSize pixels, allows one selected cell, colours the table from the library
 * palette and then sizes it through setGridSize, which the form also calls later.
 */
#include "qt/dialog/preview_grid.h"

#include <QHeaderView>
#include <algorithm>

#include "forms/palette.h"

namespace tessalin::qt {

PreviewGrid::PreviewGrid(int columns, int rows, QWidget* parent) : QTableWidget(parent) {
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setVisible(false);
        // Lowered first so that a header minimum larger than cellSize cannot widen the cells.
        header->setMinimumSectionSize(1);
        header->setDefaultSectionSize(cellSize);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab then moves the focus out of the grid instead of between its cells.
    setTabKeyNavigation(false);
    const auto background = forms::libraryColour(7);
    const auto text = forms::libraryColour(8);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(background.red, background.green, background.blue));
    colours.setColor(QPalette::Text, QColor(text.red, text.green, text.blue));
    setPalette(colours);
    setGridSize(columns, rows);
}

void PreviewGrid::setGridSize(int columns, int rows) {
    // Negative counts become zero: setGridSize(-3, 4) gives 0 columns and 4 rows.
    setColumnCount(std::max(columns, 0));
    setRowCount(std::max(rows, 0));
}

}  // namespace tessalin::qt
