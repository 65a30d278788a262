/*
 * Tests SearchPattern, the regular-expression search: find gives the first match at or after a
 * UTF-16 offset, and replaceAll gives every match's range with its replacement text filled in. A
 * pattern that fails to compile reports a PatternProblem and finds nothing. Runaway patterns are
 * cut off by a match limit per start position and a time limit per call, reported in stopped.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document/search_pattern.h"

namespace tessalin::document {
namespace {

constexpr SearchOptions anyCase{false, false, true};
constexpr SearchOptions exactCase{true, false, true};
constexpr SearchOptions wholeWord{false, true, true};

struct FindCase {
    const char* name;
    std::u16string_view text;
    std::u16string_view pattern;
    long from;
    SearchOptions options;
    std::optional<TextRange> expected;
};

TEST(SearchPattern, FindsTheFirstMatchFromWhereItStarts) {
    // A high surrogate with no low one after it stands at offset 0, and finding "b" at {2,3} shows
    // that it shifts no offsets.
    const std::u16string loneSurrogate = std::u16string(1, char16_t(0xD800)) + u"abc";
    // Text before from is context, not a new start: the lookbehind at 2 sees the 'a' at 1, yet ^
    // at 1 is no line start. From 1, between the two units of U+10400, the search begins at 2, so
    // \X takes the x at {2,3}. A start of 3 past a two-unit text finds nothing, not even an empty
    // match.
    const FindCase cases[] = {
        {"a class", u"ab12c34", u"\\d+", 0, anyCase, TextRange{2, 4}},
        {"from a later start", u"ab12c34", u"\\d+", 3, anyCase, TextRange{3, 4}},
        {"^ at a line's start", u"ab\nbc", u"^b", 0, anyCase, TextRange{3, 4}},
        {"$ at a line's end", u"ab\ncb", u"b$", 0, anyCase, TextRange{1, 2}},
        {"lookbehind sees before the start", u"xab", u"(?<=a)b", 2, anyCase, TextRange{2, 3}},
        {"^ is no line start in mid-line", u"xab", u"^a", 1, anyCase, std::nullopt},
        {"across a line break", u"one\ntwo", u"e\\nt", 0, anyCase, TextRange{2, 5}},
        {"across lines, lazily", u"<p>a\nb</p><p>", u"<p>[\\s\\S]*?</p>", 0, anyCase, TextRange{0, 10}},
        {"a dot is no line break", u"a\nc", u"a.c", 0, anyCase, std::nullopt},
        {"case ignored", u"xABC", u"abc", 0, anyCase, TextRange{1, 4}},
        {"case ignored beyond ASCII", u"L'ÉCOLE", u"école", 0, anyCase, TextRange{2, 7}},
        {"match case", u"ABC abc", u"abc", 0, exactCase, TextRange{4, 7}},
        {"\\w takes letters beyond ASCII", u"- été -", u"\\w+", 0, anyCase, TextRange{2, 5}},
        {"whole word", u"concat cat", u"cat", 0, wholeWord, TextRange{7, 10}},
        {"whole word tries shorter matches", u"aab aa", u"a+", 0, wholeWord, TextRange{4, 6}},
        {"whole word beside tags", u"x<b>cat</b>", u"c\\w+", 0, wholeWord, TextRange{4, 7}},
        {"whole word around punctuation", u"a <b> c", u"<b>", 0, wholeWord, TextRange{2, 5}},
        {"whole word: letters beyond ASCII join", u"écat cat", u"cat", 0, wholeWord, TextRange{5, 8}},
        {"a quoted pattern", u"a.b axb", u"\\Qa.b", 1, anyCase, std::nullopt},
        {"a quoted pattern, whole word", u"xa.b a.b", u"\\Qa.b", 0, wholeWord, TextRange{5, 8}},
        {"option items in front", u"ab\r\nc", u"(*CRLF)b$", 0, anyCase, TextRange{1, 2}},
        {"a lone surrogate in the text", loneSurrogate, u"b", 0, anyCase, TextRange{2, 3}},
        {"never starts inside a character", u"\U00010400x\U00010400", u"\\X", 1, anyCase, TextRange{2, 3}},
        {"an empty match", u"ab", u"x*", 0, anyCase, TextRange{0, 0}},
        {"empty matches at the end", u"ab", u"$", 0, anyCase, TextRange{2, 2}},
        {"start past the end", u"ab", u"x*", 3, anyCase, std::nullopt},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SearchPattern pattern(c.pattern, c.options);
        ASSERT_FALSE(pattern.compileProblem()) << pattern.compileProblem()->text;
        // Passing false lets a match be empty at from itself.
        const SearchPattern::Found found = pattern.find(c.text, c.from, false);
        EXPECT_FALSE(found.stopped);
        EXPECT_EQ(found.match ? std::optional<TextRange>(found.match->range) : std::nullopt, c.expected);
    }
}

// With true, an empty match at from is passed over. In "axb" the next match is "x" at {1,2}, in
// "ab" it is the empty one at 1, and from the end, 2, there is none.
TEST(SearchPattern, MovingOnSkipsTheEmptyMatchWhereItStands) {
    const SearchPattern pattern(u"x*", anyCase);
    EXPECT_EQ(pattern.find(u"axb", 0, true).match->range, (TextRange{1, 2})) << "a longer match at once";
    EXPECT_EQ(pattern.find(u"ab", 0, true).match->range, (TextRange{1, 1})) << "or the next empty one";
    EXPECT_FALSE(pattern.find(u"ab", 2, true).match) << "and none at the end";
}

// The message counts characters from 1 in code points, while the offset counts UTF-16 units. So
// "a(b" fails at offset 3, named character 4, but U+10400 takes two units, so "\U00010400(" fails
// at offset 3, named character 3. With whole word on, "ab)" still reports 2, a place in the user's
// own pattern.
TEST(SearchPattern, AnInvalidPatternSaysWhyAndWhereAndFindsNothing) {
    const struct {
        std::u16string_view pattern;
        SearchOptions options;
        PatternProblem expected;
    } cases[] = {
        {u"a(b", anyCase, {"Not a valid pattern at character 4: missing closing parenthesis", 3}},
        {u"ab)", wholeWord, {"Not a valid pattern at character 3: unmatched closing parenthesis", 2}},
        {u"[a-", anyCase, {"Not a valid pattern at character 4: missing terminating ] for character class", 3}},
        {u"x{2,1}", anyCase, {"Not a valid pattern at character 6: numbers out of order in {} quantifier", 5}},
        {u"\U00010400(", anyCase, {"Not a valid pattern at character 3: missing closing parenthesis", 3}},
    };
    for (const auto& c : cases) {
        const SearchPattern pattern(c.pattern, c.options);
        ASSERT_TRUE(pattern.compileProblem());
        EXPECT_EQ(*pattern.compileProblem(), c.expected);
        EXPECT_FALSE(pattern.find(u"a(b ab) [a- xx", 0, false).match);
        EXPECT_TRUE(pattern.replaceAll(u"a(b ab)", u"-").ranges.empty());
    }
}

TEST(SearchPattern, ARunawayPatternIsStoppedAndFindsNothing) {
    const std::u16string runaway = std::u16string(30, u'a') + u"b";
    // The trailing b makes $ fail after thirty a's, so the nested + tries every split of them and
    // passes the match limit at start 0. The offset is −1, as no place in the pattern is named.
    const SearchPattern nested(u"(a+)+$", anyCase);
    const SearchPattern::Found found = nested.find(runaway, 0, false);
    EXPECT_FALSE(found.match);
    ASSERT_TRUE(found.stopped) << "the match limit at one start position";
    EXPECT_EQ(found.stopped->text, "Stopped: this pattern backtracks too much to finish");
    EXPECT_EQ(found.stopped->offset, -1);
    // Line "aa" would match before its \n, but once the search stops, Replace All gives no ranges
    // at all.
    const SearchPattern::Replacements replaced = nested.replaceAll(u"aa\n" + runaway, u"-");
    EXPECT_TRUE(replaced.stopped);
    EXPECT_TRUE(replaced.ranges.empty()) << "nothing of a stopped Replace All is replaced";

    // Each start position stays under the match limit, but there are many of them: the time limit ends it.
    std::u16string many;
    for (int run = 0; run < 2000; ++run) {
        many += std::u16string(16, u'a') + u"b\n";
    }
    // 2000 lines of 18 units give 36,000 start positions, and the match limit is set so high that
    // only the 20 ms limit can end the search.
    const SearchPattern slow(u"(a+)+$", anyCase,
                             {.matchLimit = 10'000'000, .timeLimit = std::chrono::milliseconds(20)});
    EXPECT_TRUE(slow.find(many, 0, false).stopped);
    EXPECT_TRUE(slow.replaceAll(many, u"-").stopped);
    const SearchPattern wholeWords(u"(a+)+$", wholeWord,
                                   {.matchLimit = 10'000'000, .timeLimit = std::chrono::milliseconds(20)});
    EXPECT_TRUE(wholeWords.find(many, 0, false).stopped);
}

struct ReplaceCase {
    const char* name;
    std::u16string_view text;
    std::u16string_view pattern;
    std::u16string_view replacement;
    SearchOptions options;
    std::u16string_view expected;
};

// spliceReplacements covers only the span from the first range's start to the last range's end,
// with each range swapped for its text, so the untouched head and tail are put back around it.
// With no ranges, the text comes back unchanged.
std::u16string replaceEverything(const ReplaceCase& c) {
    const SearchPattern pattern(c.pattern, c.options);
    const SearchPattern::Replacements replaced = pattern.replaceAll(c.text, c.replacement);
    EXPECT_FALSE(replaced.stopped);
    if (replaced.ranges.empty()) {
        return std::u16string(c.text);
    }
    const auto first = static_cast<std::size_t>(replaced.ranges.front().start);
    const auto last = static_cast<std::size_t>(replaced.ranges.back().end);
    return std::u16string(c.text.substr(0, first)) + spliceReplacements(c.text, replaced.ranges, replaced.texts) +
           std::u16string(c.text.substr(last));
}

TEST(SearchPattern, ReplaceAllFillsInGroupsAndStepsPastEmptyMatches) {
    // "$$$0" gives a dollar sign and then the match, while $a and a lone $ stay as typed, and a
    // group that took no part, or a $7 that the pattern lacks, becomes nothing. For x* on "abxd",
    // empty matches stand at 0 and 1, "x" takes 2 to 3, and empty ones still follow at 3 and 4,
    // giving "-a-b--d-".
    const ReplaceCase cases[] = {
        {"groups swapped", u"ann@host, bo@site", u"(\\w+)@(\\w+)", u"$2 for $1", anyCase, u"host for ann, site for bo"},
        {"the whole match", u"a1b22", u"\\d+", u"<$0>", anyCase, u"a<1>b<22>"},
        {"a dollar sign", u"5 and 7", u"\\d", u"$$$0", anyCase, u"$5 and $7"},
        {"other dollars stay", u"x", u"x", u"$a $ $", anyCase, u"$a $ $"},
        {"a group that took no part", u"ab", u"(x)?(a)", u"[$1$2]", anyCase, u"[a]b"},
        {"a group the pattern lacks", u"ab", u"(a)", u"[$7]", anyCase, u"[]b"},
        {"tags by a pattern", u"<B>x</B>", u"<(/?)b>", u"<$1strong>", anyCase, u"<strong>x</strong>"},
        {"match case", u"Ab ab", u"a", u"-", exactCase, u"Ab -b"},
        {"whole words", u"aa baa aa", u"a+", u"X", wholeWord, u"X baa X"},
        {"replacements are not searched again", u"aa", u"a", u"aa", anyCase, u"aaaa"},
        {"line starts", u"a\nb\n", u"^", u"> ", anyCase, u"> a\n> b\n> "},
        {"line ends", u"a\nb", u"$", u";", anyCase, u"a;\nb;"},
        {"empty and other matches", u"abxd", u"x*", u"-", anyCase, u"-a-b--d-"},
        {"across lines", u"a\nb\nc", u"\\n", u" ", anyCase, u"a b c"},
        {"to nothing across lines", u"<p>\n</p>x", u"<p>\\s*</p>", u"", anyCase, u"x"},
        {"empty steps over a whole character", u"\U00010400", u"", u"-", anyCase, u"-\U00010400-"},
        {"nothing found", u"abc", u"\\d", u"-", anyCase, u"abc"},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(replaceEverything(c), c.expected);
    }
}

TEST(SearchPattern, ReplaceAllMatchesTheTextAsItWas) {
    // With (?<=a)b on "abbab", the b at 2 follows a b, so only {1,2} and {4,5} match.
    const SearchPattern pattern(u"(?<=a)b", anyCase);
    const SearchPattern::Replacements replaced = pattern.replaceAll(u"abbab", u"a");
    const std::vector<TextRange> expected{{1, 2}, {4, 5}};
    EXPECT_EQ(replaced.ranges, expected) << "the first replacement's 'a' does not make the next 'b' a match";
    EXPECT_EQ(replaced.texts[0], u"a");
    EXPECT_EQ(replaced.texts[1], u"a");
    EXPECT_FALSE(replaced.texts.common());
}

}  // namespace
}  // namespace tessalin::document
