#include "document/rtf_reader.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/rtf_code_pages.h"
#include "document/rtf_control_words.h"
#include "document/rtf_utf8.h"

namespace tessalin::document {

namespace {

// Control words are at most 32 letters; a longer run of letters cannot be a word we know.
constexpr std::size_t maxWordLength = 32;
// Digits saturate here so that a long parameter cannot overflow, and the value still fits in an
// int when it is cast later.
constexpr long long parameterLimit = 2'000'000'000;
// Used when \fs has no positive parameter and by \plain; it is in the same half-point units as
// maxSize.
constexpr int defaultSize = 24;
constexpr int maxSize = 3276;
constexpr int maxUnicodeSkip = 64;
// Font and colour numbers are 16-bit in every writer; clamping them bounds both tables.
constexpr int minNumber = -32768;
constexpr int maxNumber = 32767;
// Colour table entries beyond this count are not stored.
constexpr std::size_t maxColours = 65536;
// Face names are copied into every run; real ones are far shorter.
constexpr std::size_t maxFaceLength = 128;

// Where text bytes go: Text builds runs, FontTable builds face names, ColourTable counts ';'-ended
// entries, and Skip discards everything.
enum class Destination { Text, FontTable, ColourTable, Skip };

// Pushed at '{' and restored at '}', so any change made inside a group, including its destination,
// ends with the group.
struct GroupState {
    Destination destination = Destination::Text;
    std::optional<int> font;  // nullopt: the document's default font
    int size = defaultSize;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool hidden = false;
    // An index into the colour table; an index past the table's end gives a run with no colour.
    int colour = 0;
    int unicodeSkip = 1;
};

struct FontEntry {
    std::string name;
    int codePage = 0;  // 0: the document's code page
};

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// -1 marks a non-hex character, which symbol uses to ignore a malformed \'.
int hexValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// One pass over the bytes with an explicit stack of group states, so nesting costs no recursion.
class RtfParser {
public:
    explicit RtfParser(std::string_view input) : in(input) {}

    // Returns nullopt when the bytes do not start with "{\rtf" (after whitespace) or nest too
    // deeply; bytes after the outermost closing brace are ignored.
    std::optional<RichText> run() {
        while (pos < in.size() && (in[pos] == ' ' || in[pos] == '\t' || in[pos] == '\r' || in[pos] == '\n')) {
            ++pos;
        }
        if (!in.substr(pos).starts_with("{\\rtf")) {
            return std::nullopt;
        }
        while (pos < in.size()) {
            const char c = in[pos];
            if (c == '{') {
                ++pos;
                // A high surrogate still waiting at a brace becomes U+FFFD, and fallback skipping
                // never carries across a group boundary.
                flushPendingHigh();
                skipCount = 0;
                if (stack.size() >= static_cast<std::size_t>(rtfMaxNesting)) {
                    return std::nullopt;
                }
                stack.push_back(state);
            } else if (c == '}') {
                ++pos;
                flushPendingHigh();
                skipCount = 0;
                closeGroup();
                if (stack.empty()) {
                    break;
                }
            } else if (c == '\\') {
                ++pos;
                control();
            } else if (c == '\r' || c == '\n') {
                ++pos;
            } else {
                ++pos;
                if (skipCount > 0) {
                    --skipCount;
                } else {
                    textByte(static_cast<unsigned char>(c), false);
                }
            }
        }
        flushPendingHigh();
        return std::move(result);
    }

private:
    // Ending a font table group stores an entry that was closed by '}' instead of ';'. A colour
    // entry is stored here only when it has components and the enclosing group is not a colour
    // table too; a table whose last entry ended with ';' leaves colourHasValue false and gains no
    // extra entry.
    void closeGroup() {
        if (state.destination == Destination::FontTable) {
            finishFont();
        }
        if (state.destination == Destination::ColourTable && stack.back().destination != Destination::ColourTable &&
            colourHasValue) {
            finishColour();
        }
        state = stack.back();
        stack.pop_back();
        formatDirty = true;
    }

    // After a backslash: a control word with its optional parameter, or a control symbol.
    void control() {
        if (pos >= in.size()) {
            return;
        }
        if (!isLetter(in[pos])) {
            symbol(in[pos++]);
            return;
        }
        const std::size_t start = pos;
        while (pos < in.size() && isLetter(in[pos])) {
            ++pos;
        }
        std::string_view name = in.substr(start, pos - start);
        // An over-long name is looked up as empty, but its parameter and delimiter are still
        // consumed.
        if (name.size() > maxWordLength) {
            name = {};
        }
        bool negative = false;
        // A '-' counts as a sign only when a digit follows it.
        if (pos + 1 < in.size() && in[pos] == '-' && isDigit(in[pos + 1])) {
            negative = true;
            ++pos;
        }
        bool hasParameter = false;
        long long value = 0;
        while (pos < in.size() && isDigit(in[pos])) {
            hasParameter = true;
            value = std::min(value * 10 + (in[pos] - '0'), parameterLimit);
            ++pos;
        }
        // One space after a word is its delimiter and is never text.
        if (pos < in.size() && in[pos] == ' ') {
            ++pos;
        }
        // For example "\fs-5" gives negative true, value 5, parameter -5.
        const int parameter = static_cast<int>(negative ? -value : value);
        const RtfWordMeaning meaning = rtfWordOf(name);
        // This runs before the skipCount check, so \bin data is skipped even when the word itself
        // is a dropped fallback.
        if (meaning.word == RtfWord::Binary) {
            // The data is skipped in every destination; it may hold any byte, braces included.
            if (hasParameter && parameter > 0) {
                pos += std::min(static_cast<std::size_t>(parameter), in.size() - pos);
            }
        }
        if (skipCount > 0) {
            --skipCount;
            return;
        }
        if (state.destination != Destination::Skip) {
            word(meaning, hasParameter, parameter);
        }
    }

    // A \' without two hex digits after it is dropped, consuming only the quote.
    void symbol(char c) {
        if (c == '\'') {
            if (pos + 2 <= in.size() && hexValue(in[pos]) >= 0 && hexValue(in[pos + 1]) >= 0) {
                const auto byte = static_cast<unsigned char>(hexValue(in[pos]) * 16 + hexValue(in[pos + 1]));
                pos += 2;
                if (skipCount > 0) {
                    --skipCount;
                } else {
                    textByte(byte, true);
                }
            }
            return;
        }
        if (skipCount > 0) {
            --skipCount;
            return;
        }
        switch (c) {
            case '\\':
            case '{':
            case '}': textByte(static_cast<unsigned char>(c), true); break;
            case '~': putChar(U'\u00A0'); break;
            case '_': putChar(U'\u2011'); break;
            // From here control() never calls word() in this group, so every destination that \*
            // marks is dropped whole.
            case '*': state.destination = Destination::Skip; break;
            case '\r':
            case '\n': textControl(U'\n'); break;
            default: break;  // optional hyphen, index sub-entry, formula: nothing to show
        }
    }

    void word(const RtfWordMeaning& meaning, bool hasParameter, int parameter) {
        // A toggle is on with no parameter or a nonzero one, so "\b" and "\b1" set bold and "\b0"
        // clears it.
        const bool on = !hasParameter || parameter != 0;
        const int number = std::clamp(parameter, minNumber, maxNumber);
        switch (meaning.word) {
            case RtfWord::Unknown: return;
            case RtfWord::Ansi: ansiCodePage = 1252; break;
            case RtfWord::Mac: ansiCodePage = 10000; break;
            case RtfWord::Pc: ansiCodePage = 437; break;
            case RtfWord::Pca: ansiCodePage = 850; break;
            case RtfWord::AnsiCodePage:
                if (hasParameter && parameter > 0) {
                    ansiCodePage = parameter;
                }
                break;
            case RtfWord::DefaultFont: defaultFont = number; break;
            // Returns without marking the format dirty; the next N fallback characters are then
            // counted down by skipCount.
            case RtfWord::Unicode:
                if (hasParameter) {
                    unicodeValue(parameter);
                    skipCount = state.unicodeSkip;
                }
                return;
            case RtfWord::UnicodeSkip: state.unicodeSkip = std::clamp(parameter, 0, maxUnicodeSkip); return;
            case RtfWord::Binary: return;
            // fontNumber is reset so that text before the table's first \f is not taken as a face
            // name.
            case RtfWord::FontTable:
                state.destination = Destination::FontTable;
                fontNumber.reset();
                return;
            case RtfWord::ColourTable:
                state.destination = Destination::ColourTable;
                colour = {};
                colourHasValue = false;
                return;
            case RtfWord::SkippedDestination: state.destination = Destination::Skip; return;
            case RtfWord::Font:
                // Inside the table \fN stores the entry being read and starts a new one under
                // number N.
                if (state.destination == Destination::FontTable) {
                    finishFont();
                    fontNumber = number;
                    font = {};
                    return;
                }
                state.font = number;
                break;
            case RtfWord::FontCharset:
                if (state.destination == Destination::FontTable) {
                    font.codePage = rtfCodePageOfCharset(parameter);
                }
                return;
            case RtfWord::FontCodePage:
                if (state.destination == Destination::FontTable && parameter > 0) {
                    font.codePage = parameter;
                }
                return;
            case RtfWord::Red: colourComponent(colour.red, parameter); return;
            case RtfWord::Green: colourComponent(colour.green, parameter); return;
            case RtfWord::Blue: colourComponent(colour.blue, parameter); return;
            case RtfWord::Plain: state = plainState(state); break;
            case RtfWord::FontSize:
                // For example "\fs0" gives 24 and "\fs5000" gives 3276.
                state.size = hasParameter && parameter > 0 ? std::min(parameter, maxSize) : defaultSize;
                break;
            case RtfWord::Bold: state.bold = on; break;
            case RtfWord::Italic: state.italic = on; break;
            case RtfWord::Underline: state.underline = on; break;
            case RtfWord::UnderlineNone: state.underline = false; break;
            case RtfWord::Strike: state.strikeout = on; break;
            case RtfWord::Hidden: state.hidden = on; break;
            // A negative index becomes 0.
            case RtfWord::ColourIndex: state.colour = std::max(number, 0); break;
            // Text controls return without marking the format dirty, since they change no format.
            case RtfWord::Paragraph: textControl(U'\n'); return;
            case RtfWord::LineBreak: textControl(U'\u2028'); return;
            case RtfWord::Tab: textControl(U'\t'); return;
            case RtfWord::Character: putChar(meaning.character); return;
        }
        // The new format is only worked out when the next character is emitted.
        formatDirty = true;
    }

    static GroupState plainState(const GroupState& current) {
        GroupState plain;
        plain.destination = current.destination;
        plain.unicodeSkip = current.unicodeSkip;
        return plain;
    }

    void colourComponent(std::uint8_t& component, int value) {
        if (state.destination == Destination::ColourTable) {
            component = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
            colourHasValue = true;
        }
    }

    // `escaped` tells a \'3b from a literal ';', which alone ends a table entry.
    void textByte(unsigned char byte, bool escaped) {
        switch (state.destination) {
            case Destination::Text:
                // Raw control bytes are not text in this format; a tab byte is taken for \tab.
                if (!escaped && byte < 0x20 && byte != '\t') {
                    return;
                }
                // Refreshed before decoding, because the code page depends on the current font.
                refreshFormat();
                putChar(rtfDecodeByte(codePage, byte));
                return;
            case Destination::FontTable:
                if (!escaped && byte == ';') {
                    finishFont();
                } else {
                    // Face name bytes are decoded through the entry's own code page when its
                    // charset or \cpg gave one.
                    putChar(rtfDecodeByte(font.codePage != 0 ? font.codePage : ansiCodePage, byte));
                }
                return;
            case Destination::ColourTable:
                // An entry with no \red, \green or \blue is stored as no colour.
                if (!escaped && byte == ';') {
                    finishColour();
                }
                return;
            case Destination::Skip: return;
        }
    }

    // A signed 16-bit \u value; surrogate halves are joined across the fallback text between them.
    void unicodeValue(int value) {
        if (value < -32768 || value > 65535) {
            putChar(U'\uFFFD');
            return;
        }
        const auto unit = static_cast<char32_t>(value < 0 ? value + 65536 : value);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            flushPendingHigh();
            pendingHigh = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (pendingHigh != 0) {
                const char32_t joined = 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00);
                pendingHigh = 0;
                emit(joined);
            } else {
                // A low surrogate with no high one before it becomes U+FFFD; emit is called
                // directly so a waiting high half is not flushed first.
                emit(U'\uFFFD');
            }
        } else {
            putChar(unit);
        }
    }

    // Breaks and tabs count only in body text, never in a table's names.
    void textControl(char32_t c) {
        if (state.destination == Destination::Text) {
            putChar(c);
        }
    }

    // Any complete character turns a waiting high surrogate into U+FFFD.
    void putChar(char32_t c) {
        flushPendingHigh();
        emit(c);
    }

    void flushPendingHigh() {
        if (pendingHigh != 0) {
            pendingHigh = 0;
            emit(U'\uFFFD');
        }
    }

    void emit(char32_t c) {
        // A zero character is dropped; it also could not be told apart from pendingHigh's empty
        // state.
        if (c == 0) {
            return;
        }
        if (state.destination == Destination::Text) {
            if (state.hidden) {
                return;
            }
            refreshFormat();
            if (needNewRun) {
                result.runs.push_back(TextRun{{}, format});
                needNewRun = false;
            }
            rtfAppendUtf8(result.runs.back().utf8Text, c);
        } else if (state.destination == Destination::FontTable && fontNumber && c >= 0x20 &&
                   font.name.size() < maxFaceLength) {
            rtfAppendUtf8(font.name, c);
        }
    }

    // Rebuilds the format only when something marked it dirty. A run is started only when the
    // result differs from the last run's format, so turning bold on and off again continues the
    // same run.
    void refreshFormat() {
        if (!formatDirty) {
            return;
        }
        formatDirty = false;
        CharFormat next;
        // A font number missing from the table gives an empty face and the document's code page.
        const auto found = fonts.find(state.font.value_or(defaultFont));
        const FontEntry* entry = found == fonts.end() ? nullptr : &found->second;
        if (entry != nullptr) {
            next.face = entry->name;
        }
        next.size = state.size;
        next.bold = state.bold;
        next.italic = state.italic;
        next.underline = state.underline;
        next.strikeout = state.strikeout;
        if (static_cast<std::size_t>(state.colour) < colours.size()) {
            next.colour = colours[static_cast<std::size_t>(state.colour)];
        }
        codePage = entry != nullptr && entry->codePage != 0 ? entry->codePage : ansiCodePage;
        needNewRun = result.runs.empty() || result.runs.back().format != next;
        format = std::move(next);
    }

    void finishFont() {
        if (!fontNumber) {
            return;
        }
        // Spaces are trimmed at both ends, so "  Arial " is stored as "Arial"; a later entry with
        // the same number replaces this one.
        const std::size_t first = font.name.find_first_not_of(' ');
        const std::size_t last = font.name.find_last_not_of(' ');
        font.name = first == std::string::npos ? std::string() : font.name.substr(first, last - first + 1);
        fonts[*fontNumber] = std::move(font);
        font = {};
        fontNumber.reset();
        formatDirty = true;
    }

    void finishColour() {
        if (colours.size() < maxColours) {
            colours.push_back(colourHasValue ? std::optional<forms::Rgb>(colour) : std::nullopt);
        }
        colour = {};
        colourHasValue = false;
        formatDirty = true;
    }

    std::string_view in;
    std::size_t pos = 0;
    std::vector<GroupState> stack;
    GroupState state;

    int ansiCodePage = 1252;
    // Readers take font 0 when a file names no default font.
    int defaultFont = 0;
    std::unordered_map<int, FontEntry> fonts;
    std::optional<int> fontNumber;  // the font table entry being read
    FontEntry font;
    std::vector<std::optional<forms::Rgb>> colours;
    forms::Rgb colour;  // the colour table entry being read
    bool colourHasValue = false;

    int skipCount = 0;  // fallback characters still to skip after \u
    // 0 means no high surrogate is waiting; every real high surrogate is nonzero.
    char32_t pendingHigh = 0;

    bool formatDirty = true;
    // True at the start so that the first character creates the first run.
    bool needNewRun = true;
    CharFormat format;
    // The code page that text bytes are decoded with, set in refreshFormat from the current font.
    int codePage = 1252;
    RichText result;
};

}  // namespace

// An input with no text still gives a RichText, with no runs.
std::optional<RichText> readRtf(std::string_view bytes) {
    return RtfParser(bytes).run();
}

}  // namespace tessalin::document
