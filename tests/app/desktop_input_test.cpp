// What desktop users expect of any editor beyond its own menus: the usual keys, names for assistive
// technology, and a window that goes quiet once the user stops.

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include "app_fixture.h"
#include "document/command_table.h"
#include "qt/editor/find_replace_dialog.h"
#include "qt/editor/rich_edit.h"
#include "qt/editor/text_printer.h"

namespace tessalin::testing {
namespace {

using document::Command;

// The real program on an X server, keys typed as a keyboard types them: which keys an editor answers on
// its own depends on the desktop's key scheme, and the offscreen platform of the other tests has a
// scheme of its own.
class RealKeysTest : public ::testing::Test {
protected:
    // The test skips when either tool is missing from PATH. Xvfb is started through a shell so
    // that its descriptor 3 is redirected into the file named by $0, home/display. With
    // -displayfd, Xvfb writes its display number there once it is ready.
    void SetUp() override {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty()) {
            GTEST_SKIP() << "needs Xvfb and xdotool, which scripts/setup.sh installs";
        }
        ASSERT_TRUE(home.isValid());
        server.start("/bin/sh", {"-c", "exec Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>\"$0\"",
                                 home.filePath("display")});
        QByteArray display;
        // Polls every 50 ms for up to 200 tries, about 10 seconds, until the file holds the
        // display number.
        for (int tries = 0; tries < 200 && display.isEmpty(); ++tries) {
            QTest::qWait(50);
            QFile file(home.filePath("display"));
            display = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
        }
        ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
        // The editor and xdotool both get this environment. DISPLAY points at the new server and
        // xcb selects the X platform plugin. HOME and both XDG directories lie inside the
        // temporary directory, so whatever the program writes under them stays there.
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", ":" + QString::fromLatin1(display));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_STATE_HOME", home.filePath("state"));
        // The two TESSALIN_ variables are dropped from the inherited environment, so a value set
        // for the test run does not reach the launched program.
        environment.remove("TESSALIN_QUIT_AFTER_SHOW");
        environment.remove("TESSALIN_QUIT_AFTER_PAINT");
    }
    void TearDown() override {
        // The editor is killed before the server it draws on is stopped. Each process is waited
        // for, so neither outlives the test.
        editor.kill();
        editor.waitForFinished();
        server.terminate();
        server.waitForFinished();
    }
    // Runs xdotool against the test's X server and returns its trimmed standard output. The test
    // fails if the tool takes longer than 30 seconds.
    QString xdotool(const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", arguments);
        EXPECT_TRUE(tool.waitForFinished(30000)) << arguments.join(' ').toStdString();
        return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
    }
    // The file once a save has changed it from `before`.
    QByteArray savedAfter(const QByteArray& before) {
        // Rereads page.htm every 50 ms, for up to 400 tries or about 20 seconds, until its bytes
        // differ from before. If the save never lands it returns the old bytes, so the caller's
        // comparison fails.
        QByteArray now = before;
        for (int tries = 0; tries < 400 && now == before; ++tries) {
            QTest::qWait(50);
            QFile file(home.filePath("page.htm"));
            now = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
        return now;
    }

    QTemporaryDir home;
    QProcess server;
    QProcess editor;
    QProcessEnvironment environment;
};

TEST_F(RealKeysTest, RedoAnswersCtrlYAsWellAsCtrlShiftZ) {
    editor.setProcessEnvironment(environment);
    editor.start(TESSALIN_PROGRAM, {home.filePath("page.htm")});
    // With --sync, search waits until a window with this title exists. The first line of its
    // output is the window id used for focusing.
    const QString shown = xdotool({"search", "--sync", "--name", "page.htm - Tessalin"}).section('\n', 0, 0);
    ASSERT_FALSE(shown.isEmpty());
    xdotool({"windowfocus", "--sync", shown});
    xdotool({"type", "--delay", "20", "abc"});
    xdotool({"key", "ctrl+s"});
    // The first save changes the file from nothing, so savedAfter waits on an empty before.
    ASSERT_EQ(savedAfter({}), "abc");
    // Each undo is paired with a redo key. The next save equals the previous save plus the typed
    // letter only if the redo key brought the text back.
    xdotool({"key", "ctrl+z", "ctrl+y"});
    xdotool({"type", "d"});
    xdotool({"key", "ctrl+s"});
    EXPECT_EQ(savedAfter("abc"), "abcd") << "Ctrl+Y";
    xdotool({"key", "ctrl+z", "ctrl+shift+z"});
    xdotool({"type", "e"});
    xdotool({"key", "ctrl+s"});
    EXPECT_EQ(savedAfter("abcd"), "abcde") << "Ctrl+Shift+Z";
}

// Whether the running program has HTML Tidy's library in its memory.
bool mapsTidy(qint64 pid) {
    // Reads the Linux per-process memory map and looks for a mapped file whose path contains
    // /libtidy. A map that cannot be opened counts as not loaded.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libtidy");
}

TEST_F(RealKeysTest, HtmlTidyIsLoadedByTheFirstPageCheckNotAtStart) {
    // The page has unclosed elements, which gives the check something to report.
    QFile page(home.filePath("page.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p>Unclosed <b>bold\n");
    page.close();
    editor.setProcessEnvironment(environment);
    editor.start(TESSALIN_PROGRAM, {home.filePath("page.htm")});
    const QString shown = xdotool({"search", "--sync", "--name", "page.htm - Tessalin"}).section('\n', 0, 0);
    ASSERT_FALSE(shown.isEmpty());
    // Waits 300 ms after the window appears, so a library loaded during start-up would already be
    // mapped.
    QTest::qWait(300);
    EXPECT_FALSE(mapsTidy(editor.processId()));
    xdotool({"windowfocus", "--sync", shown});
    // F7 runs the page check. The loop then polls every 50 ms, for up to 10 seconds, for the
    // library to appear.
    xdotool({"key", "F7"});
    bool loaded = false;
    for (int tries = 0; tries < 200 && !loaded; ++tries) {
        QTest::qWait(50);
        loaded = mapsTidy(editor.processId());
    }
    EXPECT_TRUE(loaded);
}

TEST_F(AppTest, RedoAnswersCtrlYAsWellAsCtrlShiftZ) {
    auto* editor = window->editor();
    window->setEditorText("");
    editor->setFocus();
    QTest::keyClicks(editor, "abc");
    // One Ctrl+Z must take back all of "abc", and each redo key must bring it back. Each iteration
    // ends on "abc", so the next one starts from the same state.
    for (const QKeyCombination redo : {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}) {
        SCOPED_TRACE(QKeySequence(redo).toString().toStdString());
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(editor->utf8Text(), "");
        QTest::keyClick(editor, redo.key(), redo.keyboardModifiers());
        EXPECT_EQ(editor->utf8Text(), "abc");
    }
}

TEST_F(AppTest, FindReplaceAndPrintAnswerTheDesktopsKeys) {
    auto* editor = window->editor();
    window->setEditorText("some text");
    editor->setFocus();
    // A single dialog object serves both Find and Replace and takes its mode from the key that
    // opened it.
    auto* dialog = window->findChild<qt::FindReplaceDialog*>("findReplaceDialog");
    ASSERT_NE(dialog, nullptr);

    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->mode(), document::SearchMode::Find);
    // The dialog is hidden and the window reactivated so the next key reaches the editor rather
    // than the dialog.
    dialog->hide();
    window->activateWindow();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->mode(), document::SearchMode::Replace);
    dialog->hide();

    int printDialogs = 0;
    // One listed printer and a runner that counts and then rejects keep Ctrl+P from printing. The
    // count shows that exactly one print dialog was requested.
    window->textPrinter().setPrinterList([] { return QStringList{"Office"}; });
    window->textPrinter().setDialogRunner([&](QPrintDialog&) {
        ++printDialogs;
        return int(QDialog::Rejected);
    });
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printDialogs, 1);

    // The menus show the keys beside the items.
    EXPECT_EQ(window->action(Command::Find)->shortcut(), QKeySequence("Ctrl+F"));
    EXPECT_EQ(window->action(Command::Replace)->shortcut(), QKeySequence("Ctrl+H"));
    EXPECT_EQ(window->action(Command::Print)->shortcut(), QKeySequence("Ctrl+P"));
    // None of the shortcuts may have typed its letter into the text.
    EXPECT_EQ(editor->utf8Text(), "some text");
}

TEST_F(AppTest, PictureButtonsAndTheTagListAreNamedForAssistiveTechnology) {
    // Each picture button in the command table must be found by its name and expose its tooltip as
    // its accessible name.
    for (const auto& entry : document::pictureButtons()) {
        SCOPED_TRACE(std::string(entry.name));
        auto* button = window->findChild<QToolButton*>(QString::fromUtf8(entry.name.data(), entry.name.size()));
        ASSERT_NE(button, nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), std::string(entry.tooltip));
    }
    QAccessibleInterface* tags = QAccessible::queryAccessibleInterface(window->findChild<QComboBox*>("doctagbox"));
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(tags->text(QAccessible::Name), "Choose an HTML tag");
    // Still a drop-down list whose value is the entry shown, and whose entries can be reached.
    EXPECT_EQ(tags->role(), QAccessible::ComboBox);
    // Address is the entry shown at start, and the single child is the list of entries.
    EXPECT_EQ(tags->text(QAccessible::Value), "Address");
    ASSERT_EQ(tags->childCount(), 1);
    EXPECT_EQ(tags->child(0)->role(), QAccessible::List);
}

TEST_F(AppTest, DraggingTheSelectionOutOfTheEditorLeavesNothingRunning) {
    auto* editor = window->editor();
    window->setEditorText("alpha beta gamma\nsecond line\n");
    QTextCursor cursor = editor->textCursor();
    // Selects "beta", characters 6 to 10.
    cursor.setPosition(6);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    QWidget* view = editor->viewport();
    // The caret rect sits at the end of the selection, position 10, so 10 pixels to its left lands
    // inside the selected word.
    const QPoint onSelection = editor->cursorRect(editor->textCursor()).center() - QPoint(10, 0);
    // Press on the selected word and drag it up out of the view, over the toolbar: the drag and drop runs
    // and ends inside this move, and the release that ends it is the drag's.
    QTest::mousePress(view, Qt::LeftButton, {}, onSelection);
    QTest::mouseMove(view, QPoint(onSelection.x(), -60));
    QApplication::processEvents();
    // busyTimers lists timers still running; an empty string means none.
    EXPECT_EQ(busyTimers(), "") << "the editor goes on scrolling towards a pointer that let go";
    EXPECT_EQ(editor->utf8Text(), "alpha beta gamma\nsecond line\n");

    // The next drag selects as before.
    QTest::mousePress(view, Qt::LeftButton, {}, editor->cursorRect(QTextCursor(editor->document())).center());
    QTest::mouseMove(view, editor->cursorRect(QTextCursor(editor->document()->findBlockByNumber(1))).center());
    QTest::mouseRelease(view, Qt::LeftButton, {},
                        editor->cursorRect(QTextCursor(editor->document()->findBlockByNumber(1))).center());
    // The press at the document start and the release at the start of the second block select the
    // whole first line. selectedText ends it with the paragraph separator it uses for a line
    // break.
    EXPECT_EQ(editor->textCursor().selectedText(), QString("alpha beta gamma") + QChar::ParagraphSeparator);
    EXPECT_EQ(busyTimers(), "");
}

}  // namespace
}  // namespace tessalin::testing
