// Status refresh on a 10 MiB page in a 1,000-pixel-wide window with wrapping lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTextCursor>

#include <cstdio>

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

    const std::string html = tessalin::bench::makeHtml(10u << 20);
    QElapsedTimer timer;
    timer.start();
    quiet.window->setEditorText(html);
    QApplication::processEvents();
    const double loadMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    moveTo(static_cast<int>(quiet.window->editor()->textLength()));
    const double firstMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("10 MiB page: putting the text into the editor %.1f ms; first refresh at the end %.1f ms\n", loadMs,
                firstMs);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture = nullptr;
    return 0;
}
