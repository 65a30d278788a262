/*
 * Shrinks a label's font in half-point steps until its text fits the contents rect, but never
 * below three quarters of the base size. fit() always starts again from the base font and runs on
 * each new base font, fitted text and resize, so a label whose text gets shorter or whose box
 * grows is drawn larger again.
 */
#include "qt/dialog/dialog_label.h"

#include <QFontMetrics>

namespace tessalin::qt {

namespace {
constexpr double smallestScale = 0.75;
constexpr double step = 0.5;  // points
}  // namespace

DialogLabel::DialogLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void DialogLabel::setBaseFont(const QFont& font) {
    base = font;
    fit();
}

void DialogLabel::setFittedText(const QString& text) {
    setText(text);
    fit();
}

void DialogLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

bool DialogLabel::fits(const QFont& font) const {
    const QRect room = contentsRect();
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = QFontMetrics(font).boundingRect(room, flags, text());
    return needed.height() <= room.height() && needed.width() <= room.width();
}

void DialogLabel::fit() {
    if (base.pointSizeF() <= 0) {
        return;  // not set up yet
    }
    QFont font = base;
    const double smallest = base.pointSizeF() * smallestScale;
    // With a 10 pt base the sizes tried run from 9.5 down to 7.5. At 7.5 the next step would go
    // below the floor, so the text keeps that size even if it still overflows.
    while (!text().isEmpty() && font.pointSizeF() - step >= smallest && !fits(font)) {
        font.setPointSizeF(font.pointSizeF() - step);
    }
    if (font != this->font()) {
        setFont(font);
    }
}

}  // namespace tessalin::qt
