/*
 * Drives the main window's three JavaScript wizard dialogs with real clicks and keys and checks
 * the exact markup each one inserts at the caret. Each case pairs a command and the object name of
 * its picture button with a fill function that works the dialog's controls by object name. open()
 * hands a function to onNextModal and then triggers the menu item or button, so that function runs
 * while the modal dialog is up. putCaretInBrackets leaves the editor holding "[]" with the caret
 * inside, so each expectation is the inserted markup wrapped in brackets.
 */
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "app_fixture.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::testing {
namespace {

using document::Command;

// Records a non-fatal failure when no child has that name and returns null, so the helpers below
// skip the action and the test goes on to report what followed.
template <typename Widget = QWidget>
Widget* control(QWidget* dialog, const char* name) {
    auto* found = dialog->findChild<Widget*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The click focuses the box first, so the keys land where a user's would; keyClicks adds to
// whatever text the box already holds.
void typeInto(QWidget* dialog, const char* name, const QString& text) {
    if (QWidget* box = control(dialog, name)) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, text);
    }
}

void press(QWidget* dialog, const char* name) {
    if (auto* button = control<QAbstractButton>(dialog, name)) {
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

// The fixture's list picking, for the fill functions of the cases.
struct ListPicker : AppTest {
    using AppTest::pickFromList;
};

// The fixture's pickFromList is reached through ListPicker, which makes it callable from these
// free functions used in the case table.
void pick(QWidget* dialog, const char* name, int index) {
    if (auto* list = control<QComboBox>(dialog, name)) {
        ListPicker::pickFromList(list, index);
    }
}

// Presses a key in the focused control of the dialog, as the keyboard would.
void key(QWidget* dialog, Qt::Key pressed) {
    // When nothing in the dialog has focus, the key goes to the dialog itself.
    QWidget* target = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, pressed);
}

// pictureButton is the object name of the toolbar button that opens the same wizard as the
// command; expected is the exact inserted markup without the brackets.
struct ScriptCase {
    const char* name;
    Command command;
    const char* pictureButton;
    std::function<void(QWidget*)> fill;
    const char* expected;
};

class ScriptWizardTest : public AppTest {
protected:
    void putCaretInBrackets() {
        QTextCursor cursor = window->editor()->textCursor();
        cursor.setPosition(0);
        window->editor()->setTextCursor(cursor);
        // The text becomes "[]", and position 1 below puts the caret between the two brackets, so
        // an insertion lands inside them.
        window->editor()->setUtf8Text("[]");
        cursor.setPosition(1);
        window->editor()->setTextCursor(cursor);
    }

    // Opens the wizard from its menu item or its picture button, with `user` acting on the dialog.
    void open(const ScriptCase& c, bool fromButton, std::function<void(QWidget*)> user) {
        // The handler must be registered before the trigger, because the dialog blocks until that
        // handler closes it.
        onNextModal(std::move(user));
        if (fromButton) {
            auto* button = window->findChild<QToolButton*>(c.pictureButton);
            ASSERT_NE(button, nullptr);
            // A disabled control would not open the dialog, so the handler would never run.
            ASSERT_TRUE(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QAction* item = window->action(c.command);
            ASSERT_NE(item, nullptr);
            ASSERT_TRUE(item->isEnabled());
            item->trigger();
        }
    }

    std::vector<ScriptCase> cases() const {
        return {
            {"Messages", Command::JavaScriptDialogs, "pictbttn_mess",
             [](QWidget* d) {
                 pick(d, "combo_mess", 3);
                 press(d, "optb_text");
                 typeInto(d, "textb_http", "next.htm");
                 typeInto(d, "textb_txt", "Next page");
                 typeInto(d, "textb_mess", "Leaving \"now\"\\nBye");
             },
             "<a href=\"next.htm\" onClick=\"alert('Leaving \"now\"\\nBye')\">Next page</a>"},
            {"Newwindow", Command::JavaScriptNewWindows, "pictbttn_win",
             [](QWidget* d) {
                 // The position boxes are left empty, which yields "screenX=,screenY=" in the
                 // inserted feature string.
                 typeInto(d, "textb_height", "300");
                 typeInto(d, "textb_width", "400");
                 press(d, "optb_menuyes");
                 typeInto(d, "textb_url", "help.htm");
                 press(d, "optb_text");
                 typeInto(d, "textb_text", "Help");
                 typeInto(d, "textb_name", "helpWin");
             },
             "<head><script language=\"JavaScript\">\n"
             "<!-- hide\n"
             "function helpWin() {\n"
             "  newWin= open(\"help.htm\", \"displayWindow\", \n"
             "  \"width=400,height=300,status=yes,toolbar=no,menubar=yes,screenX=,screenY=\");\n"
             "}\n"
             "// -->\n"
             "</script>\n"
             "</head>\n"
             "<body>\n"
             "<a href=\"\" onClick=\"helpWin();return false;\">Help</a>\n"
             "</body>"},
            {"StatusBar", Command::JavaScriptStatusBar, "pictbttn_status",
             [](QWidget* d) {
                 pick(d, "combo_stat", 4);
                 // With the URL typed here, the link's HREF holds it; the browse test leaves it
                 // empty and gets HREF="".
                 typeInto(d, "textb_url", "index.htm");
                 typeInto(d, "textb_mess1", "It's home");
                 typeInto(d, "textb_text", "Home");
             },
             "<head>\n"
             "<script language = \"JavaScript\">\n"
             "<!-- hide\n"
             "function load(url) {\n"
             "  location.href= url;\n"
             "}\n"
             "// -->\n"
             "</script>\n"
             "</head>\n"
             "<body>\n"
             "<A HREF=\"index.htm\" onClick \"load(); return false;\" onMouseOver=\"self.status='It's home';return "
             "true;\"onMouseOut=\"self.status='' ;return true;\">Home</A>\n"
             "</body>\n"},
        };
    }
};

TEST_F(ScriptWizardTest, EachScriptWizardOpensFromItsMenuItemAndButtonAndInsertsAtTheCaret) {
    for (const auto& c : cases()) {
        // Each wizard is run twice, once from the menu item and once from the picture button, and
        // both must insert the same markup.
        for (bool fromButton : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fromButton ? " from its button" : " from its menu item"));
            putCaretInBrackets();
            QString caption;
            open(c, fromButton, [&c, &caption](QWidget* dialog) {
                caption = dialog->windowTitle();
                c.fill(dialog);
                press(dialog, "cb_1");
            });
            // The caption is captured inside the handler, because the dialog is gone once open()
            // returns.
            EXPECT_EQ(window->editor()->utf8Text(), "[" + std::string(c.expected) + "]");
            EXPECT_FALSE(caption.isEmpty());
        }
    }
    // No run in either loop may show a message box.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ScriptWizardTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
    // Enter in the message wizard presses Cancel, its default button; in the others it presses OK.
    const std::map<std::string, bool> enterInserts = {{"Messages", false}, {"Newwindow", true}, {"StatusBar", true}};
    for (const auto& c : cases()) {
        for (Qt::Key pressed : {Qt::Key_Return, Qt::Key_Escape}) {
            SCOPED_TRACE(std::string(c.name) + (pressed == Qt::Key_Return ? ", Enter" : ", Escape"));
            putCaretInBrackets();
            bool stillOpen = false;
            open(c, true, [&c, pressed, &stillOpen](QWidget* dialog) {
                c.fill(dialog);
                key(dialog, pressed);
                // Visibility is read right after the key, inside the handler, so it shows whether
                // the key itself closed the dialog.
                stillOpen = dialog->isVisible();
            });
            EXPECT_FALSE(stillOpen);
            // Escape never inserts; Enter inserts only where the map says OK is the default, so
            // "Messages" stays "[]" for both keys.
            const bool inserted = pressed == Qt::Key_Return && enterInserts.at(c.name);
            EXPECT_EQ(window->editor()->utf8Text(), inserted ? "[" + std::string(c.expected) + "]" : "[]");
        }
    }
}

TEST_F(ScriptWizardTest, MessageWizardWithoutAnActivatorTellsTheUserAndStaysOpen) {
    putCaretInBrackets();
    bool openAfterOk = false;
    onNextModal([&openAfterOk](QWidget* dialog) {
        typeInto(dialog, "textb_mess", "Hello");
        press(dialog, "cb_1");  // type 0 and no activator
        // The dialog must still be visible after the first OK. The handler then chooses a button
        // activator, fills its label and presses OK again, which inserts.
        openAfterOk = dialog->isVisible();
        press(dialog, "optb_but");
        typeInto(dialog, "textb_but", "Hi");
        press(dialog, "cb_1");
    });
    QTest::mouseClick(window->findChild<QToolButton*>("pictbttn_mess"), Qt::LeftButton);
    EXPECT_TRUE(openAfterOk);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "This type of message is set off by an image, a text or a button: choose Image, Text or Button.");
    // The button activator produces a form holding an input button whose onClick raises the alert.
    EXPECT_EQ(window->editor()->utf8Text(),
              "[<body>\n<form>\n<input type=\"button\" value=\"Hi\" onClick=\"alert('Hello')\">\n</form>\n</body>]");
}

TEST_F(ScriptWizardTest, NewWindowWithoutAFunctionNameShowsTheErrorAndStaysOpen) {
    putCaretInBrackets();
    bool openAfterOk = false;
    onNextModal([&openAfterOk](QWidget* dialog) {
        typeInto(dialog, "textb_url", "a.htm");
        press(dialog, "cb_1");
        openAfterOk = dialog->isVisible();
        // The second button closes the dialog without inserting, as the final "[]" check shows.
        press(dialog, "cb_2");
    });
    window->action(Command::JavaScriptNewWindows)->trigger();
    EXPECT_TRUE(openAfterOk);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, "Tessalin 1.0");
    // The leading line break and the spacing inside the text are part of the expected message.
    EXPECT_EQ(messages.shown[0].text, "\n  You must have a function name for this JavaScript!      ");
    EXPECT_EQ(messages.shown[0].icon, forms::MessageIcon::Error);
    EXPECT_EQ(window->editor()->utf8Text(), "[]");
}

TEST_F(ScriptWizardTest, BrowseInTheStatusBarWizardFillsItsImageBox) {
    putCaretInBrackets();
    // The fake file dialog is given one answer; only the file name "home.gif" reaches the inserted
    // IMG tag, not the folder.
    dialogs.answers.push_back(path("pics/home.gif").toStdString());
    onNextModal([](QWidget* dialog) {
        // With index 5 and the browse answer, the link wraps an IMG tag, as the expected text
        // shows; the URL box is left empty, so HREF is "".
        pick(dialog, "combo_stat", 5);
        press(dialog, "cb_brw");
        typeInto(dialog, "textb_mess1", "Go");
        press(dialog, "cb_1");
    });
    window->action(Command::JavaScriptStatusBar)->trigger();
    EXPECT_EQ(window->editor()->utf8Text(),
              "[<head>\n<script language = \"JavaScript\">\n<!-- hide\nfunction load(url) {\n  location.href= url;\n}\n"
              "// -->\n</script>\n</head>\n<body>\n<A HREF=\"\"  onClick \"load(); return false;\" "
              "onMouseOver=\"self.status='Go';return true;\"onMouseOut=\"self.status='' ;return true;\">\n<IMG "
              "SRC=\"home.gif\"border=\"0\"></A>\n</body>\n]");
    // Browse must ask for a file exactly once, with this title.
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].title, "Select an Image");
}

}  // namespace
}  // namespace tessalin::testing
