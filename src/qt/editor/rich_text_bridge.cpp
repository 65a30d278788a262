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
    std::unordered_map<document::CharFormat, QTextCharFormat, document::CharFormatHash> made;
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

FormattedTextReader::FormattedTextReader(const QTextDocument& document) : defaultFont(document.defaultFont()) {}

// The document keeps each distinct format once, by number: each is resolved against the default font once,
// not for every fragment that uses it. `format` is only asked for the first time a number is seen.
template <typename Format>
std::uint32_t FormattedTextReader::numberOf(int index, const Format& format) {
    if (index < 0) {
        return text.numberOf(modelFormatOf(format(), defaultFont));
    }
    const auto slot = static_cast<std::size_t>(index);
    if (slot >= numbers.size()) {
        numbers.resize(slot + 1, -1);
    }
    if (numbers[slot] < 0) {
        numbers[slot] = text.numberOf(modelFormatOf(format(), defaultFont));
    }
    return static_cast<std::uint32_t>(numbers[slot]);
}

void FormattedTextReader::add(const QTextBlock& block) {
    // One copy of the block's text, cut into its fragments: a copy for each fragment would cost far more.
    // Where a fragment starts is counted here: asking the document walks its tree each time.
    const QString blockText = block.text();
    qsizetype start = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid()) {
            continue;
        }
        const std::uint32_t number = numberOf(fragment.charFormatIndex(), [&] { return fragment.charFormat(); });
        const QStringView piece = QStringView(blockText).mid(start, fragment.length());
        start += fragment.length();
        text.append(std::u16string_view(piece.utf16(), static_cast<std::size_t>(piece.size())), number);
    }
    // A block's char format is that of the paragraph separator in front of it.
    if (const QTextBlock next = block.next(); next.isValid() && !runsOn(next)) {
        static constexpr char16_t paragraphEnd = u'\n';
        text.append(std::u16string_view(&paragraphEnd, 1),
                    numberOf(next.charFormatIndex(), [&] { return next.charFormat(); }));
    }
}

document::FormattedText formattedTextOf(const QTextDocument& document) {
    FormattedTextReader reader(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        reader.add(block);
    }
    return reader.take();
}

document::RichText richTextOf(const QTextDocument& document) {
    return formattedTextOf(document).toRichText();
}

}  // namespace tessalin::qt
