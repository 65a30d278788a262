// Coloured HTML source and the page check. Each figure is a median of rounds on fresh windows, the main window
// with colouring on, with colouring off and the bare Qt window (a QPlainTextEdit) in the same run, taking turns:
//   - the first Ctrl+End after a 10 MiB page is put in; then how long the colours of the end take in idle
//     slices (the window answers keys meanwhile);
//   - a key in the middle of the 10 MiB page, shown there, once the colours are in place;
//   - a key in the middle of a 10 MiB minified page (one line held in pieces);
//   - checking a 1 MiB page with HTML Tidy until its problems are listed (the median, and the first check, which
//     loads the library), and the longest a key typed every 10 ms waits meanwhile.
// A clock stops when the result is painted and the window would take the next key. Arguments: rounds (3).
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/page_check_panel.h"
#include "bench_support.h"
#include "document/command_table.h"
#include "qt/editor/rich_edit.h"

namespace {

using tessalin::bench::msSince;
using tessalin::document::Command;

enum class Kind { Coloured, Uncoloured, Bare };
const char* const kindNames[] = {"colouring on", "colouring off", "bare window"};

void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &up);
}

// Runs a step and lets the window paint its result.
double timed(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    QApplication::processEvents();
    return msSince(timer);
}

// One window of the comparison, with a page in its editor.
struct Side {
    explicit Side(Kind kind) : kind(kind) {
        if (kind == Kind::Bare) {
            bare.setCentralWidget(bareEditor);
            bare.resize(1000, 700);
            bare.show();
        } else {
            quiet = std::make_unique<tessalin::bench::QuietWindow>();
            quiet->show();
            if (kind == Kind::Uncoloured) {
                quiet->window->runCommand(Command::ColourSource);
            }
        }
        QApplication::processEvents();
    }
    QPlainTextEdit* editor() { return quiet ? quiet->window->editor() : bareEditor; }
    void load(const std::string& page) {
        if (quiet) {
            quiet->window->setEditorText(page);
        } else {
            bareEditor->setPlainText(QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size())));
        }
        QApplication::processEvents();
    }
    // Milliseconds until the colours left for idle slices are in place.
    double untilColoured() {
        QElapsedTimer timer;
        timer.start();
        while (quiet && quiet->window->editor()->sourceColours().catchingUp()) {
            QApplication::processEvents();
        }
        QApplication::processEvents();
        return msSince(timer);
    }
    void caretTo(int position) {
        QTextCursor cursor = editor()->textCursor();
        cursor.setPosition(position);
        editor()->setTextCursor(cursor);
        editor()->ensureCursorVisible();
        QApplication::processEvents();
        untilColoured();
    }
    // The median of `count` keys typed at the caret.
    double keys(int count) {
        std::vector<double> times;
        for (int i = 0; i < count; ++i) {
            times.push_back(timed([this] { press(editor(), Qt::Key_X, Qt::NoModifier, QStringLiteral("x")); }));
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

    Kind kind;
    QMainWindow bare;
    QPlainTextEdit* bareEditor = new QPlainTextEdit(&bare);
    std::unique_ptr<tessalin::bench::QuietWindow> quiet;
};

double median(std::vector<double> values) {
    if (values.empty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string page = tessalin::bench::pageWithAccents(10 << 20);
    const std::string minified = tessalin::bench::minifiedPage(10 << 20);
    std::printf("%d rounds, medians; the 10 MiB page has %zu bytes\n", rounds, page.size());

    std::vector<double> ctrlEnd[3], colouredAfter, middleKey[3], minifiedKey[2];
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 3; ++turn) {
            const auto kind = static_cast<Kind>((turn + round) % 3);
            const int k = static_cast<int>(kind);
            {
                Side side(kind);
                side.editor()->setFocus();
                side.load(page);
                ctrlEnd[k].push_back(timed([&] { press(side.editor(), Qt::Key_End, Qt::ControlModifier); }));
                if (kind == Kind::Coloured) {
                    colouredAfter.push_back(side.untilColoured());
                }
                side.caretTo(side.editor()->document()->characterCount() / 2);
                middleKey[k].push_back(side.keys(9));
            }
            if (kind != Kind::Bare) {
                // The bare window takes seconds a key in such a line.
                Side side(kind);
                side.editor()->setFocus();
                side.load(minified);
                side.caretTo(side.editor()->document()->characterCount() / 2);
                minifiedKey[k].push_back(side.keys(5));
            }
            QApplication::processEvents();
        }
    }
    std::printf("%-44s %14s %14s %14s\n", "", kindNames[0], kindNames[1], kindNames[2]);
    auto line = [](const char* what, const std::vector<double>* figures, int kinds) {
        std::printf("%-44s", what);
        for (int k = 0; k < kinds; ++k) {
            std::printf(" %11.2f ms", median(figures[k]));
        }
        std::printf("\n");
    };
    line("first Ctrl+End, 10 MiB page", ctrlEnd, 3);
    std::printf("%-44s %11.2f ms\n", "  then until the end's colours are in place", median(colouredAfter));
    line("a key in the middle of the 10 MiB page", middleKey, 3);
    line("a key in the 10 MiB minified page", minifiedKey, 2);

    // The check of a 1 MiB page while keys are typed at the end of it.
    std::vector<double> checks;
    double longestKey = 0;
    int keysTyped = 0;
    for (int round = 0; round < rounds; ++round) {
        Side side(Kind::Coloured);
        side.editor()->setFocus();
        side.load(tessalin::bench::makeHtml(1 << 20));
        side.caretTo(side.editor()->document()->characterCount() - 1);
        auto& window = *side.quiet->window;
        QElapsedTimer timer;
        timer.start();
        window.runCommand(Command::CheckPage);
        auto* panel = window.findChild<tessalin::app::PageCheckPanel*>();
        while (panel->checking()) {
            QThread::msleep(10);
            const double key = timed([&] { press(side.editor(), Qt::Key_X, Qt::NoModifier, QStringLiteral("x")); });
            longestKey = std::max(longestKey, key);
            ++keysTyped;
        }
        checks.push_back(msSince(timer));
    }
    std::printf("%-44s %11.2f ms\n", "checking a 1 MiB page until listed", median(checks));
    // HTML Tidy is loaded by the first check of the run, which is the one a user waits for after starting.
    std::printf("%-44s %11.2f ms\n", "  the first, which loads HTML Tidy", checks.front());
    std::printf("%-44s %11.2f ms (%d keys)\n", "  the longest key meanwhile", longestKey, keysTyped);
    return 0;
}
