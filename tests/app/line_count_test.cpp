#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "app_fixture.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::testing {
namespace {

using document::Command;

// A character of a script the editor's font has no glyph for: it is drawn from a fallback font.
constexpr char16_t lackingCharacter = 0x0F40;  // TIBETAN LETTER KA

// Thousands of lines: tags, words with accents, the lacking character, tabs, and now and then a
// paragraph long enough to wrap several times.
QString pageText(int lines) {
    const QString words[] = {QStringLiteral("caf\u00e9"), QStringLiteral("<td class=\"x\">"),
                             QStringLiteral("\u00fcber"), QStringLiteral("na\u00efve"),
                             QStringLiteral("word"),      QString(QChar(lackingCharacter)) + QStringLiteral("ka"),
                             QStringLiteral("\t"),        QStringLiteral("\u0393\u03b5\u03b9\u03ac"),
                             QStringLiteral("WWWW"),      QStringLiteral("e\u0301t\u00e9")};
    QString text;
    for (int line = 0; line < lines; ++line) {
        // Most lengths around the wrapping width, where a wrong guess shows.
        const int count = line % 13 == 0 ? 80 + line % 50 : line % 41;
        for (int i = 0; i < count; ++i) {
            text += words[(line * 7 + i * (line % 5 + 1)) % 10];
            text += QLatin1Char(' ');
        }
        text += QLatin1Char('\n');
    }
    return text;
}

class LineCountTest : public AppTest {
protected:
    qt::RichEdit* edit() const { return window->editor(); }

    void load(const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        window->setEditorText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(edit(), k, modifiers); }

    // The displayed line of `offset` and its column, read from the editor's own layout of every block.
    // Blocks laid out only for this are cleared again so that the index under test never sees them.
    std::pair<long, int> qtLineOf(int offset) const {
        QTextDocument* document = edit()->document();
        long before = 0;
        std::pair<long, int> found{-1, 0};
        for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
            QTextLayout* layout = block.layout();
            const bool wasLaidOut = layout->lineCount() > 0;
            document->documentLayout()->blockBoundingRect(block);
            if (found.first < 0 && offset < block.position() + block.length()) {
                const QTextLine line = layout->lineForTextPosition(offset - block.position());
                found = {before + line.lineNumber(), offset - block.position() - line.textStart() + 1};
            }
            before += layout->lineCount();
            if (!wasLaidOut) {
                layout->clearLayout();
            }
            if (found.first >= 0) {
                break;
            }
        }
        return found;
    }

    QString expectedPane() const {
        const QTextCursor cursor = edit()->textCursor();
        const auto [startLine, startColumn] = qtLineOf(cursor.selectionStart());
        if (!cursor.hasSelection()) {
            return QStringLiteral("Ln %1 Col %2").arg(startLine + 1).arg(startColumn);
        }
        const auto [endLine, endColumn] = qtLineOf(cursor.selectionEnd());
        return QStringLiteral("Ln %1 Col %2 - Ln %3 Col %4")
            .arg(startLine + 1)
            .arg(startColumn)
            .arg(endLine + 1)
            .arg(endColumn);
    }
};

TEST_F(LineCountTest, TheTestPageHasACharacterTheFontLacksAndWraps) {
    EXPECT_FALSE(QFontMetricsF(edit()->document()->defaultFont()).inFont(QChar(lackingCharacter)));
    load(pageText(40));
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_GT(qtLineOf(edit()->textCursor().position()).first, 40) << "some lines must wrap";
}

TEST_F(LineCountTest, AQueryWhileTheBackgroundCountRunsIsExact) {
    load(pageText(30000));
    ASSERT_TRUE(edit()->countingLines()) << "a big load is counted in the background";
    const int offsets[] = {0, 5000, 250000, static_cast<int>(edit()->textLength())};
    std::vector<document::LinePosition> answers;
    for (const int offset : offsets) {
        answers.push_back(edit()->linePositionOf(offset));
    }
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const auto [line, column] = qtLineOf(offsets[i]);
        EXPECT_EQ(answers[i].line, line) << "offset " << offsets[i];
        EXPECT_EQ(offsets[i] - answers[i].lineStart + 1, column) << "offset " << offsets[i];
    }
}

TEST_F(LineCountTest, CtrlEndRightAfterALoadShowsTheLastLineOnceCounted) {
    load(pageText(30000));
    QApplication::processEvents();
    auto* pane = window->findChild<QLabel*>(QStringLiteral("statusPane0"));
    EXPECT_EQ(pane->text(), "Ln 1 Col 1");
    key(Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(edit()->countingLines());
    EXPECT_EQ(pane->text(), "Ln 1 Col 1") << "until the count gets there the pane shows no guess";
    const QString shown = statusPane(0);
    EXPECT_FALSE(edit()->countingLines());
    EXPECT_EQ(shown, expectedPane());
    // Up a few lines and back: answered from the counts.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(statusPane(0), expectedPane());
}

TEST_F(LineCountTest, ResizingTheWindowRefreshesTheStatusWithoutAKey) {
    load(pageText(20000));
    key(Qt::Key_End, Qt::ControlModifier);
    const QString wide = statusPane(0);
    ASSERT_EQ(wide, expectedPane());
    window->resize(window->width() - 250, window->height());
    const QString narrow = statusPane(0);
    EXPECT_EQ(narrow, expectedPane());
    EXPECT_NE(narrow, wide) << "a narrower window wraps into more lines";
    window->resize(window->width() + 400, window->height());
    EXPECT_EQ(statusPane(0), expectedPane());
}

TEST_F(LineCountTest, TheScrollBarComesAndGoesWithTheTextAndTheCountFollowsItsWidth) {
    QScrollBar* bar = edit()->verticalScrollBar();
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    EXPECT_FALSE(bar->isVisibleTo(window.get())) << "an empty page needs no scroll bar";
    // A line filled to the last letter that fits at the full width: any narrower width wraps it.
    int letters = 0;
    while (qtLineOf(letters).first == 0 && letters < 2000) {
        key(Qt::Key_X);
        ++letters;
    }
    key(Qt::Key_Backspace);
    --letters;
    EXPECT_FALSE(bar->isVisibleTo(window.get()));
    EXPECT_EQ(statusPane(0), expectedPane());
    const long wideLines = qtLineOf(letters).first;
    ASSERT_EQ(wideLines, 0);
    // Enter until the page is longer than the window: the bar appears and the paragraph rewraps.
    int returns = 0;
    while (!bar->isVisibleTo(window.get()) && returns < 500) {
        key(Qt::Key_Return);
        QApplication::processEvents();
        ++returns;
    }
    ASSERT_TRUE(bar->isVisibleTo(window.get()));
    ASSERT_EQ(qtLineOf(letters).first, 1) << "the narrower width wraps the full line";
    EXPECT_EQ(statusPane(0), expectedPane());
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_End);
    EXPECT_EQ(statusPane(0), expectedPane());
    // Everything but the paragraph goes again: so does the bar, and the count is back at the full width.
    key(Qt::Key_End, Qt::ControlModifier);
    for (int i = 0; i < returns; ++i) {
        key(Qt::Key_Backspace);
    }
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisibleTo(window.get()));
    EXPECT_EQ(statusPane(0), expectedPane());
    EXPECT_EQ(qtLineOf(letters).first, 0);
}

TEST_F(LineCountTest, AResizeShowsOrHidesTheScrollBarBeforeAnythingIsPainted) {
    QScrollBar* bar = edit()->verticalScrollBar();
    window->resize(window->minimumWidth(), window->minimumHeight());
    load(QStringLiteral("<p>line</p>\n").repeated(40));
    QApplication::processEvents();
    ASSERT_TRUE(bar->isVisibleTo(window.get())) << "forty lines are longer than the smallest window";
    const int narrowViewport = edit()->viewport()->width();
    // As the window manager maximizing the window: the bar must be gone when the resize has been
    // handled, not only after the events queued meanwhile, which may come after the next paint.
    window->resize(window->width(), window->height() + 2000);
    EXPECT_FALSE(bar->isVisibleTo(window.get()));
    EXPECT_GT(edit()->viewport()->width(), narrowViewport) << "the viewport takes the bar's place at once";
    EXPECT_EQ(statusPane(0), expectedPane());
    window->resize(window->width(), window->minimumHeight());
    EXPECT_TRUE(bar->isVisibleTo(window.get()));
    EXPECT_EQ(edit()->viewport()->width(), narrowViewport);
    QApplication::processEvents();
    EXPECT_TRUE(bar->isVisibleTo(window.get())) << "the queued layout agrees";
    EXPECT_EQ(statusPane(0), expectedPane());
}

// A page of a few short lines is counted when the status asks, without the background count, after a load
// and after a resize; so is a page of few lines that are long, with the count the status starts.
TEST_F(LineCountTest, AFewShortLinesAreCountedWithoutTheBackgroundCount) {
    load(pageText(300));
    EXPECT_FALSE(edit()->countingLines());
    key(Qt::Key_End, Qt::ControlModifier);
    // The status first: it lets the scroll bar the page needs appear, which rewraps the page.
    QString shown = statusPane(0);
    EXPECT_EQ(shown, expectedPane());
    window->resize(window->width() - 200, window->height());
    EXPECT_FALSE(edit()->countingLines());
    key(Qt::Key_Up);
    key(Qt::Key_End);
    shown = statusPane(0);
    EXPECT_EQ(shown, expectedPane());
    load((QStringLiteral("caf\u00e9 <b>bold</b> ").repeated(110) + QLatin1Char('\n')).repeated(40));
    key(Qt::Key_End, Qt::ControlModifier);
    shown = statusPane(0);
    EXPECT_EQ(shown, expectedPane());
}

TEST_F(LineCountTest, BigDeleteUndoAndRedoKeepTheCount) {
    load(pageText(20000));
    statusPane(0);
    QTextCursor cursor = edit()->textCursor();
    cursor.setPosition(1000);
    cursor.setPosition(static_cast<int>(edit()->textLength()) - 5000, QTextCursor::KeepAnchor);
    edit()->setTextCursor(cursor);
    EXPECT_EQ(statusPane(0), expectedPane());
    key(Qt::Key_Delete);
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(statusPane(0), expectedPane());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(statusPane(0), expectedPane());
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(statusPane(0), expectedPane());
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(statusPane(0), expectedPane());
}

TEST_F(LineCountTest, EditsDuringTheBackgroundCountMoveOrDropItsResults) {
    load(pageText(30000));
    QTest::qWait(40);  // the count has started; what it finds arrives after the edits below
    ASSERT_TRUE(edit()->countingLines());
    key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i) {
        key(Qt::Key_Return);
    }
    // Hundreds of lines near the top go: every count found for a block below them must move up.
    QTextCursor cursor = edit()->textCursor();
    cursor.setPosition(edit()->document()->findBlockByNumber(10).position());
    cursor.setPosition(edit()->document()->findBlockByNumber(737).position(), QTextCursor::KeepAnchor);
    edit()->setTextCursor(cursor);
    key(Qt::Key_Delete);
    QTest::keyClicks(edit(), "long words typed into a line near the top so that it wraps once or twice more ");
    for (const int block : {5000, 12345, 29000}) {
        cursor.setPosition(edit()->document()->findBlockByNumber(block).position());
        edit()->setTextCursor(cursor);
        EXPECT_EQ(statusPane(0), expectedPane()) << "block " << block;
    }
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(statusPane(0), expectedPane());
}

TEST_F(LineCountTest, BoldOverEverythingIsCountedWithItsFormat) {
    load(pageText(6000));
    key(Qt::Key_A, Qt::ControlModifier);
    window->action(Command::Bold)->trigger();
    key(Qt::Key_End, Qt::ControlModifier);
    const QString bold = statusPane(0);
    EXPECT_EQ(bold, expectedPane());
    key(Qt::Key_A, Qt::ControlModifier);
    window->action(Command::Bold)->trigger();
    key(Qt::Key_End, Qt::ControlModifier);
    const QString plain = statusPane(0);
    EXPECT_EQ(plain, expectedPane());
    EXPECT_NE(plain, bold) << "bold letters are wider and wrap sooner";
}

// The background count reads the blocks' texts and formats and nothing more: it lays out none of the editor's
// blocks, so the scroll bar keeps the size the shown lines gave it and nothing is painted again for it.
TEST_F(LineCountTest, TheBackgroundCountLaysOutNoBlockOfTheEditor) {
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "plain");
        load(pageText(30000));
        if (bold) {
            key(Qt::Key_A, Qt::ControlModifier);
            window->action(Command::Bold)->trigger();
            key(Qt::Key_Home, Qt::ControlModifier);
        }
        QApplication::processEvents();
        ASSERT_TRUE(edit()->countingLines());
        auto laidOut = [&] {
            int blocks = 0;
            for (QTextBlock block = edit()->document()->firstBlock(); block.isValid(); block = block.next()) {
                blocks += block.layout() != nullptr && block.layout()->lineCount() > 0 ? 1 : 0;
            }
            return blocks;
        };
        const int shown = laidOut();
        const int scrollRange = edit()->verticalScrollBar()->maximum();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !edit()->countingLines(); }, 60000));
        EXPECT_EQ(laidOut(), shown);
        EXPECT_EQ(edit()->verticalScrollBar()->maximum(), scrollRange);
    }
}

}  // namespace
}  // namespace tessalin::testing
