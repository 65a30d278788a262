/*
 * Drives real form dialogs with keys and a paste, checking how Enter, maximum lengths, clipboard
 * text and scroll-bar arrows behave, and, where a fake view is also used, that it agrees with the
 * real dialog. Several tests build a FormDialog over one form, show it, call start, send keys
 * through QTest and then read the outcome from endResult, from the widgets themselves and from
 * view().text. The wizard test goes through runForm instead, with the keys sent by a zero-delay
 * timer that runAndThen queues first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "insert/colorsform.h"
#include "qt/dialog/form_dialog.h"
#include "qt/strings.h"
#include "support/all_forms.h"
#include "support/fake_form_view.h"
#include "wizards/content/metainfo.h"
#include "wizards/page/frame.h"
#include "wizards/page/tables.h"

namespace tessalin::qt {
namespace {

// Runs the form's dialog and does one thing to it once it is up.
forms::EndCode runAndThen(forms::Form& form, const std::function<void(QDialog*)>& act) {
    // The timer fires only once an event loop runs, so act is reached from inside runForm, after
    // its dialog is up.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // ASSERT_NE in a void lambda returns from the lambda alone, so act is skipped but runForm
        // still has to end by itself.
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
    return runForm(form, nullptr);
}

// Each wizard is looked up by name in the full set and must be a ResultForm, because its result
// text is checked afterwards.
TEST(FormDialogKeys, EnterInEveryPageWizardPressesOkAndNoOtherButton) {
    testing::FakeServices services;
    const auto all = testing::makeAllForms(services);
    for (const char* name : {"proppage", "Mailtoform", "buttonform", "Frame", "tables"}) {
        SCOPED_TRACE(name);
        auto* wizard = dynamic_cast<forms::ResultForm*>(all.registry().formNamed(name));
        ASSERT_NE(wizard, nullptr);
        std::string focused;
        // Enter goes to whichever widget holds focus when the dialog comes up, or to the dialog
        // itself if none does; the widget's name is kept for the failure message.
        const forms::EndCode ended = runAndThen(*wizard, [&focused](QDialog* d) {
            QWidget* target = d->focusWidget() ? d->focusWidget() : d;
            focused = target->objectName().toStdString();
            QTest::keyClick(target, Qt::Key_Return);
        });
        EXPECT_EQ(ended, forms::EndCode::Ok) << "Enter pressed in " << focused;
        EXPECT_FALSE(wizard->result().empty());
    }
    // Browse in the page properties wizard is never pressed by Enter.
    EXPECT_TRUE(services.chooser.requests.empty());
}

// Every form is built without being shown; autoDefault must be off on every named push button, so
// focus alone never makes a button default, and isDefault must follow the DefaultButton style.
TEST(FormDialogKeys, NoPushButtonIsDefaultUnlessItsTemplateSaysSo) {
    testing::FakeServices services;
    for (forms::Form* form : testing::makeAllForms(services)) {
        SCOPED_TRACE(std::string(form->dialogTemplate().formName));
        FormDialog dialog(*form);
        for (const auto& control : form->dialogTemplate().controls) {
            // A control with no QPushButton of that name is skipped, so other kinds pass
            // untouched.
            if (auto* button = dialog.findChild<QPushButton*>(toQString(control.name))) {
                EXPECT_FALSE(button->autoDefault()) << control.name;
                EXPECT_EQ(button->isDefault(), (control.style & forms::Style::DefaultButton) != 0) << control.name;
            }
        }
    }
}

// Tab focus on cb_2 of the tables wizard and then Enter must end the dialog with Cancel, not with
// the default button's code.
TEST(FormDialogKeys, EnterOnAFocusedPushButtonPressesThatButton) {
    wizards::tables form;
    FormDialog dialog(form);
    dialog.show();
    dialog.start();
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cb_2"));
    cancel->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(dialog.endResult(), forms::EndCode::Cancel);
}

// The fake view pressed OK here and ended the meta tag dialog, while the real box typed the line break.
TEST(FormDialogKeys, EnterInAMultiLineBoxTypesALineBreakInBothViewsAndPressesNoButton) {
    wizards::metainfo realForm;
    FormDialog dialog(realForm);
    dialog.show();
    // Making the dialog the active window lets the mouse click below give the box real keyboard
    // focus.
    QApplication::setActiveWindow(&dialog);
    dialog.start();
    auto* content = dialog.findChild<QPlainTextEdit*>(QStringLiteral("textb_content"));
    // The click goes to the viewport because a QPlainTextEdit takes its mouse events there, which
    // places the cursor in the text.
    QTest::mouseClick(content->viewport(), Qt::LeftButton);
    QTest::keyClicks(content, QStringLiteral("robots"));
    QTest::keyClick(content, Qt::Key_Return);
    QTest::keyClicks(content, QStringLiteral("index"));
    // No end result means the dialog is still open after Enter.
    EXPECT_FALSE(dialog.endResult().has_value());
    EXPECT_EQ(dialog.view().text("textb_content"), "robots\nindex");

    // The same form on FakeFormView, driven by control names rather than by widgets.
    wizards::metainfo fakeForm;
    testing::FakeFormView fake(fakeForm);
    fake.open();
    fake.type("textb_content", "robots");
    fake.pressEnter();
    EXPECT_TRUE(fake.isOpen());
    // Enter adds a line break and leaves focus on the box, so the text ends with it.
    EXPECT_EQ(fake.text("textb_content"), "robots\n");
    EXPECT_EQ(fake.focused(), "textb_content");

    // In a single-line box Enter still presses OK, in both.
    QTest::mouseClick(dialog.findChild<QLineEdit*>(QStringLiteral("textb_reply")), Qt::LeftButton);
    // The click on the single-line box moved focus there, so the key goes to it.
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.endResult(), forms::EndCode::Ok);
    fake.focus("textb_reply");
    fake.pressEnter();
    EXPECT_EQ(fake.endResult(), forms::EndCode::Ok);
    // The content box's typed line break appears inside the first meta line of the result.
    EXPECT_EQ(realForm.result(),
              "<meta http-equiv=\"\" name=\"Keywords\" content=\"robots\nindex\">\n"
              "<meta http-equiv=\"reply to\" name=\"Author\" contents=\"\">\n");
}

// The colour picker's hex box takes seven characters: the real box kept "#123456" of "#12345678", the fake all
// eight.
TEST(FormDialogKeys, ABoxKeepsNoMoreThanItsMaximumLengthInBothViews) {
    insert::colorsform realForm;
    FormDialog dialog(realForm);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.start();
    auto* hex = dialog.findChild<QLineEdit*>(QStringLiteral("textb_2"));
    QTest::mouseClick(hex, Qt::LeftButton);
    QTest::keyClicks(hex, QStringLiteral("#12345678"));
    // Typing stops at seven characters, the box's maximum length.
    EXPECT_EQ(hex->text(), QStringLiteral("#123456"));
    // Text set through the view is cut to the same length as typed text.
    dialog.view().setText("textb_2", "#ABCDEF99");
    EXPECT_EQ(dialog.view().text("textb_2"), "#ABCDEF");

    insert::colorsform fakeForm;
    testing::FakeFormView fake(fakeForm);
    fake.open();
    fake.type("textb_2", "#12345678");
    EXPECT_EQ(fake.text("textb_2"), "#123456");
    fake.setText("textb_2", "#ABCDEF99");
    EXPECT_EQ(fake.text("textb_2"), "#ABCDEF");
    // Seven characters, not seven bytes.
    fake.type("textb_2", "#éééééééé");
    // Each é is one character but two bytes in UTF-8, so the hash plus six of them make the seven
    // characters allowed.
    EXPECT_EQ(fake.text("textb_2"), "#éééééé");
}

// A paste used to go in a character at a time, stopping where the box was full: a long path or link was cut,
// and 1 MB took seconds. It goes in whole, as one change.
TEST(FormDialogKeys, APasteGoesIntoABoxWholeAndAsOneChange) {
    wizards::tables form;
    FormDialog dialog(form);
    dialog.show();
    auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("widthbox"));
    ASSERT_NE(box, nullptr);
    // Counting textChanged shows whether the paste arrived as one change rather than one per
    // character.
    int changes = 0;
    QObject::connect(box, &QLineEdit::textChanged, [&changes] { ++changes; });
    // Longer than QLineEdit's own limit of 32,767 characters.
    const QString line = QStringLiteral("http://www.example.com/") + QString(40000, QLatin1Char('w'));
    // The clipboard holds two lines; only the first, 23 + 40000 = 40023 characters, is expected in
    // the box, without its line break.
    QGuiApplication::clipboard()->setText(line + QStringLiteral("\nsecond line"));
    // The box needs focus for Ctrl+V to reach it.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), line);
    EXPECT_EQ(changes, 1);
    // The view reads back the whole line, not a cut copy.
    EXPECT_EQ(dialog.view().text("widthbox"), line.toStdString());

    // A paste over a selection replaces it.
    QGuiApplication::clipboard()->setText(QStringLiteral("80%"));
    // Ctrl+A selects all of the long text, so the next paste replaces it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("80%"));
}

TEST(FormDialogKeys, ArrowKeysMoveTheFrameScrollBarsTheirOwnWay) {
    const struct {
        const char* bar;
        const char* box;
        Qt::Key forward;
        Qt::Key back;
    } bars[] = {
        {"hscroll_1", "horzbox", Qt::Key_Right, Qt::Key_Left},
        {"vscroll_1", "vertbox", Qt::Key_Down, Qt::Key_Up},
    };
    for (const auto& b : bars) {
        SCOPED_TRACE(b.bar);
        // Each bar gets a fresh form and dialog, so its value starts from the template again.
        wizards::Frame form;
        FormDialog dialog(form);
        dialog.show();
        dialog.start();
        auto* bar = dialog.findChild<QScrollBar*>(QString::fromLatin1(b.bar));
        bar->setFocus(Qt::MouseFocusReason);
        // Three forward presses reach value 3, which the form writes to its box as that percentage
        // and what is left of 100: 3%,97%; one press back gives 2%,98%.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(bar, b.forward);
        }
        EXPECT_EQ(bar->value(), 3);
        EXPECT_EQ(dialog.view().text(b.box), "3%,97%");
        QTest::keyClick(bar, b.back);
        EXPECT_EQ(bar->value(), 2);
        EXPECT_EQ(dialog.view().text(b.box), "2%,98%");
    }
}

}  // namespace
}  // namespace tessalin::qt
