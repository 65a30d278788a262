// What desktop users expect of any editor beyond its own menus: the usual keys, names for assistive
// technology, and a window that goes quiet once the user stops.

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "app_fixture.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::testing {
namespace {

TEST_F(AppTest, DraggingTheSelectionOutOfTheEditorLeavesNothingRunning) {
    auto* editor = window->editor();
    window->setEditorText("alpha beta gamma\nsecond line\n");
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(6);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    QWidget* view = editor->viewport();
    const QPoint onSelection = editor->cursorRect(editor->textCursor()).center() - QPoint(10, 0);
    // Press on the selected word and drag it up out of the view, over the toolbar: the drag and drop runs
    // and ends inside this move, and the release that ends it is the drag's.
    QTest::mousePress(view, Qt::LeftButton, {}, onSelection);
    QTest::mouseMove(view, QPoint(onSelection.x(), -60));
    QApplication::processEvents();
    EXPECT_EQ(busyTimers(), "") << "the editor goes on scrolling towards a pointer that let go";
    EXPECT_EQ(editor->utf8Text(), "alpha beta gamma\nsecond line\n");

    // The next drag selects as before.
    QTest::mousePress(view, Qt::LeftButton, {}, editor->cursorRect(QTextCursor(editor->document())).center());
    QTest::mouseMove(view, editor->cursorRect(QTextCursor(editor->document()->findBlockByNumber(1))).center());
    QTest::mouseRelease(view, Qt::LeftButton, {},
                        editor->cursorRect(QTextCursor(editor->document()->findBlockByNumber(1))).center());
    EXPECT_EQ(editor->textCursor().selectedText(), QString("alpha beta gamma") + QChar::ParagraphSeparator);
    EXPECT_EQ(busyTimers(), "");
}

}  // namespace
}  // namespace tessalin::testing
