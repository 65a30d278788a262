// The page check through the real main window: its key, its panel, and the caret put on a problem.
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidget>

#include <string>

#include "app/page_check_panel.h"
#include "app_fixture.h"
#include "document/page_check.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::testing {
namespace {

using document::Command;

const std::string brokenPage =
    "<!DOCTYPE html>\n"
    "<html>\n"
    "<head><title>x</title></head>\n"
    "<body>\n"
    "<p>One <foo>two</foo></p>\n"
    "<p>Three &bogus; four</p>\n"
    "</body>\n"
    "</html>\n";

// Fixture that opens pages through the real Open command and reads the check panel's rows, summary
// and caret target by object name.
class PageCheckPanelTest : public AppTest {
protected:
    qt::RichEdit* editor() const { return window->editor(); }

    // Writes the bytes to page.htm; the queued dialog answer is the file the Open Hypertext
    // command then opens.
    void open(const std::string& bytes) {
        QFile file(path("page.htm"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        dialogs.answers.push_back(path("page.htm").toStdString());
        window->runCommand(Command::OpenHypertext);
        QApplication::processEvents();
    }
    app::PageCheckPanel* panel() const { return window->findChild<app::PageCheckPanel*>("checkPanel"); }
    QTreeWidget* list() const { return window->findChild<QTreeWidget*>("checkList"); }
    QString summary() const { return window->findChild<QLabel*>("checkSummary")->text(); }

    // F7 in the editor, as a user starts the check, then the wait until the panel lists what Tidy found.
    void pressCheckKey() { QTest::keyClick(editor(), Qt::Key_F7); }
    // Polls every 5 ms, at most 2000 times (about ten seconds), while the panel reports a check in
    // progress. The first assert fails if no panel has been made yet.
    void waitForCheck() {
        ASSERT_NE(panel(), nullptr);
        for (int tries = 0; tries < 2000 && panel()->checking(); ++tries) {
            QTest::qWait(5);
        }
        QApplication::processEvents();
        ASSERT_FALSE(panel()->checking());
    }
    // The rows as "line|column|kind|message".
    QStringList rows() const {
        // Columns 0 to 3 hold line, column, kind and message.
        QStringList texts;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list()->topLevelItem(i);
            texts << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join('|');
        }
        return texts;
    }
    int caret() const { return editor()->textCursor().position(); }
    // Returns length characters of plain text from position, which shows what the caret stands
    // before.
    QString textFrom(int position, int length) const {
        return editor()->document()->toPlainText().mid(position, length);
    }
};

TEST_F(PageCheckPanelTest, TheItemsJoinThePreferencesAndToolsMenusWithAKeyOfTheirOwn) {
    QStringList tools;
    QStringList preferences;
    for (QAction* top : window->menuBar()->actions()) {
        // Rows of Tools go to tools and everything else to preferences; menus other than these two
        // are skipped just below.
        QStringList& into = top->text() == "&Tools" ? tools : preferences;
        if (top->text() != "&Tools" && top->text() != "&Preferences") {
            continue;
        }
        for (QAction* item : top->menu()->actions()) {
            into << (item->isSeparator() ? QStringLiteral("-") : item->text() + "=" + item->shortcut().toString());
        }
    }
    EXPECT_EQ(preferences.join(","),
              "Set up &Image Editor=,&Set up Browser=,&Author Information=,Set up &FTP software=,"
              "-,&Colour HTML Source=");
    EXPECT_EQ(tools.join(","),
              "&Cut and Paste Editor=,&Preview with Browser=,&Image Editor=,&FTP software=,-,"
              "Check Page with HTML &Tidy=F7");
    // No standard key of the editor or the desktop is F7 either.
    for (int key = QKeySequence::HelpContents; key <= QKeySequence::Cancel; ++key) {
        // Walks every QKeySequence::StandardKey from HelpContents to Cancel and requires that none
        // of its platform bindings is F7.
        EXPECT_FALSE(
            QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(key)).contains(QKeySequence(Qt::Key_F7)))
            << key;
    }
}

TEST_F(PageCheckPanelTest, ABrokenPagesProblemsAreListedAndEnterOrADoubleClickPutsTheCaretThere) {
    open(brokenPage);
    // The panel is made on the first check, so it does not exist yet.
    ASSERT_EQ(panel(), nullptr) << "made on the first check";
    pressCheckKey();
    waitForCheck();
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(summary(), QString::fromStdString(document::tidyVersion()) + " found 4 problems, 1 of them an error.");
    EXPECT_EQ(rows(), QStringList({"5|8|Error|<foo> is not recognized!", "5|8|Warning|discarding unexpected <foo>",
                                   "5|16|Warning|discarding unexpected </foo>",
                                   "6|10|Warning|unescaped & or unknown entity \"&bogus\""}));
    // The panel is below the editor, across the window.
    EXPECT_GE(panel()->mapTo(window.get(), QPoint(0, 0)).y(),
              editor()->mapTo(window.get(), QPoint(0, editor()->height())).y());

    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(caret(), 75);
    EXPECT_EQ(textFrom(caret(), 6), "</foo>");
    EXPECT_TRUE(editor()->hasFocus());

    QTreeWidgetItem* last = list()->topLevelItem(3);
    const QPoint onIt = list()->visualItemRect(last).center();
    // The single click makes the last row current; the double click then moves the caret.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, onIt);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, onIt);
    EXPECT_EQ(caret(), 95);
    EXPECT_EQ(textFrom(caret(), 7), "&bogus;");

    // Nothing of the page changed.
    EXPECT_EQ(editor()->utf8Text(), brokenPage);
    // The second status pane stays empty, so the check did not mark the page modified.
    EXPECT_EQ(statusPane(1), "");
}

TEST_F(PageCheckPanelTest, ACleanPageSaysSo) {
    open("<!DOCTYPE html>\n<html>\n<head><title>x</title></head>\n<body>\n<p>Fine.</p>\n</body>\n</html>\n");
    // Starts the check through the menu action rather than the key.
    window->action(Command::CheckPage)->trigger();
    waitForCheck();
    EXPECT_EQ(summary(), QString::fromStdString(document::tidyVersion()) + " found no problems: the page is clean.");
    EXPECT_EQ(list()->topLevelItemCount(), 0);
}

TEST_F(PageCheckPanelTest, WithoutHtmlTidyThePanelNamesTheMissingLibraryAndListsNothing) {
    open(brokenPage);
    // Points the check at a library file that does not exist. The empty name below sets it back,
    // after which the next check lists problems again.
    document::useTidyLibrary("libtessalin-missing-tidy.so.0");
    pressCheckKey();
    waitForCheck();
    document::useTidyLibrary("");
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_TRUE(
        summary().startsWith("HTML Tidy could not be loaded, so the page was not checked: "
                             "libtessalin-missing-tidy.so.0: "))
        << summary().toStdString();
    EXPECT_EQ(list()->topLevelItemCount(), 0);

    // With the library there again, the next check lists the page's problems.
    pressCheckKey();
    // Waits for the second check, made with the library available again.
    waitForCheck();
    EXPECT_EQ(summary(), QString::fromStdString(document::tidyVersion()) + " found 4 problems, 1 of them an error.");
    EXPECT_EQ(list()->topLevelItemCount(), 4);
}

TEST_F(PageCheckPanelTest, ProblemsStayPinnedToTheirTextWhileThePageIsEdited) {
    open(brokenPage);
    pressCheckKey();
    waitForCheck();
    // A new first line, and two characters in front of the unknown element.
    editor()->setTextCursor(QTextCursor(editor()->document()));
    // A new first line moves every problem down by one line.
    QTest::keyClicks(editor(), "<!-- new -->");
    QTest::keyClick(editor(), Qt::Key_Return);
    QTextCursor inLine(editor()->document()->findBlockByNumber(5));
    inLine.setPosition(inLine.position() + 7);
    editor()->setTextCursor(inLine);
    QTest::keyClicks(editor(), "ab");
    // Gives the panel 400 ms to bring its rows up to date after the edits.
    QTest::qWait(400);
    EXPECT_EQ(rows(), QStringList({"6|10|Error|<foo> is not recognized!", "6|10|Warning|discarding unexpected <foo>",
                                   "6|18|Warning|discarding unexpected </foo>",
                                   "7|10|Warning|unescaped & or unknown entity \"&bogus\""}));
    list()->setFocus();
    list()->setCurrentItem(list()->topLevelItem(0));
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(textFrom(caret(), 5), "<foo>");
    // Typing right at a problem's place keeps it with its text.
    QTest::keyClicks(editor(), "xy");
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(textFrom(caret(), 5), "<foo>");

    // A new page has none of the old page's problems.
    messages.answers.push_back(forms::MessageAnswer::No);  // do not save the changes
    // The queued No answers the unsaved-changes question raised by BlankPage.
    window->runCommand(Command::BlankPage);
    QApplication::processEvents();
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(PageCheckPanelTest, EditsMadeWhileTheCheckRunsAreFollowed) {
    open(brokenPage);
    pressCheckKey();
    // checking() is still true right after the key press.
    ASSERT_TRUE(panel()->checking());
    EXPECT_EQ(summary(), "Checking the page with HTML Tidy...");
    // Keys go to the editor at once; the check's result waits in the event queue until they are done.
    editor()->setTextCursor(QTextCursor(editor()->document()));
    QTest::keyClicks(editor(), "<br>");
    QTest::keyClick(editor(), Qt::Key_Return);
    ASSERT_TRUE(panel()->checking());
    waitForCheck();
    EXPECT_EQ(rows().front(), "6|8|Error|<foo> is not recognized!");
    list()->setFocus();
    list()->setCurrentItem(list()->topLevelItem(3));
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(textFrom(caret(), 7), "&bogus;");
}

TEST_F(PageCheckPanelTest, ALineHeldInPiecesIsCheckedAndTheCaretGoesIntoItsPiece) {
    std::string line = "<p>";
    // 3000 copies of the 12-character "<b>word</b> " after "<p>" put <foo> at column 3 + 36000 + 1
    // = 36004, and </foo>, six characters on, at 36010.
    for (int i = 0; i < 3000; ++i) {
        line += "<b>word</b> ";
    }
    line += "<foo>x</foo> end</p>";
    open("<!DOCTYPE html>\n<html>\n<head><title>x</title></head>\n<body>\n" + line + "\n</body>\n</html>\n");
    // The editor holds this long line in more than one block, so Tidy's columns must be mapped
    // across them.
    ASSERT_TRUE(editor()->mayHaveSoftBreaks());
    pressCheckKey();
    waitForCheck();
    EXPECT_EQ(rows(),
              QStringList({"5|36004|Error|<foo> is not recognized!", "5|36004|Warning|discarding unexpected <foo>",
                           "5|36010|Warning|discarding unexpected </foo>"}));
    list()->setFocus();
    // End selects the last row, </foo>; Enter puts the caret there, in a later block of the same
    // line.
    QTest::keyClick(list(), Qt::Key_End);
    QTest::keyClick(list(), Qt::Key_Enter);
    const QTextCursor at = editor()->textCursor();
    EXPECT_GT(at.blockNumber(), 5) << "in a later piece of the line";
    EXPECT_EQ(at.block().text().mid(at.positionInBlock(), 6), "</foo>");
}

}  // namespace
}  // namespace tessalin::testing
