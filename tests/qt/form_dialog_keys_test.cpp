#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "qt/dialog/form_dialog.h"
#include "qt/strings.h"
#include "support/all_forms.h"
#include "wizards/page/frame.h"
#include "wizards/page/tables.h"

namespace tessalin::qt {
namespace {

// Runs the form's dialog and does one thing to it once it is up.
forms::EndCode runAndThen(forms::Form& form, const std::function<void(QDialog*)>& act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
    return runForm(form, nullptr);
}

TEST(FormDialogKeys, EnterInEveryPageWizardPressesOkAndNoOtherButton) {
    testing::FakeServices services;
    const auto all = testing::makeAllForms(services);
    for (const char* name : {"proppage", "Mailtoform", "buttonform", "Frame", "tables"}) {
        SCOPED_TRACE(name);
        auto* wizard = dynamic_cast<forms::ResultForm*>(all.registry().formNamed(name));
        ASSERT_NE(wizard, nullptr);
        std::string focused;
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

TEST(FormDialogKeys, NoPushButtonIsDefaultUnlessItsTemplateSaysSo) {
    testing::FakeServices services;
    for (forms::Form* form : testing::makeAllForms(services)) {
        SCOPED_TRACE(std::string(form->dialogTemplate().formName));
        FormDialog dialog(*form);
        for (const auto& control : form->dialogTemplate().controls) {
            if (auto* button = dialog.findChild<QPushButton*>(toQString(control.name))) {
                EXPECT_FALSE(button->autoDefault()) << control.name;
                EXPECT_EQ(button->isDefault(), (control.style & forms::Style::DefaultButton) != 0) << control.name;
            }
        }
    }
}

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

// A paste used to go in a character at a time, stopping where the box was full: a long path or link was cut,
// and 1 MB took seconds. It goes in whole, as one change.
TEST(FormDialogKeys, APasteGoesIntoABoxWholeAndAsOneChange) {
    wizards::tables form;
    FormDialog dialog(form);
    dialog.show();
    auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("widthbox"));
    ASSERT_NE(box, nullptr);
    int changes = 0;
    QObject::connect(box, &QLineEdit::textChanged, [&changes] { ++changes; });
    // Longer than QLineEdit's own limit of 32,767 characters.
    const QString line = QStringLiteral("http://www.example.com/") + QString(40000, QLatin1Char('w'));
    QGuiApplication::clipboard()->setText(line + QStringLiteral("\nsecond line"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), line);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dialog.view().text("widthbox"), line.toStdString());

    // A paste over a selection replaces it.
    QGuiApplication::clipboard()->setText(QStringLiteral("80%"));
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
        wizards::Frame form;
        FormDialog dialog(form);
        dialog.show();
        dialog.start();
        auto* bar = dialog.findChild<QScrollBar*>(QString::fromLatin1(b.bar));
        bar->setFocus(Qt::MouseFocusReason);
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
