#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tessalin::document {

// What a stretch of HTML source is, as the editor colours it.
enum class HtmlTokenKind : std::uint8_t {
    Text,    // the page's own text; never coloured, so the editor's text colour shows
    Markup,  // a tag's brackets, name, slashes, '=' and the blanks between its attributes
    AttributeName,
    AttributeValue,  // with its quotes
    Comment,         // also what a browser reads as a comment: "<!x>", "<?x>"
    Entity,
    Doctype,
    Code,  // the contents of <script> and <style>
    CodeString,
    CodeComment,
};

// One coloured stretch of a lexed piece, in UTF-16 units from the piece's start.
struct HtmlSpan {
    int start;
    int length;
    HtmlTokenKind kind;

    bool operator==(const HtmlSpan&) const = default;
};

// Where the lexer stands between two pieces of source: which construct is open (a tag, an attribute value, a
// comment, a script and its strings ...) and for tags which element they open. Small enough to be kept with
// every line of a document.
class HtmlLexState {
public:
    HtmlLexState() = default;
    // A state kept as a number; `fromNumber(toNumber())` gives the same state.
    static HtmlLexState fromNumber(int number) { return HtmlLexState(static_cast<std::uint16_t>(number & 0xFFFF)); }
    int toNumber() const { return bits; }
    bool operator==(const HtmlLexState&) const = default;

private:
    friend class HtmlLexer;
    explicit HtmlLexState(std::uint16_t bits) : bits(bits) {}
    std::uint16_t bits = 0;  // 0: between tags, at the start of a page
};

// A tolerant lexer of HTML source, one piece at a time, carrying its state from piece to piece: every
// sequence of characters is lexed, however malformed. Tags, attribute names and values (quoted or not),
// comments, entities and the doctype are told apart, and the contents of <script> and <style> are code
// whose strings and comments are picked out (JavaScript's in a script, CSS's in a style). It decides like a
// browser where a tag, a comment or a script ends; it does not build elements.
//
// A line may come in pieces (the editor holds very long lines so). Lexing the pieces one after the other,
// each with what follows it on the line, gives the same spans and states as lexing the line whole.
class HtmlLexer {
public:
    // How much of what follows a piece on its line the lexer needs to see to decide at the piece's end.
    static constexpr std::size_t lookahead = 16;

    // Lexes `text`, which starts in `state`, and answers the state after it. `following` is what comes after
    // `text` on the same line, its first `lookahead` units where there are that many (the line ends after
    // fewer). When `lineEnds`, nothing follows on the line (or the page ends), and the state answered is that
    // at the start of the next line. `text` may hold whole lines too, each ended by '\n'. Spans of every kind
    // but Text are appended to `spans` when it is given, neighbours of one kind as one.
    static HtmlLexState lex(std::u16string_view text, std::u16string_view following, bool lineEnds, HtmlLexState state,
                            std::vector<HtmlSpan>* spans = nullptr);
};

}  // namespace tessalin::document
