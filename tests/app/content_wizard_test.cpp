/*
 * Drives the image, link and meta tag wizards and the colour and size snippets through real clicks
 * and keys on the running main window. Each test puts known text and a selection in the editor and
 * queues a handler with onNextModal that fills in and closes the next modal dialog. It then opens
 * that dialog from a menu action, a toolbar button or a snippet call, and compares the editor text
 * afterwards. The helpers find dialog controls by object name. A missing control records a failure
 * without stopping the test, so one run reports every absent control.
 */
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "app_fixture.h"
#include "insert/colour_snippets.h"
#include "qt/dialog/form_dialog.h"
#include "qt/editor/rich_edit.h"
#include "qt/strings.h"

namespace tessalin::testing {
namespace {

using document::Command;

// Looks up a child of the dialog by object name. A missing control fails the test through
// EXPECT_NE but still returns null, and each caller checks for null before using it.
template <typename Widget = QWidget>
Widget* control(QWidget* dialog, const char* name) {
    auto* found = dialog->findChild<Widget*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Clicks the box to give it focus and then types. The box is not cleared first, so the new text
// joins whatever the box already holds at the caret.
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

// Presses Down on the control the given number of times; on a combo box each press moves the
// current entry one row further.
void keyDown(QWidget* dialog, const char* name, int times) {
    if (QWidget* list = control(dialog, name)) {
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(list, Qt::Key_Down);
        }
    }
}

// Clicks the middle of a colour well cell.
void clickCell(QWidget* dialog, int column, int row) {
    QWidget* well = control(dialog, "cwell_1");
    if (well == nullptr) {
        return;
    }
    const QRect area = well->contentsRect();
    // The well is treated as 2 columns by 8 rows. The x fraction (2c+1)/4 and the y fraction
    // (2r+1)/16 land on cell centres: column 1, row 5 is 3/4 across and 11/16 down.
    const QPoint middle(area.left() + area.width() * (2 * column + 1) / 4,
                        area.top() + area.height() * (2 * row + 1) / 16);
    QTest::mouseClick(well, Qt::LeftButton, {}, middle);
}

// One wizard under test. name labels the trace and command finds the menu action; hasMenuItem
// false means that action must not exist. pictureButton names the toolbar button, fill types into
// the dialog, ok names the confirming button, and expected is the text the wizard must insert at
// the caret.
struct ContentCase {
    const char* name;
    Command command;
    bool hasMenuItem;
    const char* pictureButton;
    std::function<void(QWidget*)> fill;
    const char* ok;
    const char* expected;
};

class ContentWizardTest : public AppTest {
protected:
    // Replaces the editor's text and selects [start, end).
    void setTextAndSelect(const std::string& text, int start, int end) {
        // Replacing the text under a selection makes the status line look past the emptied document, so the
        // selection goes first.
        QTextCursor cursor = window->editor()->textCursor();
        cursor.setPosition(0);
        window->editor()->setTextCursor(cursor);
        window->editor()->setUtf8Text(text);
        // The cursor is fetched again after the text is replaced, so its positions refer to the
        // new contents.
        cursor = window->editor()->textCursor();
        // The anchor goes at start and the caret at end; when start equals end this leaves a bare
        // caret.
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        window->editor()->setTextCursor(cursor);
    }
    // The caret sits between the brackets with nothing selected, so inserted text must land
    // exactly between them; the checks compare against "[" + expected + "]".
    void putCaretInBrackets() { setTextAndSelect("[]", 1, 1); }
};

TEST_F(ContentWizardTest, EachContentWizardOpensFromItsMenuItemAndButtonAndInsertsAtTheCaret) {
    const ContentCase cases[] = {
        {"imageinfo", Command::InsertImage, true, "pictbttn_image",
         [](QWidget* d) {
             typeInto(d, "imagebox", "logo.gif");
             typeInto(d, "textb_1", "100");
             typeInto(d, "textb_2", "50");
             typeInto(d, "borderbox", "0");
             typeInto(d, "altbox", "Logo");
             keyDown(d, "combo_align", 1);  // middle -> right
             typeInto(d, "urlbox", "index.htm");
         },
         "cb_3",
         "<A HREF=\"index.htm\"><IMG SRC=\"logo.gif\" alt=\"Logo\" align=\"right\" width=\"100\" height=\"50\" "
         "border=\"0\" ></A>\n"},
        {"links", Command::CreateLink, true, "pictbttn_link",
         [](QWidget* d) {
             typeInto(d, "textb_2", "page2.htm");
             // Two Downs on the link type change what the wizard writes. The link becomes "#top",
             // and the page typed into textb_2 does not reach the output.
             keyDown(d, "combo_type", 2);
             typeInto(d, "textb_1", "top");
             typeInto(d, "textb_3", "Back to top");
         },
         "cb_1", "<a href=\"#top\">Back to top</a>"},
        {"metainfo", Command::InsertMetaTag, false, "pictbttn_meta",
         [](QWidget* d) {
             typeInto(d, "textb_http", "refresh");
             typeInto(d, "textb_content", "html, editor");
             typeInto(d, "textb_reply", "webmaster");
         },
         "cb_1",
         "<meta http-equiv=\"refresh\" name=\"Keywords\" content=\"html, editor\">\n<meta http-equiv=\"reply to\" "
         "name=\"Author\" contents=\"webmaster\">\n"},
    };
    for (const auto& c : cases) {
        // Each case runs twice, first from its menu action and then from its toolbar button. The
        // meta tag wizard has no menu action, so its menu run only checks that window->action
        // returns null.
        for (bool fromButton : {false, true}) {
            if (!fromButton && !c.hasMenuItem) {
                EXPECT_EQ(window->action(c.command), nullptr);
                continue;
            }
            SCOPED_TRACE(std::string(c.name) + (fromButton ? " from its button" : " from its menu item"));
            putCaretInBrackets();
            // The handler is queued before the trigger so it is waiting when the dialog opens. It
            // captures the case by reference, which stays valid for the whole iteration.
            onNextModal([&c](QWidget* dialog) {
                c.fill(dialog);
                press(dialog, c.ok);
            });
            if (fromButton) {
                auto* button = window->findChild<QToolButton*>(c.pictureButton);
                ASSERT_NE(button, nullptr);
                QTest::mouseClick(button, Qt::LeftButton);
            } else {
                QAction* item = window->action(c.command);
                ASSERT_NE(item, nullptr);
                // A disabled action would do nothing on trigger, so the failure is reported here
                // rather than at the text comparison.
                ASSERT_TRUE(item->isEnabled());
                item->trigger();
            }
            EXPECT_EQ(window->editor()->utf8Text(), "[" + std::string(c.expected) + "]");
        }
    }
}

TEST_F(ContentWizardTest, BrowseInTheImageWizardFillsTheImageBoxWithTheFileName) {
    putCaretInBrackets();
    // The queued answer is the file the browse button receives. The wizard writes only the file
    // name into SRC, while the full path goes to the LastImage setting, as the two checks show.
    dialogs.answers.push_back(path("pics/logo.gif").toStdString());
    onNextModal([](QWidget* dialog) {
        press(dialog, "cb_1");
        press(dialog, "cb_3");
    });
    window->action(Command::InsertImage)->trigger();
    // Only the image box is filled, so the default alignment of middle is the only other attribute
    // written.
    EXPECT_EQ(window->editor()->utf8Text(), "[<IMG SRC=\"logo.gif\" align=\"middle\" ></IMG>\n]");
    EXPECT_EQ(settings.value("LastImage"), path("pics/logo.gif").toStdString());
}

TEST_F(ContentWizardTest, CancelledContentWizardsLeaveTheTextAndTheSelection) {
    for (const char* pictureButton : {"pictbttn_image", "pictbttn_link", "pictbttn_meta"}) {
        SCOPED_TRACE(pictureButton);
        setTextAndSelect("keep this", 0, 4);
        // Escape closes each dialog without using its confirming button.
        onNextModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        auto* button = window->findChild<QToolButton*>(pictureButton);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        // The text and the four-character selection must both be untouched.
        EXPECT_EQ(window->editor()->utf8Text(), "keep this");
        EXPECT_EQ(window->editor()->textCursor().selectedText(), "keep");
    }
}

// The main window's side of the snippets, as the snippet tree will give it.
class WindowSnippetHost : public insert::SnippetHost {
public:
    // Holds a reference to the window, which must outlive the host. Each override forwards
    // straight to the window: the selection converted to UTF-8, the form run with the window as
    // parent, and insertion at the caret.
    explicit WindowSnippetHost(app::Form1& window) : window(window) {}
    std::string selectedText() const override { return qt::toUtf8(window.editor()->textCursor().selectedText()); }
    void runModal(forms::Form& form) override { qt::runForm(form, &window); }
    void insertAtCaret(const std::string& text) override { window.InsertAtCaret(text); }
    void focusEditor() override { window.focusEditor(); }

private:
    app::Form1& window;
};

TEST_F(ContentWizardTest, SnippetsWrapTheSelectionInThePickedValueAndACancelledPickerLeavesItAlone) {
    struct Case {
        const char* name;
        std::function<void(WindowSnippetHost&)> run;
        std::function<void(QWidget*)> user;
        const char* expected;
    };
    // The picker and the size form are created once and shared by every case through the lambdas'
    // captures, so each case reuses the same objects.
    insert::colorsform picker;
    insert::textsize sizes;
    const Case cases[] = {
        {"text color", [&picker](WindowSnippetHost& h) { insert::fontColourSnippet(h, picker); },
         [](QWidget* d) {
             // Cell (0, 2) is the one the expected output shows as #FF0000.
             clickCell(d, 0, 2);
             press(d, "cb_1");
         },
         "<font color=\"#FF0000\">red text</font> here"},
        {"background color", [&picker](WindowSnippetHost& h) { insert::backgroundColourSnippet(h, picker); },
         [](QWidget* d) {
             clickCell(d, 1, 5);
             // Clicking a cell puts its value into textb_2.
             EXPECT_EQ(control<QLineEdit>(d, "textb_2")->text(), "#008080");
             typeInto(d, "textb_2", "#123");  // the box is full: it takes at most 7 characters
             EXPECT_EQ(control<QLineEdit>(d, "textb_2")->text(), "#008080");
             press(d, "cb_1");
         },
         "<body bgcolor=\"#008080\">red text</body> here"},
        {"text size", [&sizes](WindowSnippetHost& h) { insert::fontSizeSnippet(h, sizes); },
         [](QWidget* d) {
             // The size list opens on +1; one Down moves it to +2, which the snippet writes
             // unquoted.
             EXPECT_EQ(control<QComboBox>(d, "combo_1")->currentText(), "+1");
             keyDown(d, "combo_1", 1);
             press(d, "cb_1");
         },
         "<font size=+2>red text</font> here"},
        {"cancelled colour", [&picker](WindowSnippetHost& h) { insert::fontColourSnippet(h, picker); },
         [](QWidget* d) {
             clickCell(d, 0, 2);
             // cb_2 closes the picker without giving a value, so the selected text stays
             // unwrapped.
             press(d, "cb_2");
         },
         "red text here"},
        {"escaped colour", [&picker](WindowSnippetHost& h) { insert::backgroundColourSnippet(h, picker); },
         [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); }, "red text here"},
        {"cancelled size", [&sizes](WindowSnippetHost& h) { insert::fontSizeSnippet(h, sizes); },
         [](QWidget* d) { press(d, "cb_2"); }, "red text here"},
    };
    WindowSnippetHost host(*window);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setTextAndSelect("red text here", 0, 8);
        // Each case hands its own dialog handler to onNextModal and then runs its snippet through
        // the host.
        onNextModal(c.user);
        c.run(host);
        EXPECT_EQ(window->editor()->utf8Text(), c.expected);
        // For the cases that leave the text unchanged, the original selection of "red text" must
        // also still be in place.
        if (std::string(c.expected) == "red text here") {
            EXPECT_EQ(window->editor()->textCursor().selectedText(), "red text");
        }
    }
}

}  // namespace
}  // namespace tessalin::testing
