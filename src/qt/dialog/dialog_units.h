#pragma once

#include <QFont>
#include <QRect>

namespace tessalin::qt {

// Turns dialog units into pixels the way dialog templates expect: a horizontal unit is a quarter of the
// font's average character width, a vertical unit an eighth of its character height. Layouts made in
// dialog units therefore grow and shrink with the dialog's font. Used by the dialog builder and the main window.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseWidth, int baseHeight);

    int baseWidth() const { return averageWidth; }
    int baseHeight() const { return characterHeight; }

    // Rounded to the nearest pixel, halves away from zero.
    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    QRect toPixels(int x, int y, int width, int height) const;

private:
    int averageWidth;
    int characterHeight;
};

}  // namespace tessalin::qt
