/*
 * Opens pages whose lines are too long to break, checking three things: whether the editor
 * switches to wrapping anywhere, that the status pane's position at the end matches Qt's own
 * layout, and that saving writes back the bytes that were opened. The fixture writes the bytes to
 * a file and queues dialog answers before running the open command. Each check compares the status
 * pane with a line count summed over every block's layout. The cases cover a line exactly at the
 * limit and one letter over it, accented letters, a rich text paragraph, and typing or pasting
 * past the limit and then undoing.
 */
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::testing {
namespace {

// Lines without a place to break (minified scripts, inline images) must neither freeze the editor nor
// change a byte of the page.
class LongLineTest : public AppTest {
protected:
    qt::RichEdit* edit() const { return window->editor(); }

    void open(const QString& name, const std::string& bytes) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        // Answers are queued before the command runs: No for a message the open may show, then the
        // file path for the open dialog.
        messages.answers.push_back(forms::MessageAnswer::No);
        dialogs.answers.push_back(path(name).toStdString());
        window->runCommand(document::Command::OpenHypertext);
        QApplication::processEvents();
    }

    // "Ln x Col y" for the caret at the end, counted from Qt's own layout of every block.
    QString positionAtEndFromQt() const {
        auto* document = edit()->document();
        long line = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            // Asking for the bounding rect lays the block out, so that lineCount below counts real
            // lines rather than zero for a block not yet laid out.
            document->documentLayout()->blockBoundingRect(block);
            line += block.layout()->lineCount();
        }
        const QTextBlock last = document->lastBlock();
        const QTextLine lastLine = last.layout()->lineAt(last.layout()->lineCount() - 1);
        // The caret's offset in the last block is length minus one, which leaves out the block
        // separator; adding one makes the column one-based. For a last block "abc" on one line,
        // length 4 and textStart 0 give Col 4.
        const int column = last.length() - 1 - lastLine.textStart() + 1;
        // The total of displayed lines is also the one-based number of the last line.
        return QStringLiteral("Ln %1 Col %2").arg(line).arg(column);
    }
};

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

struct OpenCase {
    const char* name;
    std::string bytes;
    bool wrapsAnywhere;
};

TEST_F(LongLineTest, OpeningChoosesTheWrapByTheLongestLineAndKeepsEveryByte) {
    // Exactly the limit in letters: "limit.htm" must not wrap anywhere, while "above.htm" adds one
    // letter and must.
    const std::string limit(qt::RichEdit::longLine, 'a');
    const std::vector<OpenCase> cases{
        {"short.htm", "<p>one two</p>\n<p>three</p>\n", false},
        {"base64.htm", "<img src=\"data:image/png;base64," + std::string(300000, 'Q') + "\">\n<p>x</p>\n", true},
        {"limit.htm", "<p>\n" + limit + "\n</p>", false},
        {"accents.htm", "<p>" + std::string(9000, 'a') + repeat("\xC3\xA9", 4000) + "</p>", false},
        {"above.htm", "<p>\n" + limit + "b\n</p>", true},
        {"again.htm", "<p>short again</p>", false},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(QString::fromUtf8(c.name), c.bytes);
        EXPECT_EQ(edit()->wrapsAnywhere(), c.wrapsAnywhere);
        edit()->setFocus();
        QTest::keyClick(edit(), Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(statusPane(0), positionAtEndFromQt());

        // The new path is queued for the save dialog, so the file read back below is the one the
        // editor wrote.
        dialogs.answers.push_back(path("saved.htm").toStdString());
        window->runCommand(document::Command::SaveAs);
        QFile saved(path("saved.htm"));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray back = saved.readAll();
        EXPECT_TRUE(back == QByteArray::fromStdString(c.bytes)) << "the saved page differs";
    }
}

TEST_F(LongLineTest, RichTextWithALongParagraphWrapsAnywhere) {
    open("long.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 " + std::string(40000, 'z') + "\\par}");
    EXPECT_TRUE(edit()->wrapsAnywhere());
    // 40000 letters plus the block separator make 40001, so the paragraph stayed a single block.
    EXPECT_EQ(edit()->document()->firstBlock().length(), 40001);
}

TEST_F(LongLineTest, PastingOrTypingALongLineSwitchesAndUndoRestoresTheText) {
    // The source line "<p>" plus limit minus ten letters plus "</p>" is the limit minus three
    // characters, and typing the five letters of "typed" takes it two past the limit.
    open("page.htm", "<p>" + std::string(qt::RichEdit::longLine - 10, 'k') + "</p>");
    ASSERT_FALSE(edit()->wrapsAnywhere());
    const std::string before = edit()->utf8Text();
    edit()->setFocus();

    // Typing past the limit.
    QTest::keyClick(edit(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(edit(), QStringLiteral("typed"));
    QApplication::processEvents();
    EXPECT_TRUE(edit()->wrapsAnywhere());
    EXPECT_EQ(statusPane(0), positionAtEndFromQt());

    // A long paste into a short page switches before the text goes in.
    open("short.htm", "<p>short</p>\n");
    ASSERT_FALSE(edit()->wrapsAnywhere());
    QApplication::clipboard()->setText(QString(30000, QLatin1Char('p')));
    edit()->setFocus();
    QTest::keyClick(edit(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(edit(), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(edit()->wrapsAnywhere());
    EXPECT_EQ(edit()->utf8Text(), "<p>short</p>\n" + std::string(30000, 'p'));
    EXPECT_EQ(statusPane(0), positionAtEndFromQt());
    QTest::keyClick(edit(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    // A single undo takes back the whole paste, so the text returns to its state before the paste.
    EXPECT_EQ(edit()->utf8Text(), "<p>short</p>\n");
}

}  // namespace
}  // namespace tessalin::testing
