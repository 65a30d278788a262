#include <benchmark/benchmark.h>

#include <string>

#include "document/formatted_text.h"
#include "document/rtf/rtf_reader.h"
#include "document/rtf/rtf_writer.h"

namespace {

using tessalin::document::CharFormat;
using tessalin::document::RichText;

// About 5 MiB of rich text whose format changes every few words, with accented, euro and CJK
// characters and a paragraph end every few runs, so every path of the reader and writer is busy.
const RichText& bigDocument() {
    static const RichText text = [] {
        const char* faces[] = {"Arial", "Courier New", "Times New Roman", "DejaVu Sans"};
        const char* pieces[] = {"plain words and more words ", "caf\u00e9 cr\u00e8me \u20ac 10 ", "<td>cell</td> ",
                                "\u4e2d\u6587\u6587\u672c ", "tab\tseparated\u2028line "};
        RichText document;
        std::size_t bytes = 0;
        for (int i = 0; bytes < 5 * 1024 * 1024 * 43 / 100; ++i) {
            CharFormat format;
            format.face = faces[i % 4];
            format.size = 20 + 2 * (i % 5);
            format.bold = i % 2;
            format.italic = i % 3 == 0;
            format.underline = i % 7 == 0;
            format.strikeout = i % 11 == 0;
            if (i % 4 == 1) {
                format.colour = tessalin::forms::Rgb{static_cast<std::uint8_t>(i % 256), 0, 128};
            }
            std::string piece = pieces[i % 5];
            if (i % 6 == 5) {
                piece += '\n';
            }
            bytes += piece.size();
            document.runs.push_back({piece, format});
        }
        return document;
    }();
    return text;
}

void BM_ReadRtf(benchmark::State& state) {
    const std::string rtf = tessalin::document::writeRtf(bigDocument());
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessalin::document::readRtf(rtf));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
    state.counters["rtf_MiB"] = static_cast<double>(rtf.size()) / (1024 * 1024);
}
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond);

void BM_WriteRtf(benchmark::State& state) {
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string rtf = tessalin::document::writeRtf(bigDocument());
        size = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["rtf_MiB"] = static_cast<double>(size) / (1024 * 1024);
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

// The same document as the editor hands it over for a save: one UTF-16 text, runs of format numbers.
void BM_WriteRtfFormatted(benchmark::State& state) {
    const auto formatted = tessalin::document::FormattedText::of(bigDocument());
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string rtf = tessalin::document::writeRtf(formatted);
        size = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["rtf_MiB"] = static_cast<double>(size) / (1024 * 1024);
}
BENCHMARK(BM_WriteRtfFormatted)->Unit(benchmark::kMillisecond);

}  // namespace
