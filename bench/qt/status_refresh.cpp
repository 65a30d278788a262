// Status refresh on a 10 MiB page with accents in a 1,000-pixel-wide window with wrapping lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTextCursor>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "qt/editor/rich_edit.h"

namespace {

tessalin::bench::QuietWindow* fixture = nullptr;

void moveTo(int position, bool select = false) {
    auto* editor = fixture->window->editor();
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(position, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    editor->setTextCursor(cursor);
}

void KeystrokeAtEnd(benchmark::State& state) {
    auto* editor = fixture->window->editor();
    for (auto _ : state) {
        state.PauseTiming();
        moveTo(static_cast<int>(editor->textLength()));
        state.ResumeTiming();
        editor->textCursor().insertText(QStringLiteral("x"));  // its change and caret notifications refresh
    }
}

// The refresh alone, after a keystroke at the end has invalidated what it caches.
void RefreshAfterKeystroke(benchmark::State& state) {
    auto* editor = fixture->window->editor();
    moveTo(static_cast<int>(editor->textLength()));
    for (auto _ : state) {
        state.PauseTiming();
        editor->blockSignals(true);
        editor->textCursor().insertText(QStringLiteral("x"));
        editor->blockSignals(false);
        state.ResumeTiming();
        fixture->window->UpdateStatus();
    }
}

void CaretToEnd(benchmark::State& state) {
    auto* editor = fixture->window->editor();
    for (auto _ : state) {
        state.PauseTiming();
        moveTo(0);
        state.ResumeTiming();
        moveTo(static_cast<int>(editor->textLength()));
    }
}

void SelectAll(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        moveTo(0);
        state.ResumeTiming();
        fixture->window->runCommand(tessalin::document::Command::SelectAll);
    }
}

void RefreshOnly(benchmark::State& state) {
    moveTo(static_cast<int>(fixture->window->editor()->textLength()));
    for (auto _ : state) {
        fixture->window->UpdateStatus();
    }
}

BENCHMARK(KeystrokeAtEnd)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(RefreshAfterKeystroke)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(CaretToEnd)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(SelectAll)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(RefreshOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    tessalin::bench::QuietWindow quiet;
    fixture = &quiet;
    quiet.show();
    auto* editor = quiet.window->editor();

    const std::string html = tessalin::bench::pageWithAccents(10u << 20);
    QElapsedTimer timer;
    timer.start();
    quiet.window->setEditorText(html);
    QApplication::processEvents();
    const double loadMs = tessalin::bench::msSince(timer);

    // The first (cold) jump to the end, while the lines are still being counted: what the window spends
    // on it, and how long until the status line shows the end's line.
    const long rssBefore = tessalin::bench::rssKiB();
    timer.restart();
    moveTo(static_cast<int>(editor->textLength()));
    quiet.window->UpdateStatus();
    const double firstMs = tessalin::bench::msSince(timer);
    while (editor->countingLines()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    QApplication::processEvents();
    const double currentMs = tessalin::bench::msSince(timer);
    const long rssAfter = tessalin::bench::rssKiB();
    std::printf(
        "10 MiB page with accents: putting the text into the editor %.1f ms; first refresh at the end %.1f ms, "
        "the status shows the end's line after %.1f ms; memory %ld KiB before, %ld KiB after (%+ld KiB)\n",
        loadMs, firstMs, currentMs, rssBefore, rssAfter, rssAfter - rssBefore);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture = nullptr;
    return 0;
}
