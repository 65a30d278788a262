#pragma once

#include <QWidget>

namespace tessalin::qt {

// A thin raised bar that shows where a preview is split. It takes no input: its form moves it in pixels.
class SplitBar : public QWidget {
    Q_OBJECT

public:
    explicit SplitBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return direction; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation direction;
};

}  // namespace tessalin::qt
