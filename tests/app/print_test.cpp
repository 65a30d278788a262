/*
 * Drives the main window's Print button end to end and checks the PDF that comes out, using the
 * poppler command-line tools (pdfinfo, pdftotext, pdffonts, pdftoppm) to read pages, word boxes,
 * fonts and pixels back. PrintTest::SetUp installs a dialog runner in place of a person. That
 * runner records how the print dialog was offered, points the printer at an A4 PDF file and
 * returns a preset answer. Tests steer it through the fields `choice` and `answer` before clicking
 * Print. Some tests install their own runner or printer list instead, to see the dialog's printer
 * box or the missing-printer message.
 */
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include <optional>

#include "app_fixture.h"
#include "module_faults.h"
#include "qt/editor/rich_edit.h"
#include "qt/editor/text_printer.h"
#include "qt/strings.h"

namespace tessalin::testing {
namespace {

using document::Command;

// A word of a printed page as poppler's text extraction places it, in points from the page's top left.
struct PrintedWord {
    int page;
    double xMin, yMin, xMax, yMax;
    QString text;
};

// Failures are recorded with EXPECT, not ASSERT, so a tool that times out after 60 seconds or
// exits non-zero still returns whatever it wrote, and the caller's own checks then fail.
QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Gives -1 when pdfinfo prints no "Pages:" line, so a missing or unreadable PDF fails the caller's
// page-count checks instead of passing as zero.
int pageCount(const QString& pdf) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(runTool("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The words come as XML text.
QString unescaped(QString text) {
    // "&amp;" is replaced last so that an escaped entity such as "&amp;lt;" comes out as the text
    // "&lt;", not as "<".
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// pdftotext -bbox writes one element per page and one per word in reading order, so counting page
// elements as they pass numbers each word's page from 1; a word seen before any page element would
// get page 0.
std::vector<PrintedWord> wordsOf(const QString& pdf) {
    const QString html = runTool("pdftotext", {"-bbox", pdf, "-"});
    std::vector<PrintedWord> words;
    int page = 0;
    // One pattern matches both kinds of element, so a single pass keeps the page counter and the
    // words in document order. The five groups are a word's xMin, yMin, xMax, yMax and its
    // still-escaped text.
    static const QRegularExpression token(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0) == "<page ") {
            ++page;
            continue;
        }
        words.push_back({page, match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3).toDouble(),
                         match.captured(4).toDouble(), unescaped(match.captured(5))});
    }
    return words;
}

// Each pdffonts row starts with the font name; embedded subsets carry a six-letter prefix ending
// in "+", which section('+', -1) strips, leaving the bare family and style name.
QStringList fontsOf(const QString& pdf) {
    QStringList names;
    const QStringList rows = runTool("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts);
    for (int i = 2; i < rows.size(); ++i) {  // after the heading and its rule
        names << rows[i].section(' ', 0, 0).section('+', -1);
    }
    return names;
}

class PrintTest : public AppTest {
protected:
    // `pdf` is set before the runner is installed because the lambda reads it at each run, and
    // later prints overwrite the same file.
    void SetUp() override {
        AppTest::SetUp();
        pdf = path("printed.pdf");
        // The print dialog is answered here instead of by a person: note how it was set up, then choose
        // an A4 PDF file with 10 mm margins (7 x 10 whole inches of printable area).
        window->textPrinter().setDialogRunner([this](QDialog& shown) {
            auto* chooser = qobject_cast<QPrintDialog*>(&shown);
            EXPECT_NE(chooser, nullptr);
            if (chooser == nullptr) {
                return int(QDialog::Rejected);
            }
            QPrintDialog& dialog = *chooser;
            // Counting runs lets tests tell "the dialog never opened" (0) from "opened and was
            // answered" (1 or more).
            ++dialogRuns;
            title = dialog.windowTitle();
            options = dialog.options();
            preselected = dialog.printer()->printRange();
            QPrinter& printer = *dialog.printer();
            printer.setOutputFileName(pdf);
            printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                              QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
            // With `choice` unset the range the application preselected is kept, so a test sees
            // exactly what Print would print by default; setting `choice` overrides it, as a user
            // changing the range would.
            printer.setPrintRange(choice.value_or(preselected));
            return answer;
        });
    }

    void clickPrint() {
        QTest::mouseClick(window->findChild<QToolButton*>("pictbttn_print"), Qt::LeftButton);
        QApplication::processEvents();
    }

    // Lines "Line 001 ..." to "Line <count> ...", each long enough to wrap on the page.
    static std::string numberedLines(int count) {
        std::string text;
        for (int i = 1; i <= count; ++i) {
            text += QStringLiteral("Line %1 ").arg(i, 3, 10, QLatin1Char('0')).toStdString();
            for (int word = 0; word < 24; ++word) {
                text += "lorem ipsum ";
            }
            text += i < count ? "\n" : "";
        }
        return text;
    }

    // Fields filled in by the dialog runner and read by the tests after clickPrint.
    QString pdf;
    int dialogRuns = 0;
    QString title;
    QAbstractPrintDialog::PrintDialogOptions options;
    QPrinter::PrintRange preselected = QPrinter::AllPages;
    std::optional<QPrinter::PrintRange> choice;
    int answer = QDialog::Accepted;
};

// The page is A4 (595.28 x 841.89 points) with 10 mm (28.35 points) margins: 7 x 10 whole inches of it
// are used, with the text half an inch inside, so between 64.35 and 496.35 points across and between
// 64.35 and 712.35 points down.
constexpr double textLeft = 64.35;
// 496.35 is 64.35 plus six inches (432 points), the seven-inch printable width less half an inch
// on each side; 712.35 is 28.35 + 720 - 36 in the same way.
constexpr double textRight = 496.35;
constexpr double textTop = 64.35;
constexpr double textBottom = 712.35;

TEST_F(PrintTest, LongDocumentPrintsPageAfterPageInsideHalfInchMargins) {
    // 120 wrapped lines need at least three pages, which the page-count check relies on.
    window->setEditorText(numberedLines(120));
    clickPrint();
    ASSERT_EQ(dialogRuns, 1);
    EXPECT_EQ(title, "Print File");
    EXPECT_FALSE(options.testFlag(QAbstractPrintDialog::PrintSelection)) << "nothing is selected";
    EXPECT_TRUE(options.testFlag(QAbstractPrintDialog::PrintToFile));
    EXPECT_FALSE(options.testFlag(QAbstractPrintDialog::PrintPageRange));
    EXPECT_EQ(preselected, QPrinter::AllPages);

    const int pages = pageCount(pdf);
    ASSERT_GE(pages, 3);
    const std::vector<PrintedWord> words = wordsOf(pdf);
    ASSERT_FALSE(words.empty());

    // Every line once, in order, each page going on where the one before stopped.
    QStringList numbers;
    std::vector<int> pagesSeen;
    // Stopping one short of the end lets words[i + 1] be read as the number after "Line".
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i].text == "Line") {
            numbers << words[i + 1].text;
            if (pagesSeen.empty() || pagesSeen.back() != words[i].page) {
                pagesSeen.push_back(words[i].page);
            }
        }
    }
    QStringList expected;
    for (int i = 1; i <= 120; ++i) {
        expected << QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    }
    EXPECT_EQ(numbers.join(' ').toStdString(), expected.join(' ').toStdString());
    // A page with no "Line" word would be missing from pagesSeen, so an empty or number-less page
    // makes this count fall short.
    EXPECT_EQ(static_cast<int>(pagesSeen.size()), pages) << "every page has text";

    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        // Start values outside any page, so each bound is set by the first word on the page; a
        // page with no words keeps them and fails the checks below.
        double left = 1e9, right = 0, top = 1e9, bottom = 0;
        for (const PrintedWord& word : words) {
            if (word.page == page) {
                left = std::min(left, word.xMin);
                right = std::max(right, word.xMax);
                top = std::min(top, word.yMin);
                bottom = std::max(bottom, word.yMax);
            }
        }
        EXPECT_NEAR(left, textLeft, 0.5);
        EXPECT_LE(right, textRight + 0.5);
        // The rightmost word must come within 40 points of the margin. If lines wrapped much
        // narrower than the text area, this would fail even though everything stays inside the
        // margins.
        EXPECT_GE(right, textRight - 40) << "lines wrap at the right margin, not before";
        // Vertical tolerance is wider (3 points) than horizontal because a word box's top and
        // bottom follow the font's ascent and descent, not the line's exact position.
        EXPECT_NEAR(top, textTop, 3.0);
        EXPECT_LE(bottom, textBottom + 3.0);
        // The last page may be part-filled, so only earlier pages must reach close to the bottom
        // margin.
        if (page < pages) {
            EXPECT_GE(bottom, textBottom - 30) << "a page holds as many lines as fit";
        }
    }
}

// A line of tens of thousands of characters with no place to break (an inline image) runs over several
// pages as one paragraph: every character is printed, in order, inside the margins.
TEST_F(PrintTest, AVeryLongLinePrintsWholeAcrossPages) {
    std::string base64;
    // Index (i * 7 + i / 64) % 64 varies the characters with no spaces or breaks; for example i =
    // 1 picks index 7, and i = 64 picks (448 + 1) % 64 = 1.
    for (int i = 0; i < 40000; ++i) {
        base64 += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[(i * 7 + i / 64) % 64];
    }
    window->setEditorText("<img src=\"" + base64 + "\">\nlorem ipsum");
    clickPrint();

    ASSERT_EQ(dialogRuns, 1);
    EXPECT_GE(pageCount(pdf), 2);
    QString printed;
    for (const PrintedWord& word : wordsOf(pdf)) {
        EXPECT_GE(word.xMin, textLeft - 0.5) << word.text.toStdString();
        EXPECT_LE(word.xMax, textRight + 0.5) << word.text.toStdString();
        EXPECT_LE(word.yMax, textBottom + 0.5) << word.text.toStdString();
        printed += word.text;
    }
    // Words are concatenated without separators, so spaces vanish from the expected text;
    // pdftotext escapes the quote marks, which unescaped turns back.
    EXPECT_EQ(printed.toStdString(), "<imgsrc=\"" + base64 + "\">loremipsum");
}

TEST_F(PrintTest, SelectionIsPreselectedAndPrintsAsPlainTextOnly) {
    window->setEditorText(numberedLines(8));
    // Bold on the whole document: the document prints bold, the selection prints plain.
    window->editor()->selectAll();
    window->runCommand(Command::Bold);
    auto* editor = window->editor();
    // Line 002 to the start of Line 004.
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(editor->document()->findBlockByNumber(1).position());
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 2);
    editor->setTextCursor(cursor);
    ASSERT_TRUE(editor->textCursor().selectedText().startsWith("Line 002"));

    clickPrint();
    ASSERT_EQ(dialogRuns, 1);
    EXPECT_TRUE(options.testFlag(QAbstractPrintDialog::PrintSelection));
    EXPECT_EQ(preselected, QPrinter::Selection);

    QStringList printed;
    for (const PrintedWord& word : wordsOf(pdf)) {
        if (word.text != "lorem" && word.text != "ipsum") {
            printed << word.text;
        }
    }
    // The filler words are dropped so that only line labels remain, which shows that the
    // selection's lines printed and no others did.
    EXPECT_EQ(printed.join(' '), "Line 002 Line 003");
    EXPECT_EQ(pageCount(pdf), 1);
    const QStringList fonts = fontsOf(pdf);
    ASSERT_FALSE(fonts.isEmpty());
    // PDF font names carry no spaces, so the editor's family has them removed before comparing.
    const QString family = QFontInfo(editor->font()).family().remove(' ');
    for (const QString& font : fonts) {
        EXPECT_EQ(font, family) << "the editor's font, without the document's bold";
    }

    // The same document printed whole keeps its bold.
    choice = QPrinter::AllPages;
    clickPrint();
    EXPECT_TRUE(fontsOf(pdf).join(' ').contains("Bold")) << fontsOf(pdf).join(' ').toStdString();
}

TEST_F(PrintTest, TheSourceColoursOfTheScreenAreNeverPrinted) {
    window->setEditorText(
        "<!DOCTYPE html>\n<p class=\"x\" title='t'>Colours &amp; <b>tags</b></p>\n<!-- a comment -->\n"
        "<script>var s = 'x'; // note\n</script>\n");
    // Repainting makes the on-screen colouring get applied, so the assert below can confirm that
    // the second block has formats before the print is checked for colour.
    window->editor()->viewport()->repaint();
    ASSERT_FALSE(window->editor()->document()->firstBlock().next().layout()->formats().isEmpty())
        << "the page is coloured on the screen";
    clickPrint();
    // At 72 dpi one pixel is one point of the A4 page.
    runTool("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, path("page")});
    const QImage page(path("page.png"));
    ASSERT_FALSE(page.isNull());
    int inked = 0;
    int coloured = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            inked += pixel != Qt::white ? 1 : 0;
            // A pixel counts as coloured when its channels differ by more than 16; greys from
            // anti-aliased black text have near-equal channels and stay uncounted.
            coloured += std::max({pixel.red(), pixel.green(), pixel.blue()}) -
                                    std::min({pixel.red(), pixel.green(), pixel.blue()}) >
                                16
                            ? 1
                            : 0;
        }
    }
    EXPECT_GT(inked, 200) << "the text was printed";
    EXPECT_EQ(coloured, 0) << "in black only";
}

TEST_F(PrintTest, APdfFileIsAlwaysOfferedAndAMissingPrinterIsToldOnce) {
    QStringList offered;
    // This runner replaces SetUp's one: it shows the dialog so its printer box gets filled, reads
    // every entry, then cancels, so no PDF is written.
    window->textPrinter().setDialogRunner([&](QDialog& dialog) {
        ++dialogRuns;
        dialog.show();
        QApplication::processEvents();
        offered.clear();
        if (auto* printers = dialog.findChild<QComboBox*>("printers")) {
            for (int i = 0; i < printers->count(); ++i) {
                offered << printers->itemText(i);
            }
        }
        dialog.hide();
        return int(QDialog::Rejected);
    });
    window->setEditorText("some text");

    // An empty printer list is the case that must produce the single informational message.
    window->textPrinter().setPrinterList([] { return QStringList{}; });
    clickPrint();
    EXPECT_TRUE(offered.contains("Print to File (PDF)")) << offered.join(", ").toStdString();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "No printer is set up on this computer. The document can be printed to a PDF file: choose \"Print to "
              "File (PDF)\" in the print dialog.");
    EXPECT_EQ(messages.shown[0].caption, "Tessalin 1.0 ");
    EXPECT_EQ(messages.shown[0].icon, forms::MessageIcon::Information);
    // A second Print opens the dialog again but adds no message, because the notice is given once
    // per run of the program.
    clickPrint();
    EXPECT_EQ(dialogRuns, 2);
    EXPECT_EQ(messages.shown.size(), 1u) << "told once a run";
}

TEST_F(PrintTest, AnInstalledPrinterNeedsNoWord) {
    window->textPrinter().setPrinterList([] { return QStringList{"Office"}; });
    // Cancelling keeps this test to the question of whether a message appears.
    answer = QDialog::Rejected;
    clickPrint();
    EXPECT_EQ(dialogRuns, 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PrintTest, CancelPrintsNothing) {
    window->setEditorText("some text");
    answer = QDialog::Rejected;
    clickPrint();
    EXPECT_EQ(dialogRuns, 1);
    // The runner set the output file name but the dialog was rejected, so nothing may be written
    // to it.
    EXPECT_FALSE(QFile::exists(pdf));
}

// Printing is a module loaded on the first print. Where it is missing or broken, the user is told which
// file and why and no dialog opens; once it is back, Print reaches the print dialog.
TEST_F(PrintTest, APrintModuleThatCannotBeLoadedIsNamedWithTheReason) {
    window->textPrinter().setPrinterList([] { return QStringList{"Office"}; });
    answer = QDialog::Rejected;
    // Each fault gets its own folder and ModuleFolder, which lives only for that pass of the loop.
    // The message list is cleared each time so expectModuleMessage sees just that fault's message.
    for (const ModuleFault& fault : moduleFaults()) {
        SCOPED_TRACE(fault.what);
        const QString folder = path(QString::fromLatin1(fault.what));
        const QString file = makeModuleFault(fault, folder, "tessalin_print", "tessalin_help");
        const ModuleFolder broken(folder);
        messages.shown.clear();
        clickPrint();
        // dialogRuns staying 0 through every fault shows that no print dialog opened while the
        // module could not load.
        EXPECT_EQ(dialogRuns, 0);
        expectModuleMessage(messages, "Printing", file, fault);
        EXPECT_EQ(messages.shown.at(0).caption, "Tessalin 1.0 ");
    }
    // After the last ModuleFolder has gone out of scope, Print must reach the dialog and show no
    // message.
    messages.shown.clear();
    clickPrint();
    EXPECT_EQ(dialogRuns, 1);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace tessalin::testing
