/*
 * Drives the main window through its wizard dialogs. Each test hands onNextModal a callback that
 * fills or dismisses the next modal dialog, then triggers a menu action or clicks a picture
 * button, and checks the editor afterwards. The helpers setBox and click find a child by object
 * name and fail the test when it is missing. The case table ties each wizard's command and button
 * to the fields it fills and the exact markup it must insert.
 */
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

#include "app_fixture.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::testing {
namespace {

using document::Command;

// ASSERT_NE inside a void helper returns from the helper only; the failure still marks the test,
// and the missing name is printed with it.
void setBox(QWidget* dialog, const char* name, const QString& text) {
    auto* box = dialog->findChild<QLineEdit*>(name);
    ASSERT_NE(box, nullptr) << name;
    box->setText(text);
}

void click(QWidget* dialog, const char* name) {
    auto* button = dialog->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

struct WizardCase {
    const char* name;
    Command command;
    const char* pictureButton;
    std::function<void(QWidget*)> fill;
    const char* expected;
};

TEST_F(AppTest, EachWizardOpensFromItsMenuAndButtonAndInsertsAtTheCaret) {
    const WizardCase cases[] = {
        {"tables", Command::SetUpTable, "pictbttn_table",
         [](QWidget* d) {
             click(d, "columnup");
             setBox(d, "borderbox", "1");
         },
         "<TABLE BORDER=\"1\"ALIGN=\"center\">\n<TR></TR></TABLE>\n"},
        {"Frame", Command::SetUpFrames, "frames",
         [](QWidget* d) {
             setBox(d, "textb_1", "top");
             setBox(d, "textb_2", "main");
         },
         "<FRAMESET Cols=\"\">\n<FRAME NAME=\"top\" SRC=\"\" SCROLLING=\"auto\">\n<FRAME NAME=\"main\" SRC=\"\" "
         "SCROLLING=\"auto\">\n</FRAMESET>\n<NOFRAME>If you can see this, your browser doesn't support "
         "frames!\n</NOFRAME>\n</FRAMESET>\n"},
        {"proppage", Command::DocumentProperties, "pictbttn_prop", [](QWidget*) {},
         "<body background=\"\"bgcolor=\"\"text=\"\"\nlink=\"\"vlink=\"\"alink=\"\"></body>"},
    };
    for (const auto& c : cases) {
        for (bool fromButton : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fromButton ? " from its button" : " from its menu"));
            // The caret sits at position 1, between the brackets, so the markup must land exactly
            // there with nothing replaced: a wizard inserting X leaves "[X]".
            window->editor()->setUtf8Text("[]");
            QTextCursor cursor = window->editor()->textCursor();
            cursor.setPosition(1);
            window->editor()->setTextCursor(cursor);
            // This is set before the trigger because the check right after the trigger expects the
            // dialog to be filled and closed by then. Clicking cb_1 leads to the insertion; the
            // other tests click cb_2 to back out.
            onNextModal([&c](QWidget* dialog) {
                c.fill(dialog);
                click(dialog, "cb_1");
            });
            if (fromButton) {
                window->findChild<QToolButton*>(c.pictureButton)->click();
            } else {
                window->action(c.command)->trigger();
            }
            EXPECT_EQ(window->editor()->utf8Text(), "[" + std::string(c.expected) + "]");
        }
    }
}

TEST_F(AppTest, CancelledWizardLeavesTheSelection) {
    window->editor()->setUtf8Text("keep this");
    QTextCursor cursor = window->editor()->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    window->editor()->setTextCursor(cursor);
    onNextModal([](QWidget* dialog) { click(dialog, "cb_2"); });
    window->action(Command::MailtoLink)->trigger();
    EXPECT_EQ(window->editor()->utf8Text(), "keep this");
    EXPECT_EQ(window->editor()->textCursor().selectedText(), "keep");
}

// Both commands must open a dialog with one and the same title, and the last check keeps two
// untitled dialogs from passing.
TEST_F(AppTest, BothButtonCommandsOpenTheSameWizard) {
    std::vector<QString> captions;
    for (Command command : {Command::CreateButton, Command::JavaScriptButtons}) {
        onNextModal([&captions](QWidget* dialog) {
            captions.push_back(dialog->windowTitle());
            click(dialog, "cb_2");
        });
        window->action(command)->trigger();
    }
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0], captions[1]);
    EXPECT_FALSE(captions[0].isEmpty());
}

}  // namespace
}  // namespace tessalin::testing
