/*
 * Converts between UTF-8 and UTF-16: appendUtf8 encodes one code point or a UTF-16 run, and
 * utf16Of decodes UTF-8 through nextUtf8, splitting code points above U+FFFF into surrogate pairs.
 * Malformed input on either side becomes U+FFFD instead of failing.
 */
#include "document/utf8.h"

namespace tessalin::document {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For example, U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf8(std::string& out, std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // ASCII is most of any text, and needs no more than a copy.
        std::size_t plain = i;
        while (plain < text.size() && text[plain] < 0x80) {
            ++plain;
        }
        if (plain > i) {
            const std::size_t old = out.size();
            out.resize(old + (plain - i));
            for (std::size_t k = i; k < plain; ++k) {
                out[old + (k - i)] = static_cast<char>(text[k]);
            }
            i = plain;
            continue;
        }
        char32_t c = text[i++];
        // A high surrogate followed by a low one joins: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = U+1F600.
        if (c >= 0xD800 && c < 0xDC00 && i < text.size() && text[i] >= 0xDC00 && text[i] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            c = U'\uFFFD';
        }
        appendUtf8(out, c);
    }
}

std::u16string utf16Of(std::string_view text) {
    std::u16string units;
    // No character takes more UTF-16 units than UTF-8 bytes, so this reserve is never too small.
    units.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = nextUtf8(text, pos);
        if (c >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    return units;
}

// Requires pos < text.size(); moves pos past one character, or past a single byte when the bytes
// are invalid.
char32_t nextUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        // A stray continuation byte or a lead of 0xF8 and above skips just one byte, so the next
        // byte is tried as a lead.
        ++pos;
        return U'\uFFFD';
    }
    if (pos + length > text.size()) {
        ++pos;
        return U'\uFFFD';
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return U'\uFFFD';
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below the minimum 0x80), values past U+10FFFF
    // and encoded surrogates.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return U'\uFFFD';
    }
    pos += length;
    return value;
}

}  // namespace tessalin::document
