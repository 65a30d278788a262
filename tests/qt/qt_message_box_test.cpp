#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "qt/platform/qt_message_box.h"

namespace tessalin::qt {
namespace {

// Shows a box through the service and answers it with Enter once it is up; returns the box's owner.
QWidget* ownerOfShownBox(QtMessageBox& messages, forms::MessageAnswer& answer) {
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&owner] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        owner = box->parentWidget();
        QTest::keyClick(box, Qt::Key_Return);
    });
    answer = messages.show("Caption", "Text", forms::MessageIcon::Information, forms::MessageButtons::Ok);
    return owner;
}

TEST(QtMessageBox, ABoxRaisedWhileADialogIsOpenBelongsToTheDialogAndOtherwiseToTheWindow) {
    QWidget window;
    window.show();
    QtMessageBox messages(&window);
    forms::MessageAnswer answer = forms::MessageAnswer::Cancel;

    EXPECT_EQ(ownerOfShownBox(messages, answer), &window);
    EXPECT_EQ(answer, forms::MessageAnswer::Ok);

    QDialog dialog(&window);
    QWidget* ownerInDialog = nullptr;
    QTimer::singleShot(0, [&] {
        ownerInDialog = ownerOfShownBox(messages, answer);
        dialog.reject();
    });
    dialog.exec();
    EXPECT_EQ(ownerInDialog, &dialog);
    EXPECT_EQ(answer, forms::MessageAnswer::Ok);
}

}  // namespace
}  // namespace tessalin::qt
