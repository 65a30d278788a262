#include "qt/platform/deferred_icon_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <optional>

namespace tessalin::qt {

namespace {

class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle& style, QStyle::StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget)
        : style(const_cast<QStyle*>(&style)), which(which), widget(const_cast<QWidget*>(widget)) {
        if (option != nullptr) {
            direction = option->direction;
        }
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("tessalin-deferred"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& icon() {
        if (!made) {
            // The widget may have gone since; the style then draws it as for no widget.
            // Of an option, the styles' standard icons use only the direction (arrows point the other way
            // from right to left); the option itself described only the moment of the call.
            QStyleOption option;
            if (direction) {
                option.direction = *direction;
            }
            made = style.isNull() ? QIcon() : style->standardIcon(which, direction ? &option : nullptr, widget.data());
        }
        return *made;
    }

    // Held only to be asked; QPointer takes no pointer to const.
    QPointer<QStyle> style;
    QStyle::StandardPixmap which;
    QPointer<QWidget> widget;
    std::optional<Qt::LayoutDirection> direction;
    std::optional<QIcon> made;
};

}  // namespace

void DeferredIconStyle::installOverApplicationStyle() {
    // A style of the same kind, not the application's own object: a proxy owns and deletes its base, and
    // the application deletes the style it is replacing.
    if (QStyle* base = QStyleFactory::create(QApplication::style()->name())) {
        QApplication::setStyle(new DeferredIconStyle(base));
    }
}

DeferredIconStyle::DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    return QIcon(new DeferredIconEngine(*baseStyle(), icon, option, widget));
}

}  // namespace tessalin::qt
