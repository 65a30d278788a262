// The coloured HTML source, through real keys and scrolling in the real main window.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "document/html_lexer.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::testing {
namespace {

using document::Command;
using document::HtmlTokenKind;

class SourceColouringTest : public AppTest {
protected:
    qt::RichEdit* editor() const { return window->editor(); }
    QTextDocument* document() const { return editor()->document(); }

    void writeFile(const QString& name, const std::string& bytes) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::string readFile(const QString& name) {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    void open(const QString& name) {
        dialogs.answers.push_back(path(name).toStdString());
        window->runCommand(Command::OpenHypertext);
        paint();
    }
    // Lets the editor paint what it shows, and finish what it left for idle time.
    void paint() {
        editor()->viewport()->repaint();
        for (int tries = 0; tries < 1000 && editor()->sourceColours().catchingUp(); ++tries) {
            QApplication::processEvents();
        }
        QApplication::processEvents();
        editor()->viewport()->repaint();
    }
    QTextBlock block(int number) const { return document()->findBlockByNumber(number); }
    // The colours the block is drawn with: one letter a unit, as the layout holds them ('t' where none).
    std::string coloursOf(const QTextBlock& of) const {
        std::string letters(static_cast<std::size_t>(of.length() - 1), 't');
        for (const QTextLayout::FormatRange& range : of.layout()->formats()) {
            for (int i = range.start; i < range.start + range.length; ++i) {
                letters.at(static_cast<std::size_t>(i)) = letterOf(range.format.foreground().color());
            }
        }
        return letters;
    }
    char letterOf(const QColor& colour) const {
        const qt::SourceColours& colours = editor()->sourceColours().colours();
        const char letters[] = "tmnvcedsqk";
        for (int kind = 1; kind < 10; ++kind) {
            if (colours.colour(static_cast<HtmlTokenKind>(kind)) == colour) {
                return letters[kind];
            }
        }
        return '?';
    }
    // The menu item of the product's own under Preferences, chosen with the keys.
    void choosePreferencesItem() {
        QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
        QApplication::processEvents();
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "the Preferences menu did not open";
        ASSERT_EQ(menu->title(), "&Preferences");
        QTest::keyClick(menu, Qt::Key_C);
        QApplication::processEvents();
    }
    int blocksWithColours() const {
        int count = 0;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            count += b.layout() != nullptr && !b.layout()->formats().isEmpty() ? 1 : 0;
        }
        return count;
    }
};

std::string numberedParagraphs(int count) {
    std::string page;
    for (int i = 0; i < count; ++i) {
        page += "<p class=\"n\">line " + std::to_string(i) + "</p>\n";
    }
    return page;
}

TEST_F(SourceColouringTest, OnlyTheShownLinesAreColouredAfterOpeningABigPageAndScrollingColoursTheRest) {
    writeFile("big.htm", numberedParagraphs(20000));
    open("big.htm");
    EXPECT_EQ(coloursOf(block(0)), "mmmnnnnnmvvvmttttttmmmm");
    // A window shows some 40 lines; half a screen more is coloured ahead. Nothing further was even lexed.
    const int lexed = editor()->sourceColours().lexedUpTo();
    EXPECT_GT(lexed, 20);
    EXPECT_LT(lexed, 200);
    EXPECT_EQ(blocksWithColours(), lexed);

    QTest::keyClick(editor(), Qt::Key_PageDown);
    paint();
    const int firstShown = editor()->cursorForPosition(QPoint(5, 5)).block().blockNumber();
    EXPECT_GT(firstShown, 20);
    EXPECT_EQ(coloursOf(block(firstShown + 1)), "mmmnnnnnmvvvmtttttttmmmm");

    QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
    paint();
    EXPECT_EQ(coloursOf(block(19999)), "mmmnnnnnmvvvmttttttttttmmmm");
    // The blocks in between were lexed to know where the last ones start, but never coloured.
    EXPECT_GE(editor()->sourceColours().lexedUpTo(), 19999);
    EXPECT_TRUE(block(10000).layout()->formats().isEmpty());
    EXPECT_LT(blocksWithColours(), 400);
}

TEST_F(SourceColouringTest, AnEditThatOpensOrClosesACommentRecoloursTheLinesBelowIt) {
    writeFile("page.htm", numberedParagraphs(30));
    open("page.htm");
    ASSERT_EQ(coloursOf(block(12)), "mmmnnnnnmvvvmtttttttmmmm");
    // Typing "<!--" at the start of line 3 turns everything below into a comment.
    QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, editor()->cursorRect(QTextCursor(block(2))).center());
    QTest::keyClick(editor(), Qt::Key_Home);
    QTest::keyClicks(editor(), "<!--");
    paint();
    EXPECT_EQ(coloursOf(block(2)), std::string(27, 'c'));
    EXPECT_EQ(coloursOf(block(12)), std::string(24, 'c'));
    EXPECT_EQ(coloursOf(block(29)), std::string(24, 'c'));
    EXPECT_EQ(coloursOf(block(1)), "mmmnnnnnmvvvmttttttmmmm");

    // "-->" typed at the end of line 11 closes it again below there.
    QTextCursor end(block(10));
    end.movePosition(QTextCursor::EndOfBlock);
    editor()->setTextCursor(end);
    QTest::keyClicks(editor(), "-->");
    paint();
    EXPECT_EQ(coloursOf(block(10)), std::string(27, 'c'));
    EXPECT_EQ(coloursOf(block(11)), "mmmnnnnnmvvvmtttttttmmmm");
    EXPECT_EQ(coloursOf(block(29)), "mmmnnnnnmvvvmtttttttmmmm");

    // Taking the closing away again, then a Backspace in the opening, and the lines are tags again.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(editor(), Qt::Key_Backspace);
    }
    paint();
    EXPECT_EQ(coloursOf(block(29)), std::string(24, 'c'));
    editor()->setTextCursor(QTextCursor(block(2)));
    QTest::keyClick(editor(), Qt::Key_Right);
    QTest::keyClick(editor(), Qt::Key_Right);
    QTest::keyClick(editor(), Qt::Key_Backspace);  // "<--" opens nothing
    paint();
    EXPECT_EQ(coloursOf(block(2)), "tttmmmnnnnnmvvvmttttttmmmm");
    EXPECT_EQ(coloursOf(block(29)), "mmmnnnnnmvvvmtttttttmmmm");
}

TEST_F(SourceColouringTest, AKeyColoursItsLongLineWithTheEditAndLeavesTheLayoutsOfTheLinesAfterIt) {
    // Line 40 wraps over many rows; the short lines after it start below the window.
    std::string longLine = "<p>";
    std::string longColours = "mmm";
    for (int i = 0; i < 80; ++i) {
        longLine += "<b>word</b> ";
        longColours += "mmmttttmmmmt";
    }
    writeFile("page.htm", numberedParagraphs(40) + longLine + "</p>\n" + numberedParagraphs(40));
    open("page.htm");
    editor()->setTextCursor(QTextCursor(block(40)));
    editor()->ensureCursorVisible();
    paint();
    const int lineHeight = editor()->fontMetrics().lineSpacing();
    ASSERT_GT(editor()->cursorRect().top(), editor()->viewport()->height() - 3 * lineHeight);
    ASSERT_EQ(coloursOf(block(40)), longColours + "mmmm");
    // Laid out now, as when they were last shown; a paint of the window does not reach them.
    for (int k = 41; k <= 45; ++k) {
        ASSERT_GT(editor()->cursorRect(QTextCursor(block(k))).top(), editor()->viewport()->height());
        document()->documentLayout()->blockBoundingRect(block(k));
        ASSERT_GT(block(k).layout()->lineCount(), 0);
    }

    // The line has its new colours with the key, before any paint, and is laid out with them; the paint
    // leaves it and the lines after it as they are.
    const struct {
        Qt::Key key;
        std::string colours;
    } keys[] = {{Qt::Key_X, "t" + longColours + "mmmm"}, {Qt::Key_Backspace, longColours + "mmmm"}};
    for (const auto& [key, colours] : keys) {
        QTest::keyClick(editor(), key);
        EXPECT_EQ(coloursOf(block(40)), colours);
        EXPECT_GT(block(40).layout()->lineCount(), 1);
        paint();
        EXPECT_EQ(coloursOf(block(40)), colours);
        for (int k = 41; k <= 45; ++k) {
            EXPECT_GT(block(k).layout()->lineCount(), 0) << "line " << k << " was thrown away to be laid out again";
            EXPECT_EQ(coloursOf(block(k)).substr(0, 13), "mmmnnnnnmvvvm") << "line " << k;
        }
    }
}

// The parts of a widget that it was asked to paint again.
class PaintedRegion : public QObject {
public:
    QRegion region;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            region += static_cast<QPaintEvent*>(event)->region();
        }
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(SourceColouringTest, AKeyThatWrapsItsLineOntoAnotherRowRepaintsTheLinesBelow) {
    writeFile("page.htm", numberedParagraphs(30));
    open("page.htm");
    QTextCursor end(block(2));
    end.movePosition(QTextCursor::EndOfBlock);
    editor()->setTextCursor(end);
    paint();
    PaintedRegion painted;
    editor()->viewport()->installEventFilter(&painted);
    const QPoint below = editor()->cursorRect(QTextCursor(block(10))).center();
    // Keys typed at the end of line 3 until it wraps, each painted before the next.
    for (int i = 0; i < 1000 && block(2).layout()->lineCount() < 2; ++i) {
        painted.region = {};
        QTest::keyClick(editor(), i % 6 == 5 ? ' ' : 'w');
        QApplication::processEvents();
        if (block(2).layout()->lineCount() < 2) {
            ASSERT_FALSE(painted.region.contains(below)) << "a key that kept its row repainted the lines below";
        }
    }
    ASSERT_EQ(block(2).layout()->lineCount(), 2);
    EXPECT_TRUE(painted.region.contains(below)) << "the lines that moved down were not repainted";
    EXPECT_EQ(coloursOf(block(3)), "mmmnnnnnmvvvmttttttmmmm");
    EXPECT_EQ(coloursOf(block(2)).substr(0, 13), "mmmnnnnnmvvvm");
    editor()->viewport()->removeEventFilter(&painted);
}

TEST_F(SourceColouringTest, ALineHeldInPiecesIsColouredAsTheLineWhole) {
    // One line of some 60,000 units: tags, quoted values and a script whose strings run across the joins.
    std::string line;
    for (int i = 0; line.size() < 60000; ++i) {
        line += i % 5 == 4 ? "<script>var s = 'x</b>y'; /* c */</script>"
                           : "<a href=\"p" + std::to_string(i) + ".htm\">x</a>";
    }
    writeFile("long.htm", "<p>\n" + line + "\n</p>\n");
    open("long.htm");
    ASSERT_TRUE(editor()->mayHaveSoftBreaks());
    ASSERT_GT(document()->blockCount(), 10);
    // Scrolled down a page at a time, every piece is shown and coloured.
    for (int i = 0; i < 200 && editor()->verticalScrollBar()->value() < editor()->verticalScrollBar()->maximum(); ++i) {
        QTest::keyClick(editor(), Qt::Key_PageDown);
        paint();
    }
    std::string shown;
    for (QTextBlock piece = block(1); piece.isValid() && piece.blockNumber() < document()->blockCount() - 2;
         piece = piece.next()) {
        shown += coloursOf(piece);
    }
    const std::u16string whole(line.begin(), line.end());
    std::vector<document::HtmlSpan> spans;
    document::HtmlLexer::lex(whole, {}, true, {}, &spans);
    std::string expected(whole.size(), 't');
    const char letters[] = "tmnvcedsqk";
    for (const auto& span : spans) {
        for (int i = span.start; i < span.start + span.length; ++i) {
            expected[static_cast<std::size_t>(i)] = letters[static_cast<int>(span.kind)];
        }
    }
    EXPECT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown == expected) << "the first difference at "
                                   << std::mismatch(shown.begin(), shown.end(), expected.begin()).first - shown.begin();
}

TEST_F(SourceColouringTest, ColoursNeverReachTheSavedBytesTheClipboardOrRichText) {
    const std::string page = "<html>\r\n<!-- note -->\r\n<p class=x>Caf\xC3\xA9 &amp; <b>bold</b></p>\r\n";
    writeFile("page.htm", page);
    auto copyAndSave = [this](bool coloured, const QString& rtfName) {
        open("page.htm");
        EXPECT_EQ(!block(2).layout()->formats().isEmpty(), coloured);
        QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        std::vector<std::pair<QString, QByteArray>> clipboard;
        for (const QString& format : copied->formats()) {
            // The OpenDocument copy is a zip file stamped with the time of the copy; it is written from the
            // same formats as the HTML copy.
            if (format != "application/vnd.oasis.opendocument.text") {
                clipboard.emplace_back(format, copied->data(format));
            }
        }
        QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor(), "<i>x</i>");
        QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
        dialogs.answers.push_back(path(rtfName).toStdString());
        window->runCommand(Command::SaveAs);
        return clipboard;
    };
    const auto colouredClipboard = copyAndSave(true, "coloured.rtf");
    EXPECT_EQ(readFile("page.htm"), page + "<i>x</i>");
    ASSERT_TRUE(editor()->sourceColouring() == false) << "a rich text document is not coloured";

    settings.setValue("ColourSource", "0");
    writeFile("page.htm", page);
    window = std::make_unique<app::Form1>(app::AppServices{settings, messages, dialogs, launcher, files, clock, rtf});
    window->resize(1000, 700);
    window->startUp();
    window->show();
    ASSERT_FALSE(editor()->sourceColouring());
    const auto plainClipboard = copyAndSave(false, "plain.rtf");
    EXPECT_EQ(readFile("page.htm"), page + "<i>x</i>");
    EXPECT_EQ(colouredClipboard, plainClipboard);
    EXPECT_EQ(readFile("coloured.rtf"), readFile("plain.rtf"));
    // Not one of the source colours is in the rich text: its colour table holds the text's colour alone.
    EXPECT_EQ(readFile("coloured.rtf").find("\\green77"), std::string::npos);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("<html>\n<!-- note -->"));
}

TEST_F(SourceColouringTest, ThePreferencesItemTurnsColouringOffAndOnAndIsKept) {
    writeFile("page.htm", numberedParagraphs(50));
    open("page.htm");
    QAction* item = window->action(Command::ColourSource);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());
    const int coloured = blocksWithColours();
    EXPECT_GT(coloured, 10);

    choosePreferencesItem();
    paint();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(editor()->sourceColouring());
    EXPECT_EQ(settings.value("ColourSource"), "0");
    EXPECT_EQ(blocksWithColours(), 0);
    QTest::keyClicks(editor(), "<b>");
    paint();
    EXPECT_EQ(blocksWithColours(), 0);

    choosePreferencesItem();
    paint();
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(settings.value("ColourSource"), "1");
    EXPECT_EQ(blocksWithColours(), coloured);
    EXPECT_EQ(coloursOf(block(0)), "mmmmmmnnnnnmvvvmttttttmmmm");

    // The next window starts as the last one was left.
    choosePreferencesItem();
    window.reset();
    window = std::make_unique<app::Form1>(app::AppServices{settings, messages, dialogs, launcher, files, clock, rtf});
    window->startUp();
    EXPECT_FALSE(window->action(Command::ColourSource)->isChecked());
    EXPECT_FALSE(editor()->sourceColouring());
}

TEST_F(SourceColouringTest, RichTextDocumentsAreNeverColoured) {
    writeFile("page.htm", numberedParagraphs(20));
    open("page.htm");
    ASSERT_GT(blocksWithColours(), 0);
    dialogs.answers.push_back(path("page.rtf").toStdString());
    window->runCommand(Command::SaveAs);
    paint();
    EXPECT_FALSE(editor()->sourceColouring());
    EXPECT_EQ(blocksWithColours(), 0);
    open("page.rtf");
    EXPECT_EQ(blocksWithColours(), 0);
    QTest::keyClicks(editor(), "<b>");
    paint();
    EXPECT_EQ(blocksWithColours(), 0);
    // Saved as a page again, it is coloured again.
    dialogs.answers.push_back(path("again.htm").toStdString());
    window->runCommand(Command::SaveAs);
    paint();
    EXPECT_TRUE(editor()->sourceColouring());
    EXPECT_GT(blocksWithColours(), 0);
}

// WCAG's contrast ratio of two colours.
double contrast(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(SourceColouringTest, ColoursAreLegibleOnLightAndDarkPalettesAndFollowAChange) {
    writeFile("page.htm",
              "<!DOCTYPE html>\n<p class=x title='t'>a &amp; b</p>\n<!-- c -->\n"
              "<script>var s = \"q\"; // k\n</script>\n");
    open("page.htm");
    const QPalette original = editor()->palette();
    QPalette dark = original;
    dark.setColor(QPalette::Base, QColor(0x2B, 0x2B, 0x2B));
    dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
    QPalette light = original;
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    QColor markupOnLight;
    for (const QPalette& palette : {light, dark}) {
        editor()->setPalette(palette);
        paint();
        const qt::SourceColours& colours = editor()->sourceColours().colours();
        for (int kind = 1; kind < 10; ++kind) {
            const QColor colour = colours.colour(static_cast<HtmlTokenKind>(kind));
            EXPECT_GE(contrast(colour, palette.color(QPalette::Base)), 4.5)
                << kind << " " << colour.name().toStdString();
        }
        // What is drawn follows: the tag's colour is on the screen, in the new palette's shade.
        const QColor markup = colours.colour(HtmlTokenKind::Markup);
        EXPECT_EQ(block(1).layout()->formats().front().format.foreground().color(), markup);
        const QImage shot = editor()->viewport()->grab().toImage();
        auto near = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
        };
        bool found = false;
        for (int y = 0; y < shot.height() && !found; ++y) {
            for (int x = 0; x < shot.width() && !found; ++x) {
                found = near(shot.pixelColor(x, y), markup);
            }
        }
        EXPECT_TRUE(found) << markup.name().toStdString();
        if (palette == light) {
            markupOnLight = markup;
        } else {
            EXPECT_NE(markup, markupOnLight);
        }
    }
}

}  // namespace
}  // namespace tessalin::testing
