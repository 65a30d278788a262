/*
 * Colours one piece of a line of HTML at a time. HtmlLexer::lex unpacks the state the previous
 * piece ended in. A Lexer walks the piece, using a Reader that can peek into the text that
 * follows, and a SpanSink merges neighbouring units of one kind into HtmlSpans, leaving plain text
 * unrecorded. The resulting state packs a mode and the script or style element being read into
 * HtmlLexState. A tag, comment, template string or block comment left open therefore carries on
 * into the next piece, while afterLineBreak ends whatever cannot cross a line.
 */
#include "document/html_lexer.h"

#include <array>

namespace tessalin::document {

namespace {

using Kind = HtmlTokenKind;

// The order matters in two places. isCodeMode treats every mode from Code onward as code, and
// unpack treats CodeBlockClose as the last valid value. The thirty values have to fit in the six
// bits that pack gives them.
enum class Mode : std::uint8_t {
    Data,
    Entity,
    EndTagOpen,  // the '<' of an end tag is read, its '/' comes next
    TagName,
    BeforeAttributeName,
    AttributeName,
    AfterAttributeName,
    BeforeAttributeValue,
    ValueDouble,
    ValueSingle,
    ValueUnquoted,
    CommentOpenBang,  // the '<' of "<!--" is read
    CommentOpenDash,
    CommentOpenDashDash,
    Comment,
    CommentDash,
    CommentDashDash,
    Doctype,
    Bogus,  // "<!x", "<?x", "</1": a comment to the next '>'
    Code,
    CodeSingle,
    CodeDouble,
    CodeTemplate,
    CodeSingleEscape,
    CodeDoubleEscape,
    CodeTemplateEscape,
    CodeLineComment,
    CodeBlockOpen,  // the '/' of "/*" is read
    CodeBlock,
    CodeBlockClose,  // the '*' of "*/" is read
};

// The element a start tag opens, or whose contents are being read.
enum class Element : std::uint8_t { Other, Script, Style };

// The whole of the lexer's memory between units and between pieces.
struct State {
    Mode mode = Mode::Data;
    Element element = Element::Other;
};

// The mode takes the low six bits and the element the next two; Code (19) in Script (1) packs as
// 19 | 64 = 83.
constexpr std::uint16_t pack(State state) {
    return static_cast<std::uint16_t>(static_cast<unsigned>(state.mode) | (static_cast<unsigned>(state.element) << 6));
}

// Out-of-range bits fall back to Data and Other, so an unknown stored state restarts as plain text
// rather than as an invalid enum value.
constexpr State unpack(std::uint16_t bits) {
    const unsigned mode = bits & 0x3Fu;
    const unsigned element = (bits >> 6) & 0x3u;
    State state;
    state.mode = mode <= static_cast<unsigned>(Mode::CodeBlockClose) ? static_cast<Mode>(mode) : Mode::Data;
    state.element = element <= static_cast<unsigned>(Element::Style) ? static_cast<Element>(element) : Element::Other;
    return state;
}

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// '#' is admitted so that numeric references such as "&#38;" stay coloured as one entity.
bool isEntityCharacter(char16_t c) {
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'#';
}

// Folds ASCII letters only, which is all the tag names and keywords matched here need.
char16_t lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

bool isCodeMode(Mode mode) {
    return mode >= Mode::Code;
}

// The text of a piece with what follows it on the line, read one unit at a time.
class Reader {
public:
    Reader(std::u16string_view text, std::u16string_view following) : text(text), following(following) {}

    // The unit at `index`, past the piece into what follows; '\n' where the line ends, 0 where what follows
    // was cut short.
    char16_t at(std::size_t index) const {
        if (index < text.size()) {
            return text[index];
        }
        index -= text.size();
        if (index < following.size()) {
            return following[index];
        }
        // When following holds fewer than lookahead units, the line really ends there; otherwise
        // following was cut at the limit and nothing more is known.
        return following.size() < HtmlLexer::lookahead ? u'\n' : u'\0';
    }

    // Whether `word` (lower case) stands at `index`, in any case.
    bool matches(std::size_t index, std::u16string_view word) const {
        // `word` has to be lower case already; reads past both views go through at(), so a match
        // near the end never indexes out of range.
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (lower(at(index + i)) != word[i]) {
                return false;
            }
        }
        return true;
    }

    // Whether the element name `word` stands at `index` and ends there.
    bool matchesName(std::size_t index, std::u16string_view word) const {
        if (!matches(index, word)) {
            return false;
        }
        // Stops "<scripts" or "<styled" being taken for script or style.
        const char16_t next = at(index + word.size());
        return isBlank(next) || next == u'/' || next == u'>';
    }

    std::u16string_view text;
    std::u16string_view following;
};

// Appends the spans as the lexer colours unit after unit, neighbours of one kind as one.
class SpanSink {
public:
    // With null spans the lexer only tracks state and records nothing; the destructor writes out
    // the run still open.
    explicit SpanSink(std::vector<HtmlSpan>* spans) : spans(spans) {}
    ~SpanSink() { flush(); }
    SpanSink(const SpanSink&) = delete;
    SpanSink& operator=(const SpanSink&) = delete;

    void colour(std::size_t from, std::size_t to, Kind kind) {
        if (spans == nullptr || from == to) {
            return;
        }
        // Touching units of one kind grow one run: colour(3,5,Markup) followed by
        // colour(5,6,Markup) gives a single run 3..6.
        if (kind == runKind && from == runEnd) {
            runEnd = to;
            return;
        }
        flush();
        runStart = from;
        runEnd = to;
        runKind = kind;
    }

private:
    void flush() {
        // Runs of plain Text are never emitted, so the spans cover only the coloured parts of the
        // piece.
        if (runKind != Kind::Text && runEnd > runStart) {
            spans->push_back({static_cast<int>(runStart), static_cast<int>(runEnd - runStart), runKind});
        }
        runKind = Kind::Text;
    }

    std::vector<HtmlSpan>* spans;
    std::size_t runStart = 0;
    std::size_t runEnd = 0;
    Kind runKind = Kind::Text;
};

// The state after a line break in `state`: what a line break ends, it ends; the rest carries on.
State afterLineBreak(State state) {
    // A tag name or unquoted value ends at a line break and the next line continues in the
    // attribute list. A half-read "<!--" becomes a comment. Single- and double-quoted strings and
    // line comments in code end at the break. Every other mode, such as quoted attribute values,
    // template strings and block comments, carries on.
    switch (state.mode) {
        case Mode::Entity: state.mode = Mode::Data; break;
        case Mode::EndTagOpen:
        case Mode::TagName:
        case Mode::ValueUnquoted: state.mode = Mode::BeforeAttributeName; break;
        case Mode::AttributeName: state.mode = Mode::AfterAttributeName; break;
        case Mode::CommentOpenBang:
        case Mode::CommentOpenDash:
        case Mode::CommentOpenDashDash:
        case Mode::CommentDash:
        case Mode::CommentDashDash: state.mode = Mode::Comment; break;
        case Mode::CodeSingle:
        case Mode::CodeDouble:
        case Mode::CodeLineComment: state.mode = Mode::Code; break;
        // A backslash before the line break carries the string on to the next line.
        case Mode::CodeSingleEscape: state.mode = Mode::CodeSingle; break;
        case Mode::CodeDoubleEscape: state.mode = Mode::CodeDouble; break;
        case Mode::CodeTemplateEscape: state.mode = Mode::CodeTemplate; break;
        case Mode::CodeBlockOpen:
        case Mode::CodeBlockClose: state.mode = Mode::CodeBlock; break;
        default: break;
    }
    return state;
}

// The units a mode passes over without a decision, as far as they go, and what they are.
std::size_t skipPlain(const Reader& reader, std::size_t i, Mode mode) {
    const std::u16string_view text = reader.text;
    auto skip = [&](auto stops) {
        while (i < text.size() && !stops(text[i])) {
            ++i;
        }
        return i;
    };
    switch (mode) {
        case Mode::Data: return skip([](char16_t c) { return c == u'<' || c == u'&' || c == u'\n'; });
        case Mode::Comment: return skip([](char16_t c) { return c == u'-' || c == u'\n'; });
        case Mode::Code:
            return skip([](char16_t c) {
                return c == u'<' || c == u'\'' || c == u'"' || c == u'`' || c == u'/' || c == u'\n';
            });
        case Mode::ValueDouble: return skip([](char16_t c) { return c == u'"'; });
        case Mode::ValueSingle: return skip([](char16_t c) { return c == u'\''; });
        case Mode::Doctype:
        case Mode::Bogus: return skip([](char16_t c) { return c == u'>'; });
        case Mode::CodeLineComment: return skip([](char16_t c) { return c == u'<' || c == u'\n'; });
        case Mode::CodeBlock: return skip([](char16_t c) { return c == u'<' || c == u'*'; });
        case Mode::CodeSingle:
            return skip([](char16_t c) { return c == u'<' || c == u'\\' || c == u'\'' || c == u'\n'; });
        case Mode::CodeDouble:
            return skip([](char16_t c) { return c == u'<' || c == u'\\' || c == u'"' || c == u'\n'; });
        case Mode::CodeTemplate: return skip([](char16_t c) { return c == u'<' || c == u'\\' || c == u'`'; });
        default: return i;
    }
}

// Data maps to Text, so ordinary text never produces a span.
Kind plainKind(Mode mode) {
    switch (mode) {
        case Mode::Comment:
        case Mode::Bogus: return Kind::Comment;
        case Mode::ValueDouble:
        case Mode::ValueSingle: return Kind::AttributeValue;
        case Mode::Doctype: return Kind::Doctype;
        case Mode::Code: return Kind::Code;
        case Mode::CodeLineComment:
        case Mode::CodeBlock: return Kind::CodeComment;
        case Mode::CodeSingle:
        case Mode::CodeDouble:
        case Mode::CodeTemplate: return Kind::CodeString;
        default: return Kind::Text;
    }
}

class Lexer {
public:
    Lexer(const Reader& reader, State state, std::vector<HtmlSpan>* spans)
        : reader(reader), state(state), sink(spans) {}

    State run(bool lineEnds) {
        const std::size_t size = reader.text.size();
        std::size_t i = 0;
        // Alternates a bulk skip of plain units with a single decided unit; step always advances
        // or changes the mode, so the loop ends.
        while (i < size) {
            const std::size_t plainEnd = skipPlain(reader, i, state.mode);
            if (plainEnd > i) {
                sink.colour(i, plainEnd, plainKind(state.mode));
                i = plainEnd;
                continue;
            }
            i = step(i);
        }
        // Ending the piece with a line break has the same effect as meeting a '\n' inside it.
        if (lineEnds) {
            state = afterLineBreak(state);
        }
        return state;
    }

private:
    // Reads the unit at `i` (and decides with what follows it), answers where to go on.
    std::size_t step(std::size_t i) {
        const char16_t c = reader.text[i];
        // The line break itself is given no colour, so a span never runs across it.
        if (c == u'\n') {
            state = afterLineBreak(state);
            return i + 1;
        }
        // This is checked before the mode's own rules, so even a string or comment inside script
        // code is ended here: in `var s = "</script>"` the script stops at that '<'. The element
        // is reset so that the end tag's '>' returns to Data.
        if (isCodeMode(state.mode) && c == u'<' && endsCode(i)) {
            sink.colour(i, i + 1, Kind::Markup);
            state = {Mode::EndTagOpen, Element::Other};
            return i + 1;
        }
        Kind kind = Kind::Text;
        switch (state.mode) {
            case Mode::Data: kind = openInData(i, c); break;
            case Mode::Entity:
                if (isEntityCharacter(c)) {
                    kind = Kind::Entity;
                } else if (c == u';') {
                    kind = Kind::Entity;
                    state.mode = Mode::Data;
                } else {
                    state.mode = Mode::Data;
                    // Returning i without advancing makes Data read this unit again; the mode has
                    // changed, so this cannot loop.
                    return i;  // read again as text
                }
                break;
            // The '/' is coloured as markup; any other unit is read again as part of the tag name.
            case Mode::EndTagOpen:
                state.mode = Mode::TagName;
                if (c != u'/') {
                    return i;
                }
                kind = Kind::Markup;
                break;
            case Mode::TagName:
                kind = Kind::Markup;
                // Letters of the name are markup; a blank or '/' leads into the attribute list and
                // '>' closes the tag.
                if (isBlank(c) || c == u'/') {
                    state.mode = Mode::BeforeAttributeName;
                } else if (c == u'>') {
                    closeTag();
                }
                break;
            case Mode::BeforeAttributeName:
            case Mode::AfterAttributeName: kind = inAttributeList(c); break;
            case Mode::AttributeName:
                kind = Kind::Markup;
                if (isBlank(c)) {
                    state.mode = Mode::AfterAttributeName;
                } else if (c == u'/') {
                    state.mode = Mode::BeforeAttributeName;
                } else if (c == u'=') {
                    state.mode = Mode::BeforeAttributeValue;
                } else if (c == u'>') {
                    closeTag();
                } else {
                    kind = Kind::AttributeName;
                }
                break;
            case Mode::BeforeAttributeValue:
                if (isBlank(c)) {
                    kind = Kind::Markup;
                } else if (c == u'>') {
                    kind = Kind::Markup;
                    closeTag();
                } else {
                    kind = Kind::AttributeValue;
                    // The first unit of the value, quote or not, chooses how the value ends.
                    state.mode = c == u'"' ? Mode::ValueDouble : c == u'\'' ? Mode::ValueSingle : Mode::ValueUnquoted;
                }
                break;
            case Mode::ValueDouble:
            case Mode::ValueSingle:
                kind = Kind::AttributeValue;
                // skipPlain has already consumed the value's other units, so step only ever sees
                // the closing quote here.
                state.mode = Mode::BeforeAttributeName;  // the closing quote
                break;
            case Mode::ValueUnquoted:
                kind = Kind::AttributeValue;
                if (isBlank(c)) {
                    kind = Kind::Markup;
                    state.mode = Mode::BeforeAttributeName;
                } else if (c == u'>') {
                    kind = Kind::Markup;
                    closeTag();
                }
                break;
            case Mode::CommentOpenBang:
            case Mode::CommentOpenDash:
            case Mode::CommentOpenDashDash: {
                // The three units after '<' must be '!', '-' and '-' in turn; a mismatch, possible
                // only when the lookahead was cut short, falls back to an ordinary comment.
                const char16_t expected = state.mode == Mode::CommentOpenBang ? u'!' : u'-';
                if (c != expected) {
                    state.mode = Mode::Comment;
                    return i;
                }
                kind = Kind::Comment;
                // After "<!--" the dashes count towards the end: "<!-->" is a whole, empty comment.
                state.mode = state.mode == Mode::CommentOpenBang   ? Mode::CommentOpenDash
                             : state.mode == Mode::CommentOpenDash ? Mode::CommentOpenDashDash
                                                                   : Mode::CommentDashDash;
                break;
            }
            case Mode::Comment:
            case Mode::CommentDash:
            case Mode::CommentDashDash:
                kind = Kind::Comment;
                if (c == u'-') {
                    // Any run of dashes leaves the comment in CommentDashDash, so both "-->" and
                    // "--->" close it; any other unit starts the count again.
                    state.mode = state.mode == Mode::Comment ? Mode::CommentDash : Mode::CommentDashDash;
                } else if (c == u'>' && state.mode == Mode::CommentDashDash) {
                    state.mode = Mode::Data;
                } else {
                    state.mode = Mode::Comment;
                }
                break;
            // skipPlain stops these modes only at '>', so c is always the closing '>' here.
            case Mode::Doctype:
            case Mode::Bogus:
                kind = state.mode == Mode::Doctype ? Kind::Doctype : Kind::Comment;
                state.mode = Mode::Data;  // the closing '>'
                break;
            default: kind = inCode(i, c); break;
        }
        sink.colour(i, i + 1, kind);
        return i + 1;
    }

    Kind openInData(std::size_t i, char16_t c) {
        // c is '<' or '&', since skipPlain stops Data only at those and at '\n', which step has
        // already handled.
        const char16_t next = reader.at(i + 1);
        if (c == u'&') {
            if (!isEntityCharacter(next)) {
                return Kind::Text;  // an ampersand that names nothing
            }
            state.mode = Mode::Entity;
            return Kind::Entity;
        }
        if (isAsciiLetter(next)) {
            state.mode = Mode::TagName;
            // The element is fixed by the start tag's name, so that closeTag sends "<script ...>"
            // and "<style ...>" into code.
            state.element = reader.matchesName(i + 1, u"script")  ? Element::Script
                            : reader.matchesName(i + 1, u"style") ? Element::Style
                                                                  : Element::Other;
            return Kind::Markup;
        }
        if (next == u'/') {
            const char16_t after = reader.at(i + 2);
            state.element = Element::Other;
            // "</p" and "</>" are end tags, while "</1" becomes a bogus comment up to the next
            // '>'.
            state.mode = isAsciiLetter(after) || after == u'>' ? Mode::EndTagOpen : Mode::Bogus;
            return state.mode == Mode::Bogus ? Kind::Comment : Kind::Markup;
        }
        if (next == u'!') {
            // Both "<!--" and "<!DOCTYPE" are matched in any case; any other "<!" is a bogus
            // comment.
            if (reader.matches(i + 1, u"!--")) {
                state.mode = Mode::CommentOpenBang;
                return Kind::Comment;
            }
            if (reader.matches(i + 1, u"!doctype")) {
                state.mode = Mode::Doctype;
                return Kind::Doctype;
            }
            state.mode = Mode::Bogus;
            return Kind::Comment;
        }
        if (next == u'?') {
            state.mode = Mode::Bogus;
            return Kind::Comment;
        }
        // For example, the '<' in "a < b", which is followed by a blank.
        return Kind::Text;  // a '<' that opens nothing
    }

    Kind inAttributeList(char16_t c) {
        // A blank keeps the current mode, so AfterAttributeName still waits for '='; a '/' starts
        // a new attribute.
        if (isBlank(c) || c == u'/') {
            if (c == u'/') {
                state.mode = Mode::BeforeAttributeName;
            }
            return Kind::Markup;
        }
        if (c == u'>') {
            closeTag();
            return Kind::Markup;
        }
        // In BeforeAttributeName, an '=' falls through and begins an attribute name.
        if (c == u'=' && state.mode == Mode::AfterAttributeName) {
            state.mode = Mode::BeforeAttributeValue;
            return Kind::Markup;
        }
        state.mode = Mode::AttributeName;
        return Kind::AttributeName;
    }

    // Because end tags reset the element to Other, only a script or style start tag leads into
    // code.
    void closeTag() { state.mode = state.element == Element::Other ? Mode::Data : Mode::Code; }

    // Whether the '<' at `i` starts the end tag of the element whose code is being read.
    bool endsCode(std::size_t i) const {
        // Any element other than Style is checked against "script", including a stored Other.
        return reader.at(i + 1) == u'/' &&
               reader.matchesName(i + 2, state.element == Element::Style ? u"style" : u"script");
    }

    Kind inCode(std::size_t i, char16_t c) {
        // Style code has neither template strings nor line comments, so in a style block "a//b"
        // stays code.
        const bool script = state.element != Element::Style;
        switch (state.mode) {
            case Mode::Code:
                if (c == u'\'' || c == u'"' || (c == u'`' && script)) {
                    state.mode = c == u'\'' ? Mode::CodeSingle : c == u'"' ? Mode::CodeDouble : Mode::CodeTemplate;
                    return Kind::CodeString;
                }
                if (c == u'/') {
                    const char16_t next = reader.at(i + 1);
                    if (next == u'*') {
                        state.mode = Mode::CodeBlockOpen;
                        return Kind::CodeComment;
                    }
                    if (next == u'/' && script) {
                        state.mode = Mode::CodeLineComment;
                        return Kind::CodeComment;
                    }
                }
                return Kind::Code;
            case Mode::CodeSingle:
            case Mode::CodeDouble:
            case Mode::CodeTemplate: {
                const char16_t quote = state.mode == Mode::CodeSingle   ? u'\''
                                       : state.mode == Mode::CodeDouble ? u'"'
                                                                        : u'`';
                // A backslash makes the next unit part of the string, so `"a\"b"` stays one
                // string; the escape modes colour that unit and return.
                if (c == u'\\') {
                    state.mode = state.mode == Mode::CodeSingle   ? Mode::CodeSingleEscape
                                 : state.mode == Mode::CodeDouble ? Mode::CodeDoubleEscape
                                                                  : Mode::CodeTemplateEscape;
                } else if (c == quote) {
                    state.mode = Mode::Code;
                }
                return Kind::CodeString;
            }
            case Mode::CodeSingleEscape: state.mode = Mode::CodeSingle; return Kind::CodeString;
            case Mode::CodeDoubleEscape: state.mode = Mode::CodeDouble; return Kind::CodeString;
            case Mode::CodeTemplateEscape: state.mode = Mode::CodeTemplate; return Kind::CodeString;
            case Mode::CodeLineComment: return Kind::CodeComment;
            case Mode::CodeBlockOpen: state.mode = Mode::CodeBlock; return Kind::CodeComment;
            case Mode::CodeBlock:
                if (c == u'*' && reader.at(i + 1) == u'/') {
                    state.mode = Mode::CodeBlockClose;
                }
                return Kind::CodeComment;
            case Mode::CodeBlockClose: state.mode = Mode::Code; return Kind::CodeComment;
            default: return Kind::Text;
        }
    }

    const Reader& reader;
    State state;
    SpanSink sink;
};

}  // namespace

HtmlLexState HtmlLexer::lex(std::u16string_view text, std::u16string_view following, bool lineEnds, HtmlLexState state,
                            std::vector<HtmlSpan>* spans) {
    // When the line ends within this piece, the following text is dropped, so peeking past the
    // piece meets the end of the line.
    const Reader reader(text, lineEnds ? std::u16string_view() : following);
    Lexer lexer(reader, unpack(state.bits), spans);
    // The Lexer, and with it its SpanSink, is destroyed when lex returns, so every span is written
    // before the caller reads them.
    return HtmlLexState(pack(lexer.run(lineEnds)));
}

}  // namespace tessalin::document
