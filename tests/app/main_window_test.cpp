/*
 * Checks the main window's menus, controls, layout, status panes, formatting commands, clipboard
 * handling and command enabling, using the AppTest fixture's window and its rich-text editor.
 * Commands run through runCommand or the QAction from window->action. Results are read back from
 * action states, the editor's text and cursor, and the status panes. Several tests call
 * processEvents or wait, because resize, layout and clipboard changes reach the window only
 * through the event loop.
 */
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "app_fixture.h"
#include "document/document_session.h"
#include "qt/dialog/dialog_units.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::testing {
namespace {

using document::Command;

// Turns a menu into strings: a separator becomes "-", a submenu becomes text{items} recursively,
// and any other item becomes text=number taken from the action's data, so a whole menu compares as
// one string.
QStringList menuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* item : menu->actions()) {
        if (item->isSeparator()) {
            texts << "-";
        } else if (item->menu() != nullptr) {
            texts << item->text() + "{" + menuTexts(item->menu()).join(",") + "}";
        } else {
            texts << item->text() + "=" + QString::number(item->data().toInt());
        }
    }
    return texts;
}

TEST_F(AppTest, MenusShowTheirItemsWithNumbers) {
    QStringList menus;
    for (QAction* top : window->menuBar()->actions()) {
        menus << top->text();
    }
    EXPECT_EQ(menus.join("|"), "&File|&Edit|Format|Searc&h|&Preferences|&Tools|&HTML|&JavaScript|&Help");
    // Index 1 is Edit in the order checked just above; 2 is Format and 0 is File.
    QMenu* edit = window->menuBar()->actions()[1]->menu();
    EXPECT_EQ(menuTexts(edit).join(","),
              "&Undo=1045,-,Cu&t=1047,&Copy=1048,&Paste=1049,&Delete=1050,-,Select &All=1052");
    QMenu* format = window->menuBar()->actions()[2]->menu();
    EXPECT_EQ(menuTexts(format).join(","), "&Font...=1039,-,&Bold=1041,&Italic=1042,&Underline=1043,-");
    QMenu* file = window->menuBar()->actions()[0]->menu();
    // Only the head of the File menu is pinned, down to Save.
    EXPECT_TRUE(
        menuTexts(file).join(",").startsWith("New{&New HTML=1072,&Blank page=1073},&Open...{&Hypertext "
                                             "file=1070,&Template=1071},&Close=1055,-,&Save=1057"));
    EXPECT_EQ(window->action(Command::NewHtml)->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(window->action(Command::Save)->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(window->action(Command::SelectAll)->shortcut(), QKeySequence("Ctrl+A"));
}

TEST_F(AppTest, WindowShowsItsControlsAndCaption) {
    // The expected caption keeps its trailing space.
    EXPECT_EQ(window->windowTitle(), "Untitled - Tessalin 1.0 ");
    const auto* tags = window->findChild<QComboBox*>("doctagbox");
    ASSERT_NE(tags, nullptr);
    // The tag list holds 56 entries and shows Address at start-up.
    EXPECT_EQ(tags->count(), 56);
    EXPECT_EQ(tags->currentText(), "Address");
    EXPECT_EQ(tags->toolTip(), "Choose an HTML tag");
    ASSERT_NE(window->findChild<QTreeWidget*>("tv_1"), nullptr);
    ASSERT_NE(window->findChild<QLabel*>("pictb_1"), nullptr);
    const auto* status = window->findChild<QToolButton*>("pictbttn_status");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->toolTip(), "Staus bar effects");
    // The anchors make pictbttn_ a prefix match and mailto, buttons and frames exact names; 17
    // buttons match in all.
    EXPECT_EQ(window->findChildren<QToolButton*>(QRegularExpression("^(pictbttn_|mailto$|buttons$|frames$)")).size(),
              17);

    auto* toolbar = window->findChild<QToolBar*>("standardToolbar");
    ASSERT_NE(toolbar, nullptr);
    QStringList texts;
    for (QAction* button : toolbar->actions()) {
        texts << button->text();
    }
    EXPECT_EQ(texts.join(","), "New,Open,Save,Undo,Cut,Copy,Paste");
}

TEST_F(AppTest, GrowingTheWindowGrowsOnlyTheEditorAndTheTree) {
    auto* editor = window->editor();
    auto* tree = window->findChild<QTreeWidget*>("tv_1");
    auto* tags = window->findChild<QComboBox*>("doctagbox");
    auto* table = window->findChild<QToolButton*>("pictbttn_table");
    const QRect editorBefore = editor->geometry();
    const QRect treeBefore = tree->geometry();
    const QRect tagsBefore = tags->geometry();
    const QRect tableBefore = table->geometry();
    // Grows the window by 120 x 80 pixels; processEvents lets the layout apply the new size before
    // geometries are read.
    window->resize(window->width() + 120, window->height() + 80);
    QApplication::processEvents();
    // The editor takes all the extra width and height and keeps its corner; the tree only gets
    // taller; the tag list and table button stay put.
    EXPECT_EQ(editor->geometry().width(), editorBefore.width() + 120);
    EXPECT_EQ(editor->geometry().height(), editorBefore.height() + 80);
    EXPECT_EQ(editor->geometry().topLeft(), editorBefore.topLeft());
    EXPECT_EQ(tree->geometry().width(), treeBefore.width());
    EXPECT_EQ(tree->geometry().height(), treeBefore.height() + 80);
    EXPECT_EQ(tags->geometry(), tagsBefore);
    EXPECT_EQ(table->geometry(), tableBefore);

    // Minimum size and the table button's rectangle are given in dialog units of the window's
    // font: at least 415 x 239, and the button at (252, 3) sized 18 x 18.
    const qt::DialogUnits units(window->font());
    EXPECT_GE(window->minimumWidth(), units.toPixelsX(415));
    EXPECT_GE(window->minimumHeight(), units.toPixelsY(239));
    EXPECT_EQ(table->geometry(), units.toPixels(252, 3, 18, 18));
}

TEST_F(AppTest, StatusPanesFollowTypingAndSelecting) {
    auto* editor = window->editor();
    window->runCommand(Command::BlankPage);
    // On a blank page the caret is at Ln 1 Col 1, nothing is modified, and commands that need text
    // or a selection are off.
    EXPECT_EQ(statusPane(0), "Ln 1 Col 1");
    EXPECT_EQ(statusPane(1), "");
    EXPECT_FALSE(window->action(Command::SelectAll)->isEnabled());
    EXPECT_FALSE(window->action(Command::Cut)->isEnabled());
    EXPECT_FALSE(window->action(Command::Delete)->isEnabled());

    editor->setFocus();
    QTest::keyClicks(editor, "hello");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "world");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(statusPane(0), "Ln 3 Col 1");
    EXPECT_EQ(statusPane(1), "Modified");
    EXPECT_TRUE(window->action(Command::Undo)->isEnabled());

    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    // Positions 0 to 5 select "hello"; the end is shown as column 6, one past the last selected
    // character.
    EXPECT_EQ(statusPane(0), "Ln 1 Col 1 - Ln 1 Col 6");
    EXPECT_TRUE(window->action(Command::Cut)->isEnabled());
    cursor.setPosition(0);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    EXPECT_EQ(statusPane(0), "Ln 1 Col 1 - Ln 2 Col 1");

    window->runCommand(Command::SelectAll);
    // Once everything is selected, Select All has nothing left to do and turns itself off.
    EXPECT_FALSE(window->action(Command::SelectAll)->isEnabled());
}

TEST_F(AppTest, WrappedLinesCountAsLines) {
    auto* editor = window->editor();
    window->runCommand(Command::BlankPage);
    // 4000 x's, a line break at position 4000, then "end" starting at position 4001.
    editor->setUtf8Text(std::string(4000, 'x') + "\nend");
    QApplication::processEvents();
    const QTextBlock first = editor->document()->firstBlock();
    // The first block's layout line count is how many screen lines the long line takes.
    const int wrapped = first.layout()->lineCount();
    ASSERT_GT(wrapped, 1) << "the long line must wrap in a window this wide";
    const int secondPart = first.layout()->lineAt(1).textStart();
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(secondPart);
    editor->setTextCursor(cursor);
    EXPECT_EQ(statusPane(0), "Ln 2 Col 1");
    cursor.setPosition(4001);
    editor->setTextCursor(cursor);
    // "end" follows all wrapped lines: if the x's take 40 screen lines, the pane reads Ln 41 Col
    // 1.
    EXPECT_EQ(statusPane(0), QString("Ln %1 Col 1").arg(wrapped + 1));

    // An edit above keeps the count right.
    cursor.setPosition(0);
    // "a\nb\n" adds two lines and four characters in front, so "end" moves from 4001 to 4005 and
    // its line number from wrapped + 1 to wrapped + 3.
    cursor.insertText("a\nb\n");
    cursor.setPosition(4005);
    editor->setTextCursor(cursor);
    EXPECT_EQ(statusPane(0), QString("Ln %1 Col 1").arg(wrapped + 3));
}

TEST_F(AppTest, CountedLinesMatchTheEditorsOwnLayout) {
    // Lines of every length around the wrapping width, with spaces, hyphens, slashes, tabs and a few
    // characters beyond ASCII, so both the shortcut and the real layout are exercised.
    const QString pieces[] = {"word ", "<td>", "a-b ", "x/y/z", "\t", "caf\u00e9 ", "    ", "WWWW", "iiii", "&nbsp;"};
    QString text;
    for (int line = 0; line < 400; ++line) {
        const int count = (line * 37) % 90;
        for (int i = 0; i < count; ++i) {
            text += pieces[(line + i * (line % 7 + 1)) % 10];
        }
        text += '\n';
    }
    auto* editor = window->editor();
    window->runCommand(Command::BlankPage);
    const QByteArray utf8 = text.toUtf8();
    editor->setUtf8Text(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    QApplication::processEvents();
    QTextCursor cursor = editor->textCursor();
    // The final newline leaves an empty last block, and the caret goes there.
    cursor.movePosition(QTextCursor::End);
    editor->setTextCursor(cursor);
    const QString shown = statusPane(0);

    long expected = 0;
    // Adds the screen lines of every block except that empty last one; blockBoundingRect makes the
    // layout lay the block out first, so its lineCount is valid.
    for (QTextBlock block = editor->document()->firstBlock(); block != editor->document()->lastBlock();
         block = block.next()) {
        editor->document()->documentLayout()->blockBoundingRect(block);
        expected += block.layout()->lineCount();
    }
    // Plus one because the caret sits on the line after all the counted ones.
    EXPECT_EQ(shown.toStdString(), QString("Ln %1 Col 1").arg(expected + 1).toStdString());
}

TEST_F(AppTest, BoldOnABoldSelectionRemovesBoldOnly) {
    auto* editor = window->editor();
    window->runCommand(Command::BlankPage);
    editor->setUtf8Text("some text here");
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    // Bold and then Italic on "some"; the second Bold must clear only bold.
    window->runCommand(Command::Bold);
    window->runCommand(Command::Italic);
    EXPECT_TRUE(window->action(Command::Bold)->isChecked());
    EXPECT_TRUE(window->action(Command::Italic)->isChecked());
    window->runCommand(Command::Bold);
    EXPECT_FALSE(window->action(Command::Bold)->isChecked());
    EXPECT_TRUE(window->action(Command::Italic)->isChecked());
    QTextCursor probe(editor->document());
    // A cursor's charFormat is that of the character before it, so position 2 probes inside "some"
    // and 7 inside the never-selected "text".
    probe.setPosition(2);
    EXPECT_FALSE(probe.charFormat().fontWeight() >= QFont::Bold);
    EXPECT_TRUE(probe.charFormat().fontItalic());
    probe.setPosition(7);
    EXPECT_FALSE(probe.charFormat().fontItalic()) << "text outside the selection keeps its format";
}

TEST_F(AppTest, FontDialogCancelledChangesNothingConfirmedFormatsAll) {
    auto* editor = window->editor();
    window->runCommand(Command::BlankPage);
    editor->setUtf8Text("abc def");
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    window->runCommand(Command::Bold);

    // The reject is queued, so it is handled by the dialog's event loop rather than inside this
    // callback.
    onNextModal([](QWidget* dialog) { QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection); });
    window->runCommand(Command::Font);
    QTextCursor probe(editor->document());
    probe.setPosition(2);
    EXPECT_TRUE(probe.charFormat().fontWeight() >= QFont::Bold);
    // The cancelled dialog leaves "abc" bold, and no selection is left afterwards.
    EXPECT_FALSE(editor->textCursor().hasSelection());

    onNextModal([](QWidget* dialog) {
        // The font chooser is a QFontDialog inside the outer dialog, with the colour list beside
        // it under the name colour.
        auto* fonts = dialog->findChild<QFontDialog*>();
        QFont chosen("DejaVu Serif", 14);
        fonts->setCurrentFont(chosen);
        auto* colours = dialog->findChild<QComboBox*>("colour");
        colours->setCurrentIndex(colours->findText("Red"));
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    window->runCommand(Command::Font);
    // Positions 1, 2 and 5 cover both the bold "abc" and the plain "def"; all come out non-bold,
    // 14-point and red, so confirming formats the whole text.
    for (int position : {1, 2, 5}) {
        probe.setPosition(position);
        const QTextCharFormat format = probe.charFormat();
        EXPECT_FALSE(format.fontWeight() >= QFont::Bold) << position;
        EXPECT_EQ(format.font().pointSize(), 14) << position;
        EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0)) << position;
    }
}

TEST_F(AppTest, TagListWrapsTheSelection) {
    auto* editor = window->editor();
    window->runCommand(Command::BlankPage);
    // Right after BlankPage the text is empty, although the tag list shows Address.
    EXPECT_EQ(editor->utf8Text(), "") << "start-up selects Address without inserting it";
    editor->setUtf8Text("say hi");
    QTextCursor cursor = editor->textCursor();
    // Selects "hi" (positions 4 to 6); picking Bold wraps it as <b>hi</b>.
    cursor.setPosition(4);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    auto* tags = window->findChild<QComboBox*>("doctagbox");
    const int bold = tags->findText("Bold");
    ASSERT_GE(bold, 0);
    pickFromList(tags, bold);
    EXPECT_EQ(editor->utf8Text(), "say <b>hi</b>");
    EXPECT_TRUE(editor->hasFocus() || QApplication::focusWidget() == nullptr);
}

TEST_F(AppTest, InsertAtCaretReplacesTheSelectionAndEmptyChangesNothing) {
    auto* editor = window->editor();
    window->runCommand(Command::BlankPage);
    editor->setUtf8Text("one two three");
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    // Inserting an empty string leaves both the text and the selection "two" as they were.
    window->InsertAtCaret("");
    EXPECT_EQ(editor->utf8Text(), "one two three");
    EXPECT_EQ(editor->textCursor().selectedText(), "two");
    window->InsertAtCaret("<b>\n2</b>");
    EXPECT_EQ(editor->utf8Text(), "one <b>\n2</b> three");
    // The caret stands after the 9 inserted characters: 4 + 9 = 13.
    EXPECT_EQ(editor->textCursor().position(), 13);
    EXPECT_TRUE(window->session().modified());
    window->runCommand(Command::Undo);
    EXPECT_EQ(editor->utf8Text(), "one <b>\n2</b> three") << "the insertion is no undoable step";
}

TEST_F(AppTest, FloatingToolbarIsCaptionedAndRefusesToClose) {
    auto* toolbar = window->findChild<QToolBar*>("standardToolbar");
    ASSERT_NE(toolbar, nullptr);
    // Emitting topLevelChanged(true) imitates the toolbar being floated, which gives it its
    // caption.
    emit toolbar->topLevelChanged(true);
    EXPECT_EQ(toolbar->windowTitle(), "Tessalin 1.0  Toolbar");
    QCloseEvent close;
    QApplication::sendEvent(toolbar, &close);
    // The close event is left unaccepted, so the floating toolbar stays open.
    EXPECT_FALSE(close.isAccepted());
}

TEST_F(AppTest, PasteNeedsTextOnTheClipboard) {
    auto* clipboard = QApplication::clipboard();
    // An image alone on the clipboard leaves Paste off; text turns it on and clearing turns it off
    // again. Each processEvents lets the clipboard change reach the window.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    clipboard->setImage(picture);
    QApplication::processEvents();
    EXPECT_FALSE(window->action(Command::Paste)->isEnabled());
    clipboard->setText("pasted");
    QApplication::processEvents();
    EXPECT_TRUE(window->action(Command::Paste)->isEnabled());

    window->runCommand(Command::BlankPage);
    window->runCommand(Command::Paste);
    EXPECT_EQ(window->editor()->utf8Text(), "pasted");
    clipboard->clear();
    QApplication::processEvents();
    EXPECT_FALSE(window->action(Command::Paste)->isEnabled());
}

// The window asks the clipboard only once it has been painted; text put there before the start still
// enables Paste.
TEST_F(AppTest, TextOnTheClipboardBeforeTheStartEnablesPaste) {
    // Destroys the fixture's window first, so the new one starts with text already on the
    // clipboard.
    window.reset();
    QApplication::clipboard()->setText("from before");
    window = std::make_unique<app::Form1>(app::AppServices{settings, messages, dialogs, launcher, files, clock, rtf});
    window->startUp();
    window->show();
    // The clipboard is asked once the window has been painted and the image formats it may offer are known,
    // a moment after the window shows.
    for (int tries = 0; !window->action(Command::Paste)->isEnabled() && tries < 400; ++tries) {
        // Waits 5 ms per try, up to 400 tries, which is about two seconds.
        QTest::qWait(5);
    }
    EXPECT_TRUE(window->action(Command::Paste)->isEnabled());
    window->runCommand(Command::BlankPage);
    window->editor()->setFocus();
    QTest::keyClick(window->editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->editor()->utf8Text(), "from before");
    // Clears the clipboard so no later test starts with this text on it.
    QApplication::clipboard()->clear();
}

TEST_F(AppTest, RightClickMenuHasFiveItemsAndItsUndoUndoes) {
    auto* popup = window->findChild<QMenu*>("popup");
    ASSERT_NE(popup, nullptr);
    // The popup's items carry the numbers 10000 to 10004.
    EXPECT_EQ(menuTexts(popup).join(","), "Copy=10000,Cut=10001,Paste=10002,Undo=10003,Cut and Paste Editor=10004");
    window->runCommand(Command::BlankPage);
    window->editor()->setFocus();
    QTest::keyClicks(window->editor(), "abc");
    // Item 3 is Undo; it removes the typed "abc".
    popup->actions()[3]->trigger();
    EXPECT_EQ(window->editor()->utf8Text(), "");
}

TEST_F(AppTest, NoHandlerMeansDisabled) {
    // Three commands with handlers are checked enabled first. Then every command from 1 to
    // InsertMetaTag that has an action but no handler must be disabled; commands without an action
    // are skipped.
    EXPECT_TRUE(window->action(Command::SetUpTable)->isEnabled());
    EXPECT_TRUE(window->action(Command::AboutTessalin)->isEnabled());
    EXPECT_TRUE(window->action(Command::MailForm)->isEnabled());
    for (int number = 1; number <= static_cast<int>(Command::InsertMetaTag); ++number) {
        const auto command = static_cast<Command>(number);
        if (QAction* item = window->action(command); item != nullptr && !window->handles(command)) {
            EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
        }
    }
}

}  // namespace
}  // namespace tessalin::testing
