/*
 * Tests FindReplace, which takes Find Next, Replace and Replace All requests from a dialog, acts
 * on an editor through SearchHost and reports the end of a search in a message box. FakeSearchHost
 * keeps plain UTF-16 text and a selection and applies edits the way the editor would be asked to.
 * The tests check where a search starts (at the top after the dialog opens, otherwise at the
 * selection or caret), trimming, overlapping and empty matches, pattern groups, and how invalid or
 * runaway patterns are reported without changing the text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "document/find_replace.h"
#include "support/fake_services.h"

namespace tessalin::document {
namespace {

// An editor of plain text and a dialog that only remembers whether it is shown.
class FakeSearchHost : public SearchHost {
public:
    std::u16string_view editorText() override { return text; }
    TextRange editorSelection() const override { return selection; }
    void selectInEditor(TextRange range) override { selection = range; }
    // Splices the new text over the selection and collapses the caret after it: selection {0,2}
    // replaced by "X" leaves {1,1}. Each call counts one edit and marks the editor focused.
    void replaceSelection(std::u16string_view with) override {
        editorFocused = true;
        const auto start = static_cast<std::size_t>(selection.start);
        text.replace(start, static_cast<std::size_t>(selection.end - selection.start), with);
        selection = {selection.start + static_cast<long>(with.size()),
                     selection.start + static_cast<long>(with.size())};
        ++edits;
    }
    // Takes the span from the first range's start to the last range's end, builds its new text
    // with spliceReplacements and swaps it in as one edit. For "a b a b a" with ranges {2,3} and
    // {6,7}, the seven-character span becomes "cc a cc", leaving the caret at 2 + 7 = 9.
    void replaceRanges(std::span<const TextRange> ranges, const ReplacementTexts& with) override {
        const auto first = static_cast<std::size_t>(ranges.front().start);
        const auto last = static_cast<std::size_t>(ranges.back().end);
        const std::u16string spliced = spliceReplacements(text, ranges, with);
        text.replace(first, last - first, spliced);
        const long caret = static_cast<long>(first + spliced.size());
        selection = {caret, caret};
        ++edits;
    }
    void setDialogFindText(std::u16string_view findText) override { dialogFindText = findText; }
    void showDialog(SearchMode mode) override { shown = mode; }
    void hideDialog() override { shown.reset(); }
    void showPatternProblem(const std::optional<PatternProblem>& problem) override { patternProblem = problem; }

    std::u16string text;
    TextRange selection;
    std::u16string dialogFindText;
    // Empty when the dialog is closed.
    std::optional<SearchMode> shown;
    std::optional<PatternProblem> patternProblem;
    bool editorFocused = false;
    int edits = 0;
};

class FindReplaceTest : public ::testing::Test {
protected:
    void ask(SearchKind kind, std::u16string findText, std::u16string replaceText = {}, SearchOptions options = {}) {
        search.request({kind, std::move(findText), std::move(replaceText), options});
    }
    // Every message must have the Find caption, an information icon and an OK button; only the
    // texts are returned.
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& shown : messages.shown) {
            EXPECT_EQ(shown.caption, "Find");
            EXPECT_EQ(shown.icon, forms::MessageIcon::Information);
            EXPECT_EQ(shown.buttons, forms::MessageButtons::Ok);
            texts.push_back(shown.text);
        }
        return texts;
    }

    FakeSearchHost host;
    testing::FakeMessageBox messages;
    // Declared after host and messages so both exist when it is built.
    FindReplace search{host, messages};
};

using Texts = std::vector<std::string>;

// searchFromTop is false until the dialog opens. An empty selection leaves the previous find text
// in the dialog, while a selection replaces it.
TEST_F(FindReplaceTest, OpeningTakesTheSelectionAsFindTextAndSearchesFromTheTop) {
    host.text = u"x abc y";
    host.dialogFindText = u"old";
    host.selection = {3, 3};
    EXPECT_FALSE(search.searchFromTop());
    search.open(SearchMode::Find);
    EXPECT_EQ(host.dialogFindText, u"old") << "nothing selected keeps the find text";
    EXPECT_EQ(host.shown, SearchMode::Find);
    EXPECT_TRUE(search.searchFromTop());

    host.selection = {2, 5};
    search.open(SearchMode::Replace);
    EXPECT_EQ(host.dialogFindText, u"abc");
    EXPECT_EQ(host.shown, SearchMode::Replace);
}

// The next search starts one character after the selection's start, so "aa" in "aaa" is found at 0
// and again at 1. The third search finds nothing, reports, closes the dialog and keeps the last
// selection.
TEST_F(FindReplaceTest, FindNextStepsThroughOverlappingMatchesThenReports) {
    host.text = u"aaa";
    host.selection = {3, 3};
    search.open(SearchMode::Find);
    ask(SearchKind::FindNext, u"aa");
    EXPECT_EQ(host.selection, (TextRange{0, 2})) << "from the top, not from the caret";
    ask(SearchKind::FindNext, u"aa");
    EXPECT_EQ(host.selection, (TextRange{1, 3}));
    EXPECT_TRUE(messages.shown.empty());
    ask(SearchKind::FindNext, u"aa");
    EXPECT_EQ(host.selection, (TextRange{1, 3}));
    EXPECT_EQ(messageTexts(), Texts{"Search has completed, Thats all folks"});
    EXPECT_FALSE(host.shown.has_value()) << "the search that ends closes the dialog";
    EXPECT_EQ(host.text, u"aaa");
}

// "  two\t" trims to "two" and " 2 " to "2". A find text of blanks trims to empty, and the empty
// text finds nothing.
TEST_F(FindReplaceTest, TextsAreTrimmedAndAnEmptyFindTextFindsNothing) {
    host.text = u"one two";
    search.open(SearchMode::Replace);
    ask(SearchKind::Replace, u"  two\t", u" 2 ");
    EXPECT_EQ(host.text, u"one 2");
    ask(SearchKind::FindNext, u"   ");
    EXPECT_EQ(messageTexts(), Texts{"Search has completed, Thats all folks"});
}

TEST_F(FindReplaceTest, ReplaceReplacesTheSelectedMatchThenTheNextOne) {
    host.text = u"ab ab ab";
    search.open(SearchMode::Replace);
    ask(SearchKind::FindNext, u"ab");
    EXPECT_EQ(host.selection, (TextRange{0, 2}));
    ask(SearchKind::Replace, u"ab", u"X");
    EXPECT_EQ(host.text, u"X ab ab") << "Replace starts at the selection, so the selected match goes first";
    EXPECT_TRUE(host.editorFocused);
    EXPECT_EQ(host.edits, 1);
    // Nothing is selected now and the dialog was opened by a command: the next search starts at the top.
    ask(SearchKind::Replace, u"ab", u"X");
    EXPECT_EQ(host.text, u"X X ab");
    host.selection = {4, 5};  // "a" of the last "ab", not a match by itself
    // Replace searches from the selection's start, so the partial selection at 4 still reaches the
    // match that begins there.
    ask(SearchKind::Replace, u"ab", u"X");
    EXPECT_EQ(host.text, u"X X X");
    EXPECT_EQ(host.edits, 3);
    // Nothing is left: this only reports, and the text stays as it is.
    ask(SearchKind::Replace, u"ab", u"X");
    EXPECT_EQ(messageTexts(), Texts{"Search has completed, Thats all folks"});
}

// Selection {0,4} puts the start at 1, so the match at 0 is skipped and the next one is 2 to 4.
TEST_F(FindReplaceTest, FindNextFromASelectionStartsOneCharacterIn) {
    host.text = u"abab";
    host.selection = {0, 4};
    ask(SearchKind::FindNext, u"ab");
    EXPECT_EQ(host.selection, (TextRange{2, 4}));
}

// Replace All reports without the closing phrase, closes the dialog and clears searchFromTop. The
// next Find Next then starts at the caret at 9 in "a cc a cc a" and finds the "a" at 10.
TEST_F(FindReplaceTest, ReplaceAllIsOneEditAndTheNextFindStartsAtTheCaret) {
    host.text = u"a b a b a";
    search.open(SearchMode::Replace);
    ask(SearchKind::ReplaceAll, u"b", u"cc");
    EXPECT_EQ(host.text, u"a cc a cc a");
    EXPECT_EQ(host.edits, 1);
    EXPECT_EQ(host.selection, (TextRange{9, 9})) << "the caret ends after the last replacement";
    EXPECT_EQ(messageTexts(), Texts{"Search has completed"});
    EXPECT_FALSE(host.shown.has_value());
    EXPECT_FALSE(search.searchFromTop());

    ask(SearchKind::FindNext, u"a");
    EXPECT_EQ(host.selection, (TextRange{10, 11})) << "from the caret, not from the top";
}

// Even with no match the end is reported, while the selection and the edit count stay untouched.
TEST_F(FindReplaceTest, ReplaceAllThatFindsNothingStillReports) {
    host.text = u"abc";
    host.selection = {1, 2};
    search.open(SearchMode::Replace);
    ask(SearchKind::ReplaceAll, u"x", u"y");
    EXPECT_EQ(host.text, u"abc");
    EXPECT_EQ(host.edits, 0);
    EXPECT_EQ(host.selection, (TextRange{1, 2}));
    EXPECT_EQ(messageTexts(), Texts{"Search has completed"});
    EXPECT_FALSE(search.searchFromTop());
}

// The dialog was never opened, so searchFromTop stays false and the caret at 1 skips the "ab" at
// 0.
TEST_F(FindReplaceTest, WithoutACommandTheSearchStartsAtTheCaret) {
    host.text = u"ab ab";
    host.selection = {1, 1};
    ask(SearchKind::FindNext, u"ab", u"", SearchOptions{true, true});
    EXPECT_EQ(host.selection, (TextRange{3, 5}));
}

// Only the third option is set, and the tests below show that it makes the find text a pattern.
constexpr SearchOptions pattern{false, false, true};

// "<b>" matching "<B>one</B>" shows that letter case is ignored with these options, and $1 in the
// replacement brings in the first group.
TEST_F(FindReplaceTest, APatternFindsAndReplacesWithItsGroups) {
    host.text = u"<B>one</B> <b>two</b>";
    search.open(SearchMode::Replace);
    ask(SearchKind::FindNext, u"<b>(\\w+)</b>", u"", pattern);
    EXPECT_EQ(host.selection, (TextRange{0, 10}));
    ask(SearchKind::Replace, u"<b>(\\w+)</b>", u"<em>$1</em>", pattern);
    EXPECT_EQ(host.text, u"<em>one</em> <b>two</b>");
    EXPECT_EQ(host.edits, 1);
    ask(SearchKind::ReplaceAll, u"<(/?)b>", u"<$1strong>", pattern);
    EXPECT_EQ(host.text, u"<em>one</em> <strong>two</strong>");
    EXPECT_EQ(host.edits, 2) << "Replace All is one edit";
    EXPECT_EQ(messageTexts(), Texts{"Search has completed"});
    EXPECT_FALSE(host.patternProblem);
}

// A pattern is not trimmed: a single blank stays a blank and is found at 1.
TEST_F(FindReplaceTest, APatternIsTakenAsTyped) {
    host.text = u"a b  c";
    search.open(SearchMode::Find);
    ask(SearchKind::FindNext, u" ", u"", pattern);
    EXPECT_EQ(host.selection, (TextRange{1, 2})) << "a blank is a pattern of its own";
    ask(SearchKind::ReplaceAll, u" +", u" ", pattern);
    EXPECT_EQ(host.text, u"a b c");
}

// After the empty match at 0, Find Next moves past it to the next line's start at 3 instead of
// finding 0 again. Replace then inserts "> " at 0, and the next Replace goes on from the caret to
// the second line's start at 5.
TEST_F(FindReplaceTest, FindNextMovesOnFromAnEmptyMatchAndReplaceDoesToo) {
    host.text = u"ab\ncd";
    search.open(SearchMode::Find);
    ask(SearchKind::FindNext, u"^", u"", pattern);
    EXPECT_EQ(host.selection, (TextRange{0, 0}));
    ask(SearchKind::FindNext, u"^", u"", pattern);
    EXPECT_EQ(host.selection, (TextRange{3, 3})) << "the next line, though the dialog searches from the top";
    ask(SearchKind::FindNext, u"^", u"", pattern);
    EXPECT_EQ(messageTexts(), Texts{"Search has completed, Thats all folks"});
    messages.shown.clear();

    search.open(SearchMode::Replace);
    host.selection = {0, 0};
    ask(SearchKind::Replace, u"^", u"> ", pattern);
    EXPECT_EQ(host.text, u"> ab\ncd");
    ask(SearchKind::Replace, u"^", u"> ", pattern);
    EXPECT_EQ(host.text, u"> ab\n> cd") << "the next Replace goes on from the one before";
    ask(SearchKind::Replace, u"^", u"> ", pattern);
    EXPECT_EQ(messageTexts(), Texts{"Search has completed, Thats all folks"});
    EXPECT_EQ(host.text, u"> ab\n> cd");
}

// Thirty "a"s and a final "b" make "(a+)+$" fail to match only after much backtracking. The
// problem carries a text and a position, with -1 when there is no position. Neither error changes
// text, edits, messages, the open dialog or searchFromTop.
TEST_F(FindReplaceTest, APatternThatFailsIsReportedInTheDialogAndChangesNothing) {
    host.text = std::u16string(30, u'a') + u"b";
    const std::u16string before = host.text;
    search.open(SearchMode::Replace);
    for (SearchKind kind : {SearchKind::FindNext, SearchKind::Replace, SearchKind::ReplaceAll}) {
        ask(kind, u"(a", u"x", pattern);
        EXPECT_EQ(host.patternProblem,
                  (PatternProblem{"Not a valid pattern at character 3: missing closing parenthesis", 2}));
        ask(kind, u"(a+)+$", u"x", pattern);
        EXPECT_EQ(host.patternProblem, (PatternProblem{"Stopped: this pattern backtracks too much to finish", -1}));
    }
    EXPECT_EQ(host.text, before);
    EXPECT_EQ(host.edits, 0);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(host.shown, SearchMode::Replace) << "the dialog stays open to mend the pattern";
    EXPECT_TRUE(search.searchFromTop());

    // A valid search clears the shown problem and matches all 31 characters.
    ask(SearchKind::FindNext, u"a+b", u"", pattern);
    EXPECT_FALSE(host.patternProblem) << "the next search takes the problem away";
    EXPECT_EQ(host.selection, (TextRange{0, 31}));
}

// Without the pattern option "a+b" is literal text, so it matches at 0 and "aab" is not a match.
TEST_F(FindReplaceTest, WithoutThePatternOptionPatternCharactersAreText) {
    host.text = u"a+b aab";
    search.open(SearchMode::Find);
    ask(SearchKind::FindNext, u"a+b");
    EXPECT_EQ(host.selection, (TextRange{0, 3}));
    ask(SearchKind::FindNext, u"a+b");
    EXPECT_EQ(messageTexts(), Texts{"Search has completed, Thats all folks"});
}

}  // namespace
}  // namespace tessalin::document
