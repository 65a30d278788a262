#include "document/rtf/rtf_writer.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "document/rtf/rtf_code_pages.h"
#include "document/utf8.h"

namespace tessalin::document {

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

std::uint32_t packed(const forms::Rgb& rgb) {
    return (std::uint32_t{rgb.red} << 16) | (std::uint32_t{rgb.green} << 8) | rgb.blue;
}

class RtfOutput {
public:
    explicit RtfOutput(std::string& out) : out(out) {}

    // A control word; the next literal character gets a delimiting space first.
    void word(std::string_view name) {
        out += '\\';
        out += name;
        open = true;
    }

    void word(std::string_view name, long long parameter) {
        word(name);
        out += std::to_string(parameter);
    }

    void raw(std::string_view text) {
        out += text;
        open = false;
    }

    void literal(char c) {
        if (open) {
            out += ' ';
            open = false;
        }
        out += c;
    }

    // One character of text. In a font name '\n' and '\t' are ordinary characters and ';' must be
    // escaped, since it ends the name.
    void character(char32_t c, bool inFontName) {
        if (c == '\\' || c == '{' || c == '}') {
            raw(std::string{'\\', static_cast<char>(c)});
        } else if (!inFontName && c == '\n') {
            raw("\n");
            word("par");
        } else if (!inFontName && c == '\t') {
            word("tab");
        } else if (!inFontName && c == U'\u2028') {
            word("line");
        } else if (inFontName && c == ';') {
            hexByte(';');
        } else if (c >= 0x20 && c < 0x7F) {
            literal(static_cast<char>(c));
        } else if (const int byte = c >= 0x80 ? rtfWindows1252Byte(c) : -1; byte >= 0) {
            hexByte(static_cast<unsigned char>(byte));
        } else if (c >= 0x10000) {
            unicodeUnit(0xD800 + ((c - 0x10000) >> 10));
            unicodeUnit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unicodeUnit(c);
        }
    }

    void text(std::string_view utf8, bool inFontName) {
        std::size_t pos = 0;
        while (pos < utf8.size()) {
            character(nextUtf8(utf8, pos), inFontName);
        }
    }

    // Document text in UTF-16; a lone surrogate is written as U+FFFD.
    void text(std::u16string_view utf16) {
        std::size_t i = 0;
        while (i < utf16.size()) {
            // Most of a document is letters, digits and punctuation that stand for themselves: copied at once.
            std::size_t plain = i;
            while (plain < utf16.size() && standsForItself(utf16[plain])) {
                ++plain;
            }
            if (plain > i) {
                if (open) {
                    out += ' ';
                    open = false;
                }
                const std::size_t old = out.size();
                out.resize(old + (plain - i));
                for (std::size_t k = i; k < plain; ++k) {
                    out[old + (k - i)] = static_cast<char>(utf16[k]);
                }
                i = plain;
                continue;
            }
            char32_t c = utf16[i++];
            if (c >= 0xD800 && c < 0xDC00 && i < utf16.size() && utf16[i] >= 0xDC00 && utf16[i] < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i++] - 0xDC00);
            } else if (c >= 0xD800 && c < 0xE000) {
                c = U'\uFFFD';
            }
            character(c, false);
        }
    }

    // Control words made beforehand, as `word` would have written them.
    void words(std::string_view prepared) {
        out += prepared;
        open = true;
    }

private:
    static bool standsForItself(char16_t c) { return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}'; }

    void hexByte(unsigned char byte) { raw(std::string{'\\', '\'', hexDigits[byte >> 4], hexDigits[byte & 0xF]}); }

    // \u takes a signed 16-bit number; the "?" is what readers without Unicode show instead.
    void unicodeUnit(char32_t unit) {
        const long long value = unit > 0x7FFF ? static_cast<long long>(unit) - 65536 : static_cast<long long>(unit);
        raw("\\u" + std::to_string(value) + "?");
    }

    std::string& out;
    bool open = false;
};

// The font and colour tables, numbered in the order the formats are first used.
class Tables {
public:
    void add(const CharFormat& format) {
        if (faceNumbers.try_emplace(format.face, static_cast<int>(faces.size())).second) {
            faces.push_back(format.face);
        }
        if (format.colour &&
            colourNumbers.try_emplace(packed(*format.colour), static_cast<int>(colours.size()) + 1).second) {
            colours.push_back(*format.colour);
        }
    }

    // The document's start, up to its first text.
    void writeHead(RtfOutput& rtf) const {
        rtf.raw("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
        for (std::size_t number = 0; number < faces.size(); ++number) {
            rtf.raw("{");
            rtf.word("f", static_cast<long long>(number));
            rtf.word("fnil");
            rtf.word("fcharset", 0);
            rtf.raw(" ");
            rtf.text(faces[number], true);
            rtf.raw(";}");
        }
        rtf.raw("}\n{\\colortbl;");
        for (const forms::Rgb& colour : colours) {
            rtf.word("red", colour.red);
            rtf.word("green", colour.green);
            rtf.word("blue", colour.blue);
            rtf.raw(";");
        }
        rtf.raw("}\n\\pard");
    }

    // What sets `format` for the text after it.
    void writeFormat(RtfOutput& rtf, const CharFormat& format) const {
        rtf.word("plain");
        rtf.word("f", faceNumbers.at(format.face));
        rtf.word("fs", std::clamp(format.size, 1, 3276));
        if (format.bold) {
            rtf.word("b");
        }
        if (format.italic) {
            rtf.word("i");
        }
        if (format.underline) {
            rtf.word("ul");
        }
        if (format.strikeout) {
            rtf.word("strike");
        }
        if (format.colour) {
            rtf.word("cf", colourNumbers.at(packed(*format.colour)));
        }
    }

private:
    std::vector<std::string_view> faces;
    std::unordered_map<std::string_view, int> faceNumbers;
    std::vector<forms::Rgb> colours;
    std::unordered_map<std::uint32_t, int> colourNumbers;
};

}  // namespace

std::string writeRtf(const RichText& text) {
    Tables tables;
    for (const TextRun& run : text.runs) {
        tables.add(run.format);
    }
    std::string out;
    RtfOutput rtf(out);
    tables.writeHead(rtf);
    for (const TextRun& run : text.runs) {
        if (!run.utf8Text.empty()) {
            tables.writeFormat(rtf, run.format);
            rtf.text(run.utf8Text, false);
        }
    }
    rtf.raw("}\n");
    return out;
}

std::string writeRtf(const FormattedText& text) {
    const auto& formats = text.formats();
    // The tables in the order the runs use the formats; the runs themselves are only numbers here.
    Tables tables;
    std::vector<std::string> prepared(formats.size());
    std::vector<bool> seen(formats.size(), false);
    for (const FormattedText::Run& run : text.runs()) {
        if (!seen[run.format]) {
            seen[run.format] = true;
            tables.add(formats[run.format]);
        }
    }
    std::string out;
    // Most text is written as it stands; each run adds its format's words.
    out.reserve(text.text().size() + text.runs().size() * 24 + 4096);
    RtfOutput rtf(out);
    tables.writeHead(rtf);
    std::u16string_view rest = text.text();
    for (const FormattedText::Run& run : text.runs()) {
        std::string& words = prepared[run.format];
        if (words.empty()) {
            RtfOutput made(words);
            tables.writeFormat(made, formats[run.format]);
        }
        rtf.words(words);
        rtf.text(rest.substr(0, run.length));
        rest.remove_prefix(run.length);
    }
    rtf.raw("}\n");
    return out;
}

}  // namespace tessalin::document
