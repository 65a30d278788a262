#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "document/line_meter.h"
#include "qt/editor/rich_edit.h"
#include "qt/editor/soft_break.h"

namespace tessalin::testing {
namespace {

// A line of about 20,000 characters, with spaces now and then and letters that tell every place apart.
std::string longLine() {
    std::string line;
    for (int i = 0; line.size() < 20000; ++i) {
        line += static_cast<char>('a' + i % 26);
        if (i % 97 == 0) {
            line += ' ';
        }
        if (i % 1001 == 0) {
            line += "\xC3\xA9";  // é
        }
    }
    return line;
}

// The editor holds a very long line in pieces; whatever the keys do, the text is the text a plain edit
// control holding the line whole would have.
class SoftBreakTest : public AppTest {
protected:
    qt::RichEdit* edit() const { return window->editor(); }

    void open(const std::string& bytes) {
        QFile file(path("page.htm"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        openFile("page.htm");
    }

    void openFile(const QString& name) {
        messages.answers.push_back(forms::MessageAnswer::No);
        dialogs.answers.push_back(path(name).toStdString());
        window->runCommand(document::Command::OpenHypertext);
        QApplication::processEvents();
    }

    QString text() const { return QString::fromStdString(edit()->utf8Text()); }

    // The editor's offsets of the soft breaks' separators.
    std::vector<int> softBreaks() const {
        std::vector<int> at;
        for (QTextBlock block = edit()->document()->begin(); block.isValid(); block = block.next()) {
            if (qt::runsOn(block)) {
                at.push_back(block.position() - 1);
            }
        }
        return at;
    }

    // The offset in the text (without soft breaks) of an editor position.
    int textOffset(int position) const {
        int offset = position;
        for (const int soft : softBreaks()) {
            offset -= soft < position ? 1 : 0;
        }
        return offset;
    }

    void placeCaret(int position) {
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(position);
        edit()->setTextCursor(cursor);
    }

    std::string saved() {
        dialogs.answers.push_back(path("saved.htm").toStdString());
        window->runCommand(document::Command::SaveAs);
        QFile file(path("saved.htm"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }
};

TEST_F(SoftBreakTest, ALongLineOpensInPiecesAndSavesWhole) {
    const std::string page = "<p>before</p>\n" + longLine() + "\n<p>after</p>\n";
    open(page);
    const std::vector<int> soft = softBreaks();
    EXPECT_GE(soft.size(), 4U);
    for (QTextBlock block = edit()->document()->begin(); block.isValid(); block = block.next()) {
        EXPECT_LE(static_cast<std::size_t>(block.length() - 1), document::linePiece);
    }
    EXPECT_EQ(edit()->utf8Text(), page);
    EXPECT_EQ(saved(), page);

    // Rich text keeps the line whole too.
    dialogs.answers.push_back(path("saved.rtf").toStdString());
    window->runCommand(document::Command::SaveAs);
    openFile("saved.rtf");
    EXPECT_EQ(edit()->utf8Text(), page);
}

struct KeyCase {
    const char* name;
    int offset;  // from the first soft break, in editor positions
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int changedAt;         // offset in the text, from the soft break's, of the change
    const char* removed;   // how many units went: their count is strlen(removed)
    const char* inserted;  // what came in
};

TEST_F(SoftBreakTest, KeysAtASoftBreakEditTheTextAsIfItWereNotThere) {
    const std::string page = "<p>before</p>\n" + longLine() + "\n<p>after</p>\n";
    const QString original = QString::fromStdString(page);
    // At the soft break, its separator at position s: s is the end of one piece, s + 1 the start of the next.
    const std::vector<KeyCase> cases{
        {"Backspace at the start of a piece", 1, Qt::Key_Backspace, {}, -1, "x", ""},
        {"Delete at the end of a piece", 0, Qt::Key_Delete, {}, 0, "x", ""},
        {"Enter at the start of a piece", 1, Qt::Key_Return, {}, 0, "", "\n"},
        {"Enter at the end of a piece", 0, Qt::Key_Return, {}, 0, "", "\n"},
        {"Shift+Enter at the start of a piece", 1, Qt::Key_Return, Qt::ShiftModifier, 0, "", "\n"},
        {"Enter inside a piece", 3, Qt::Key_Enter, Qt::KeypadModifier, 2, "", "\n"},
        {"a key at the start of a piece", 1, Qt::Key_Z, {}, 0, "", "z"},
        {"Right over the soft break", 0, Qt::Key_Right, {}, 1, "", "z"},
        {"Left over the soft break", 1, Qt::Key_Left, {}, -1, "", "z"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(page);
        const std::size_t opened = softBreaks().size();
        const int soft = softBreaks().front();
        const int at = textOffset(soft);
        edit()->setFocus();
        placeCaret(soft + c.offset);
        QTest::keyClick(edit(), c.key, c.modifiers);
        if (c.key == Qt::Key_Left || c.key == Qt::Key_Right) {
            QTest::keyClick(edit(), Qt::Key_Z);
        }
        QString expected = original;
        expected.replace(at + c.changedAt, static_cast<int>(std::strlen(c.removed)), QString::fromLatin1(c.inserted));
        EXPECT_EQ(text(), expected);
        EXPECT_EQ(QString::fromStdString(saved()), expected);

        // The pieces after a new line break stay pieces of that line; one more undo step gives the page back.
        QTest::keyClick(edit(), Qt::Key_Z, Qt::ControlModifier);
        if (c.key == Qt::Key_Left || c.key == Qt::Key_Right) {
            EXPECT_EQ(text(), original);
        }
        while (text() != original && edit()->document()->isUndoAvailable()) {
            QTest::keyClick(edit(), Qt::Key_Z, Qt::ControlModifier);
        }
        EXPECT_EQ(text(), original);
        EXPECT_EQ(softBreaks().size(), opened) << "the soft breaks are back where they were";
    }
}

// Random keys that edit and move by characters, the same in the editor (the line in pieces) and in a plain
// edit control holding it whole: text and caret agree after every key.
TEST_F(SoftBreakTest, RandomKeysAgreeWithAPlainEditControl) {
    const std::string page = "<p>before</p>\n" + longLine() + "\n<p>after</p>\n";
    open(page);
    QPlainTextEdit plain;
    plain.setPlainText(QString::fromStdString(page));
    plain.show();
    edit()->setFocus();

    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const std::vector<Key> keys{
        {Qt::Key_Left, {}},
        {Qt::Key_Right, {}},
        {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_Right, Qt::ShiftModifier},
        {Qt::Key_Backspace, {}},
        {Qt::Key_Delete, {}},
        {Qt::Key_Return, {}},
        {Qt::Key_Q, {}},
        {Qt::Key_Space, {}},
        {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_Left, Qt::ControlModifier},
        {Qt::Key_Right, Qt::ControlModifier},
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Backspace, Qt::ControlModifier},
        {Qt::Key_Delete, Qt::ControlModifier},
    };
    const char* seed = std::getenv("TESSALIN_SOAK_SEED");
    std::mt19937 random(seed != nullptr ? static_cast<unsigned>(std::atoi(seed)) : 20261215U);
    for (int round = 0; round < 20; ++round) {
        if (softBreaks().empty()) {
            // Deleting across them has joined every piece: start again.
            open(page);
            plain.setPlainText(QString::fromStdString(page));
            edit()->setFocus();
        }
        const std::vector<int> soft = softBreaks();
        ASSERT_FALSE(soft.empty());
        const int near = soft[random() % soft.size()] + static_cast<int>(random() % 7) - 3;
        placeCaret(near);
        QTextCursor plainCursor = plain.textCursor();
        plainCursor.setPosition(textOffset(edit()->textCursor().position()));
        plain.setTextCursor(plainCursor);
        for (int step = 0; step < 25; ++step) {
            const Key key = keys[random() % keys.size()];
            SCOPED_TRACE(QKeySequence(key.key | key.modifiers).toString().toStdString());
            QTest::keyClick(edit(), key.key, key.modifiers);
            QTest::keyClick(&plain, key.key, key.modifiers);
            QString plainText = plain.document()->toRawText();
            plainText.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
            const QString ours = text();
            if (ours != plainText) {
                qsizetype at = 0;
                while (at < ours.size() && at < plainText.size() && ours[at] == plainText[at]) {
                    ++at;
                }
                FAIL() << "round " << round << " step " << step << ": the texts part at " << at << ", here \""
                       << ours.mid(at - 30, 60).toStdString() << "\", there \""
                       << plainText.mid(at - 30, 60).toStdString() << "\"";
            }
            ASSERT_EQ(textOffset(edit()->textCursor().position()), plain.textCursor().position())
                << "round " << round << " step " << step;
            ASSERT_EQ(textOffset(edit()->textCursor().anchor()), plain.textCursor().anchor())
                << "round " << round << " step " << step;
        }
    }
}

TEST_F(SoftBreakTest, CopyCutAndPasteCarryTheTextWithoutSoftBreaks) {
    const std::string line = longLine();
    const std::string page = "<p>before</p>\n" + line + "\n<p>after</p>\n";
    open(page);
    const int soft = softBreaks()[1];
    const int at = textOffset(soft);
    edit()->setFocus();

    // Copy across a soft break, by keys.
    placeCaret(soft - 3);
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(edit(), Qt::Key_Right, Qt::ShiftModifier);
    }
    QTest::keyClick(edit(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(page).mid(at - 3, 6));

    // Cut the whole line with its line break, paste it twice at the end: the page grows by the line, and
    // the pasted lines are in pieces again.
    QTextCursor cursor = edit()->textCursor();
    cursor.setPosition(edit()->document()->findBlockByNumber(1).position());
    edit()->setTextCursor(cursor);
    for (qsizetype i = 0; i < QString::fromStdString(line).size() + 1; ++i) {
        QTest::keyClick(edit(), Qt::Key_Right, Qt::ShiftModifier);
    }
    QTest::keyClick(edit(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit()->utf8Text(), "<p>before</p>\n<p>after</p>\n");
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(line + "\n"));
    QTest::keyClick(edit(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(edit(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit(), Qt::Key_V, Qt::ControlModifier);
    const std::string expected = "<p>before</p>\n<p>after</p>\n" + line + "\n" + line + "\n";
    EXPECT_EQ(edit()->utf8Text(), expected);
    EXPECT_GE(softBreaks().size(), 8U);
    EXPECT_EQ(saved(), expected);
    for (QTextBlock block = edit()->document()->begin(); block.isValid(); block = block.next()) {
        EXPECT_LE(static_cast<std::size_t>(block.length() - 1), document::linePiece);
    }
    QTest::keyClick(edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit()->utf8Text(), "<p>before</p>\n<p>after</p>\n" + line + "\n");
}

// Formats go over soft breaks without touching them: bold by keys, then the font command, which puts its
// format in place of every other.
TEST_F(SoftBreakTest, FormattingTheWholeTextKeepsTheLineWhole) {
    const std::string page = "<p>before</p>\n" + longLine() + "\n<p>after</p>\n";
    open(page);
    const std::size_t opened = softBreaks().size();
    edit()->setFocus();
    QTest::keyClick(edit(), Qt::Key_A, Qt::ControlModifier);
    window->runCommand(document::Command::Bold);
    EXPECT_EQ(edit()->utf8Text(), page);
    onNextModal([](QWidget* dialog) { QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection); });
    QTest::keyClick(edit(), Qt::Key_A, Qt::ControlModifier);
    window->runCommand(document::Command::Font);
    EXPECT_EQ(edit()->utf8Text(), page);
    EXPECT_EQ(softBreaks().size(), opened);
    EXPECT_EQ(saved(), page);
    QTest::keyClick(edit(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit()->utf8Text(), page);
    EXPECT_EQ(softBreaks().size(), opened);
}

}  // namespace
}  // namespace tessalin::testing
