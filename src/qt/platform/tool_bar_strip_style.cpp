#include "qt/platform/tool_bar_strip_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

#include "qt/platform/deferred_icon_style.h"

namespace tessalin::qt {

namespace {

// The strip length in the painter's units, or 0 where strips could end between device pixels and so
// change the picture: any transform but a shift by whole pixels and a whole-number scale.
int stripInPainterUnits(const QPainter& painter) {
    const QTransform transform = painter.deviceTransform();
    const bool wholeShift =
        transform.dx() == std::floor(transform.dx()) && transform.dy() == std::floor(transform.dy());
    if (!wholeShift || transform.type() > QTransform::TxScale || transform.m11() != transform.m22() ||
        transform.m11() < 1 || transform.m11() != std::floor(transform.m11())) {
        return 0;
    }
    return std::max(1, ToolBarStripStyle::stripLength / static_cast<int>(transform.m11()));
}

}  // namespace

ToolBarStripStyle* ToolBarStripStyle::overApplicationStyle() {
    // A style of the same kind, not the application's own object: a proxy owns and deletes its base. A
    // proxy has no name of its own; the style it stands for has.
    const QStyle* style = QApplication::style();
    while (style->name().isEmpty() && qobject_cast<const QProxyStyle*>(style) != nullptr) {
        style = static_cast<const QProxyStyle*>(style)->baseStyle();
    }
    QStyle* base = QStyleFactory::create(style->name());
    // Its standard icons deferred as the application's are: the tool bar asks for one as soon as it is made.
    return base == nullptr ? nullptr : new ToolBarStripStyle(new DeferredIconStyle(base));
}

ToolBarStripStyle::ToolBarStripStyle(QStyle* base) : QProxyStyle(base) {}

void ToolBarStripStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    const int strip =
        element == CE_ToolBar && option != nullptr && painter != nullptr ? stripInPainterUnits(*painter) : 0;
    if (strip == 0) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect area = option->rect;
    const bool vertical = area.height() > area.width();
    const int length = vertical ? area.height() : area.width();
    for (int at = 0; at < length; at += strip) {
        const int size = std::min(strip, length - at);
        const QRect piece = vertical ? QRect(area.left(), area.top() + at, area.width(), size)
                                     : QRect(area.left() + at, area.top(), size, area.height());
        painter->save();
        painter->setClipRect(piece, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->restore();
    }
}

}  // namespace tessalin::qt
