/*
 * Times moving rich text between the document model and a Qt text document that uses the
 * plain-text layout: loading it into a bare document, reading it back as rich text or as formatted
 * text, and loading it into an on-screen RichEdit followed by layout and paint. The big document
 * is built once and shared by every benchmark that uses it. The many-run paragraph is made per
 * benchmark from its argument.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextDocumentLayout>
#include <QTextDocument>

#include <chrono>

#include "bench_support.h"
#include "document/rtf/rtf_reader.h"
#include "document/rtf/rtf_writer.h"
#include "qt/editor/rich_edit.h"
#include "qt/editor/rich_text_bridge.h"

namespace {

using tessalin::document::RichText;

// The big rich text, made once for every benchmark that loads it.
const RichText& bigDocument() {
    // A function-local static, so the text is built on the first call, which happens before any
    // timed loop, and is reused afterwards.
    static const RichText text = tessalin::bench::bigRichText();
    return text;
}

// The editor is a QPlainTextEdit, so its document has the plain-text layout.
void BM_LoadRichText(benchmark::State& state) {
    const RichText& text = bigDocument();
    // Written to RTF once, outside the loop, so that the timing can be read beside the size of the
    // file the text makes.
    state.counters["rtf_MiB"] = static_cast<double>(tessalin::document::writeRtf(text).size()) / (1024 * 1024);
    for (auto _ : state) {
        QTextDocument document;
        // Each iteration starts from a fresh, empty document, and the document takes ownership of
        // the layout it is given.
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        tessalin::qt::loadRichText(document, text);
        benchmark::DoNotOptimize(document.characterCount());
    }
}
BENCHMARK(BM_LoadRichText)->Unit(benchmark::kMillisecond);

void BM_RichTextOf(benchmark::State& state) {
    QTextDocument document;
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    // Loaded once before the loop, so only the reading back is timed.
    tessalin::qt::loadRichText(document, bigDocument());
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessalin::qt::richTextOf(document));
    }
}
BENCHMARK(BM_RichTextOf)->Unit(benchmark::kMillisecond);

// What a save reads from the editor: the text and the format numbers, each format converted once.
void BM_FormattedTextOf(benchmark::State& state) {
    QTextDocument document;
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    tessalin::qt::loadRichText(document, bigDocument());
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessalin::qt::formattedTextOf(document));
    }
}
BENCHMARK(BM_FormattedTextOf)->Unit(benchmark::kMillisecond);

void BM_LoadManyRunParagraph(benchmark::State& state) {
    const RichText text = tessalin::bench::manyRunParagraph(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QTextDocument document;
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        tessalin::qt::loadRichText(document, text);
        benchmark::DoNotOptimize(document.characterCount());
    }
}
BENCHMARK(BM_LoadManyRunParagraph)->Arg(2)->Arg(100000)->Unit(benchmark::kMillisecond);

// Loaded into the editor on screen: the load, then the layout and the first paint of the one paragraph.
void BM_ShowManyRunParagraph(benchmark::State& state) {
    const RichText text = tessalin::bench::manyRunParagraph(static_cast<int>(state.range(0)));
    tessalin::qt::RichEdit editor;
    editor.resize(1000, 700);
    editor.show();
    QApplication::processEvents();
    double loadSeconds = 0;
    for (auto _ : state) {
        // Emptied first, so that every iteration loads into a blank editor and no earlier
        // paragraph is left to lay out.
        editor.setUtf8Text({});
        QApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        tessalin::qt::loadRichText(*editor.document(), text);
        // Only the load is summed here, so the gap between this counter and the iteration time is
        // the layout and first paint.
        loadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Unlike update(), repaint() paints at once, so the paint falls inside the iteration.
        editor.viewport()->repaint();
        QApplication::processEvents();
    }
    state.counters["load_s"] = benchmark::Counter(loadSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShowManyRunParagraph)->Arg(2)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // This sets the offscreen platform unconditionally, overriding any QT_QPA_PLATFORM already in
    // the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
