/*
 * Checks how the main window reads and writes files: Save As naming and encoding, the recent list,
 * and byte-exact round trips of existing files. It also covers the prompt when closing a modified
 * document and the choice of rich text by file extension. File choices come from the fixture's
 * dialogs.answers queue and message box replies from messages.answers. Each answer is queued
 * before the command that asks for it.
 */
#include <QAction>
#include <QFile>
#include <QTest>
#include <QTextBlock>

#include "app_fixture.h"
#include "document/document_session.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::testing {
namespace {

using document::Command;

// Returns an empty array when the file cannot be opened, so a comparison against it fails.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(AppTest, TypeSaveAsWithoutExtensionAndReopenFromTheRecentList) {
    window->runCommand(Command::BlankPage);
    auto* editor = window->editor();
    editor->setFocus();
    QTest::keyClicks(editor, "<p>caf");
    editor->textCursor().insertText(QString::fromUtf8("\u00e9"));  // typed with a compose key
    QTest::keyClicks(editor, "</p>");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(window->session().modified());

    // The name has no extension; the save writes page.htm, so .htm is added.
    dialogs.answers.push_back(path("page").toStdString());
    window->runCommand(Command::SaveAs);
    // A new document is written in windows-1252, which browsers assume for a page without a character set.
    EXPECT_EQ(fileBytes(path("page.htm")), QByteArray("<p>caf\xe9</p>\n"));
    EXPECT_EQ(window->windowTitle(), "page.htm - Tessalin 1.0 ");
    EXPECT_FALSE(window->session().modified());
    // The recent list holds the full path. Choosing it later reloads the saved bytes and decodes
    // 0xE9 back to é.
    EXPECT_EQ(window->action(Command::Recent1)->text(), path("page.htm"));

    window->runCommand(Command::BlankPage);
    EXPECT_EQ(editor->utf8Text(), "");
    window->runCommand(Command::Recent1);
    EXPECT_EQ(editor->utf8Text(), "<p>caf\u00e9</p>\n");
    EXPECT_EQ(window->windowTitle(), "page.htm - Tessalin 1.0 ");
    EXPECT_FALSE(window->session().modified());
}

TEST_F(AppTest, OpenAndSaveInTheWindowGivesTheFileItsOwnBytesBack) {
    // Each fixture is written, opened and saved without edits, and the file must come back byte
    // for byte, including byte order marks, line endings and encoding. Lengths 18 and 12 are given
    // because the UTF-16 data holds zero bytes, which would end a plain C string.
    const std::pair<const char*, QByteArray> fixtures[] = {
        {"bom-then-feff.htm", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF<p>\r\n")},
        {"utf16le.htm", QByteArray("\xFF\xFE<\0p\0>\0\xE9\0\r\0\n\0=\xD8\0\xDE", 18)},
        {"utf16be.htm", QByteArray("\xFE\xFF\0<\0p\0>\0\n\0\r", 12)},
        {"latin.htm", QByteArray("caf\xE9\r\n")},
    };
    for (const auto& [name, bytes] : fixtures) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        dialogs.answers.push_back(path(name).toStdString());
        window->runCommand(Command::OpenHypertext);
        // An open that shows any message counts as a failure.
        EXPECT_TRUE(messages.shown.empty()) << name << ": " << messages.shown.front().text;
        EXPECT_EQ(window->windowTitle(), QString(name) + " - Tessalin 1.0 ");
        window->runCommand(Command::Save);
        EXPECT_EQ(fileBytes(path(name)), bytes) << name;
    }
}

TEST_F(AppTest, ClosingAModifiedDocumentAsksAndCancelKeepsEverything) {
    window->runCommand(Command::BlankPage);
    QTest::keyClicks(window->editor(), "draft");
    // Cancel must keep the window open, with its text and its modified state intact.
    messages.answers.push_back(forms::MessageAnswer::Cancel);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Save changes to \"Untitled\"?");
    EXPECT_EQ(window->editor()->utf8Text(), "draft");
    EXPECT_TRUE(window->session().modified());

    // No discards the changes, so the second close succeeds without saving.
    messages.answers.push_back(forms::MessageAnswer::No);
    EXPECT_TRUE(window->close());
}

TEST_F(AppTest, RichTextByExactExtensionOnly) {
    window->runCommand(Command::BlankPage);
    auto* editor = window->editor();
    editor->setUtf8Text("plain bold red");
    QTextCursor cursor = editor->textCursor();
    // "bold" (6 to 10) is made bold through the command. "red" (11 to 14) gets a red foreground
    // merged directly on the cursor.
    cursor.setPosition(6);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    window->runCommand(Command::Bold);
    cursor.setPosition(11);
    cursor.setPosition(14, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    cursor.mergeCharFormat(red);
    editor->noteCharacterFormats();

    dialogs.answers.push_back(path("x.rtf").toStdString());
    window->runCommand(Command::SaveAs);
    const QByteArray rtf = fileBytes(path("x.rtf"));
    // Saving to a lower-case .rtf name writes RTF.
    ASSERT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(40).toStdString();

    // The copy with an upper-case extension holds the same bytes but is read by the plain-text
    // path.
    QFile::copy(path("x.rtf"), path("x.RTF"));
    window->runCommand(Command::BlankPage);
    ASSERT_TRUE(window->session().LoadDocument(path("x.rtf").toStdString()));
    EXPECT_EQ(editor->utf8Text(), "plain bold red");
    QTextCursor probe(editor->document());
    // A probe takes the format of the character before its position, so 8 is inside "bold", 3
    // inside "plain" and 13 inside "red".
    probe.setPosition(8);
    EXPECT_GE(probe.charFormat().fontWeight(), QFont::Bold);
    probe.setPosition(3);
    EXPECT_LT(probe.charFormat().fontWeight(), QFont::Bold);
    probe.setPosition(13);
    EXPECT_EQ(probe.charFormat().foreground().color(), QColor(255, 0, 0));

    ASSERT_TRUE(window->session().LoadDocument(path("x.RTF").toStdString()));
    EXPECT_EQ(QByteArray::fromStdString(editor->utf8Text()), rtf) << "capitals mean plain text: the RTF source shows";
}

}  // namespace
}  // namespace tessalin::testing
