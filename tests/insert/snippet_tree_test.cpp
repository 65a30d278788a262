/*
 * Tests the snippet tree: its entries and their order, lookup by label, its ten pictures, and what
 * runSnippet does for each kind of action. expectedTree restates every entry by hand, so the first
 * test compares the table byte for byte. The action tests run entries through a FakeHost that
 * records the names of opened forms and counts focus calls. Forms are looked up by name in the
 * registry of a full form set built over fake services. Headings do nothing, Insert and Wrap act
 * without a dialog, and dialog entries open their named form and insert only on OK.
 */
#include "insert/snippet_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "forms/palette.h"
#include "support/all_forms.h"
#include "support/fake_form_view.h"

namespace tessalin::insert {
namespace {

using enum SnippetAction;
using testing::FakeFormView;

// One expected tree entry, with the same fields as SnippetEntry. An empty string means the field
// is unused for that action.
struct Row {
    int level;
    std::string label;
    int icon;
    SnippetAction action;
    std::string text;     // what Insert puts in, or Wrap's opening tag
    std::string closing;  // Wrap's closing tag
    std::string form;
};

// The whole tree, every text written out here on its own rather than taken from the table under test.
const std::vector<Row> expectedTree = {
    {0, "HTML properties", 0, None, "", "", ""},
    {1, "Colors", 1, None, "", "", ""},
    {2, "Text color", 3, FontColour, "", "", "colorsform"},
    {2, "Background color", 3, BackgroundColour, "", "", "colorsform"},
    {1, "Text", 1, None, "", "", ""},
    {2, "Text size", 1, FontSize, "", "", "textsize"},
    {2, "Bold", 1, Wrap, "<b>", "</b>", ""},
    {2, "Strong", 1, Wrap, "<strong>", "</strong>", ""},
    {2, "Italics", 1, Wrap, "<i>", "</i>", ""},
    {2, "Emphasis", 1, Wrap, "<em>", "</em>", ""},
    {2, "Underlined", 1, Wrap, "<u>", "</u>", ""},
    {2, "Strike through", 1, Wrap, "<strike>", "</strike>", ""},
    {0, "Form add-ins", 0, None, "", "", ""},
    {1, "Submit button", 2, Insert, R"(<input type="submit" name="Submit" value="label here ">)", "", ""},
    {1, "Reset button", 2, Insert, R"(<input type="reset" name="Reset" value="label here ">)", "", ""},
    {1, "Functional button", 2, Insert, R"(<input type="button" name="Button" value="label here ">)", "", ""},
    {1, "Radio button", 2, Insert, R"(<input type="radio" name="Radio">)", "", ""},
    {1, "Check box", 2, Insert, R"(<input type="checkbox" name="Checkbox">)", "", ""},
    {1, "Drop down menu", 2, Insert,
     "<select name=\"Menu\" size=1>\n    <option selected value=\"0\">This shows in menu\n    <option "
     "value=\"1\">Option "
     "1 \n    <option value=\"2\">Option 2\n    <option value=\"3\">Option 3\n  </select>",
     "", ""},
    {1, "Text field", 2, Insert, R"(<input type="text" name="Textbox"size=50>)", "", ""},
    {1, "Text area", 2, Insert,
     R"(<textarea name="Textarea" value="value here" rows=10 cols=40 size="100"></textarea>)", "", ""},
    {0, "JavaScript", 0, None, "", "", ""},
    {1, "Start script", 0, Insert, "<SCRIPT LANGUAGE=\"JavaScript\">\n<!--Hide\n\n\n\n//-->\n</script>", "", ""},
    {1, "Build your own", 0, None, "", "", ""},
    {2, "Document write", 0, None, "", "", ""},
    {3, "Text string", 0, Insert, R"(document.write("    ");)", "", ""},
    {3, "Variable value", 0, Insert, "document.write(    );", "", ""},
    {2, "Function", 0, Insert, "function myFunction(){\n\n\n  }", "", ""},
    {2, "Variable", 0, Insert, R"(var myString = (" String value here ");)", "", ""},
    {2, "Comment", 0, Insert, "      // comment goes here", "", ""},
    {2, "Mouse over", 0, Insert, R"(onMouseover="    ;return true;")", "", ""},
    {2, "Mouse over status", 0, Insert, R"(onMouseover="self.status=' '; return true;")", "", ""},
    {2, "Mouse out", 0, Insert, R"(onMouseout="     ;return true;")", "", ""},
    {2, "Mouse out status", 0, Insert, R"(onMouseout="self.status=' '; return true;")", "", ""},
    {2, "On Click", 0, Insert, R"(onClick="    ;return false;")", "", ""},
    {1, "Buttons", 7, None, "", "", ""},
    {2, "Link", 7, Wizard, "", "", "buttonform"},
    {2, "Frame link", 7, Wizard, "", "", "buttonform"},
    {2, "Submit", 7, Wizard, "", "", "buttonform"},
    {2, "Reset", 7, Wizard, "", "", "buttonform"},
    {2, "Back", 7, Wizard, "", "", "buttonform"},
    {2, "Forward", 7, Wizard, "", "", "buttonform"},
    {2, "View Source", 7, Wizard, "", "", "buttonform"},
    {1, "Message Dialogs", 4, None, "", "", ""},
    {2, "Alert message", 4, Wizard, "", "", "Messages"},
    {2, "Confirm message", 4, Wizard, "", "", "Messages"},
    {2, "Prompt message", 4, Wizard, "", "", "Messages"},
    {2, "OnLoad message", 4, Wizard, "", "", "Messages"},
    {2, "OnUnload message", 4, Wizard, "", "", "Messages"},
    {1, "New Windows", 8, None, "", "", ""},
    {2, "Text link Window", 8, Wizard, "", "", "Newwindow"},
    {2, "Image link Window", 8, Wizard, "", "", "Newwindow"},
    {2, "Button link Window", 8, Wizard, "", "", "Newwindow"},
    {1, "Image", 5, None, "", "", ""},
    {2, "Linked Image", 5, Wizard, "", "", "imageinfo"},
    {2, "Changing Image link", 6, Wizard, "", "", "javaimage"},
    {2, "Changing Image show", 6, Wizard, "", "", "ImgChange"},
    {1, "Status Bar", 9, None, "", "", ""},
    {2, "Scrolling Text", 9, Wizard, "", "", "StatusBar"},
    {2, "Write to", 9, Wizard, "", "", "StatusBar"},
    {2, "Clear Status bar", 9, Wizard, "", "", "StatusBar"},
    {2, "Status Clock", 9, Wizard, "", "", "StatusBar"},
    {2, "Mouse over Message", 9, Wizard, "", "", "StatusBar"},
};

TEST(SnippetTree, HoldsEveryEntryInDisplayOrderWithItsPictureAndItsActionByteForByte) {
    const auto tree = snippetTree();
    ASSERT_EQ(tree.size(), expectedTree.size());
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const Row& want = expectedTree[i];
        const SnippetEntry& got = tree[i];
        SCOPED_TRACE(want.label);
        EXPECT_EQ(got.level, want.level);
        EXPECT_EQ(got.label, want.label);
        EXPECT_EQ(got.icon, want.icon);
        EXPECT_EQ(got.action, want.action);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.closing, want.closing);
        EXPECT_EQ(got.form, want.form);
        // Every entry hangs under the nearest earlier entry one level up.
        if (i == 0) {
            EXPECT_EQ(got.level, 0);
        } else {
            // A level may drop by any amount but may rise by at most one, so every entry below
            // level 0 has a parent.
            EXPECT_LE(got.level, tree[i - 1].level + 1);
        }
    }
}

TEST(SnippetTree, FindsEachEntryByItsExactTextOnly) {
    std::set<std::string_view> labels;
    for (const auto& entry : snippetTree()) {
        // insert's second member is false on a repeat, so this catches duplicate labels, which
        // would make a lookup by label ambiguous.
        EXPECT_TRUE(labels.insert(entry.label).second) << "two entries read " << entry.label;
        // Address equality means findSnippet returns a pointer into the same stored table that
        // snippetTree exposes, not a copy of an entry.
        EXPECT_EQ(findSnippet(entry.label), &entry);
    }
    // Near misses all fail: a change of case, trailing whitespace, a newline, a name close to a
    // real label, and the empty string.
    for (std::string_view near : {"bold", "Bold ", "Comment\n", "Underline", ""}) {
        EXPECT_EQ(findSnippet(near), nullptr) << near;
    }
}

TEST(SnippetTree, NamesTenPicturesEachDrawnForTheProduct) {
    const auto pictures = snippetPictures();
    ASSERT_EQ(pictures.size(), 10U);
    // Building a set drops duplicates, so a size of ten means all ten picture names differ.
    EXPECT_EQ(std::set<std::string_view>(pictures.begin(), pictures.end()).size(), 10U);
    for (const auto& entry : snippetTree()) {
        // Every icon index must fall within the ten pictures.
        EXPECT_GE(entry.icon, 0) << entry.label;
        EXPECT_LT(entry.icon, 10) << entry.label;
    }
    // The pictures the dialogs share with the tree by resource number are the same drawings.
    EXPECT_EQ(pictures[3], forms::iconPicture(122));
    EXPECT_EQ(pictures[6], forms::iconPicture(109));
}

// An editor of one text with a selection, running each dialog through a fake view and a script of user actions.
class FakeHost : public SnippetHost {
public:
    FakeHost(std::string text, std::size_t start, std::size_t end) : text(std::move(text)), start(start), end(end) {}

    std::string selectedText() const override { return text.substr(start, end - start); }
    void runModal(forms::Form& form) override {
        // Records the template name of each form it runs, so tests can check which dialog opened
        // and how many times.
        opened.push_back(std::string(form.dialogTemplate().formName));
        FakeFormView view(form);
        view.open();
        // With no script the dialog stays open, and the EXPECT below fails.
        if (user) {
            user(view);
        }
        EXPECT_FALSE(view.isOpen());
    }
    void insertAtCaret(const std::string& inserted) override {
        if (!inserted.empty()) {
            text.replace(start, end - start, inserted);
            start = end = start + inserted.size();
        }
    }
    // Counts focus calls rather than logging them, so tests can require at least one or none at
    // all.
    void focusEditor() override { ++focused; }

    std::function<void(FakeFormView&)> user;
    std::string text;
    std::size_t start;
    std::size_t end;
    std::vector<std::string> opened;
    int focused = 0;
};

// services is declared before all, so it is constructed first and can be passed to AllForms.
struct Forms {
    testing::FakeServices services;
    testing::AllForms all{services};
    std::function<forms::Form*(std::string_view)> lookUp() {
        // The lambda captures this, so the Forms object must outlive every lookUp result handed to
        // runSnippet.
        return [this](std::string_view name) { return all.registry().formNamed(name); };
    }
};

TEST(SnippetTree, RunsFixedTextsAndWrapsOverTheSelectionOrAtTheCaret) {
    struct Case {
        std::string label;
        std::string text;
        std::size_t start;
        std::size_t end;
        std::string expected;
    };
    // An Insert at a caret splices its text in, and one over a selection replaces it, as with
    // "[old]" at 1..6. One into an empty text gives the snippet alone. A Wrap puts its pair around
    // the selection, around nothing at a bare caret, and around line breaks without changing them.
    const Case cases[] = {
        {"Comment", "ab", 1, 1, "a      // comment goes hereb"},
        {"Radio button", "a[old]b", 1, 6, "a<input type=\"radio\" name=\"Radio\">b"},
        {"Start script", "", 0, 0, "<SCRIPT LANGUAGE=\"JavaScript\">\n<!--Hide\n\n\n\n//-->\n</script>"},
        {"Bold", "say Hello!", 4, 9, "say <b>Hello</b>!"},
        {"Bold", "xy", 1, 1, "x<b></b>y"},
        {"Strike through", "a\nb", 0, 3, "<strike>a\nb</strike>"},
    };
    Forms forms;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label + " over " + c.text);
        FakeHost host(c.text, c.start, c.end);
        // findSnippet's result is dereferenced without a check, which relies on every label here
        // existing in the tree.
        runSnippet(*findSnippet(c.label), host, forms.lookUp());
        EXPECT_EQ(host.text, c.expected);
        // Insert and Wrap entries never open a form.
        EXPECT_TRUE(host.opened.empty());
        EXPECT_GE(host.focused, 1);
    }
}

TEST(SnippetTree, HeadingsDoNothing) {
    Forms forms;
    for (const auto& entry : snippetTree()) {
        if (entry.action == None) {
            FakeHost host("a<i>b</i>", 2, 5);
            runSnippet(entry, host, forms.lookUp());
            EXPECT_EQ(host.text, "a<i>b</i>") << entry.label;
            EXPECT_TRUE(host.opened.empty()) << entry.label;
            // A heading must not even hand focus back to the editor.
            EXPECT_EQ(host.focused, 0) << entry.label;
        }
    }
}

TEST(SnippetTree, EveryDialogEntryOpensItsRegisteredFormAndInsertsNothingWhenItIsClosed) {
    Forms forms;
    for (const auto& entry : snippetTree()) {
        // Only entries that name a form are dialog entries.
        if (entry.form.empty()) {
            continue;
        }
        SCOPED_TRACE(entry.label);
        FakeHost cancelled("a[sel]b", 1, 6);
        // Closing through the close box must count as a cancel.
        cancelled.user = [](FakeFormView& view) { view.closeBox(); };
        runSnippet(entry, cancelled, forms.lookUp());
        EXPECT_EQ(cancelled.opened, std::vector<std::string>{std::string(entry.form)});
        EXPECT_EQ(cancelled.text, "a[sel]b");
        // Focus returns to the editor even after a cancelled dialog.
        EXPECT_GE(cancelled.focused, 1);
    }
}

TEST(SnippetTree, AButtonEntryInsertsTheWizardsBlockOnOkAndNothingAfterCancel) {
    Forms forms;
    const auto okWith = [](std::string face) {
        return [face](FakeFormView& view) {
            // Fills in the face text, the width and the link target, then presses OK.
            view.type("textb_1", face);
            view.type("textb_3", "80");
            view.type("textb_4", "a.htm");
            view.click("cb_1");
        };
    };
    FakeHost back("x|y", 1, 2);
    back.user = okWith("Go");
    // Back opens the same buttonform wizard as Link. Its output is therefore the first button
    // kind's: an onclick that sets parent.location, followed by a newline, and it replaces the "|"
    // selection.
    runSnippet(*findSnippet("Back"), back, forms.lookUp());
    // Whatever entry opened it, the wizard starts at its first button kind.
    EXPECT_EQ(back.text,
              "x<form><input type=\"button\" value=\"Go\" width=\"80\"onclick=\"parent.location='a.htm'\">"
              "</form>\ny");

    // Escape after typing must still insert nothing.
    FakeHost link("x|y", 1, 2);
    link.user = [](FakeFormView& view) {
        view.type("textb_1", "Go");
        view.pressEscape();
    };
    runSnippet(*findSnippet("Link"), link, forms.lookUp());
    EXPECT_EQ(link.text, "x|y");
}

TEST(SnippetTree, TheColourAndSizeEntriesWrapTheSelectionInWhatWasChosen) {
    Forms forms;
    FakeHost colour("my red!", 3, 6);
    colour.user = [](FakeFormView& view) {
        view.clickWell("cwell_1", {0, 2});
        view.click("cb_1");
    };
    // The picked colour cell gives the same output through runSnippet as when the colour snippet
    // is called directly.
    runSnippet(*findSnippet("Text color"), colour, forms.lookUp());
    EXPECT_EQ(colour.text, "my <font color=\"#FF0000\">red</font>!");

    FakeHost background("ab", 1, 1);
    background.user = [](FakeFormView& view) {
        view.clickWell("cwell_1", {1, 0});
        view.click("cb_1");
    };
    runSnippet(*findSnippet("Background color"), background, forms.lookUp());
    EXPECT_EQ(background.text, "a<body bgcolor=\"#000000\"></body>b");

    FakeHost size("big", 0, 3);
    size.user = [](FakeFormView& view) { view.click("cb_1"); };
    // OK without a choice takes the default size, +1.
    runSnippet(*findSnippet("Text size"), size, forms.lookUp());
    EXPECT_EQ(size.text, "<font size=+1>big</font>");
}

}  // namespace
}  // namespace tessalin::insert
