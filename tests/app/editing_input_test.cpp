/*
 * Drives the editor with real key presses, clicks, wheel events and mouse drags. It checks edits
 * over a selection, undo steps, the tag list, the floating toolbar, rich-text line breaks and the
 * status bar layout. All tests share the fixture's window: status panes are read through
 * statusPane, and file and message answers are queued before the command that asks. A
 * parameterised suite repeats one select-all-then-key check in three document states.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

#include "app_fixture.h"
#include "document/document_session.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::testing {
namespace {

// Real key presses on the real editor: the faults these catch came from signals that fire in the middle
// of an edit, which no direct call to the editor's API reproduces.
class EditingInputTest : public AppTest {
protected:
    qt::RichEdit* edit() const { return window->editor(); }
    QString text() const { return QString::fromStdString(edit()->utf8Text()); }
    // Each key is followed by processEvents, so queued signals and status updates run before the
    // next check.
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(edit(), static_cast<Qt::Key>(k), modifiers);
        QApplication::processEvents();
    }
};

// One key to press after Ctrl+A. name labels the generated test, and key with modifiers forms the
// press. expected is the resulting text, and position is the first status pane afterwards.
struct RemovalCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* expected;  // the text after select all and the key
    const char* position;
};

class SelectAllThen : public EditingInputTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(SelectAllThen, FreshPageAfterTagAndAfterOpenSurvive) {
    const RemovalCase c = GetParam();
    // The clipboard is set for the Paste case; the other keys ignore it.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QFile file(path("page.htm"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<p>one</p>\n<p>two</p>\n");
    file.close();

    // Selects everything and presses the case's key. It then checks the text, the caret position
    // pane and the Modified pane.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        edit()->setFocus();
        key(Qt::Key_A, Qt::ControlModifier);
        key(c.key, c.modifiers);
        EXPECT_EQ(text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(statusPane(0), QString::fromUtf8(c.position));
        EXPECT_EQ(statusPane(1), "Modified");
    };
    check("fresh page");

    messages.answers.push_back(forms::MessageAnswer::No);  // do not save the changed page
    // NewHtml asks about the modified page first, and the queued No answers it.
    window->runCommand(document::Command::NewHtml);
    edit()->setFocus();
    // Moves to the end so the tag goes in after the new page's text.
    key(Qt::Key_End, Qt::ControlModifier);
    auto* tags = window->findChild<QComboBox*>("doctagbox");
    pickFromList(tags, 3);  // inserts an empty element: the undo history is empty again
    ASSERT_NE(text().indexOf("</"), -1) << "the pick inserted no tag";
    check("after a tag");

    messages.answers.push_back(forms::MessageAnswer::No);
    // The previous check modified the page, so No again declines saving before the file choice is
    // used.
    dialogs.answers.push_back(path("page.htm").toStdString());
    window->runCommand(document::Command::OpenHypertext);
    check("after open");
}

INSTANTIATE_TEST_SUITE_P(Keys, SelectAllThen,
                         ::testing::Values(RemovalCase{"Typing", Qt::Key_X, Qt::NoModifier, "x", "Ln 1 Col 2"},
                                           RemovalCase{"Delete", Qt::Key_Delete, Qt::NoModifier, "", "Ln 1 Col 1"},
                                           RemovalCase{"Backspace", Qt::Key_Backspace, Qt::NoModifier, "",
                                                       "Ln 1 Col 1"},
                                           RemovalCase{"Cut", Qt::Key_X, Qt::ControlModifier, "", "Ln 1 Col 1"},
                                           RemovalCase{"Paste", Qt::Key_V, Qt::ControlModifier, "pasted", "Ln 1 Col 7"},
                                           RemovalCase{"Enter", Qt::Key_Return, Qt::NoModifier, "\n", "Ln 2 Col 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditingInputTest, TagListInsertsOnEachNewPickOnlyAndIgnoresTheWheelWithoutFocus) {
    window->runCommand(document::Command::BlankPage);
    auto* tags = window->findChild<QComboBox*>("doctagbox");
    // findText gives the index of the Bold entry, and the test stops if the list has none.
    const int bold = tags->findText("Bold");
    ASSERT_GE(bold, 0);
    pickFromList(tags, bold);
    EXPECT_EQ(text(), "<b></b>");
    pickFromList(tags, bold);  // the entry already shown: no change of selection
    EXPECT_EQ(text(), "<b></b>");

    // Focus moves to the editor so the tag list no longer has it.
    edit()->setFocus();
    ASSERT_FALSE(tags->hasFocus());
    const QPoint centre = tags->rect().center();
    // A delta of -120 is one wheel notch downwards. Sent to the unfocused list, it must leave both
    // the entry and the text unchanged.
    QWheelEvent wheel(centre, tags->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(tags, &wheel);
    QApplication::processEvents();
    EXPECT_EQ(tags->currentIndex(), bold);
    EXPECT_EQ(text(), "<b></b>");

    // The open list is about as tall as the template's drop-down area, not the screen.
    QTest::mouseClick(tags, Qt::LeftButton);
    QApplication::processEvents();
    QWidget* popup = tags->view()->window();
    ASSERT_TRUE(popup->isVisible());
    // The open list must be under 200 pixels yet taller than three text lines.
    EXPECT_LT(popup->height(), 200);
    EXPECT_GT(popup->height(), 3 * tags->fontMetrics().height());
    QTest::keyClick(tags->view(), Qt::Key_Escape);
}

TEST_F(EditingInputTest, APasteIsItsOwnUndoStep) {
    window->runCommand(document::Command::BlankPage);
    QApplication::clipboard()->setText(QStringLiteral("XYZ"));
    edit()->setFocus();
    // The typing, the paste and the typing after it form three undo steps, undone from the last.
    QTest::keyClicks(edit(), "abc");
    key(Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(edit(), "de");
    EXPECT_EQ(text(), "abcXYZde");
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "abcXYZ") << "the typing after the paste is undone alone";
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "abc") << "then the paste alone";
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "");
}

TEST_F(EditingInputTest, RemovingUpToTheEndAsTheFirstEditAndOpeningOverASelection) {
    // Ctrl+End then Backspace on the start-up page, with an empty undo history.
    edit()->setFocus();
    // The start-up page's text is kept so the check can expect it minus its last character.
    const QString before = text();
    key(Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    EXPECT_EQ(text(), before.left(before.size() - 1));
    EXPECT_EQ(statusPane(1), "Modified");

    QFile file(path("short.htm"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a\n");
    file.close();
    // The Ctrl+A selection is still in place when the open replaces the document. Afterwards the
    // caret is back at the start and the Modified pane is empty.
    key(Qt::Key_A, Qt::ControlModifier);
    // The Backspace changed the start-up page, so a No answers the save prompt.
    messages.answers.push_back(forms::MessageAnswer::No);
    dialogs.answers.push_back(path("short.htm").toStdString());
    window->runCommand(document::Command::OpenHypertext);
    EXPECT_EQ(text(), "a\n");
    EXPECT_EQ(statusPane(0), "Ln 1 Col 1");
    EXPECT_EQ(statusPane(1), "");
}

TEST_F(EditingInputTest, TornOffToolbarLeavesNoGapAndExitEndsTheProgram) {
    auto* toolbar = window->findChild<QToolBar*>("standardToolbar");
    ASSERT_NE(toolbar, nullptr);
    QWidget* client = edit()->parentWidget();
    const int clientHeight = client->height();
    // Drag the toolbar by its handle well away from the window, as a user tears it off.
    // The handle is the grip at the toolbar's leading edge.
    const int grip = toolbar->style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, toolbar);
    const int frame = toolbar->style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, toolbar);
    // The handle point lies past the frame width, half a grip into the handle, at the toolbar's
    // vertical middle.
    const QPoint handle(frame + grip / 2, toolbar->height() / 2);
    QTest::mousePress(toolbar, Qt::LeftButton, Qt::NoModifier, handle);
    // Ten moves of (30, 60) with the left button held carry the pointer 300 by 600 pixels away,
    // where the release ends the drag.
    for (int step = 1; step <= 10; ++step) {
        QMouseEvent move(QEvent::MouseMove, handle + QPoint(step * 30, step * 60),
                         toolbar->mapToGlobal(handle + QPoint(step * 30, step * 60)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(toolbar, &move);
    }
    QTest::mouseRelease(toolbar, Qt::LeftButton, Qt::NoModifier, handle + QPoint(300, 600));
    QApplication::processEvents();
    ASSERT_TRUE(toolbar->isFloating()) << "the drag did not tear the toolbar off";
    // The window gives the toolbar's band back to the client area a moment later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client->height() > clientHeight; }));
    // The floating toolbar's title is the program title followed by Toolbar, with two spaces
    // between.
    EXPECT_EQ(toolbar->windowTitle(), "Tessalin 1.0  Toolbar");
    // QRect::bottom is inclusive, so an editor that reaches the client's last row ends at height
    // minus 1.
    EXPECT_EQ(edit()->geometry().bottom(), client->height() - 1) << "the editor grows into the freed band";

    // The program ends when its last window closes: after Exit no window of ours may stay on screen.
    window->runCommand(document::Command::Exit);
    QApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString() << " stays open after Exit";
    }
    EXPECT_FALSE(toolbar->isVisible());
}

TEST_F(EditingInputTest, ARichTextLineBreakSavedAsTextIsALineBreak) {
    QFile rich(path("letter.rtf"));
    ASSERT_TRUE(rich.open(QIODevice::WriteOnly));
    // The RTF uses \line inside a paragraph and \par between paragraphs, and both must open as a
    // single "\n".
    rich.write("{\\rtf1\\ansi one\\line two\\par three}");
    rich.close();
    dialogs.answers.push_back(path("letter.rtf").toStdString());
    window->runCommand(document::Command::OpenHypertext);
    ASSERT_EQ(text(), "one\ntwo\nthree");

    dialogs.answers.push_back(path("letter.htm").toStdString());
    window->runCommand(document::Command::SaveAs);
    QFile saved(path("letter.htm"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Saved to .htm, the text is written as shown, with no trailing line break added.
    EXPECT_EQ(saved.readAll(), QByteArray("one\ntwo\nthree"));
    saved.close();

    dialogs.answers.push_back(path("letter.htm").toStdString());
    window->runCommand(document::Command::OpenHypertext);
    EXPECT_EQ(text(), "one\ntwo\nthree");
    // Reopening the saved file must show the same text and no message.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(EditingInputTest, StatusPanesEndAt140And200PixelsAndTheBarsEnd) {
    QStatusBar* bar = window->statusBar();
    // The check runs at two widths: the first two panes keep fixed edges while the third stretches
    // to the bar's end.
    for (int width : {1000, 700}) {
        window->resize(width, 600);
        QApplication::processEvents();
        std::vector<QRect> panes;
        for (int i = 0; i < 3; ++i) {
            auto* pane = window->findChild<QLabel*>(QStringLiteral("statusPane%1").arg(i));
            // Each label's origin is mapped into bar coordinates, so all edges are compared on one
            // axis.
            panes.push_back(QRect(pane->mapTo(bar, QPoint(0, 0)), pane->size()));
        }
        EXPECT_EQ(panes[0].left(), 0);
        // QRect::right is inclusive, so right() + 1 is the edge where the next pane begins.
        EXPECT_EQ(panes[0].right() + 1, 140);
        EXPECT_EQ(panes[1].left(), 140);
        EXPECT_EQ(panes[1].right() + 1, 200);
        EXPECT_EQ(panes[2].left(), 200);
        EXPECT_EQ(panes[2].right() + 1, bar->width());
    }
    EXPECT_EQ(statusPane(0), "Ln 1 Col 1");
}

}  // namespace
}  // namespace tessalin::testing
