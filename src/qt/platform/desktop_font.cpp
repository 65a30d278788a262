/*
 * Turns a template font string into a QFont in the system's general font family. It falls back to
 * "Sans Serif" when the platform names no family.
 */
#include "qt/platform/desktop_font.h"

#include <QFontDatabase>

#include "forms/form_template.h"

namespace tessalin::qt {

QFont desktopFont(std::string_view fontSpec) {
    const auto described = forms::parseFontSpec(fontSpec).value_or(forms::FontSpec{});
    QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (family.isEmpty()) {
        family = QStringLiteral("Sans Serif");
    }
    QFont font(family, described.pointSize);
    font.setBold(described.bold);
    font.setItalic(described.italic);
    return font;
}

}  // namespace tessalin::qt
