// Pages whose lines run to megabytes (inline images, minified scripts and pages): opening them and
// typing a key in the middle of the long line, in the program and in the bare Qt floor (a
// QPlainTextEdit with Qt's default wrap, as bench/floor/bare_editor.cpp) in the same run.
// Prints the figures (-1: not measured); pass --no-floor to leave out the floor, which takes minutes.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "document/document_session.h"
#include "qt/editor/rich_edit.h"
#include "qt/print/page_printer.h"

namespace {

struct Page {
    const char* name;
    std::string bytes;
    bool floor;  // the floor's word wrap grows with the square of such a line: minutes beyond 1 MiB
};

// One line of base64 letters and digits, with no place to break.
std::string base64Line(std::size_t bytes) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string line = "<img src=\"data:image/png;base64,";
    for (std::size_t i = 0; line.size() < bytes; ++i) {
        line += alphabet[(i * 7 + i / 64) % 64];
    }
    return line + "\">";
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void typeKey(QWidget* editor) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(editor, &press);
    QApplication::sendEvent(editor, &release);
    QApplication::processEvents();
}

// Milliseconds a key takes in the middle of the page's longest line, median of five.
template <typename Editor>
double keyInMiddle(Editor* editor, int position) {
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(position);
    editor->setTextCursor(cursor);
    QApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        typeKey(editor);
        times.push_back(tessalin::bench::msSince(timer));
    }
    return median(times);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const bool floor = !(argc > 1 && std::strcmp(argv[1], "--no-floor") == 0);
    QApplication app(argc, argv);
    QTemporaryDir folder;
    tessalin::bench::QuietWindow quiet;
    quiet.show();
    auto* editor = quiet.window->editor();

    const std::vector<Page> pages{
        {"256 KiB line, no spaces", base64Line(256 << 10), true},
        {"1 MiB line, no spaces", base64Line(1 << 20), true},
        {"8 MiB line, no spaces", base64Line(8 << 20), false},
        {"1 MiB minified page", tessalin::bench::minifiedPage(1 << 20), true},
        {"10 MiB minified page", tessalin::bench::minifiedPage(10 << 20), true},
        {"64 MiB line, no spaces", base64Line((64 << 20) - 16), false},
    };
    std::printf("%-26s %12s %12s %12s %12s\n", "page", "open ms", "key ms", "floor open", "floor key");
    for (const Page& page : pages) {
        const std::string path = folder.filePath(QStringLiteral("page.htm")).toStdString();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << page.bytes;

        QElapsedTimer timer;
        timer.start();
        if (!quiet.window->session().LoadDocument(path)) {
            std::printf("%-26s refused\n", page.name);
            continue;
        }
        QApplication::processEvents();
        const double open = tessalin::bench::msSince(timer);
        const double key = keyInMiddle(editor, static_cast<int>(editor->textLength() / 2));

        double floorOpen = -1;
        double floorKey = -1;
        if (floor && page.floor) {
            QPlainTextEdit bare;
            bare.resize(1000, 700);
            bare.show();
            QApplication::processEvents();
            timer.restart();
            bare.setPlainText(QString::fromUtf8(page.bytes.data(), static_cast<qsizetype>(page.bytes.size())));
            QApplication::processEvents();
            floorOpen = tessalin::bench::msSince(timer);
            floorKey = keyInMiddle(&bare, bare.document()->characterCount() / 2);
        }
        std::printf("%-26s %12.0f %12.1f %12.0f %12.1f\n", page.name, open, key, floorOpen, floorKey);
        std::fflush(stdout);
    }
    // Printing the 1 MiB line to a PDF file (A4), the second print timed: the first sets the PDF writer up.
    const std::string path = folder.filePath(QStringLiteral("page.htm")).toStdString();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << base64Line(1 << 20);
    quiet.window->session().LoadDocument(path);
    QApplication::processEvents();
    double print = 0;
    int printedPages = 0;
    for (int round = 0; round < 2; ++round) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        QElapsedTimer timer;
        timer.start();
        printedPages = tessalin::qt::PrintText(*editor->document(), printer);
        print = tessalin::bench::msSince(timer);
    }
    std::printf("printing the 1 MiB line: %.0f ms, %d pages\n", print, printedPages);
    return 0;
}
