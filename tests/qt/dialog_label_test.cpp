/*
 * Tests a label that shrinks its font from a base font until its text fits its box, no smaller
 * than three quarters of the base size, and that fits each new text afresh.
 */
#include "qt/dialog/dialog_label.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace tessalin::qt {
namespace {

TEST(DialogLabel, ShrinksATextThatOverflowsItsBoxAndNoFurtherThanThreeQuarters) {
    const QFont base(QStringLiteral("Sans Serif"), 12);
    const QFontMetrics metrics(base);
    const QString text = QStringLiteral("Horizontal alignment");
    // One line of box height is the font's line height plus 2 pixels.
    const int oneLine = metrics.height() + 2;
    const int textWidth = metrics.horizontalAdvance(text);
    // With a 12 point base the floor is 9; the narrow one-line boxes cover wrapping and not
    // wrapping, and the tiny box shows the floor holds even when nothing fits.
    const struct {
        const char* what;
        QSize box;
        bool wrap;
        double pointSize;  // 0: smaller than the base, but not below 9
    } cases[] = {
        {"room to spare", {textWidth + 20, oneLine}, true, 12},
        {"room for two lines", {textWidth * 2 / 3, 2 * oneLine + 2}, true, 12},
        {"one line, a little too narrow, wrapping", {textWidth * 9 / 10, oneLine}, true, 0},
        {"one line, a little too narrow, not wrapping", {textWidth * 9 / 10, oneLine}, false, 0},
        {"far too small", {textWidth / 4, oneLine}, true, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DialogLabel label;
        label.setWordWrap(c.wrap);
        label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label.setText(text);
        label.resize(c.box);
        // Fitting is checked right after setBaseFont, which comes after the text and size are set.
        label.setBaseFont(base);
        EXPECT_EQ(label.baseFont(), base);
        if (c.pointSize > 0) {
            EXPECT_EQ(label.font().pointSizeF(), c.pointSize);
        } else {
            EXPECT_LT(label.font().pointSizeF(), 12);
            EXPECT_GE(label.font().pointSizeF(), 9);
            // The shrunken font must really fit: its bounding rect within the contents rect, with
            // the same alignment and wrapping, stays inside the box.
            const QRect needed =
                QFontMetrics(label.font())
                    .boundingRect(label.contentsRect(),
                                  Qt::AlignHCenter | Qt::AlignTop | (c.wrap ? Qt::TextWordWrap : 0), text);
            EXPECT_LE(needed.height(), c.box.height());
            EXPECT_LE(needed.width(), c.box.width());
        }
    }
    // A new text is fitted afresh: a short one gets the full size back.
    DialogLabel label;
    label.resize(textWidth / 2, oneLine);
    label.setBaseFont(base);
    // setFittedText fits from the base font each time, so a text that fits at full size gets 12
    // points back.
    label.setFittedText(text);
    EXPECT_LT(label.font().pointSizeF(), 12);
    label.setFittedText(QStringLiteral("Width"));
    EXPECT_EQ(label.font().pointSizeF(), 12);
}

}  // namespace
}  // namespace tessalin::qt
