/*
 * Checks the HTML lexer by turning its spans into one letter per UTF-16 unit and comparing the
 * resulting masks with expected strings. Lines are lexed one after the other, with the state each
 * line ends in fed to the next. The same cases are then lexed again, cut into pieces. Each piece
 * gets a lookahead of what follows it and a flag that is set only for the line's last piece, and
 * the pieces must give the same masks and end state as the whole line. Further tests check that
 * spans come ordered and merged, that states survive a round trip through toNumber and fromNumber,
 * and that random lines cut at random agree with lexing them whole.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/html_lexer.h"

namespace tessalin::document {
namespace {

// One letter per unit: t text, m markup, n attribute name, v attribute value, c comment, e entity, d doctype,
// s code, q string in code, k comment in code.
char letter(HtmlTokenKind kind) {
    switch (kind) {
        case HtmlTokenKind::Text: return 't';
        case HtmlTokenKind::Markup: return 'm';
        case HtmlTokenKind::AttributeName: return 'n';
        case HtmlTokenKind::AttributeValue: return 'v';
        case HtmlTokenKind::Comment: return 'c';
        case HtmlTokenKind::Entity: return 'e';
        case HtmlTokenKind::Doctype: return 'd';
        case HtmlTokenKind::Code: return 's';
        case HtmlTokenKind::CodeString: return 'q';
        case HtmlTokenKind::CodeComment: return 'k';
    }
    // Reached only for a value outside the listed kinds; the '?' then shows up in a failing mask.
    return '?';
}

// Units that no span covers keep 't', so plain text needs no span of its own, and a later span
// overwrites an earlier one where they overlap. For length 5 and one Markup span starting at 0
// with length 3, the mask is "mmmtt". at() throws if a span runs past length, which gtest reports
// as a failure.
std::string maskOf(std::size_t length, const std::vector<HtmlSpan>& spans) {
    std::string mask(length, 't');
    for (const HtmlSpan& span : spans) {
        for (int i = span.start; i < span.start + span.length; ++i) {
            mask.at(static_cast<std::size_t>(i)) = letter(span.kind);
        }
    }
    return mask;
}

// Widens each byte to one unit of the same value, so it holds only for ASCII, and string positions
// then equal unit positions.
std::u16string utf16(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// Lexes the lines one after the other, as the editor does, and answers each line's mask.
std::vector<std::string> masksOf(const std::vector<std::string>& lines) {
    std::vector<std::string> masks;
    HtmlLexState state;
    for (const std::string& line : lines) {
        std::vector<HtmlSpan> spans;
        // With no lookahead and the last-piece flag set, each line is lexed whole, and the
        // returned state carries an open tag, quote, comment or script body into the next line.
        state = HtmlLexer::lex(utf16(line), {}, true, state, &spans);
        masks.push_back(maskOf(line.size(), spans));
    }
    return masks;
}

// One scenario: a name used as the test name, its lines in order, and one mask per line with
// exactly as many letters as that line has characters.
struct LexCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> masks;
};

// In ATagLeftOpenAtTheLineEnd, "<p <b>x</p" gives "mmmnnmtmmm": the second '<' inside the still
// open tag is read with "b" as an attribute name, and the unclosed "</p" hands its state on, so
// the '>' opening the next line is still markup.
const LexCase lexCases[] = {
    {"TagWithQuotedAndUnquotedValues",
     {R"(<a href="x.htm" class=big>link</a>)"},
     {"mmmnnnnmvvvvvvvmnnnnnmvvvmttttmmmm"}},
    {"QuotesOfTheOtherKindInsideValues", {R"(<a title='say "hi"' alt="it's">)"}, {"mmmnnnnnmvvvvvvvvvvmnnnmvvvvvvm"}},
    {"EntitiesAndALoneAmpersand", {"a &amp; b & c &#169;x &copy2024 y"}, {"tteeeeettttttteeeeeetteeeeeeeeett"}},
    {"CommentAcrossLines", {"x <!-- a", "b -- c", "d --> y"}, {"ttcccccc", "cccccc", "ccccctt"}},
    {"EmptyCommentsCloseAtOnce", {"<!-->x<!--->y"}, {"ccccctcccccct"}},
    {"DoctypeAndWhatBrowsersReadAsComments",
     {"<!DOCTYPE html><?xml x?><!x>"},
     {"ddddddddddddddd"
      "ccccccccccccc"}},
    {"ATagLeftOpenAtTheLineEnd", {"<p <b>x</p", ">y"}, {"mmmnnmtmmm", "mt"}},
    {"AttributesOnLinesOfTheirOwn", {"<img", "  src=a.png", "  alt='x'>z"}, {"mmmm", "mmnnnmvvvvv", "mmnnnmvvvmt"}},
    {"AQuoteLeftOpenRunsOnToItsEnd", {R"(<a title="one)", R"(two">three)"}, {"mmmnnnnnmvvvv", "vvvvmttttt"}},
    {"LessThanSignsThatOpenNothing", {"a < b <3 <", "</>x</ x>"}, {"tttttttttt", "mmmtccccc"}},
    {"ScriptWithStringsAndComments",
     {R"(<script type="text/javascript">)", R"(var s = "a</b>"; // note)", "/* block", "end */ x = '</scriptx>';",
      "</script><p>"},
     {"mmmmmmmmnnnnmvvvvvvvvvvvvvvvvvm", "ssssssssqqqqqqqsskkkkkkk", "kkkkkkkk", "kkkkkksssssqqqqqqqqqqqqs",
      "mmmmmmmmmmmm"}},
    {"StyleHasStringsAndBlockCommentsOnly",
     {R"(<style>p { color: "red" } /* c */ a//b</style>x)"},
     {"mmmmmmmsssssssssssqqqqqssskkkkkkksssssmmmmmmmmt"}},
    {"ABackslashCarriesAStringOnToTheNextLine",
     {R"(<script>s = 'a\)", "b'; t", "</script>"},
     {"mmmmmmmmssssqqq", "qqsss", "mmmmmmmmm"}},
    {"AStringLeftOpenEndsWithItsLine", {R"(<script>x = "abc)", "y</script>"}, {"mmmmmmmmssssqqqq", "smmmmmmmmm"}},
    {"TemplateStringsRunOverLines", {"<script>t = `a", "b` + 1</script>"}, {"mmmmmmmmssssqq", "qqssssmmmmmmmmm"}},
    {"TheEndTagEndsAScriptEvenInAComment", {"<script>// x </script>y"}, {"mmmmmmmmkkkkkmmmmmmmmmt"}},
    {"TheOpeningStarOfACommentDoesNotCloseIt", {"<script>/*/ x */y</script>"}, {"mmmmmmmmkkkkkkkksmmmmmmmmm"}},
    {"ElementNamesInAnyCase", {"<SCRIPT>a</Script >b"}, {"mmmmmmmmsmmmmmmmmmmt"}},
    {"AScriptNameMustEndToOpenAScript", {"<scripts>'x'</scripts>"}, {"mmmmmmmmmtttmmmmmmmmmm"}},
};

// Lets gtest print a failing case by its name instead of dumping its vectors.
void PrintTo(const LexCase& c, std::ostream* os) {
    *os << c.name;
}

class HtmlLexerCases : public ::testing::TestWithParam<LexCase> {};

TEST_P(HtmlLexerCases, ColoursEveryUnit) {
    const LexCase& c = GetParam();
    EXPECT_EQ(masksOf(c.lines), c.masks);
}

// Every line of every case, cut into two or three pieces anywhere, lexes as it does whole: each piece sees
// what follows it on the line, and the state after the last piece is the state after the line.
TEST_P(HtmlLexerCases, PiecesOfALineLexAsTheLineWhole) {
    const LexCase& c = GetParam();
    HtmlLexState state;
    for (const std::string& ascii : c.lines) {
        const std::u16string line = utf16(ascii);
        std::vector<HtmlSpan> whole;
        const HtmlLexState after = HtmlLexer::lex(line, {}, true, state, &whole);
        const std::string expected = maskOf(line.size(), whole);
        // Every pair with cut1 <= cut2 is tried, so pieces may be empty at the start, in the
        // middle or at the end. A line of n units gives (n+1)(n+2)/2 splits, e.g. 6 for n = 2.
        for (std::size_t cut1 = 0; cut1 <= line.size(); ++cut1) {
            for (std::size_t cut2 = cut1; cut2 <= line.size(); ++cut2) {
                const std::size_t cuts[] = {0, cut1, cut2, line.size()};
                std::string mask;
                HtmlLexState pieceState = state;
                // Only the third piece is flagged as the line's end. When cut2 equals the line's
                // length, the second piece reaches the end with an empty rest but is not flagged,
                // so the lexer must wait for the empty third piece to finish the line.
                for (int p = 0; p < 3; ++p) {
                    const std::u16string_view piece(line.data() + cuts[p], cuts[p + 1] - cuts[p]);
                    const std::u16string_view rest(line.data() + cuts[p + 1], line.size() - cuts[p + 1]);
                    std::vector<HtmlSpan> spans;
                    pieceState =
                        HtmlLexer::lex(piece, rest.substr(0, HtmlLexer::lookahead), p == 2, pieceState, &spans);
                    mask += maskOf(piece.size(), spans);
                }
                ASSERT_EQ(mask, expected) << ascii << " cut at " << cut1 << " and " << cut2;
                // The end state must match too, since the next line starts from it.
                ASSERT_EQ(pieceState, after) << ascii << " cut at " << cut1 << " and " << cut2;
            }
        }
        state = after;
    }
}

// Names each instance after its case, e.g.
// HtmlLexer/HtmlLexerCases.ColoursEveryUnit/CommentAcrossLines; the names must stay alphanumeric
// for gtest to accept them.
INSTANTIATE_TEST_SUITE_P(HtmlLexer, HtmlLexerCases, ::testing::ValuesIn(lexCases),
                         [](const ::testing::TestParamInfo<LexCase>& info) { return std::string(info.param.name); });

TEST(HtmlLexer, SpansAreOrderedMergedAndWithinTheText) {
    std::vector<HtmlSpan> spans;
    HtmlLexer::lex(u"<b>bold</b> <i>x</i>", {}, true, {}, &spans);
    // Adjacent units of one kind form a single span: "</b>" is one span from 7 of length 4, and
    // the text space at 11 keeps it apart from "<i>" at 12.
    const std::vector<HtmlSpan> expected{{0, 3, HtmlTokenKind::Markup},
                                         {7, 4, HtmlTokenKind::Markup},
                                         {12, 3, HtmlTokenKind::Markup},
                                         {16, 4, HtmlTokenKind::Markup}};
    EXPECT_EQ(spans, expected);
}

TEST(HtmlLexer, StatesSurviveBeingKeptAsNumbers) {
    // Each opening stops the lexer inside a different construct: a tag, an attribute name, before
    // or inside a value, a comment, a doctype, a "<?" read as a comment, a script or style body, a
    // code string or comment, a backslash escape or an entity.
    const std::vector<std::string> openings = {"",        "<a",          "<a b",       "<a b=",       "<a b=\"",
                                               "<a b='",  "<a b=c",      "<!--",       "<!-- -",      "<!DOCTYPE",
                                               "<?x",     "<script>",    "<script>'",  "<script>\"",  "<script>`",
                                               "<style>", "<style>/* x", "<script>/*", "<script>'\\", "&amp"};
    for (const std::string& opening : openings) {
        const std::u16string text = utf16(opening);
        // Lexed with "x" as lookahead, not as the line's last piece, and without a span vector, so
        // only the mid-line state is kept.
        const HtmlLexState state = HtmlLexer::lex(text, u"x", false, {});
        EXPECT_EQ(HtmlLexState::fromNumber(state.toNumber()), state) << opening;
        // The rest of the line lexes alike from the state and from its number.
        std::vector<HtmlSpan> direct;
        std::vector<HtmlSpan> kept;
        // Both the returned end states and the spans must agree, not just the round-tripped state
        // itself.
        EXPECT_EQ(HtmlLexer::lex(u"x>y", {}, true, state, &direct),
                  HtmlLexer::lex(u"x>y", {}, true, HtmlLexState::fromNumber(state.toNumber()), &kept));
        EXPECT_EQ(direct, kept) << opening;
    }
}

// Random pages of the characters that matter, cut into random pieces: every unit is lexed once, the spans
// stay inside their piece, and the pieces lex as the whole line.
TEST(HtmlLexer, RandomPagesInRandomPiecesLexAsWholeLines) {
    // é is one unit and the emoji is a surrogate pair of two units, so random cuts can fall
    // between the pair's halves.
    const std::u16string alphabet = u"<>/!-='\"`\\&;#*? \tabcdeipstrylSCRIPT\u00e9\U0001F600";
    // A fixed seed makes every run draw the same pages and cuts.
    std::mt19937 random(20240611);
    for (int page = 0; page < 400; ++page) {
        std::u16string line;
        // Up to 119 draws, and each draw adds one character or one of the three openings below, so
        // a line can be longer than its draw count.
        const int length = static_cast<int>(random() % 120);
        for (int i = 0; i < length; ++i) {
            // Now and then a name the lexer knows, so that scripts and styles open and close.
            const int pick = static_cast<int>(random() % 40);
            if (pick == 0) {
                line += u"<script>";
            } else if (pick == 1) {
                line += u"</script>";
            } else if (pick == 2) {
                line += u"<!--";
            } else {
                line += alphabet[random() % alphabet.size()];
            }
        }
        // fromNumber on a random number below 0x200 starts the line in some state other than the
        // default, and lexing must still be consistent from it.
        const HtmlLexState start = HtmlLexState::fromNumber(static_cast<int>(random() % 0x200));
        std::vector<HtmlSpan> whole;
        const HtmlLexState after = HtmlLexer::lex(line, {}, true, start, &whole);
        // The spans must be non-empty, must not overlap, must come in order and must end within
        // the line.
        int previousEnd = 0;
        for (const HtmlSpan& span : whole) {
            ASSERT_GE(span.start, previousEnd);
            ASSERT_GT(span.length, 0);
            previousEnd = span.start + span.length;
        }
        ASSERT_LE(previousEnd, static_cast<int>(line.size()));

        std::vector<HtmlSpan> joined;
        HtmlLexState state = start;
        std::size_t at = 0;
        // The at == 0 condition lets an empty line still be lexed once as a single empty piece.
        // The break ends the loop once the line is used up.
        while (at < line.size() || at == 0) {
            // random() % 12 can be zero, so empty pieces also occur mid-line; the size is clipped
            // to what is left.
            const std::size_t size = std::min<std::size_t>(line.size() - at, random() % 12);
            const std::u16string_view piece(line.data() + at, size);
            const std::u16string_view rest(line.data() + at + size, line.size() - at - size);
            std::vector<HtmlSpan> spans;
            state = HtmlLexer::lex(piece, rest.substr(0, HtmlLexer::lookahead),
                                   rest.empty() && at + size == line.size(), state, &spans);
            // Piece spans start at 0, so each is shifted by at. A span that continues the previous
            // one with the same kind is joined to it, because a cut splits what the whole line
            // gives as one span: "<b" then ">" give Markup spans at 0 of length 2 and at 0 of
            // length 1, which become one span at 0 of length 3.
            for (HtmlSpan span : spans) {
                ASSERT_LE(span.start + span.length, static_cast<int>(size));
                span.start += static_cast<int>(at);
                if (!joined.empty() && joined.back().kind == span.kind &&
                    joined.back().start + joined.back().length == span.start) {
                    joined.back().length += span.length;
                } else {
                    joined.push_back(span);
                }
            }
            at += size;
            if (at == line.size()) {
                break;
            }
        }
        ASSERT_EQ(joined, whole) << "page " << page;
        ASSERT_EQ(state, after) << "page " << page;
    }
}

}  // namespace
}  // namespace tessalin::document
