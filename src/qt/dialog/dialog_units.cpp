#include "qt/dialog/dialog_units.h"

#include <QFontMetrics>
#include <QString>

namespace tessalin::qt {

namespace {

// units * base / divisor, rounded half away from zero, without going through floating point.
int scale(int units, int base, int divisor) {
    const long long product = static_cast<long long>(units) * base;
    const long long magnitude = product < 0 ? -product : product;
    const long long rounded = (2 * magnitude + divisor) / (2 * divisor);
    return static_cast<int>(product < 0 ? -rounded : rounded);
}

// The classic average: one pass over both alphabets, so proportional fonts get a fair mean width.
int averageCharacterWidth(const QFontMetrics& metrics) {
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int total = metrics.horizontalAdvance(alphabet);
    return (total + 26) / 52;
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
    : averageWidth(averageCharacterWidth(QFontMetrics(font))), characterHeight(QFontMetrics(font).height()) {}

DialogUnits::DialogUnits(int baseWidth, int baseHeight) : averageWidth(baseWidth), characterHeight(baseHeight) {}

int DialogUnits::toPixelsX(int units) const {
    return scale(units, averageWidth, 4);
}

int DialogUnits::toPixelsY(int units) const {
    return scale(units, characterHeight, 8);
}

QRect DialogUnits::toPixels(int x, int y, int width, int height) const {
    return {toPixelsX(x), toPixelsY(y), toPixelsX(width), toPixelsY(height)};
}

}  // namespace tessalin::qt
