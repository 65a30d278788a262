// Keeping unsaved work of a 10 MiB page: what a keystroke at the end costs with the recovery keeper on and
// off, and what keeping the text costs once the user pauses (the copy taken on the user-interface thread in
// slices, and the conversion and write done on the keeper's own thread).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextCursor>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/recovery_keeper.h"
#include "app/recovery_writer.h"
#include "bench_support.h"
#include "document/document_session.h"
#include "document/recovery_record.h"
#include "qt/editor/rich_edit.h"
#include "qt/editor/text_copy.h"

namespace {

tessalin::bench::QuietWindow* fixture = nullptr;
QTemporaryDir* state = nullptr;

void moveToEnd() {
    auto* editor = fixture->window->editor();
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::End);
    editor->setTextCursor(cursor);
}

// Argument 0: no keeper; 1: the keeper watches the editor.
void KeystrokeAtEnd(benchmark::State& state) {
    std::unique_ptr<tessalin::app::RecoveryKeeper> keeper;
    if (state.range(0) == 1) {
        keeper = std::make_unique<tessalin::app::RecoveryKeeper>(*fixture->window, fixture->messages,
                                                                 ::state->filePath("keeper"));
    }
    auto* editor = fixture->window->editor();
    for (auto _ : state) {
        state.PauseTiming();
        moveToEnd();
        state.ResumeTiming();
        editor->textCursor().insertText(QStringLiteral("x"));
        state.PauseTiming();
        // Keep the page as it was, so that every run and setting types into the same last line.
        editor->textCursor().deletePreviousChar();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) == 1 ? "recovery on" : "recovery off");
}

// The part of keeping the text that runs on the user-interface thread: the whole copy, and the longest of
// its slices.
void RecoveryCopy(benchmark::State& state) {
    auto* editor = fixture->window->editor();
    double longest = 0;
    int slices = 0;
    for (auto _ : state) {
        tessalin::qt::TextCopy copy(*editor, false);
        slices = 0;
        for (bool whole = false; !whole; ++slices) {
            QElapsedTimer slice;
            slice.start();
            whole = copy.copyFor(tessalin::app::RecoveryKeeper::copySlice);
            longest = std::max(longest, tessalin::bench::msSince(slice));
        }
        auto text = copy.takeText();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["slices"] = slices;
    state.counters["longest_slice_ms"] = longest;
}

// The editor's own copy of its text, for comparison.
void EditorRawText(benchmark::State& state) {
    for (auto _ : state) {
        auto text = fixture->window->editor()->document()->toRawText();
        benchmark::DoNotOptimize(text.data());
    }
}

// The part that runs on the keeper's thread: the text converted, the record written out and the file
// replaced.
void RecoveryWrite(benchmark::State& state) {
    const auto record = fixture->window->session().recoveryRecordWithoutContent();
    tessalin::qt::TextCopy copy(*fixture->window->editor(), false);
    copy.copyFor(std::chrono::nanoseconds::max());
    const std::u16string text = copy.takeText();
    tessalin::app::RecoveryWriter writer(::state->filePath("writer.recovery"), {});
    for (auto _ : state) {
        state.PauseTiming();
        std::u16string handed = text;
        state.ResumeTiming();
        writer.write(record, std::move(handed));
        writer.wait();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(KeystrokeAtEnd)->Arg(0)->Arg(1)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(RecoveryCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(EditorRawText)->Unit(benchmark::kMillisecond);
BENCHMARK(RecoveryWrite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTemporaryDir folder;
    state = &folder;
    tessalin::bench::QuietWindow quiet;
    fixture = &quiet;
    quiet.show();
    quiet.window->setEditorText(tessalin::bench::makeHtml(10u << 20));
    QApplication::processEvents();
    moveToEnd();
    quiet.window->editor()->textCursor().insertText(QStringLiteral("x"));  // unsaved work to keep
    std::printf("10 MiB page, modified: %s\n", quiet.window->session().modified() ? "yes" : "no");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture = nullptr;
    state = nullptr;
    return 0;
}
