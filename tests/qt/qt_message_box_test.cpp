/*
 * Checks that QtMessageBox gives its box to the dialog open over the window when there is one, and
 * to the window otherwise. Each show blocks in the box's own loop, so a zero-delay timer queued
 * first finds the active modal box, records its parent and clicks Ok, letting show return Ok with
 * no user.
 */
#include "qt/platform/qt_message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace tessalin::qt {
namespace {

struct Seen {
    QWidget* owner = nullptr;
    forms::MessageAnswer answer = forms::MessageAnswer::Cancel;
};

Seen showAndAnswer(QtMessageBox& messages) {
    Seen seen;
    // Queued before show, so it runs once the box's loop is turning and the box is the active
    // modal widget.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.owner = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    seen.answer = messages.show("Tessalin 1.0 ", "A message", forms::MessageIcon::Warning, forms::MessageButtons::Ok);
    return seen;
}

TEST(QtMessageBox, BelongsToTheDialogOpenOverTheWindowElseToTheWindow) {
    QWidget window;
    window.show();
    QtMessageBox messages(&window);

    const Seen fromWindow = showAndAnswer(messages);
    EXPECT_EQ(fromWindow.owner, &window);
    EXPECT_EQ(fromWindow.answer, forms::MessageAnswer::Ok);

    QDialog dialog(&window);
    Seen fromDialog;
    QTimer::singleShot(0, [&] {
        fromDialog = showAndAnswer(messages);
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(fromDialog.owner, &dialog);
    EXPECT_EQ(fromDialog.answer, forms::MessageAnswer::Ok);
}

}  // namespace
}  // namespace tessalin::qt
