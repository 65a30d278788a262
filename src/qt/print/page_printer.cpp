#include "qt/print/page_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <vector>

#include "document/line_meter.h"
#include "qt/editor/soft_break.h"

namespace tessalin::qt {

namespace {

constexpr int twipsPerInch = 1440;
constexpr int marginTwips = 720;

struct LineSpan {
    QTextLine line;
    QPointF origin;  // of its block's layout
    qreal top;
    qreal bottom;
};

// Every displayed line of the laid-out document, top to bottom.
std::vector<LineSpan> linesOf(QTextDocument& document) {
    std::vector<LineSpan> lines;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        layout->blockBoundingRect(block);  // lays the block out
        const QTextLayout* text = block.layout();
        const qreal blockTop = text->position().y();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            lines.push_back({line, text->position(), blockTop + line.y(), blockTop + line.y() + line.height()});
        }
    }
    return lines;
}

// Keeps only [first, last) of the copy that is printed.
void cutToRange(QTextDocument& document, int first, int last) {
    const int length = document.characterCount() - 1;
    const int end = last < 0 ? length : std::clamp(last, 0, length);
    const int start = std::clamp(first, 0, end);
    QTextCursor cursor(&document);
    if (end < length) {
        cursor.setPosition(end);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    if (start > 0) {
        cursor.setPosition(0);
        cursor.setPosition(start, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

// Paper shows a long line whole, not in the pieces the editor holds it in.
void joinSoftBreaks(QTextDocument& document) {
    const std::vector<int> starts = runOnStarts(document, 0, document.characterCount());
    QTextCursor cursor(&document);
    cursor.beginEditBlock();  // the layout catches up once, not after each join
    for (auto start = starts.rbegin(); start != starts.rend(); ++start) {
        cursor.setPosition(*start - 1);
        cursor.deleteChar();
    }
    cursor.endEditBlock();
}

}  // namespace

int PrintText(const QTextDocument& document, QPrinter& printer, int first, int last) {
    const int dpiX = printer.logicalDpiX();
    const int dpiY = printer.logicalDpiY();
    if (dpiX <= 0 || dpiY <= 0) {
        return 0;
    }
    // The page in twips, cut down to whole inches of the printable area; the text goes half an inch
    // inside it. Whatever part of an inch is left over stays blank at the right and the bottom.
    const int pageRight = printer.width() / dpiX * twipsPerInch;
    const int pageBottom = printer.height() / dpiY * twipsPerInch;
    const QRectF area(QPointF(qreal(marginTwips) * dpiX / twipsPerInch, qreal(marginTwips) * dpiY / twipsPerInch),
                      QPointF(qreal(pageRight - marginTwips) * dpiX / twipsPerInch,
                              qreal(pageBottom - marginTwips) * dpiY / twipsPerInch));
    if (area.width() <= 0 || area.height() <= 0) {
        return 0;
    }

    // A copy laid out for the printer: the editor's own layout is made for the screen and never paged.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    cutToRange(*copy, first, last);
    joinSoftBreaks(*copy);
    copy->setDocumentMargin(0);
    QTextOption wrapping = copy->defaultTextOption();
    // A very long line is wrapped anywhere, as the editor shows it: word wrap would take minutes for it.
    bool longLine = false;
    for (QTextBlock block = copy->begin(); block.isValid() && !longLine; block = block.next()) {
        longLine = static_cast<std::size_t>(block.length() - 1) > document::longLineLimit;
    }
    wrapping.setWrapMode(longLine ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    copy->setDefaultTextOption(wrapping);
    copy->documentLayout()->setPaintDevice(&printer);
    copy->setTextWidth(area.width());
    const std::vector<LineSpan> lines = linesOf(*copy);

    QPainter painter;
    if (!painter.begin(&printer)) {
        return 0;
    }
    std::size_t next = 0;
    int pages = 0;
    for (;;) {
        if (pages > 0) {
            printer.newPage();
        }
        ++pages;
        const qreal pageTop = next < lines.size() ? lines[next].top : 0;
        std::size_t past = next;
        while (past < lines.size() && lines[past].bottom - pageTop <= area.height()) {
            ++past;
        }
        if (past == next) {
            break;  // not even one line fits: the rest cannot be printed
        }
        // Line by line, so that a line only touching the page (the last of the page before, the first of
        // the next) is not drawn along with it.
        painter.save();
        painter.translate(area.left(), area.top() - pageTop);
        painter.setPen(Qt::black);
        for (std::size_t i = next; i < past; ++i) {
            lines[i].line.draw(&painter, lines[i].origin);
        }
        painter.restore();
        if (past == lines.size()) {
            break;
        }
        next = past;
    }
    painter.end();
    return pages;
}

PagePrinter::PagePrinter(QWidget* owner) : owner(owner) {}

PagePrinter::~PagePrinter() {
    delete printDialog;  // it holds a pointer to the printer
}

QStringList PagePrinter::printerNames() const {
    return QPrinterInfo::availablePrinterNames();
}

QPrintDialog& PagePrinter::dialog() {
    if (printDialog == nullptr) {
        // Made on first use: a printer loads the print system's plugin.
        if (printer == nullptr) {
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        }
        printDialog = new QPrintDialog(printer.get(), owner);
        printDialog->setWindowTitle(QStringLiteral("Print File"));
        // A PDF file is the only way to print where no printer is set up, and how many users print anyway.
        printDialog->setOption(QAbstractPrintDialog::PrintToFile, true);
        printDialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
        printDialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    }
    return *printDialog;
}

void PagePrinter::print(const QTextDocument& document, const QString& selection, const QFont& selectionFont,
                        const std::function<int(QDialog& dialog)>& runDialog) {
    QPrintDialog& chooser = dialog();
    chooser.setOption(QAbstractPrintDialog::PrintSelection, !selection.isEmpty());
    printer->setPrintRange(selection.isEmpty() ? QPrinter::AllPages : QPrinter::Selection);
    const int answer = runDialog ? runDialog(chooser) : chooser.exec();
    if (answer != QDialog::Accepted) {
        return;
    }
    if (printer->printRange() == QPrinter::Selection && !selection.isEmpty()) {
        QTextDocument plain;
        plain.setDefaultFont(selectionFont);
        plain.setPlainText(selection);
        PrintText(plain, *printer);
    } else {
        PrintText(document, *printer);
    }
}

}  // namespace tessalin::qt
