/*
 * Tests the find and replace dialog as a user drives it. It opens from the Search menu, or from
 * the toolbar replace button with its replace parts shown, and keeps its texts and options between
 * openings. Find Next steps through matches from the top and closes with a message at the end.
 * Replace and Replace All are each one undo step and keep formats. Regular expressions with groups
 * work, and a bad or runaway pattern is reported in a label. Very long texts and selections are
 * held whole, and the search follows every edit to the document. The fixture finds the one dialog
 * the window owns, loads text without undo history, and clicks menus, buttons and check boxes by
 * object name.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include <functional>
#include <optional>

#include "app_fixture.h"
#include "document/line_meter.h"
#include "qt/editor/find_replace_dialog.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::testing {
namespace {

using document::Command;

class FindReplaceDialogTest : public AppTest {
protected:
    // Finds the dialog once by object name. The ASSERT ends the test here when the window has
    // none.
    void SetUp() override {
        AppTest::SetUp();
        editor = window->editor();
        dialog = window->findChild<qt::FindReplaceDialog*>("findReplaceDialog");
        ASSERT_NE(dialog, nullptr);
    }

    // Puts text in the editor as a loaded document would: no undo history, caret at the end.
    void loadText(std::string_view text) {
        // setEditorText leaves no undo history. The caret then goes to the end, and focus goes to
        // the editor so keys reach it.
        window->setEditorText(text);
        QTextCursor cursor = editor->textCursor();
        cursor.movePosition(QTextCursor::End);
        editor->setTextCursor(cursor);
        editor->setFocus();
    }

    // Search > item with the mouse: open the menu from the menu bar, click the item.
    void searchMenu(int item) {
        QMenuBar* bar = window->menuBar();
        // Search is taken to be the fourth menu-bar entry; the item indexes below (Find 0, Replace
        // 1) count within that menu.
        QAction* search = bar->actions()[3];
        // A click on the entry opens its menu, and the ASSERT checks it is open before an item is
        // chosen.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(search).center());
        QMenu* menu = search->menu();
        ASSERT_TRUE(menu->isVisible());
        QAction* chosen = menu->actions()[item];
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        QApplication::processEvents();
    }
    static constexpr int findItem = 0;
    static constexpr int replaceItem = 1;

    void clickReplaceButton() {
        // The toolbar's replace button opens the dialog with its replace parts.
        QTest::mouseClick(window->findChild<QToolButton*>("pictbttn_replace"), Qt::LeftButton);
        QApplication::processEvents();
    }

    template <typename Widget>
    Widget* part(const char* name) const {
        // A missing child is reported by name through the EXPECT message, and null is returned.
        auto* found = dialog->findChild<Widget*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* button) { QTest::mouseClick(part<QPushButton>(button), Qt::LeftButton); }
    // A click on the box itself: a check box takes clicks on its box and its text only.
    void tick(const char* option) {
        auto* box = part<QCheckBox>(option);
        // The point half the widget's height in from its top-left corner falls at the left edge,
        // where the box is drawn.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    }

    QString selected() const { return editor->textCursor().selectedText(); }
    std::pair<int, int> selection() const {
        return {editor->textCursor().selectionStart(), editor->textCursor().selectionEnd()};
    }
    // Each recorded message must carry the Find caption, the information icon and an Ok button.
    // The texts come back in the order they were shown.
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

    qt::RichEdit* editor = nullptr;
    qt::FindReplaceDialog* dialog = nullptr;
};

using Texts = std::vector<std::string>;

TEST_F(FindReplaceDialogTest, FindModeTakesTheSelectionAndHidesTheReplaceParts) {
    loadText("one abc two");
    // Home, four Rights, then three Shift+Rights select "abc" (positions 4 to 7), which the dialog
    // takes as the text to find.
    QTest::keyClick(editor, Qt::Key_Home);
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(editor, Qt::Key_Right);
    }
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
    }
    searchMenu(findItem);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->parentWidget(), window.get());
    EXPECT_EQ(dialog->windowTitle(), "Find and or Replace");
    EXPECT_EQ(part<QLineEdit>("findWhat")->text(), "abc");
    EXPECT_TRUE(part<QPushButton>("findNext")->isVisible());
    EXPECT_TRUE(part<QPushButton>("cancel")->isVisible());
    EXPECT_TRUE(part<QCheckBox>("wholeWord")->isVisible());
    EXPECT_TRUE(part<QCheckBox>("matchCase")->isVisible());
    EXPECT_FALSE(part<QLineEdit>("replaceWith")->isVisible());
    EXPECT_FALSE(part<QPushButton>("replace")->isVisible());
    EXPECT_FALSE(part<QPushButton>("replaceAll")->isVisible());
    EXPECT_EQ(part<QCheckBox>("wholeWord")->text(), "Match &whole word only");
    EXPECT_EQ(part<QCheckBox>("matchCase")->text(), "Match &case");

    // Cancel hides the dialog. The replace button then shows the same dialog again with its
    // replace parts, and no second dialog is made.
    click("cancel");
    EXPECT_FALSE(dialog->isVisible());
    clickReplaceButton();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(part<QLineEdit>("replaceWith")->isVisible());
    EXPECT_TRUE(part<QPushButton>("replace")->isVisible());
    EXPECT_TRUE(part<QPushButton>("replaceAll")->isVisible());
    EXPECT_EQ(window->findChildren<qt::FindReplaceDialog*>().size(), 1);
}

TEST_F(FindReplaceDialogTest, TextsAndOptionsLastBetweenOpenings) {
    loadText("nothing selected");
    clickReplaceButton();
    ASSERT_TRUE(dialog->isVisible());
    auto* findWhat = part<QLineEdit>("findWhat");
    // Tab moves focus to the replace box. Escape there closes the dialog as Cancel would.
    QTest::keyClicks(findWhat, "foo");
    QTest::keyClick(findWhat, Qt::Key_Tab);
    QTest::keyClicks(part<QLineEdit>("replaceWith"), "bar");
    QTest::mouseClick(part<QCheckBox>("wholeWord"), Qt::LeftButton);
    QTest::keyClick(part<QLineEdit>("replaceWith"), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());

    editor->setFocus();
    searchMenu(replaceItem);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(part<QLineEdit>("findWhat")->text(), "foo");
    EXPECT_EQ(part<QLineEdit>("replaceWith")->text(), "bar");
    EXPECT_TRUE(part<QCheckBox>("wholeWord")->isChecked());
    EXPECT_FALSE(part<QCheckBox>("matchCase")->isChecked());
    // The find text comes back selected when the dialog reopens.
    EXPECT_EQ(part<QLineEdit>("findWhat")->selectedText(), "foo") << "ready to be typed over";
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FindReplaceDialogTest, FindNextStepsThroughOverlappingMatchesThenSaysSoAndCloses) {
    loadText("aaa");
    searchMenu(findItem);
    auto* findWhat = part<QLineEdit>("findWhat");
    EXPECT_FALSE(part<QPushButton>("findNext")->isEnabled()) << "nothing to find yet";
    // The spaces around "aa" do not count: the first match is "aa" at 0 to 2 of "aaa".
    QTest::keyClicks(findWhat, " aa ");
    QTest::keyClick(findWhat, Qt::Key_Return);  // Find Next is the default button
    EXPECT_EQ(selection(), std::make_pair(0, 2)) << "from the top, not from the caret at the end";
    click("findNext");
    // The next search starts one past the previous match's start, so the overlapping "aa" at 1 to
    // 3 is found.
    EXPECT_EQ(selection(), std::make_pair(1, 3));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(dialog->isVisible());
    // No third match: the end message is shown and the dialog closes, leaving the text untouched.
    click("findNext");
    EXPECT_EQ(messageTexts(), Texts{"Search has completed, Thats all folks"});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(editor->utf8Text(), "aaa");
}

// A line long enough to be held in pieces is searched whole: matches run across the pieces' joins, and Replace
// All leaves no trace of the joins in the text.
TEST_F(FindReplaceDialogTest, ALongLineIsSearchedAndReplacedWhole) {
    std::string line;
    // Builds "w0-w1-w2-..." until it holds at least 20000 characters, with no space anywhere.
    for (int i = 0; line.size() < 20000; ++i) {
        line += "w" + std::to_string(i) + "-";
    }
    const std::string text = "top\n" + line + "\nend";
    // Without a space the first piece ends just after linePiece units of the line.
    const std::string across = line.substr(document::linePiece - 4, 9);
    // find and rfind agree, so the text holds exactly one such run and one match is expected.
    ASSERT_EQ(text.find(across), text.rfind(across));
    auto replaced = [](std::string in, const std::string& find, const std::string& with) {
        // Each search resumes after the inserted text, so a replacement that contains the find
        // text is not scanned again: with "-" to "--", "a-b" becomes "a--b", and the next search
        // starts at 3 and finds nothing.
        for (std::size_t at = in.find(find); at != std::string::npos; at = in.find(find, at + with.size())) {
            in.replace(at, find.size(), with);
        }
        return in;
    };

    loadText(text);
    // Confirms the line really is held in pieces before the search is tried across the join.
    ASSERT_TRUE(editor->mayHaveSoftBreaks());
    QTextCursor top = editor->textCursor();
    top.setPosition(0);
    editor->setTextCursor(top);
    searchMenu(findItem);
    QTest::keyClicks(part<QLineEdit>("findWhat"), QString::fromStdString(across));
    click("findNext");
    // selectedSourceText gives the match without any join, equal to the nine characters looked
    // for.
    EXPECT_EQ(editor->selectedSourceText().toStdString(), across);
    EXPECT_TRUE(messages.shown.empty());
    click("findNext");
    EXPECT_EQ(messageTexts(), Texts{"Search has completed, Thats all folks"});
    messages.shown.clear();

    const struct {
        const char* find;
        const char* with;
    } steps[] = {{across.c_str(), "<>"}, {"-", "--"}, {"4-", ""}};
    std::string expected = text;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.find);
        clickReplaceButton();
        part<QLineEdit>("findWhat")->clear();
        QTest::keyClicks(part<QLineEdit>("findWhat"), QString::fromStdString(step.find));
        part<QLineEdit>("replaceWith")->clear();
        QTest::keyClicks(part<QLineEdit>("replaceWith"), QString::fromStdString(step.with));
        click("replaceAll");
        messages.shown.clear();
        expected = replaced(expected, step.find, step.with);
        EXPECT_EQ(editor->utf8Text(), expected);
    }
    // Three Ctrl+Z undo the three Replace Alls, one each, back to the loaded text.
    for (int undo = 0; undo < 3; ++undo) {
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    }
    EXPECT_EQ(editor->utf8Text(), text);

    // A pattern whose groups lie on both sides of the join.
    clickReplaceButton();
    tick("regularExpression");
    part<QLineEdit>("findWhat")->clear();
    // The run holds only letters, digits and dashes, none special outside brackets. So it can go
    // into the pattern as is, split into a group of four and a group of five.
    QTest::keyClicks(part<QLineEdit>("findWhat"),
                     QString::fromStdString("(" + across.substr(0, 4) + ")(" + across.substr(4) + ")"));
    part<QLineEdit>("replaceWith")->clear();
    // $2 and $1 put the groups back swapped, with a literal bar between them.
    QTest::keyClicks(part<QLineEdit>("replaceWith"), "$2|$1");
    click("replaceAll");
    // A hidden problem label means the pattern was taken without error.
    EXPECT_TRUE(part<QLabel>("patternProblem")->isHidden());
    EXPECT_EQ(editor->utf8Text(), replaced(text, across, across.substr(4) + "|" + across.substr(0, 4)));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->utf8Text(), text);
}

TEST_F(FindReplaceDialogTest, MatchCaseAndWholeWordNarrowTheSearch) {
    // Without options "cat" first matches "Cat" in "Cats" (0 to 3). Whole word then skips to "cat"
    // (5 to 8). Match case with "Cat" finds only the last word (9 to 12).
    loadText("Cats cat Cat");
    searchMenu(findItem);
    QTest::keyClicks(part<QLineEdit>("findWhat"), "cat");
    click("findNext");
    EXPECT_EQ(selection(), std::make_pair(0, 3));
    QTest::mouseClick(part<QCheckBox>("wholeWord"), Qt::LeftButton);
    click("findNext");
    EXPECT_EQ(selection(), std::make_pair(5, 8));
    QTest::mouseClick(part<QCheckBox>("matchCase"), Qt::LeftButton);
    part<QLineEdit>("findWhat")->clear();
    QTest::keyClicks(part<QLineEdit>("findWhat"), "Cat");
    click("findNext");
    EXPECT_EQ(selection(), std::make_pair(9, 12));
}

TEST_F(FindReplaceDialogTest, EachReplaceIsOneUndoStep) {
    // Each Replace click replaces the next match at once: "x x x" gives "yy x x", then "yy yy x".
    loadText("x x x");
    clickReplaceButton();
    QTest::keyClicks(part<QLineEdit>("findWhat"), "x");
    QTest::keyClicks(part<QLineEdit>("replaceWith"), "yy");
    click("replace");
    EXPECT_EQ(editor->utf8Text(), "yy x x");
    EXPECT_EQ(window->focusWidget(), editor) << "Replace gives the editor the focus";
    click("replace");
    EXPECT_EQ(editor->utf8Text(), "yy yy x");

    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->utf8Text(), "yy x x");
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->utf8Text(), "x x x");
    // loadText left no history, so two undos use up every step.
    EXPECT_FALSE(editor->document()->isUndoAvailable());
}

TEST_F(FindReplaceDialogTest, OneCtrlZUndoesAWholeReplaceAll) {
    loadText("cat concat\ncat. <b>cat</b>\ncats");
    // Formats must survive both the replacement and its undo.
    QTextCursor bold = editor->textCursor();
    // Bolds the first "cat". The undo history is cleared after that, so the only undo step left is
    // the Replace All.
    bold.setPosition(0);
    bold.setPosition(3, QTextCursor::KeepAnchor);
    editor->setTextCursor(bold);
    window->runCommand(Command::Bold);
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    editor->document()->clearUndoRedoStacks();

    clickReplaceButton();
    QTest::keyClicks(part<QLineEdit>("findWhat"), "cat");
    QTest::keyClicks(part<QLineEdit>("replaceWith"), "dog");
    QTest::mouseClick(part<QCheckBox>("wholeWord"), Qt::LeftButton);
    click("replaceAll");
    // Whole word keeps "concat" and "cats". The cats inside the tags are replaced, because "<",
    // ">" and "." count as word edges.
    EXPECT_EQ(editor->utf8Text(), "dog concat\ndog. <b>dog</b>\ncats");
    // Replace All ends with the short message, unlike Find Next's end message.
    EXPECT_EQ(messageTexts(), Texts{"Search has completed"});
    EXPECT_FALSE(dialog->isVisible());
    // 22 is the end of the last "dog": "dog concat\n" is 11 characters, "dog. <b>" brings it to
    // 19, and "dog" to 22.
    EXPECT_EQ(editor->textCursor().position(), 22) << "the caret ends after the last replacement";
    QTextCursor probe(editor->document());
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Bold) << "the replacement keeps the look of what it replaced";

    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->utf8Text(), "cat concat\ncat. <b>cat</b>\ncats");
    EXPECT_FALSE(editor->document()->isUndoAvailable()) << "one step undid it all";
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(FindReplaceDialogTest, ReplaceAllOnPlainTextGrowsAndShrinks) {
    const struct {
        const char* text;
        const char* find;
        const char* with;
        const char* expected;
    } cases[] = {
        {"aaa", "a", "ba", "bababa"},
        {"abab\nab", "ab", "", "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        messages.shown.clear();
        loadText(c.text);
        clickReplaceButton();
        part<QLineEdit>("findWhat")->clear();
        QTest::keyClicks(part<QLineEdit>("findWhat"), c.find);
        part<QLineEdit>("replaceWith")->clear();
        QTest::keyClicks(part<QLineEdit>("replaceWith"), c.with);
        click("replaceAll");
        EXPECT_EQ(editor->utf8Text(), c.expected);
        EXPECT_EQ(messageTexts(), Texts{"Search has completed"});
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor->utf8Text(), c.text);
    }
}

// The search keeps its own copy of the text between searches and catches up with each edit: whatever the
// keys did, Find Next finds what the document holds, where it holds it.
TEST_F(FindReplaceDialogTest, FindNextSeesEveryEditTypedUndoneRedoneOrReplaced) {
    loadText("one two three\nfour five");
    // Sends each key with its modifiers to the editor, in order.
    const auto keys = [this](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> presses) {
        for (const auto& [key, modifiers] : presses) {
            QTest::keyClick(editor, key, modifiers);
        }
    };
    const Qt::KeyboardModifiers none;
    const struct Step {
        const char* name;
        std::function<void()> edit;
        const char* text;  // the document afterwards
        const char* find;
        std::optional<std::pair<int, int>> found;
    } steps[] = {
        {"typed at the top",
         [&] {
             keys({{Qt::Key_Home, Qt::ControlModifier}});
             QTest::keyClicks(editor, "zero ");
         },
         "zero one two three\nfour five", "two", std::pair{9, 12}},
        {"typed at the end of a line",
         [&] {
             // Ctrl+Home then End goes to the end of the first line; " six" lands at 19 to 22
             // after "zero one two three ".
             keys({{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, none}});
             QTest::keyClicks(editor, " six");
         },
         "zero one two three six\nfour five", "six", std::pair{19, 22}},
        {"a word deleted",
         [&] {
             // From the end, Ctrl+Shift+Left selects "five" and Delete removes it, so Find Next
             // must report the end, not a stale match.
             keys({{Qt::Key_End, Qt::ControlModifier},
                   {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier},
                   {Qt::Key_Delete, none}});
         },
         "zero one two three six\nfour ", "five", std::nullopt},
        {"the deletion undone",
         [&] {
             keys({{Qt::Key_Z, Qt::ControlModifier}});
         },
         "zero one two three six\nfour five", "five", std::pair{28, 32}},
        {"and redone",
         [&] {
             keys({{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}});
         },
         "zero one two three six\nfour ", "four", std::pair{23, 27}},
        {"a line broken",
         [&] {
             // Return after "zero" splits the line, so "one" moves from 5 to 6 ("zero\n ").
             keys({{Qt::Key_Home, Qt::ControlModifier},
                   {Qt::Key_Right, none},
                   {Qt::Key_Right, none},
                   {Qt::Key_Right, none},
                   {Qt::Key_Right, none},
                   {Qt::Key_Return, none}});
         },
         "zero\n one two three six\nfour ", "one", std::pair{6, 9}},
        {"pasted at the top",
         [&] {
             QApplication::clipboard()->setText(QStringLiteral("ZZ"));
             keys({{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier}});
         },
         "ZZzero\n one two three six\nfour ", "zero", std::pair{2, 6}},
        {"backspace over a line break",
         [&] {
             // Backspace at the start of the second line joins it to the first. The match "o one"
             // (5 to 10) runs across where the break was.
             keys({{Qt::Key_Home, Qt::ControlModifier},
                   {Qt::Key_Down, none},
                   {Qt::Key_Home, none},
                   {Qt::Key_Backspace, none}});
         },
         "ZZzero one two three six\nfour ", "o one", std::pair{5, 10}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        editor->setFocus();
        step.edit();
        ASSERT_EQ(editor->utf8Text(), step.text);
        messages.shown.clear();
        searchMenu(findItem);
        auto* findWhat = part<QLineEdit>("findWhat");
        findWhat->clear();
        QTest::keyClicks(findWhat, step.find);
        click("findNext");
        if (step.found) {
            EXPECT_EQ(selection(), *step.found);
            EXPECT_EQ(selected(), step.find);
            EXPECT_TRUE(messages.shown.empty());
        } else {
            EXPECT_EQ(messageTexts(), Texts{"Search has completed, Thats all folks"});
        }
        // Ctrl+End leaves the caret in a known place before the next step's keys.
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    }

    // A Replace All, then its undo: the search follows both.
    clickReplaceButton();
    part<QLineEdit>("findWhat")->clear();
    QTest::keyClicks(part<QLineEdit>("findWhat"), "o");
    part<QLineEdit>("replaceWith")->clear();
    QTest::keyClicks(part<QLineEdit>("replaceWith"), "0");
    click("replaceAll");
    ASSERT_EQ(editor->utf8Text(), "ZZzer0 0ne tw0 three six\nf0ur ");
    // After the replacement "f0ur" starts at 25: the first line, "ZZzer0 0ne tw0 three six", is 24
    // characters plus a newline. "tw0" starts at 11.
    const std::pair<const char*, std::pair<int, int>> afterwards[] = {{"f0ur", {25, 29}}, {"tw0", {11, 14}}};
    for (const auto& [find, found] : afterwards) {
        searchMenu(findItem);
        part<QLineEdit>("findWhat")->clear();
        QTest::keyClicks(part<QLineEdit>("findWhat"), find);
        click("findNext");
        EXPECT_EQ(selection(), found) << find;
        QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    }
    // One undo takes back the whole Replace All, and the search sees the restored "four" at 25 to
    // 29.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(editor->utf8Text(), "ZZzero one two three six\nfour ");
    searchMenu(findItem);
    part<QLineEdit>("findWhat")->clear();
    QTest::keyClicks(part<QLineEdit>("findWhat"), "four");
    click("findNext");
    EXPECT_EQ(selection(), std::make_pair(25, 29));
}

TEST_F(FindReplaceDialogTest, ThePatternOptionIsOffAtFirstAndKeptBetweenOpenings) {
    loadText("a1 b22");
    searchMenu(findItem);
    auto* option = part<QCheckBox>("regularExpression");
    EXPECT_EQ(option->text(), "Regular e&xpression");
    EXPECT_FALSE(option->isChecked());
    EXPECT_TRUE(part<QLabel>("patternProblem")->isHidden());
    // With the option off, "\d+" is looked for as literal text and is not found in "a1 b22".
    QTest::keyClicks(part<QLineEdit>("findWhat"), "\\d+");
    click("findNext");
    EXPECT_EQ(messageTexts(), Texts{"Search has completed, Thats all folks"}) << "without the option it is text";
    messages.shown.clear();

    searchMenu(findItem);
    // Ticked, then the dialog is closed with Escape, to show the option outlives a hidden dialog.
    tick("regularExpression");
    EXPECT_TRUE(option->isChecked());
    QTest::keyClick(part<QLineEdit>("findWhat"), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    editor->setFocus();
    searchMenu(findItem);
    EXPECT_TRUE(option->isChecked()) << "kept while the dialog was hidden";
    click("findNext");
    EXPECT_EQ(selected(), "1");
    click("findNext");
    EXPECT_EQ(selected(), "22");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FindReplaceDialogTest, APatternReplaceAllWithAGroupIsUndoneInOneStep) {
    const std::string text = "<B>bold</B> and <b>more\nbold</b>.";
    loadText(text);
    editor->document()->clearUndoRedoStacks();
    clickReplaceButton();
    tick("regularExpression");
    // Match case is off, so "<b>" also matches "<B>". "[^<]*" also takes the newline in
    // "more\nbold".
    QTest::keyClicks(part<QLineEdit>("findWhat"), "<b>([^<]*)</b>");
    QTest::keyClicks(part<QLineEdit>("replaceWith"), "<strong>$1</strong>");
    click("replaceAll");
    EXPECT_EQ(editor->utf8Text(), "<strong>bold</strong> and <strong>more\nbold</strong>.");
    EXPECT_EQ(messageTexts(), Texts{"Search has completed"});
    EXPECT_FALSE(dialog->isVisible());

    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->utf8Text(), text);
    EXPECT_FALSE(editor->document()->isUndoAvailable()) << "one step undid it all";
}

TEST_F(FindReplaceDialogTest, APatternThatFailsSaysWhyInTheDialog) {
    // Thirty-four a's and then a b. "(a+)+$" can never match before the b, so the nested repeats
    // try a very large number of splits of the a's before giving up.
    const std::string text = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab";
    loadText(text);
    clickReplaceButton();
    tick("regularExpression");
    auto* findWhat = part<QLineEdit>("findWhat");
    auto* problem = part<QLabel>("patternProblem");
    // "(a|b" lacks its closing parenthesis. The caret goes to the start first, so moving it to 4
    // is visibly the dialog's doing, beside "character 5".
    QTest::keyClicks(findWhat, "(a|b");
    QTest::keyClick(findWhat, Qt::Key_Home);
    click("findNext");
    EXPECT_TRUE(problem->isVisible());
    EXPECT_EQ(problem->text(), "Not a valid pattern at character 5: missing closing parenthesis");
    EXPECT_EQ(findWhat->cursorPosition(), 4) << "the caret shows where";
    EXPECT_TRUE(dialog->isVisible());
    // Any change to the pattern hides the problem label.
    QTest::keyClick(findWhat, Qt::Key_Backspace);
    EXPECT_TRUE(problem->isHidden()) << "a change to the pattern takes the problem away";

    findWhat->selectAll();
    QTest::keyClicks(findWhat, "(a+)+$");
    click("replaceAll");
    EXPECT_TRUE(problem->isVisible());
    EXPECT_EQ(problem->text(), "Stopped: this pattern backtracks too much to finish");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(editor->utf8Text(), text);
    // The stopped search changed nothing and showed no message box; the problem stays in the
    // dialog.
    EXPECT_TRUE(messages.shown.empty());
    tick("regularExpression");
    EXPECT_TRUE(problem->isHidden()) << "so does turning the option off";
}

// A text too long for a line edit to stay quick is held whole, and the box says how long it is.
TEST_F(FindReplaceDialogTest, TheFindBoxTakesAWholePastedText) {
    QString pasted;
    // Builds "word0 word1 ..." to at least 40000 characters. It ends with a space, so its trimmed
    // form is what the search finds.
    for (int i = 0; pasted.size() < 40000; ++i) {
        pasted += QStringLiteral("word%1 ").arg(i);
    }
    // %L1 writes the count with the locale's digit grouping.
    const QString held = QStringLiteral("%L1 characters, not shown").arg(pasted.size());
    loadText(pasted.toStdString() + "!");
    QApplication::clipboard()->setText(pasted);
    searchMenu(findItem);
    auto* findWhat = part<QLineEdit>("findWhat");
    QTest::keyClick(findWhat, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(findWhat->placeholderText(), held);
    // The box shows nothing but holds the text, which is why Find Next is enabled.
    EXPECT_TRUE(findWhat->text().isEmpty());
    EXPECT_TRUE(part<QPushButton>("findNext")->isEnabled());
    click("findNext");
    EXPECT_EQ(editor->selectedSourceText(), pasted.trimmed()) << "the line is held in pieces; found whole";

    QTest::keyClicks(findWhat, "word1");
    EXPECT_EQ(findWhat->text(), "word1") << "typing starts a new text";
    EXPECT_TRUE(findWhat->placeholderText().isEmpty());
    // Ctrl+A and a paste over the whole box hold the long text again.
    QTest::keyClick(findWhat, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(findWhat, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(findWhat->placeholderText(), held) << "a paste over the whole box";
    QApplication::clipboard()->setText(QStringLiteral("word2"));
    QTest::keyClick(findWhat, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(findWhat->text(), "word2") << "a short paste takes the held text's place";
    EXPECT_TRUE(findWhat->placeholderText().isEmpty());

    // The selection, when the dialog opens, is held the same way.
    QTest::keyClick(findWhat, Qt::Key_Escape);
    editor->setFocus();
    // Ctrl+A selects the whole document, the pasted text plus "!", so one character more than the
    // paste is held.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    searchMenu(replaceItem);
    EXPECT_EQ(findWhat->placeholderText(), QStringLiteral("%L1 characters, not shown").arg(pasted.size() + 1));
    QTest::keyClicks(part<QLineEdit>("replaceWith"), "all");
    // The held selection is the whole document, so Replace All leaves only the replacement.
    click("replaceAll");
    EXPECT_EQ(editor->utf8Text(), "all");
}

}  // namespace
}  // namespace tessalin::testing
