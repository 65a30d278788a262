#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

#include "document/utf8.h"

namespace tessalin::qt {

// The core speaks UTF-8 in std::string; Qt speaks QString. Every crossing goes through these.
inline QString toQString(std::string_view text) {
    // QString::fromUtf8 drops a leading byte order mark; in the editor's text it is a character
    // (U+FEFF) that must survive, so leading ones are carried over by hand.
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    QString out;
    while (text.starts_with(mark)) {
        out += QChar(0xFEFF);
        text.remove_prefix(mark.size());
    }
    out += QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return out;
}

inline std::string toUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Searching speaks UTF-16, the editor's own offsets; these cross without re-encoding.
inline QString toQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A view of the string's own storage: valid while `text` lives unchanged.
inline std::u16string_view toU16View(const QString& text) {
    const QStringView view(text);
    return {view.utf16(), static_cast<std::size_t>(view.size())};
}

// File names are bytes, not necessarily UTF-8, and Qt's own conversion turns every byte that is not UTF-8
// into U+FFFD. Here such a byte becomes the lone surrogate U+DC80 to U+DCFF and back again, so a path
// survives the trip through a QString whole. Qt's file classes cannot open such a name: the file system
// adapter works on the bytes.
inline QString pathToQString(std::string_view path) {
    QString out;
    out.reserve(static_cast<qsizetype>(path.size()));
    for (std::size_t pos = 0; pos < path.size();) {
        const std::size_t start = pos;
        const char32_t c = document::nextUtf8(path, pos);
        if (c == 0xFFFD && path.substr(start, 3) != "\xEF\xBF\xBD") {
            out += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(path[start])));
        } else if (c >= 0x10000) {
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        } else {
            out += QChar(static_cast<char16_t>(c));
        }
    }
    return out;
}

inline std::string pathToBytes(const QString& path) {
    std::string out;
    out.reserve(static_cast<std::size_t>(path.size()));
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path.at(i).unicode();
        if (unit >= 0xDC80 && unit <= 0xDCFF) {
            out += static_cast<char>(unit - 0xDC00);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < path.size() && path.at(i + 1).isLowSurrogate()) {
            document::appendUtf8(out, QChar::surrogateToUcs4(unit, path.at(i + 1).unicode()));
            ++i;
        } else {
            document::appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace tessalin::qt
