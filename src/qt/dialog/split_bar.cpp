#include "qt/dialog/split_bar.h"

#include <QPainter>

namespace tessalin::qt {

SplitBar::SplitBar(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), direction(orientation) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void SplitBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect bar = rect();
    painter.fillRect(bar, palette().color(QPalette::Button));
    // Light on the top and left, dark on the bottom and right: the bar stands out of the preview.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(bar.topLeft(), bar.topRight());
    painter.drawLine(bar.topLeft(), bar.bottomLeft());
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(bar.bottomLeft(), bar.bottomRight());
    painter.drawLine(bar.topRight(), bar.bottomRight());
    // A grip line along the bar shows which way it runs.
    painter.setPen(palette().color(QPalette::Mid));
    if (direction == Qt::Vertical) {
        const int x = bar.center().x();
        painter.drawLine(x, bar.top() + 2, x, bar.bottom() - 2);
    } else {
        const int y = bar.center().y();
        painter.drawLine(bar.left() + 2, y, bar.right() - 2, y);
    }
}

}  // namespace tessalin::qt
