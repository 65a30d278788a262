/*
 * Drives the mail-form, slide-show and rollover-link wizards of the main window through their
 * dialogs, and checks the HTML each one inserts into the editor. Each test first sets the editor's
 * text and caret or selection with the fixture helpers. It then hands onNextModal a callback that
 * fills the dialog by the object names of its controls, and only after that opens the wizard by
 * menu action, tool button or openForm. Checks on the dialog run inside the callback while it is
 * open; checks on the inserted text run after the opening call returns. The free helpers find a
 * control by name and send it simulated clicks and typing.
 */
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "app_fixture.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::testing {
namespace {

using document::Command;

// Searches all descendants of the dialog for a control of the given type and object name. A
// missing one records a non-fatal failure naming it and yields null, so callers guard with an if
// and the test carries on.
template <typename Widget = QWidget>
Widget* control(QWidget* dialog, const char* name) {
    auto* found = dialog->findChild<Widget*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Clicking the box first gives it keyboard focus, so the key events reach it. The typed text is
// added to what the box already holds: a count box holding 3 becomes 30 after typing 0.
void typeInto(QWidget* dialog, const char* name, const QString& text) {
    if (QWidget* box = control(dialog, name)) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, text);
    }
}

// Clicks a button of any kind (push, check or tool) found by name, doing nothing beyond the
// recorded failure if it is absent.
void press(QWidget* dialog, const char* name) {
    if (auto* button = control<QAbstractButton>(dialog, name)) {
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

// An option button without a text is a click on its round indicator, at its left.
void pressOption(QWidget* dialog, const char* name) {
    // With x = 6 and y = half the height, a 20-pixel-high option button is clicked at (6, 10).
    if (auto* option = control<QRadioButton>(dialog, name)) {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
}

// Fixture whose helpers preset the editor's text, caret and selection for the wizard tests; text()
// reads the editor back as UTF-8 so results compare against std::string literals.
class MailAndImageWizardTest : public AppTest {
protected:
    // Leaves the caret at position 1, between the brackets, with no selection, so an inserted
    // snippet reads back exactly as "[" + snippet + "]".
    void putCaretInBrackets() {
        window->editor()->setUtf8Text("[]");
        QTextCursor cursor = window->editor()->textCursor();
        cursor.setPosition(1);
        window->editor()->setTextCursor(cursor);
    }
    // Selects "keep" (anchor 0, position 4) out of "keep this". An accepted wizard replaces those
    // four characters and leaves " this" behind its snippet; a cancelled one must leave both the
    // text and this selection unchanged.
    void selectKeep() {
        window->editor()->setUtf8Text("keep this");
        QTextCursor cursor = window->editor()->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        window->editor()->setTextCursor(cursor);
    }
    std::string text() const { return window->editor()->utf8Text(); }

    // Two fields, the second called "e-mail", validated, posted.
    static void fillMailForm(QWidget* dialog) {
        // Entry 1 of the field-count list gives the two named text inputs seen in mailFormText;
        // the test checks that textb_2 is disabled before this pick and textb_3 still disabled
        // after it.
        pickFromList(control<QComboBox>(dialog, "combo_num"), 1);
        pressOption(dialog, "optb_1");
        typeInto(dialog, "textb_email", "me@example.org");
        typeInto(dialog, "textb_cgi", "/cgi-bin/formmail");
        typeInto(dialog, "returnurl", "thanks.htm");
        typeInto(dialog, "textb_1", "name");
        typeInto(dialog, "size1", "20");
        typeInto(dialog, "textb_2", "e-mail");
        typeInto(dialog, "size2", "30");
    }
};

// The full snippet for fillMailForm's entries: the recipient, CGI path and return page appear as
// hidden inputs and the form action, and the two field names with sizes 20 and 30 appear as text
// inputs and in checkform's tests.
const std::string mailFormText =
    "<head>\n"
    "<script>\n"
    "<!-- Hide\n"
    "function checkform() {\n"
    "    valid=true;\n"
    "    if (document.form.name.value == \"\")\n"
    "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
    "\n"
    "    if (document.form[\"e-mail\"].value == \"\")\n"
    "    { valid= false; alert(\"Please fill in all the text fields on the form\"); }\n"
    "\n"
    "   return valid;\n"
    "}\n"
    "//-->\n"
    "</script>\n"
    "<body>\n"
    "<form name=\"form\" method=\"post\" action=\"/cgi-bin/formmail\" onSubmit=\"return checkform();\">\n"
    "<input type = \"hidden\" NAME = \"recipient\" VALUE = \"me@example.org\">\n"
    "<input type = \"hidden\" name = \"returnurl\" value =\"thanks.htm\">\n"
    "<input type = \"hidden\" NAME = \"subject\"   VALUE = \"type your comments here\">\n"
    "<input type = \"hidden\" NAME = \"content\"   VALUE = \" \"><br><input type=\"text\" size=20 name=\"name\"><br>\n"
    "<br><input type=\"text\" size=30 name=\"e-mail\"><br>\n"
    "<input type=\"submit\" name=\"submit\" value=\"Submit\" width=\"100\"><input type=\"reset\" value=\"Reset\" "
    "width=\"100\">\n"
    "</form>\n"
    "</body>";

// Fills the dialog the same way twice, first opening it by the Mail Form menu action, then by the
// pictbttn_form tool button. The caret is reset each round so the second insertion does not see
// the first.
TEST_F(MailAndImageWizardTest, MailFormOpensFromItsMenuItemAndItsButtonAndInsertsAtTheCaret) {
    for (const bool fromButton : {false, true}) {
        SCOPED_TRACE(fromButton ? "picture button" : "menu item");
        putCaretInBrackets();
        QString caption;
        // The title is read while the dialog is open and compared only after the wizard has
        // returned.
        onNextModal([&caption](QWidget* dialog) {
            caption = dialog->windowTitle();
            EXPECT_FALSE(control(dialog, "textb_2")->isEnabled());
            fillMailForm(dialog);
            EXPECT_TRUE(control<QRadioButton>(dialog, "optb_1")->isChecked());
            EXPECT_FALSE(control(dialog, "textb_3")->isEnabled());
            // cb_1 accepts the dialog; the form then lands between the brackets.
            press(dialog, "cb_1");
        });
        if (fromButton) {
            auto* button = window->findChild<QToolButton*>("pictbttn_form");
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->isEnabled());
            EXPECT_EQ(button->toolTip(), "Create a mailform");
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QAction* item = window->action(Command::MailForm);
            ASSERT_NE(item, nullptr);
            ASSERT_TRUE(item->isEnabled());
            EXPECT_EQ(item->text(), "Mail &Form");
            item->trigger();
        }
        EXPECT_EQ(caption, "Set up an information form");
        EXPECT_EQ(text(), "[" + mailFormText + "]");
    }
}

// The snippet for fillSlideShow's entries. The count 3 appears both as the loop bound 4 and in the
// wrap test imgCount > 3, the base name img builds img1.gif to img3.gif, and Logo and Our logo
// name the image tag.
const std::string slideShowText =
    "<head>\n"
    "<script>\n"
    "   delay = 2000  //1000 is 1 second\n"
    "   imgCount = 1 //begin with first image\n"
    "     Gifs = new Array()                   //load the images first\n"
    "     for(i = 1; i < 4; i++) {               // second number is always 1 more than the count of images\n"
    "     Gifs[i] = new Image()\n"
    "     Gifs[i].src = \"img\" + i + \".gif\"  //name of image file and the extension  Name the files  "
    "file1-file2-etc\n"
    "}\n"
    "\n"
    "function startcount() {\n"
    "   document.Logo.src = Gifs[imgCount].src     //replace logo with img name\n"
    "    imgCount++\n"
    "    if(imgCount > 3) {                                     //number of images\n"
    "    imgCount = 1\n"
    "   }\n"
    "}\n"
    "</script>\n"
    "<body><IMG NAME=\"Logo\" SRC=\"img1.gif\" ALT=\"Our logo\"\n"
    "   onLoad=\"setTimeout('startcount()', delay)\">\n"
    "</body>";

// Fills the slide-show dialog in field order. Pressing cb_browse uses the next queued file-dialog
// answer, which the tests expect to split into textb_imgfile "img1" and textb_ext ".gif".
void fillSlideShow(QWidget* dialog) {
    typeInto(dialog, "textb_nameonly", "img");
    press(dialog, "cb_browse");
    typeInto(dialog, "textb_delay", "2000");
    typeInto(dialog, "textb_num", "3");
    typeInto(dialog, "textb_name", "Logo");
    typeInto(dialog, "textb_alt", "Our logo");
}

// The snippet tree opens the two image wizards by their form names; nothing else does.
TEST_F(MailAndImageWizardTest, SlideShowOpensByItsFormNameBrowsesAndInsertsAtTheCaret) {
    putCaretInBrackets();
    // Queued before the wizard opens, so the browse button inside the dialog takes this answer as
    // the chosen picture.
    dialogs.answers.push_back(path("pics/img1.gif").toStdString());
    QString caption;
    onNextModal([&caption](QWidget* dialog) {
        caption = dialog->windowTitle();
        fillSlideShow(dialog);
        EXPECT_EQ(control<QLineEdit>(dialog, "textb_imgfile")->text(), "img1");
        EXPECT_EQ(control<QLineEdit>(dialog, "textb_ext")->text(), ".gif");
        press(dialog, "cb_1");
    });
    // openForm reports whether a wizard of that form name exists; the modal callback runs during
    // this call.
    ASSERT_TRUE(window->openForm("ImgChange"));
    EXPECT_EQ(caption, "Set up a changing Image show");
    EXPECT_EQ(text(), "[" + slideShowText + "]");
    // This wizard stores the browsed picture under LastImage, whereas the rollover test expects an
    // older value to be left alone.
    EXPECT_EQ(settings.value("LastImage"), path("pics/img1.gif").toStdString());
    EXPECT_FALSE(window->openForm("no such form"));
}

// The count box already holds 3 from fillSlideShow, so typing 0 makes it 30, which lies outside 1
// to 10.
TEST_F(MailAndImageWizardTest, SlideShowWithACountOutsideOneToTenStaysOpenUntilTheCountIsMended) {
    putCaretInBrackets();
    bool openAfterOk = false;
    onNextModal([&openAfterOk, this](QWidget* dialog) {
        dialogs.answers.push_back(path("pics/img1.gif").toStdString());
        fillSlideShow(dialog);
        typeInto(dialog, "textb_num", "0");  // after the 3 typed above: "30"
        press(dialog, "cb_1");
        // Recorded rather than asserted: a failing assert would return from the callback with the
        // dialog still open, and the count could never be mended.
        openAfterOk = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
        EXPECT_EQ(dialog->focusWidget(), control(dialog, "textb_num"));
        auto* count = control<QLineEdit>(dialog, "textb_num");
        // Selecting everything first makes the typed 3 replace the 30 instead of being appended to
        // it.
        count->selectAll();
        QTest::keyClicks(count, "3");
        // Return in the box acts as OK, now with the valid count 3, so the inserted text is the
        // three-image snippet.
        QTest::keyClick(count, Qt::Key_Return);
    });
    ASSERT_TRUE(window->openForm("ImgChange"));
    EXPECT_TRUE(openAfterOk);
    // Exactly one message, for the rejected 30; the accepted 3 adds none.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The number of images must be a whole number from 1 to 10.");
    EXPECT_EQ(text(), "[" + slideShowText + "]");
}

// What follows the preload scripts when the link is filled in as below.
const std::string rolloverTail =
    "imglink\",\"home1.gif\",\"home2.gif\");\n"
    "// -->\n"
    "</script>\n"
    "</head>\n"
    "<body>\n"
    "<a href=\"index.htm\" target=\"main\" onMouseOver=\"on('imglink')\"\n"
    " onMouseOut=\"off()\">\n"
    "<img name=\"imglink\" src=\"home1.gif\" border=\"0\"></a>\n"
    "</body>\n";

// Browses both rollover pictures and fills the link; only the start and the tail of the inserted
// text are pinned.
TEST_F(MailAndImageWizardTest, RolloverLinkOpensByItsFormNameBrowsesBothImagesAndInsertsAtTheCaret) {
    putCaretInBrackets();
    // A prior LastImage that must still be there at the end, because this wizard's browses do not
    // overwrite it.
    settings.setValue("LastImage", "/elsewhere/old.gif");
    // Answers are used in order: home1.gif for cb_browse1, home2.gif for cb_browse2.
    dialogs.answers.push_back(path("pics/home1.gif").toStdString());
    dialogs.answers.push_back(path("pics/home2.gif").toStdString());
    QString caption;
    onNextModal([&caption](QWidget* dialog) {
        caption = dialog->windowTitle();
        press(dialog, "cb_browse1");
        press(dialog, "cb_browse2");
        typeInto(dialog, "textb_name", "imglink");
        typeInto(dialog, "textb_url", "index.htm");
        typeInto(dialog, "textb_frame", "main");
        press(dialog, "cb_1");
    });
    ASSERT_TRUE(window->openForm("javaimage"));
    EXPECT_EQ(caption, "Set up a changing image link");
    const std::string inserted = text();
    // rfind(..., 0) can only match at position 0, so this is a starts-with test.
    EXPECT_EQ(inserted.rfind("[<head>\n<script language=\"JavaScript\">\n<!-- hide\n", 0), 0u) << inserted;
    // Guards the substr below, which needs more characters than the tail plus the closing bracket.
    ASSERT_GT(inserted.size(), rolloverTail.size() + 1);
    // The last tail-size + 1 characters must be the tail followed by "]"; the preload scripts in
    // between are not compared.
    EXPECT_EQ(inserted.substr(inserted.size() - rolloverTail.size() - 1), rolloverTail + "]");
    ASSERT_EQ(dialogs.requests.size(), 2u);
    // The second browse opens at the first chosen picture, home1.gif, rather than at LastImage.
    EXPECT_EQ(dialogs.requests[1].initialPath, path("pics/home1.gif").toStdString());
    EXPECT_EQ(settings.value("LastImage"), "/elsewhere/old.gif");
}

// Enter in a box presses OK; Escape leaves the text and its selection as they were.
TEST_F(MailAndImageWizardTest, EnterInsertsAndEscapeLeavesTheSelectionInEachWizard) {
    // Each case names a form, the box to type into, the text typed, and how the inserted snippet
    // must begin.
    struct Case {
        const char* form;
        const char* box;
        const char* typed;
        const char* insertedStart;
    };
    // For ImgChange, 10 is the upper end of the allowed count, so Return must still be accepted.
    const Case cases[] = {
        {"Mailform", "textb_1", "name", "<body>\n<form name=\"form\" method=\"post\""},
        {"ImgChange", "textb_num", "10", "<head>\n<script>\n   delay = "},
        {"javaimage", "textb_name", "imglink", "<head>\n<script language=\"JavaScript\">"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        selectKeep();
        onNextModal([&c](QWidget* dialog) {
            typeInto(dialog, c.box, c.typed);
            QTest::keyClick(control(dialog, c.box), Qt::Key_Return);
        });
        ASSERT_TRUE(window->openForm(c.form));
        // The snippet starts at position 0 because it replaced the selected "keep".
        EXPECT_EQ(text().rfind(c.insertedStart, 0), 0u) << text();
        EXPECT_NE(text().find(c.typed), std::string::npos);
        // The unselected " this", five characters, stays at the very end.
        EXPECT_EQ(text().substr(text().size() - 5), " this");

        selectKeep();
        onNextModal([&c](QWidget* dialog) {
            typeInto(dialog, c.box, c.typed);
            QTest::keyClick(control(dialog, c.box), Qt::Key_Escape);
        });
        ASSERT_TRUE(window->openForm(c.form));
        EXPECT_EQ(text(), "keep this");
        EXPECT_EQ(window->editor()->textCursor().selectedText(), "keep");
    }
    // No validation message in any case, which also shows that 10 images is accepted.
    EXPECT_TRUE(messages.shown.empty());
}

// The same Escape behaviour, but with the key sent to the dialog itself and the dialog opened by
// the tool button rather than openForm.
TEST_F(MailAndImageWizardTest, EscapeFromTheMailFormButtonLeavesTheSelection) {
    selectKeep();
    onNextModal([](QWidget* dialog) {
        typeInto(dialog, "textb_1", "name");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(window->findChild<QToolButton*>("pictbttn_form"), Qt::LeftButton);
    EXPECT_EQ(text(), "keep this");
    EXPECT_EQ(window->editor()->textCursor().selectedText(), "keep");
}

}  // namespace
}  // namespace tessalin::testing
