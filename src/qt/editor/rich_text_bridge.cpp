#include "qt/editor/rich_text_bridge.h"
#include "qt/editor/soft_break.h"

#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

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

struct CharFormatHash {
    std::size_t operator()(const document::CharFormat& format) const {
        std::size_t bits = static_cast<std::size_t>(format.size);
        for (bool flag : {format.bold, format.italic, format.underline, format.strikeout}) {
            bits = bits * 2 + (flag ? 1 : 0);
        }
        if (format.colour) {
            bits = bits * 0x1000193 ^ ((std::size_t{format.colour->red} << 16) |
                                       (std::size_t{format.colour->green} << 8) | format.colour->blue | 1u << 24);
        }
        return std::hash<std::string>{}(format.face) ^ (bits * 0x9E3779B97F4A7C15ull);
    }
};

}  // namespace

void loadRichText(QTextDocument& document, const document::RichText& text) {
    // Recording the load for undo would copy the whole document once more, and nobody undoes a load.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // A document uses a handful of formats over and over: each is made once, and neighbouring runs of
    // one format go in as one insertion.
    std::unordered_map<document::CharFormat, QTextCharFormat, CharFormatHash> made;
    auto formatOf = [&made](const document::CharFormat& format) -> const QTextCharFormat& {
        auto found = made.find(format);
        if (found == made.end()) {
            found = made.emplace(format, charFormatOf(format)).first;
        }
        return found->second;
    };
    QString pending;
    const document::CharFormat* pendingFormat = nullptr;
    for (const document::TextRun& run : text.runs) {
        if (pendingFormat != nullptr && !(run.format == *pendingFormat)) {
            cursor.insertText(pending, formatOf(*pendingFormat));
            pending.clear();
        }
        pending += QString::fromStdString(run.utf8Text);
        pendingFormat = &run.format;
    }
    if (pendingFormat != nullptr) {
        cursor.insertText(pending, formatOf(*pendingFormat));
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

document::RichText richTextOf(const QTextDocument& document) {
    document::RichText text;
    const QFont defaultFont = document.defaultFont();
    // The document keeps each distinct format once, by number: each is resolved against the default font
    // once, not for every fragment that uses it.
    std::unordered_map<int, document::CharFormat> resolved;
    auto modelFormat = [&](int index, const QTextCharFormat& format) -> const document::CharFormat& {
        auto found = resolved.find(index);
        if (found == resolved.end()) {
            found = resolved.emplace(index, modelFormatOf(format, defaultFont)).first;
        }
        return found->second;
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid()) {
                text.append(fragment.text().toStdString(),
                            modelFormat(fragment.charFormatIndex(), fragment.charFormat()));
            }
        }
        // A block's char format is that of the paragraph separator in front of it.
        if (const QTextBlock next = block.next(); next.isValid() && !runsOn(next)) {
            text.append("\n", modelFormat(next.charFormatIndex(), next.charFormat()));
        }
    }
    return text;
}

}  // namespace tessalin::qt
