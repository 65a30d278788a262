/*
 * Builds a QFont from a font spec. Size, bold and italic come from the parsed spec, or from a
 * default FontSpec when parsing fails; the family is the system's general font, else "Sans Serif".
 */
#include "qt/desktop_font.h"

#include <QFontDatabase>

#include "forms/form_template.h"

namespace tessalin::qt {

QFont desktopFont(std::string_view fontSpec) {
    const auto spec = forms::parseFontSpec(fontSpec).value_or(forms::FontSpec{});
    QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (family.isEmpty()) {
        family = QStringLiteral("Sans Serif");
    }
    QFont font(family, spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

}  // namespace tessalin::qt
