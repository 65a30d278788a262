/*
 * Turns rich text bytes into a RichText made of formatted runs, plus the kinds of content it found
 * but could not keep. RtfParser pulls tokens from RtfTokenizer one at a time. A "{" pushes a copy
 * of the current GroupState onto an explicit stack and the matching "}" restores it; control words
 * change that state or fill RtfTables; text bytes are decoded through the current code page and
 * appended to the last run. Format words only set formatDirty, and refreshFormat rebuilds the
 * CharFormat when the next character arrives, so a new run starts only when the format really
 * differs.
 */
#include "document/rtf/rtf_reader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "document/rtf/rtf_code_pages.h"
#include "document/rtf/rtf_control_words.h"
#include "document/rtf/rtf_tables.h"
#include "document/rtf/rtf_tokenizer.h"
#include "document/utf8.h"

namespace tessalin::document {

namespace {

// Counted in half-points as \fs counts them, so 24 is 12 points; also used when \fs has no
// positive parameter.
constexpr int defaultSize = 24;
// Upper bound for \fs, so \fs99999 becomes 3276.
constexpr int maxSize = 3276;
constexpr int maxUnicodeSkip = 64;

// Where the current group's bytes go: body text, the name of a font entry, colour entries, or
// nowhere.
enum class Destination { Text, FontTable, ColourTable, Skip };

// Everything a group inherits from its parent and gets back at its closing brace, copied whole
// onto the stack at each "{".
struct GroupState {
    Destination destination = Destination::Text;
    std::optional<int> font;  // nullopt: the document's default font
    int size = defaultSize;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool hidden = false;
    // Index into the colour table; an index with no entry gives no colour.
    int colour = 0;
    int unicodeSkip = 1;
};

// Interprets the tokens with an explicit stack of group states, so nesting costs no recursion.
class RtfParser {
public:
    explicit RtfParser(std::string_view input) : tokens(input) {}

    std::optional<RichText> run() {
        // Input that does not begin with the header is rejected before any state changes.
        if (!tokens.startsWithHeader()) {
            return std::nullopt;
        }
        // Ends at End, which also covers a truncated file, or when the outermost group closes, so
        // bytes after the document's closing brace are never read.
        for (RtfToken token = tokens.next(); token.kind != RtfToken::Kind::End; token = tokens.next()) {
            if (token.kind == RtfToken::Kind::GroupStart || token.kind == RtfToken::Kind::GroupEnd) {
                flushPendingHigh();
                skipCount = 0;
                // The header check makes the first token the opening brace, so a close always has
                // a saved state to restore; once the outer group closes, the document is over.
                if (token.kind == RtfToken::Kind::GroupEnd) {
                    closeGroup();
                    if (stack.empty()) {
                        break;
                    }
                } else if (stack.size() >= static_cast<std::size_t>(rtfMaxNesting)) {
                    // Nesting past the limit makes the whole file unreadable rather than cut
                    // short.
                    return std::nullopt;
                } else {
                    // The saved copy is what the matching "}" restores; the new group starts with
                    // the same state.
                    stack.push_back(state);
                }
            } else if (token.kind == RtfToken::Kind::Text) {
                std::string_view bytes = token.text;
                const std::size_t skipped = std::min(bytes.size(), static_cast<std::size_t>(skipCount));
                skipCount -= static_cast<int>(skipped);
                textBytes(bytes.substr(skipped));
            } else if (skipCount > 0) {
                --skipCount;  // a fallback character after \u, whatever its form
            } else if (token.kind == RtfToken::Kind::HexByte) {
                textByte(token.byte, true);
            } else if (token.kind == RtfToken::Kind::Symbol) {
                symbol(token.symbol);
            } else {
                // Losses are checked even inside skipped groups, because noteLoss judges by the
                // group around them; every other word is ignored there.
                const RtfWordMeaning meaning = rtfWordOf(token.text);
                noteLoss(meaning.loss);
                if (state.destination != Destination::Skip) {
                    word(meaning, token.hasParameter, token.parameter);
                }
            }
        }
        flushPendingHigh();
        // The order of this table fixes the order of the names in result.unkept.
        static constexpr std::pair<RtfLoss, std::string_view> names[] = {
            {RtfLoss::Pictures, "pictures"},    {RtfLoss::Tables, "tables"},
            {RtfLoss::Fields, "fields"},        {RtfLoss::Alignment, "paragraph alignment"},
            {RtfLoss::Lists, "list numbering"},
        };
        for (const auto& [loss, name] : names) {
            // losses is a bit set, so each kind is listed once however often it appeared.
            if (losses & (1u << static_cast<unsigned>(loss))) {
                result.unkept.emplace_back(name);
            }
        }
        return std::move(result);
    }

private:
    // Only what the document's body holds counts: a picture or an alignment inside a style sheet or
    // another skipped table is no loss. Pictures and old-style list numbers are destinations that
    // writers mark with \*, so for them the group around counts.
    void noteLoss(RtfLoss loss) {
        if (loss == RtfLoss::None) {
            return;
        }
        // After \* the current group is already Skip, so for these destination words the parent
        // group's destination decides.
        const bool destinationWord = loss == RtfLoss::Pictures || loss == RtfLoss::Lists;
        const Destination around = destinationWord && !stack.empty() && state.destination == Destination::Skip
                                       ? stack.back().destination
                                       : state.destination;
        // Hidden text is dropped anyway, so what it announces is no loss.
        if (around == Destination::Text && !state.hidden) {
            losses |= 1u << static_cast<unsigned>(loss);
        }
    }

    void closeGroup() {
        // A font entry still open when its group closes is stored as if ";" had ended it.
        if (state.destination == Destination::FontTable) {
            tables.finishFont();
        }
        // Keeps a last colour entry that has components but lacks its ";" when the colour table's
        // own group closes, but not when a group nested inside the table closes.
        if (state.destination == Destination::ColourTable && stack.back().destination != Destination::ColourTable &&
            tables.colourPending()) {
            tables.finishColour();
        }
        // Formats set inside the group are undone here, so the format must be rebuilt before the
        // next character.
        state = stack.back();
        stack.pop_back();
        formatDirty = true;
    }

    void symbol(char c) {
        switch (c) {
            case '\\':
            case '{':
            // Escaped braces and backslash are text bytes, handled like an \'hh byte.
            case '}': textByte(static_cast<unsigned char>(c), true); break;
            case '~': putChar(U'\u00A0'); break;
            case '_': putChar(U'\u2011'); break;
            // Makes the rest of the group skipped, including any destination word after \*, since
            // words are not interpreted in a Skip group.
            case '*': state.destination = Destination::Skip; break;
            case '\r':
            // A backslash before a line end is a paragraph mark.
            case '\n': textControl(U'\n'); break;
            default: break;  // optional hyphen, index sub-entry, formula: nothing to show
        }
    }

    void word(const RtfWordMeaning& meaning, bool hasParameter, int parameter) {
        // A word without a parameter, such as \b, switches on; \b0 switches off.
        const bool on = !hasParameter || parameter != 0;
        const bool inFontTable = state.destination == Destination::FontTable;
        switch (meaning.word) {
            case RtfWord::Unknown:
            case RtfWord::Binary: return;
            case RtfWord::Ansi: ansiCodePage = 1252; break;
            case RtfWord::Mac: ansiCodePage = 10000; break;
            case RtfWord::Pc: ansiCodePage = 437; break;
            case RtfWord::Pca: ansiCodePage = 850; break;
            // \ansicpg0 or a negative number keeps the current code page.
            case RtfWord::AnsiCodePage: ansiCodePage = parameter > 0 ? parameter : ansiCodePage; break;
            case RtfWord::DefaultFont: defaultFont = RtfTables::clampNumber(parameter); break;
            case RtfWord::Unicode:
                if (hasParameter) {
                    unicodeValue(parameter);
                    skipCount = state.unicodeSkip;
                }
                // Returning here leaves formatDirty alone: these words do not change the character
                // format.
                return;
            case RtfWord::UnicodeSkip: state.unicodeSkip = std::clamp(parameter, 0, maxUnicodeSkip); return;
            case RtfWord::FontTable: state.destination = Destination::FontTable; return;
            case RtfWord::ColourTable: state.destination = Destination::ColourTable; return;
            case RtfWord::SkippedDestination: state.destination = Destination::Skip; return;
            case RtfWord::Font:
                // Inside the font table, \fN opens an entry instead of choosing the font of the
                // text.
                if (inFontTable) {
                    tables.beginFont(parameter);
                    return;
                }
                state.font = RtfTables::clampNumber(parameter);
                break;
            case RtfWord::FontCharset:
                if (inFontTable) {
                    tables.setFontCodePage(rtfCodePageOfCharset(parameter));
                }
                return;
            case RtfWord::FontCodePage:
                // \cpg without a positive number leaves the entry's code page unchanged.
                if (inFontTable && parameter > 0) {
                    tables.setFontCodePage(parameter);
                }
                return;
            case RtfWord::Red: colourComponent(RtfTables::Component::Red, parameter); return;
            case RtfWord::Green: colourComponent(RtfTables::Component::Green, parameter); return;
            case RtfWord::Blue: colourComponent(RtfTables::Component::Blue, parameter); return;
            case RtfWord::Plain: state = plainState(state); break;
            case RtfWord::FontSize: state.size = parameter > 0 ? std::min(parameter, maxSize) : defaultSize; break;
            case RtfWord::Bold: state.bold = on; break;
            case RtfWord::Italic: state.italic = on; break;
            case RtfWord::Underline: state.underline = on; break;
            case RtfWord::UnderlineNone: state.underline = false; break;
            case RtfWord::Strike: state.strikeout = on; break;
            case RtfWord::Hidden: state.hidden = on; break;
            // Limited to the range of 16-bit colour numbers.
            case RtfWord::ColourIndex: state.colour = std::clamp(parameter, 0, 65535); break;
            case RtfWord::Paragraph: textControl(U'\n'); return;
            case RtfWord::LineBreak: textControl(U'\u2028'); return;
            case RtfWord::Tab: textControl(U'\t'); return;
            case RtfWord::Character: putChar(meaning.character); return;
        }
        // Only words that change the character format get here.
        formatDirty = true;
    }

    static GroupState plainState(const GroupState& current) {
        GroupState plain;
        plain.destination = current.destination;
        plain.unicodeSkip = current.unicodeSkip;
        return plain;
    }

    void colourComponent(RtfTables::Component component, int value) {
        if (state.destination == Destination::ColourTable) {
            // Colour components outside the colour table are ignored.
            tables.setComponent(component, value);
        }
    }

    // Plain bytes of the file; printable ASCII in body text, the bulk of most files, is copied whole.
    void textBytes(std::string_view bytes) {
        if (state.destination == Destination::Skip) {
            return;
        }
        // Font names need their ";" noticed and their bytes decoded one at a time; colour and
        // hidden bytes go the same way and are dropped in textByte and emit.
        if (state.destination != Destination::Text || state.hidden) {
            for (const char byte : bytes) {
                textByte(static_cast<unsigned char>(byte), false);
            }
            return;
        }
        std::size_t i = 0;
        while (i < bytes.size()) {
            std::size_t end = i;
            while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] < 0x7F) {
                ++end;
            }
            if (end > i) {
                // Any waiting surrogate half becomes U+FFFD first, and startRun makes sure the
                // last run has the current format before bytes are appended.
                flushPendingHigh();
                startRun();
                result.runs.back().utf8Text.append(bytes.substr(i, end - i));
                i = end;
            } else {
                // Other bytes, control and high bytes alike, go one at a time through textByte for
                // code-page decoding.
                textByte(static_cast<unsigned char>(bytes[i++]), false);
            }
        }
    }

    void textByte(unsigned char byte, bool escaped) {
        switch (state.destination) {
            case Destination::Text:
                // Raw control bytes are not text in this format; a tab byte is taken for \tab.
                if (escaped || byte >= 0x20 || byte == '\t') {
                    // Called before decoding because refreshFormat also updates codePage from the
                    // current font.
                    refreshFormat();
                    putChar(rtfDecodeByte(codePage, byte));
                }
                return;
            case Destination::FontTable:
                // A raw ";" ends the font entry; an escaped \'3b becomes part of the name.
                if (!escaped && byte == ';') {
                    tables.finishFont();
                } else {
                    const int fontCodePage = tables.fontCodePage();
                    // The entry's own \fcharset or \cpg decides how its name is decoded; otherwise
                    // the document's code page does.
                    putChar(rtfDecodeByte(fontCodePage != 0 ? fontCodePage : ansiCodePage, byte));
                }
                return;
            case Destination::ColourTable:
                if (!escaped && byte == ';') {
                    tables.finishColour();
                    // An index used by the current format may only now have a colour, so the
                    // format is rebuilt.
                    formatDirty = true;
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
            // A second high half in a row turns the first into U+FFFD.
            pendingHigh = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            const bool paired = pendingHigh != 0;
            // For 0xD83D followed by 0xDE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            const char32_t joined = 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00);
            pendingHigh = 0;
            // A low half with no high half before it becomes U+FFFD.
            emit(paired ? joined : U'\uFFFD');
        } else {
            putChar(unit);
        }
    }

    void textControl(char32_t c) {
        // Paragraph, line and tab marks count only in body text; in a font name they are dropped.
        if (state.destination == Destination::Text) {
            putChar(c);
        }
    }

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
        if (c == 0) {
            return;
        }
        // Hidden text, colour entries and skipped groups produce no characters.
        if (state.destination == Destination::Text && !state.hidden) {
            startRun();
            appendUtf8(result.runs.back().utf8Text, c);
        } else if (state.destination == Destination::FontTable) {
            tables.appendToFontName(c);
        }
    }

    // Makes the last run the one for the current format.
    void startRun() {
        refreshFormat();
        if (needNewRun) {
            // Runs are created only when a character is about to be added, so format words with no
            // text after them leave no empty runs.
            result.runs.push_back(TextRun{{}, format});
            needNewRun = false;
        }
    }

    void refreshFormat() {
        if (!formatDirty) {
            return;
        }
        formatDirty = false;
        CharFormat next;
        // A group with no \f uses the document's default font; a number missing from the table
        // gives no face.
        const RtfTables::Font* font = tables.font(state.font.value_or(defaultFont));
        if (font != nullptr) {
            next.face = font->name;
        }
        next.size = state.size;
        next.bold = state.bold;
        next.italic = state.italic;
        next.underline = state.underline;
        next.strikeout = state.strikeout;
        next.colour = tables.colour(state.colour);
        // A font with its own code page overrides \ansicpg for the bytes decoded while it is in
        // use.
        codePage = font != nullptr && font->codePage != 0 ? font->codePage : ansiCodePage;
        // Switching bold on and off between two characters leaves the format unchanged, so both
        // characters stay in one run.
        needNewRun = result.runs.empty() || result.runs.back().format != next;
        format = std::move(next);
    }

    RtfTokenizer tokens;
    std::vector<GroupState> stack;
    GroupState state;
    RtfTables tables;
    int ansiCodePage = 1252;
    int defaultFont = 0;  // readers take font 0 when a file names no default font

    unsigned losses = 0;  // one bit per RtfLoss
    int skipCount = 0;    // fallback characters still to skip after \u
    char32_t pendingHigh = 0;

    // Starts true so that the first character builds a format and opens the first run.
    bool formatDirty = true;
    bool needNewRun = true;
    CharFormat format;
    // Code page for body-text bytes, updated by refreshFormat from the current font.
    int codePage = 1252;
    RichText result;
};

}  // namespace

// Each call uses a fresh parser, so no state carries over from one file to the next.
std::optional<RichText> readRtf(std::string_view bytes) {
    return RtfParser(bytes).run();
}

}  // namespace tessalin::document
