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

using tessalin::document::CharFormat;
using tessalin::document::RichText;

// About 5 MiB of rich text once written, its format changing every few words.
const RichText& bigDocument() {
    static const RichText text = [] {
        const char* faces[] = {"Arial", "Courier New", "Times New Roman", "DejaVu Sans"};
        RichText document;
        std::size_t bytes = 0;
        for (int i = 0; bytes < 29 * 1024 * 1024 / 10; ++i) {
            CharFormat format;
            format.face = faces[i % 4];
            format.size = 20 + 2 * (i % 5);
            format.bold = i % 2;
            format.italic = i % 3 == 0;
            if (i % 4 == 1) {
                format.colour = tessalin::forms::Rgb{static_cast<std::uint8_t>(i % 256), 0, 128};
            }
            std::string piece = i % 6 == 5 ? "<td>caf\u00e9 cell</td>\n" : "plain words and more words ";
            bytes += piece.size();
            document.runs.push_back({piece, format});
        }
        return document;
    }();
    return text;
}

// The editor is a QPlainTextEdit, so its document has the plain-text layout.
void BM_LoadRichText(benchmark::State& state) {
    const RichText& text = bigDocument();
    state.counters["rtf_MiB"] = static_cast<double>(tessalin::document::writeRtf(text).size()) / (1024 * 1024);
    for (auto _ : state) {
        QTextDocument document;
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        tessalin::qt::loadRichText(document, text);
        benchmark::DoNotOptimize(document.characterCount());
    }
}
BENCHMARK(BM_LoadRichText)->Unit(benchmark::kMillisecond);

void BM_RichTextOf(benchmark::State& state) {
    QTextDocument document;
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    tessalin::qt::loadRichText(document, bigDocument());
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessalin::qt::richTextOf(document));
    }
}
BENCHMARK(BM_RichTextOf)->Unit(benchmark::kMillisecond);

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
        editor.setUtf8Text({});
        QApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        tessalin::qt::loadRichText(*editor.document(), text);
        loadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        editor.viewport()->repaint();
        QApplication::processEvents();
    }
    state.counters["load_s"] = benchmark::Counter(loadSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShowManyRunParagraph)->Arg(2)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
