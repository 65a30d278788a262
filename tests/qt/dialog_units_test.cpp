/*
 * Tests turning dialog units into pixels from a font's base width and height, and counting how
 * many entries a drop-down list shows.
 */
#include "qt/dialog/dialog_units.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include "qt/dialog/control_factory.h"

namespace tessalin::qt {
namespace {

TEST(DialogUnits, RoundToTheNearestPixel) {
    // 6 x 13 base units: a horizontal unit is 1.5 pixels, a vertical one 1.625.
    const DialogUnits units(6, 13);
    const struct {
        int units;
        int x;
        int y;
    } cases[] = {
        {0, 0, 0}, {1, 2, 2}, {2, 3, 3}, {3, 5, 5}, {4, 6, 7}, {8, 12, 13}, {187, 281, 304}, {-3, -5, -5},
    };
    // Rounding is to the nearest pixel with halves away from zero: 3 units is 4.5 pixels so 5, -3
    // gives -5, and 187 gives 280.5 so 281 across and 303.875 so 304 down.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(units.toPixelsX(c.units), c.x);
        EXPECT_EQ(units.toPixelsY(c.units), c.y);
    }
    // Each part of the rectangle is converted: 65 units give 97.5 and 105.625, so 98 and 106; 53
    // wide gives 79.5 so 80; 16 high is exactly 26.
    EXPECT_EQ(units.toPixels(65, 65, 53, 16), QRect(98, 106, 80, 26));
}

TEST(DialogUnits, ComeFromTheFontsAverageWidthAndHeight) {
    for (int points : {8, 12}) {
        SCOPED_TRACE(points);
        const QFont font(QStringLiteral("Sans Serif"), points);
        const QFontMetrics metrics(font);
        const DialogUnits units(font);
        const double alphabet =
            metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        // The base width is the alphabet's advance over its 52 letters, within half a pixel; the
        // base height is the font's line height.
        EXPECT_NEAR(units.baseWidth(), alphabet / 52.0, 0.5);
        EXPECT_EQ(units.baseHeight(), metrics.height());
    }
}

TEST(DropDownHeight, LeavesRoomForTheClosedBoxAndShowsAtLeastOneEntry) {
    const struct {
        int dropHeight;
        int closedHeight;
        int itemHeight;
        int visible;
    } cases[] = {
        {125, 22, 13, 7},                                    // a list set to 125 pixels
        {86, 22, 16, 4},  {73, 22, 17, 3}, {30, 22, 13, 1},  // hardly taller than the box: still one entry
        {10, 22, 13, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dropHeight);
        // Visible entries are the list height less the closed box, divided by the entry height and
        // rounded down, but at least one: (125-22)/13 is 7.9 so 7, while heights of 30 and 10
        // leave 8 pixels and less than none, so 1.
        EXPECT_EQ(visibleDropDownItems(c.dropHeight, c.closedHeight, c.itemHeight), c.visible);
    }
}

}  // namespace
}  // namespace tessalin::qt
