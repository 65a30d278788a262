#include "document/text_file_codec.h"

#include "document/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace tessalin::document {

namespace {

// Bytes 0x80 to 0x9F of windows-1252. The five bytes the code page leaves unassigned stand for the C1
// control of the same number, so that every byte of any file has a character to come back from.
constexpr std::array<char32_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

char32_t windows1252ToUnicode(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? highControls[byte - 0x80] : char32_t(byte);
}

std::optional<unsigned char> unicodeToWindows1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<unsigned char>(c);
    }
    for (std::size_t i = 0; i < highControls.size(); ++i) {
        if (highControls[i] == c) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

// Length of the well-formed UTF-8 sequence at the start of bytes, 0 when there is none
// (overlong forms, surrogates and values beyond U+10FFFF are not well formed).
std::size_t sequenceLength(std::string_view bytes) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    auto trailing = [&](std::size_t i, unsigned char low, unsigned char high) {
        return i < bytes.size() && at(i) >= low && at(i) <= high;
    };
    const unsigned char lead = at(0);
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return trailing(1, 0x80, 0xBF) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return trailing(1, low, high) && trailing(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return trailing(1, low, high) && trailing(2, 0x80, 0xBF) && trailing(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

char32_t decodeSequence(std::string_view bytes, std::size_t length) {
    auto at = [&](std::size_t i) { return char32_t(static_cast<unsigned char>(bytes[i])); };
    switch (length) {
        case 1: return at(0);
        case 2: return ((at(0) & 0x1F) << 6) | (at(1) & 0x3F);
        case 3: return ((at(0) & 0x0F) << 12) | ((at(1) & 0x3F) << 6) | (at(2) & 0x3F);
        default: return ((at(0) & 0x07) << 18) | ((at(1) & 0x3F) << 12) | ((at(2) & 0x3F) << 6) | (at(3) & 0x3F);
    }
}

bool editorUnsafe(char32_t c) {
    return c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

std::string_view breakBytes(LineBreak lineBreak) {
    switch (lineBreak) {
        case LineBreak::CrLf: return "\r\n";
        case LineBreak::Cr: return "\r";
        default: return "\n";
    }
}

void recordBreaks(TextFileFormat& format, std::vector<LineBreak>& breaks) {
    if (breaks.empty()) {
        return;
    }
    format.lineBreak = breaks.front();
    for (LineBreak lineBreak : breaks) {
        if (lineBreak != breaks.front()) {
            format.breaks = std::move(breaks);
            return;
        }
    }
}

void noteProblem(DecodedText& result, char32_t c) {
    if (c == 0) {
        result.problem = DecodeProblem::NulByte;
    } else if (editorUnsafe(c) && result.problem == DecodeProblem::None) {
        result.problem = DecodeProblem::EditorUnsafe;
    }
}

// Windows tools write HTML as UTF-16 with a byte order mark. Anything that is not well-formed UTF-16
// after the mark (an odd length, a lone surrogate) is left to the byte-for-byte reading.
std::optional<DecodedText> decodeUtf16(std::string_view bytes) {
    if (bytes.size() < 2 || bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    const bool little = first == 0xFF && second == 0xFE;
    if (!little && !(first == 0xFE && second == 0xFF)) {
        return std::nullopt;
    }
    auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return little ? char32_t(a | (b << 8)) : char32_t((a << 8) | b);
    };
    DecodedText result;
    result.format.encoding = little ? TextEncoding::Utf16Le : TextEncoding::Utf16Be;
    result.format.byteOrderMark = true;
    result.text.reserve(bytes.size() / 2);
    std::vector<LineBreak> breaks;
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c == '\r' || c == '\n') {
            const bool pair = c == '\r' && i + 3 < bytes.size() && unit(i + 2) == '\n';
            breaks.push_back(pair ? LineBreak::CrLf : (c == '\r' ? LineBreak::Cr : LineBreak::Lf));
            result.text += '\n';
            i += pair ? 2 : 0;
            continue;
        }
        if (c >= 0xDC00 && c <= 0xDFFF) {
            return std::nullopt;
        }
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 3 >= bytes.size()) {
                return std::nullopt;
            }
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) {
                return std::nullopt;
            }
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        appendUtf8(result.text, c);
        noteProblem(result, c);
    }
    recordBreaks(result.format, breaks);
    return result;
}

void appendUtf16(std::string& out, char32_t c, bool little) {
    auto put = [&](char32_t unit) {
        const char high = static_cast<char>((unit >> 8) & 0xFF);
        const char low = static_cast<char>(unit & 0xFF);
        out += little ? low : high;
        out += little ? high : low;
    };
    if (c >= 0x10000) {
        put(0xD800 + ((c - 0x10000) >> 10));
        put(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        put(c);
    }
}

EncodedText encodeUtf16(std::string_view text, const TextFileFormat& format) {
    EncodedText result;
    result.format = format;
    result.format.byteOrderMark = true;
    const bool little = format.encoding == TextEncoding::Utf16Le;
    std::string& out = result.bytes;
    out.reserve(text.size() * 2 + 2);
    appendUtf16(out, 0xFEFF, little);
    std::size_t breakIndex = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            const LineBreak lineBreak =
                breakIndex < format.breaks.size() ? format.breaks[breakIndex] : format.lineBreak;
            for (char c : breakBytes(lineBreak)) {
                appendUtf16(out, char32_t(c), little);
            }
            ++breakIndex;
            ++i;
            continue;
        }
        const std::size_t length = sequenceLength(text.substr(i));
        // The editor only hands over valid UTF-8; a stray byte is still written as the character it
        // stands for in windows-1252, never dropped.
        appendUtf16(out,
                    length == 0 ? windows1252ToUnicode(static_cast<unsigned char>(text[i]))
                                : decodeSequence(text.substr(i), length),
                    little);
        i += length == 0 ? 1 : length;
    }
    return result;
}

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr char32_t replacementCharacter = 0xFFFD;

// Walks a text handed over in UTF-16 pieces. Runs of ASCII other than '\n', the bulk of a page, go to
// `ascii` whole; every other character goes to `character`, a surrogate pair joined even when a piece
// boundary splits it.
template <typename Ascii, typename Character>
void walkUtf16(const Utf16Source& source, Ascii&& ascii, Character&& character) {
    char16_t pendingHigh = 0;
    source([&](std::u16string_view piece) {
        std::size_t i = 0;
        if (pendingHigh != 0 && !piece.empty()) {
            if (isLowSurrogate(piece[0])) {
                character(0x10000 + ((char32_t(pendingHigh) - 0xD800) << 10) + (char32_t(piece[0]) - 0xDC00));
                i = 1;
            } else {
                character(replacementCharacter);
            }
            pendingHigh = 0;
        }
        while (i < piece.size()) {
            std::size_t run = i;
            while (run < piece.size() && piece[run] < 0x80 && piece[run] != u'\n') {
                ++run;
            }
            if (run > i) {
                ascii(piece.substr(i, run - i));
                i = run;
                continue;
            }
            const char16_t unit = piece[i++];
            if (isHighSurrogate(unit)) {
                if (i == piece.size()) {
                    pendingHigh = unit;
                } else if (isLowSurrogate(piece[i])) {
                    character(0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(piece[i]) - 0xDC00));
                    ++i;
                } else {
                    character(replacementCharacter);
                }
            } else {
                character(isLowSurrogate(unit) ? replacementCharacter : char32_t(unit));
            }
        }
    });
    if (pendingHigh != 0) {
        character(replacementCharacter);
    }
}

// The break written for the next '\n': the file's own, in order, then its usual one.
class BreakSequence {
public:
    explicit BreakSequence(const TextFileFormat& format) : format(format) {}
    std::string_view next() {
        const LineBreak lineBreak = index < format.breaks.size() ? format.breaks[index] : format.lineBreak;
        ++index;
        return breakBytes(lineBreak);
    }

private:
    const TextFileFormat& format;
    std::size_t index = 0;
};

// The end of the run of ASCII bytes that starts at `from`: eight bytes at a time, since most of a page is
// ASCII.
std::size_t endOfAscii(std::string_view bytes, std::size_t from) {
    constexpr std::uint64_t highBits = 0x8080808080808080U;
    std::size_t i = from;
    while (i + 8 <= bytes.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        if ((word & highBits) != 0) {
            break;
        }
        i += 8;
    }
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) {
        ++i;
    }
    return i;
}

// The bytes decode() cannot copy as they stand: line breaks, NUL, and in UTF-8 the lead bytes of the
// characters editorUnsafe() names (U+2028 and U+2029 start with 0xE2, U+FDD0 and U+FDD1 with 0xEF); in
// windows-1252 every byte above ASCII.
constexpr std::array<bool, 256> specialBytes(bool utf8) {
    std::array<bool, 256> special{};
    special[0] = true;
    special['\r'] = true;
    special['\n'] = true;
    if (utf8) {
        special[0xE2] = true;
        special[0xEF] = true;
    } else {
        for (std::size_t b = 0x80; b < special.size(); ++b) {
            special[b] = true;
        }
    }
    return special;
}

}  // namespace

bool TextFileCodec::isValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            i = endOfAscii(bytes, i + 1);
            continue;
        }
        // Accented Latin letters, the commonest characters beyond ASCII in a page, take two bytes.
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < bytes.size() &&
            (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) == 0x80) {
            i += 2;
            continue;
        }
        const std::size_t length = sequenceLength(bytes.substr(i));
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

namespace {

DecodedText decodeBytes(std::string_view bytes) {
    if (auto utf16 = decodeUtf16(bytes)) {
        return std::move(*utf16);
    }
    DecodedText result;
    // The mark is well-formed UTF-8 itself: the bytes after it decide for the whole file.
    bool utf8 = false;
    if (bytes.starts_with(byteOrderMark)) {
        utf8 = TextFileCodec::isValidUtf8(bytes.substr(byteOrderMark.size()));
        if (utf8) {
            result.format.byteOrderMark = true;
            bytes.remove_prefix(byteOrderMark.size());
        }
    } else {
        utf8 = TextFileCodec::isValidUtf8(bytes);
    }
    result.format.encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    result.text.reserve(bytes.size());

    // Well-formed UTF-8 is kept byte for byte: only line breaks, NUL and the lead bytes of the characters
    // the editor cannot hold need a look of their own. In windows-1252 every byte above ASCII does.
    static constexpr auto utf8Special = specialBytes(true);
    static constexpr auto windows1252Special = specialBytes(false);
    const auto& special = utf8 ? utf8Special : windows1252Special;
    std::vector<LineBreak> breaks;
    for (std::size_t i = 0; i < bytes.size();) {
        // Most of a page needs nothing between line breaks: copy such a run whole.
        std::size_t run = i;
        while (run < bytes.size() && !special[static_cast<unsigned char>(bytes[run])]) {
            ++run;
        }
        if (run > i) {
            result.text.append(bytes.substr(i, run - i));
            i = run;
            continue;
        }
        const char byte = bytes[i];
        if (byte == '\r' || byte == '\n') {
            const bool pair = byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
            breaks.push_back(pair ? LineBreak::CrLf : (byte == '\r' ? LineBreak::Cr : LineBreak::Lf));
            result.text += '\n';
            i += pair ? 2 : 1;
            continue;
        }
        char32_t c = 0;
        if (utf8) {
            const std::size_t length = sequenceLength(bytes.substr(i));
            c = decodeSequence(bytes.substr(i), length);
            result.text.append(bytes.substr(i, length));
            i += length;
        } else {
            c = windows1252ToUnicode(static_cast<unsigned char>(byte));
            appendUtf8(result.text, c);
            ++i;
        }
        noteProblem(result, c);
    }
    recordBreaks(result.format, breaks);
    return result;
}

// UTF-32 and UTF-16 without a byte order mark: NULs throughout, which the byte-for-byte reading takes for
// binary data. Told apart so that the user hears what the file is; none of them is opened.
std::optional<DecodeProblem> unicodeBeyondCodec(std::string_view bytes) {
    auto byteAt = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(bytes[i])); };
    // Text, not data: no NUL, no control character but the white space a page holds, no noncharacter.
    auto textual = [](char32_t c) {
        return (c >= 0x20 || c == '\t' || c == '\n' || c == '\r' || c == '\f') && c != 0xFFFE && c != 0xFFFF;
    };
    // Whether every unit of `width` bytes passes `good`; `ascii` counts those below 0x80.
    auto allUnits = [&](std::size_t width, bool little, std::size_t& ascii, auto&& good) {
        for (std::size_t i = 0; i < bytes.size(); i += width) {
            char32_t unit = 0;
            for (std::size_t k = 0; k < width; ++k) {
                unit |= byteAt(i + k) << (8 * (little ? k : width - 1 - k));
            }
            if (!good(unit)) {
                return false;
            }
            ascii += unit < 0x80 ? 1 : 0;
        }
        return true;
    };
    if (bytes.size() >= 4 && bytes.size() % 4 == 0) {
        if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
            bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
            return DecodeProblem::Utf32;
        }
        for (bool little : {true, false}) {
            std::size_t ascii = 0;
            if (bytes.size() >= 8 && allUnits(4, little, ascii, [&](char32_t c) {
                    return textual(c) && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
                })) {
                return DecodeProblem::Utf32;
            }
        }
    }
    if (bytes.size() >= 4 && bytes.size() % 2 == 0) {
        for (bool little : {true, false}) {
            std::size_t ascii = 0;
            bool expectLow = false;  // a high surrogate must be followed by a low one, and only then
            const bool wellFormed = allUnits(2, little, ascii, [&](char32_t c) {
                const bool low = c >= 0xDC00 && c <= 0xDFFF;
                if (low != expectLow) {
                    return false;
                }
                expectLow = c >= 0xD800 && c <= 0xDBFF;
                return low || expectLow || textual(c);
            });
            // A page is mostly markup in ASCII; data that happens to be well-formed UTF-16 is not.
            if (wellFormed && !expectLow && ascii * 2 >= bytes.size() / 2) {
                return DecodeProblem::Utf16WithoutMark;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

DecodedText TextFileCodec::decode(std::string_view bytes) {
    DecodedText result = decodeBytes(bytes);
    if (result.problem == DecodeProblem::NulByte) {
        result.problem = unicodeBeyondCodec(bytes).value_or(DecodeProblem::NulByte);
    }
    return result;
}

EncodedText TextFileCodec::encode(std::string_view text, const TextFileFormat& format) {
    if (format.encoding == TextEncoding::Utf16Le || format.encoding == TextEncoding::Utf16Be) {
        return encodeUtf16(text, format);
    }
    EncodedText result;
    result.format = format;
    if (format.encoding == TextEncoding::Windows1252) {
        // Checked first so that a file is either written whole in its own encoding or whole in UTF-8.
        for (std::size_t i = 0; i < text.size();) {
            if (static_cast<unsigned char>(text[i]) < 0x80) {
                ++i;
                continue;
            }
            std::size_t length = sequenceLength(text.substr(i));
            if (length == 0 || !unicodeToWindows1252(decodeSequence(text.substr(i), length))) {
                result.format.encoding = TextEncoding::Utf8;
                result.format.byteOrderMark = true;
                result.switchedToUtf8 = true;
                break;
            }
            i += length;
        }
    }

    std::string& out = result.bytes;
    out.reserve(text.size() + text.size() / 16 + 3);
    if (result.format.encoding == TextEncoding::Utf8 && result.format.byteOrderMark) {
        out += byteOrderMark;
    }
    std::size_t breakIndex = 0;
    for (std::size_t i = 0; i < text.size();) {
        // ASCII reads the same in both encodings: copy a run of it up to the next line break whole.
        std::size_t run = i;
        while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80 && text[run] != '\n') {
            ++run;
        }
        if (run > i) {
            out.append(text.substr(i, run - i));
            i = run;
            continue;
        }
        if (text[i] == '\n') {
            const LineBreak lineBreak =
                breakIndex < format.breaks.size() ? format.breaks[breakIndex] : format.lineBreak;
            out += breakBytes(lineBreak);
            ++breakIndex;
            ++i;
            continue;
        }
        std::size_t length = sequenceLength(text.substr(i));
        if (result.format.encoding == TextEncoding::Utf8) {
            // The editor only hands over valid UTF-8; a stray byte is still written, never dropped.
            length = length == 0 ? 1 : length;
            out.append(text.substr(i, length));
        } else {
            out += static_cast<char>(*unicodeToWindows1252(decodeSequence(text.substr(i), length)));
        }
        i += length;
    }
    return result;
}

EncodedText TextFileCodec::encode(const Utf16Source& text, std::size_t units, const TextFileFormat& format) {
    EncodedText result;
    result.format = format;
    const bool utf16 = format.encoding == TextEncoding::Utf16Le || format.encoding == TextEncoding::Utf16Be;
    result.format.byteOrderMark = utf16 || format.byteOrderMark;
    const bool little = format.encoding == TextEncoding::Utf16Le;
    std::string& out = result.bytes;

    // The longest file `units` could make: a '\n' may become CR LF, a unit of UTF-16 three bytes of UTF-8.
    // A reservation takes address space, not memory, until it is written.
    auto start = [&] {
        switch (result.format.encoding) {
            case TextEncoding::Windows1252: out.reserve(2 * units); break;
            case TextEncoding::Utf8: out.reserve(3 * units + byteOrderMark.size()); break;
            default: out.reserve(4 * units + 2); break;
        }
        if (utf16) {
            appendUtf16(out, 0xFEFF, little);
        } else if (result.format.encoding == TextEncoding::Utf8 && result.format.byteOrderMark) {
            out += byteOrderMark;
        }
    };
    start();

    bool unmappable = false;
    auto write = [&] {
        const TextEncoding encoding = result.format.encoding;
        BreakSequence breaks(format);
        walkUtf16(
            text,
            [&](std::u16string_view run) {
                if (unmappable) {
                    return;
                }
                // Narrowed through a small buffer, so that the file's bytes are written once and not
                // first cleared.
                std::array<char, 1024> chunk{};
                const std::size_t width = utf16 ? 2 : 1;
                const std::size_t offset = utf16 && !little ? 1 : 0;
                while (!run.empty()) {
                    const std::size_t count = std::min(run.size(), chunk.size() / width);
                    for (std::size_t k = 0; k < count; ++k) {
                        chunk[k * width + offset] = static_cast<char>(run[k]);
                    }
                    out.append(chunk.data(), count * width);
                    run.remove_prefix(count);
                }
            },
            [&](char32_t c) {
                if (unmappable) {
                    return;
                }
                if (c == '\n') {
                    for (char byte : breaks.next()) {
                        if (utf16) {
                            appendUtf16(out, char32_t(byte), little);
                        } else {
                            out += byte;
                        }
                    }
                } else if (utf16) {
                    appendUtf16(out, c, little);
                } else if (encoding == TextEncoding::Utf8) {
                    appendUtf8(out, c);
                } else if (const auto byte = unicodeToWindows1252(c)) {
                    out += static_cast<char>(*byte);
                } else {
                    unmappable = true;
                }
            });
    };
    write();
    if (unmappable) {
        // The whole file in one encoding: windows-1252 cannot hold the text, so all of it goes as UTF-8.
        std::string().swap(out);
        result.format.encoding = TextEncoding::Utf8;
        result.format.byteOrderMark = true;
        result.switchedToUtf8 = true;
        unmappable = false;
        start();
        write();
    }
    return result;
}

}  // namespace tessalin::document
