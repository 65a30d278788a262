/*
 * Tests the plain-text search: findForward finds the first occurrence at or after a UTF-16 offset,
 * and trimSearchText strips white space at both ends. replacementRanges and spliceReplacements
 * together carry out Replace All. Case can be ignored beyond ASCII and the basic plane, and
 * whole-word search counts letters and digits of any script, and the underscore, as word
 * characters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document/search_text.h"

namespace tessalin::document {
namespace {

struct FindCase {
    const char* name;
    std::u16string_view text;
    std::u16string_view what;
    long from;
    SearchOptions options;
    std::optional<TextRange> expected;
};

// Two positional fields: match case, then whole word.
constexpr SearchOptions anyCase{false, false};
constexpr SearchOptions exactCase{true, false};
constexpr SearchOptions wholeWord{false, true};

TEST(SearchText, FindForward) {
    // Matches may overlap earlier ones: from 1 in "aaa", "aa" is found at {1,3}, and from 2 only
    // one a is left. An empty find text finds nothing at all. U+10428 matches U+10400 only with
    // case ignored, and its range {1,3} spans the two units. ΟΔΟΣ matches οδος because the
    // word-final sigma matches the capital one.
    const FindCase cases[] = {
        {"overlapping, first", u"aaa", u"aa", 0, anyCase, TextRange{0, 2}},
        {"overlapping, one on", u"aaa", u"aa", 1, anyCase, TextRange{1, 3}},
        {"overlapping, none left", u"aaa", u"aa", 2, anyCase, std::nullopt},
        {"empty find text finds nothing", u"aaa", u"", 0, anyCase, std::nullopt},
        {"start past the end", u"abc", u"c", 4, anyCase, std::nullopt},
        {"only forward", u"abc abc", u"abc", 1, anyCase, TextRange{4, 7}},
        {"across a line break", u"ab\ncd", u"b\nc", 0, anyCase, TextRange{1, 4}},
        {"case ignored", u"Abc aBC", u"abc", 0, anyCase, TextRange{0, 3}},
        {"match case", u"Abc aBC abc", u"abc", 0, exactCase, TextRange{8, 11}},
        {"match case, none", u"ABC", u"abc", 0, exactCase, std::nullopt},
        {"case ignored beyond ASCII", u"L'ÉCOLE", u"école", 0, anyCase, TextRange{2, 7}},
        {"final sigma meets capital sigma", u"ΟΔΟΣ", u"οδος", 0, anyCase, TextRange{0, 4}},
        {"case ignored outside the basic plane", u"x\U00010400", u"\U00010428", 0, anyCase, TextRange{1, 3}},
        {"match case outside the basic plane", u"x\U00010400", u"\U00010428", 0, exactCase, std::nullopt},
        {"whole word, the whole text", u"cat", u"cat", 0, wholeWord, TextRange{0, 3}},
        {"whole word at the end", u"cats cat", u"cat", 0, wholeWord, TextRange{5, 8}},
        {"whole word at the start", u"cat scat", u"cat", 0, wholeWord, TextRange{0, 3}},
        {"whole word beside punctuation", u"concat (cat).", u"cat", 0, wholeWord, TextRange{8, 11}},
        {"whole word: tags count as punctuation", u"<b>cat</b>", u"cat", 0, wholeWord, TextRange{3, 6}},
        {"whole word: underscore joins", u"cat_ _cat", u"cat", 0, wholeWord, std::nullopt},
        {"whole word: digits join", u"1cat cat2 cat", u"cat", 0, wholeWord, TextRange{10, 13}},
        {"whole word: letters beyond ASCII join", u"écat caté cat", u"cat", 0, wholeWord, TextRange{10, 13}},
        {"whole word: other digits join", u"\u0663cat", u"cat", 0, wholeWord, std::nullopt},
        {"whole word: a no-break space parts", u"\u00a0cat\u00a0", u"cat", 0, wholeWord, TextRange{1, 4}},
        {"whole word: overlapping candidates", u"aa aa", u"aa", 1, wholeWord, TextRange{3, 5}},
        {"whole word with match case", u"Cat cat", u"cat", 0, SearchOptions{true, true}, TextRange{4, 7}},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findForward(c.text, c.what, c.from, c.options), c.expected);
    }
}

TEST(SearchText, TrimRemovesWhiteSpaceAroundOnly) {
    // Form feed and vertical tab count as white space; a no-break space does not.
    EXPECT_EQ(trimSearchText(u"  \tab c\n "), u"ab c");
    EXPECT_EQ(trimSearchText(u" \r\n\f\v "), u"");
    EXPECT_EQ(trimSearchText(u"\u00a0x"), u"\u00a0x") << "a no-break space is text in a web page";
}

struct ReplaceCase {
    const char* name;
    std::u16string_view text;
    std::u16string_view what;
    std::u16string_view with;
    SearchOptions options;
    std::u16string_view expected;
};

std::u16string replaceEverything(std::u16string_view text, std::u16string_view what, std::u16string_view with,
                                 SearchOptions options) {
    // replacementRanges takes the replacement too, since each whole-word check after a replacement
    // looks at the edited text. The ranges it returns are still offsets in the original.
    const std::vector<TextRange> ranges = replacementRanges(text, what, with, options);
    if (ranges.empty()) {
        return std::u16string(text);
    }
    const auto first = static_cast<std::size_t>(ranges.front().start);
    const auto last = static_cast<std::size_t>(ranges.back().end);
    return std::u16string(text.substr(0, first)) + spliceReplacements(text, ranges, with) +
           std::u16string(text.substr(last));
}

TEST(SearchText, ReplaceAllNeverSearchesItsOwnReplacements) {
    // "aaaa" with "aa" matches {0,2} and {2,4} with no overlap, giving "aa". "aaa" to "ba" makes
    // three replacements and stops, since the inserted a's are never searched.
    const ReplaceCase cases[] = {
        {"replacement holds the find text", u"aaa", u"a", u"ba", anyCase, u"bababa"},
        {"to nothing", u"abab", u"ab", u"", anyCase, u""},
        {"matches do not overlap", u"aaaa", u"aa", u"a", anyCase, u"aa"},
        {"growing", u"aa", u"a", u"aa", anyCase, u"aaaa"},
        {"case ignored", u"aAa", u"A", u"b", anyCase, u"bbb"},
        {"match case", u"aAa", u"A", u"b", exactCase, u"aba"},
        {"nothing found", u"abc", u"x", u"y", anyCase, u"abc"},
        {"empty find text", u"abc", u"", u"y", anyCase, u"abc"},
        {"across lines", u"a\nb\na", u"\n", u" ", anyCase, u"a b a"},
        {"whole words only", u"cat concat cat.", u"cat", u"dog", wholeWord, u"dog concat dog."},
        // The whole-word test after a replacement looks at the edited text: the replacement's last
        // character (or, for an empty one, what stood before the match) precedes the next candidate.
        {"whole word after a letter put in", u"--", u"-", u"a", wholeWord, u"a-"},
        {"whole word after punctuation put in", u"-a-a", u"-a", u"+", wholeWord, u"++"},
        {"whole word after a word put in", u"-a-a", u"-a", u"b", wholeWord, u"b-a"},
        {"whole word after a removal", u"-a-a", u"-a", u"", wholeWord, u""},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(replaceEverything(c.text, c.what, c.with, c.options), c.expected);
    }
}

TEST(SearchText, ReplacementRangesAreInTheOriginalText) {
    // After the first "ab" grows to "abab", the second would stand at 7, yet it is reported at
    // {5,7} in the original. spliceReplacements then returns only the span from 1 to 7, "-xx-",
    // and nothing at all for no ranges.
    const std::vector<TextRange> expected{{1, 3}, {5, 7}};
    EXPECT_EQ(replacementRanges(u"xabxxab", u"ab", u"abab", anyCase), expected);
    EXPECT_EQ(spliceReplacements(u"xabxxab", expected, ReplacementTexts(u"-")), u"-xx-");
    EXPECT_EQ(spliceReplacements(u"xabxxab", {}, ReplacementTexts(u"-")), u"");
}

}  // namespace
}  // namespace tessalin::document
