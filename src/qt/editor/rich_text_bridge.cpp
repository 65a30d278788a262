#include "qt/editor/rich_text_bridge.h"

#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

namespace tessalin::qt {

namespace {

QTextCharFormat charFormatOf(const document::CharFormat& format) {
    QTextCharFormat out;
    if (!format.face.empty()) {
        out.setFontFamilies(QStringList{QString::fromStdString(format.face)});
    }
    out.setFontPointSize(format.size / 2.0);
    out.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    out.setFontItalic(format.italic);
    out.setFontUnderline(format.underline);
    out.setFontStrikeOut(format.strikeout);
    if (format.colour) {
        out.setForeground(QColor(format.colour->red, format.colour->green, format.colour->blue));
    }
    return out;
}

document::CharFormat modelFormatOf(const QTextCharFormat& format, const QFont& defaultFont) {
    const QFont font = format.font().resolve(defaultFont);
    document::CharFormat out;
    out.face = font.family().toStdString();
    // A font sized in pixels has no point size; such text is taken at the usual 12 points.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
    out.size = std::clamp(static_cast<int>(std::lround(points * 2)), 1, 3276);
    out.bold = font.bold();
    out.italic = font.italic();
    out.underline = font.underline();
    out.strikeout = font.strikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
        const QColor colour = format.foreground().color();
        out.colour = forms::Rgb{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                                static_cast<std::uint8_t>(colour.blue())};
    }
    return out;
}

}  // namespace

void loadRichText(QTextDocument& document, const document::RichText& text) {
    // Recording the load for undo would copy the whole document once more, and nobody undoes a load.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const document::TextRun& run : text.runs) {
        cursor.insertText(QString::fromStdString(run.utf8Text), charFormatOf(run.format));
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

document::RichText richTextOf(const QTextDocument& document) {
    document::RichText text;
    const QFont defaultFont = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().isValid()) {
                text.append(fragment.fragment().text().toStdString(),
                            modelFormatOf(fragment.fragment().charFormat(), defaultFont));
            }
        }
        // A block's char format is that of the paragraph separator in front of it.
        if (const QTextBlock next = block.next(); next.isValid()) {
            text.append("\n", modelFormatOf(next.charFormat(), defaultFont));
        }
    }
    return text;
}

}  // namespace tessalin::qt
