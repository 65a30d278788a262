// Big edits on a page with accents (10 MiB unless a size in MiB is given), the main window beside a bare
// Qt window with a plain-text editor, in the same run: the first Ctrl+End after opening, the first key
// after a resize, Undo of select all + Delete, Bold over everything. Each figure is the median of a few
// rounds, each round on fresh windows; the ratio is the main window's time over the bare window's.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextCursor>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "qt/editor/rich_edit.h"

namespace {

using Clock = QElapsedTimer;

void settle() {
    QApplication::processEvents();
    QApplication::processEvents();
}

void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &up);
}

// One side of the comparison: a window with an editor holding the page.
struct Side {
    virtual ~Side() = default;
    virtual QWidget* window() = 0;
    virtual QPlainTextEdit* editor() = 0;
    virtual void load(const std::string& text) = 0;
    virtual void bold() = 0;
    // Waits until the status line shows the caret's line; ms waited.
    virtual double untilStatusCurrent() { return 0; }
};

struct Bare : Side {
    QMainWindow main;
    QPlainTextEdit* edit = new QPlainTextEdit(&main);
    Bare() {
        main.setCentralWidget(edit);
        main.resize(1000, 700);
        main.show();
        settle();
    }
    QWidget* window() override { return &main; }
    QPlainTextEdit* editor() override { return edit; }
    void load(const std::string& text) override {
        edit->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    void bold() override {
        QTextCharFormat format;
        format.setFontWeight(QFont::Bold);
        edit->textCursor().mergeCharFormat(format);
    }
};

struct Ours : Side {
    tessalin::bench::QuietWindow quiet;
    Ours() { quiet.show(); }
    QWidget* window() override { return quiet.window.get(); }
    QPlainTextEdit* editor() override { return quiet.window->editor(); }
    void load(const std::string& text) override { quiet.window->setEditorText(text); }
    void bold() override { quiet.window->runCommand(tessalin::document::Command::Bold); }
    double untilStatusCurrent() override {
        Clock timer;
        timer.start();
        auto* edit = quiet.window->editor();
        while (edit->countingLines()) {
            QThread::msleep(1);
            QApplication::processEvents();
        }
        settle();
        return tessalin::bench::msSince(timer);
    }
};

struct Figures {
    std::vector<double> ctrlEnd, statusAfterCtrlEnd, resize, keyAfterResize, undo, boldAll, statusAfterBold;
    long rssGrowthKiB = 0;
};

double timed(const std::function<void()>& step) {
    Clock timer;
    timer.start();
    step();
    settle();
    return tessalin::bench::msSince(timer);
}

void round(Side& side, const std::string& page, Figures& figures) {
    QPlainTextEdit* edit = side.editor();
    edit->setFocus();
    side.load(page);
    settle();
    const long rssBefore = tessalin::bench::rssKiB();
    figures.ctrlEnd.push_back(timed([&] { press(edit, Qt::Key_End, Qt::ControlModifier); }));
    figures.statusAfterCtrlEnd.push_back(side.untilStatusCurrent());
    figures.rssGrowthKiB = std::max(figures.rssGrowthKiB, tessalin::bench::rssKiB() - rssBefore);

    const QSize size = side.window()->size();
    figures.resize.push_back(timed([&] { side.window()->resize(size.width() - 150, size.height()); }));
    figures.keyAfterResize.push_back(timed([&] { press(edit, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")); }));
    side.untilStatusCurrent();

    press(edit, Qt::Key_A, Qt::ControlModifier);
    settle();
    press(edit, Qt::Key_Delete);
    settle();
    figures.undo.push_back(timed([&] { press(edit, Qt::Key_Z, Qt::ControlModifier); }));
    side.untilStatusCurrent();

    press(edit, Qt::Key_A, Qt::ControlModifier);
    settle();
    figures.boldAll.push_back(timed([&] { side.bold(); }));
    figures.statusAfterBold.push_back(side.untilStatusCurrent());
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void line(const char* what, const std::vector<double>& ours, const std::vector<double>& bare) {
    const double a = median(ours);
    const double b = median(bare);
    std::printf("%-34s %10.1f ms %10.1f ms %8.2fx\n", what, a, b, b > 0 ? a / b : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const std::size_t mebibytes = argc > 1 ? static_cast<std::size_t>(std::strtoul(argv[1], nullptr, 10)) : 10;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::string page = tessalin::bench::pageWithAccents(mebibytes << 20);
    std::printf("page of %zu bytes, %d rounds, medians\n", page.size(), rounds);

    Figures ours;
    Figures bare;
    for (int i = 0; i < rounds; ++i) {
        // Which window goes first alternates: the second finds the memory the first gave back, which
        // spares it the page faults of growing the heap.
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn + i) % 2 == 0) {
                Ours side;
                round(side, page, ours);
            } else {
                Bare side;
                round(side, page, bare);
            }
            settle();
        }
    }
    std::printf("%-34s %13s %13s %9s\n", "", "main window", "bare window", "ratio");
    line("first Ctrl+End after opening", ours.ctrlEnd, bare.ctrlEnd);
    line("  then until the status is right", ours.statusAfterCtrlEnd, bare.statusAfterCtrlEnd);
    line("resize", ours.resize, bare.resize);
    line("first key after the resize", ours.keyAfterResize, bare.keyAfterResize);
    line("Undo of select all + Delete", ours.undo, bare.undo);
    line("Bold over everything", ours.boldAll, bare.boldAll);
    line("  then until the status is right", ours.statusAfterBold, bare.statusAfterBold);
    std::printf("memory kept after the first Ctrl+End: main window %ld KiB, bare window %ld KiB\n", ours.rssGrowthKiB,
                bare.rssGrowthKiB);
    return 0;
}
