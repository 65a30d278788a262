#pragma once

#include <QTableWidget>

namespace tessalin::qt {

// A small preview of a table's shape: columns x rows of empty 20-pixel cells with grid lines, without
// headers, and with no resizing. Nothing reads its cells; the form only sets and reads its size.
class PreviewGrid : public QTableWidget {
    Q_OBJECT

public:
    PreviewGrid(int columns, int rows, QWidget* parent = nullptr);

    void setGridSize(int columns, int rows);

    static constexpr int cellSize = 20;
};

}  // namespace tessalin::qt
