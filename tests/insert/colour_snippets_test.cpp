/*
 * Tests the font colour, background colour and font size snippets against a fake editor host.
 * FakeHost keeps one text with a selection and logs each host call in order. It runs every dialog
 * through a FakeFormView, driven by a per-case script held in user. The tests check both the
 * resulting text and the call order, and the order differs by snippet: the colour snippets run the
 * dialog before reading the selection, while the size snippet reads the selection first.
 */
#include "insert/colour_snippets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/fake_form_view.h"

namespace tessalin::insert {
namespace {

using testing::FakeFormView;

// An editor of one text with a selection; runs each dialog through a fake view and a script of user actions.
class FakeHost : public SnippetHost {
public:
    FakeHost(std::string text, std::size_t start, std::size_t end) : text(std::move(text)), start(start), end(end) {}

    std::string selectedText() const override {
        calls.push_back("read selection");
        return text.substr(start, end - start);
    }
    // The script must close the dialog. If it is left open, ASSERT_FALSE returns from this helper,
    // and the failure is recorded against the test.
    void runModal(forms::Form& form) override {
        calls.push_back("run dialog");
        FakeFormView view(form);
        view.open();
        user(view);
        ASSERT_FALSE(view.isOpen());
    }
    void insertAtCaret(const std::string& inserted) override {
        calls.push_back("insert");
        if (!inserted.empty()) {
            // A non-empty insertion replaces the selection and collapses the caret just after it.
            // For example, inserting 24 characters at start 2 sets both start and end to 26. An
            // empty insertion changes neither the text nor the selection.
            text.replace(start, end - start, inserted);
            start = end = start + inserted.size();
        }
    }
    void focusEditor() override { calls.push_back("focus"); }

    std::function<void(FakeFormView&)> user;
    std::string text;
    std::size_t start;
    std::size_t end;
    // Declared mutable so that the const selectedText can log its call too.
    mutable std::vector<std::string> calls;
};

TEST(ColourSnippets, WrapTheSelectionInTheColourPickedOrLeaveTheTextAlone) {
    enum class Snippet { Font, Background };
    struct Case {
        Snippet snippet;
        std::string text;
        std::size_t start;
        std::size_t end;
        std::function<void(FakeFormView&)> user;
        std::string expected;
    };
    // Builds a script that clicks one cell of the colour well, given as column and row, then
    // presses OK.
    const auto pick = [](int column, int row) {
        return [column, row](FakeFormView& view) {
            view.clickWell("cwell_1", {column, row});
            view.click("cb_1");
        };
    };
    // Cell (0,2) yields #FF0000 and cell (1,0) yields #000000. OK without a click yields #FFFFFF.
    // An empty selection at 1 gets an empty pair at the caret. cb_2, Escape and the close box all
    // leave the text as it was.
    const Case cases[] = {
        {Snippet::Font, "my red text!", 3, 11, pick(0, 2), "my <font color=\"#FF0000\">red text</font>!"},
        {Snippet::Background, "ab", 1, 1, pick(1, 0), "a<body bgcolor=\"#000000\"></body>b"},
        {Snippet::Font, "x", 0, 1, [](FakeFormView& v) { v.click("cb_1"); }, "<font color=\"#FFFFFF\">x</font>"},
        {Snippet::Font, "keep", 0, 4,
         [](FakeFormView& v) {
             v.clickWell("cwell_1", {0, 2});
             v.click("cb_2");
         },
         "keep"},
        {Snippet::Background, "keep", 0, 2,
         [](FakeFormView& v) {
             v.clickWell("cwell_1", {0, 2});
             v.pressEscape();
         },
         "keep"},
        {Snippet::Font, "keep", 1, 3, [](FakeFormView& v) { v.closeBox(); }, "keep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        colorsform picker;
        FakeHost host(c.text, c.start, c.end);
        host.user = c.user;
        if (c.snippet == Snippet::Font) {
            fontColourSnippet(host, picker);
        } else {
            backgroundColourSnippet(host, picker);
        }
        EXPECT_EQ(host.text, c.expected);
        // Every case makes the same four calls in this order, cancelled cases included.
        EXPECT_EQ(host.calls, (std::vector<std::string>{"run dialog", "read selection", "insert", "focus"}));
    }
}

TEST(ColourSnippets, FontSizeWrapsTheSelectionWithoutQuotesAndACancelAfterAnEarlierOkInsertsNothing) {
    textsize chooser;
    FakeHost host("a big word", 2, 5);
    host.user = [](FakeFormView& view) {
        view.select("combo_1", 1);
        view.click("cb_1");
    };
    fontSizeSnippet(host, chooser);
    EXPECT_EQ(host.text, "a <font size=+2>big</font> word");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"read selection", "run dialog", "insert", "focus"}));

    host.user = [](FakeFormView& view) {
        view.select("combo_1", 2);
        view.click("cb_1");
    };
    // After the first insert the caret sits at 26, so the empty +3 pair lands right after the
    // first pair.
    fontSizeSnippet(host, chooser);
    EXPECT_EQ(host.text, "a <font size=+2>big</font><font size=+3></font> word");

    host.start = 0;
    host.end = 1;
    // A cancel after an earlier OK must not reuse the chooser's earlier size. Any non-empty
    // insertion would collapse the 0..1 selection, so the unchanged start and end show that
    // nothing was inserted.
    host.user = [](FakeFormView& view) { view.click("cb_2"); };
    fontSizeSnippet(host, chooser);
    EXPECT_EQ(host.text, "a <font size=+2>big</font><font size=+3></font> word");
    EXPECT_EQ(host.start, 0u);
    EXPECT_EQ(host.end, 1u);
}

}  // namespace
}  // namespace tessalin::insert
