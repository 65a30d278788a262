// The HTML lexer over a page of hand-written source, a line at a time as the editor hands it lines: with the
// spans a paint asks for, and for the state alone as when blocks are lexed on the way to the shown ones.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "document/html_lexer.h"

namespace {

using tessalin::document::HtmlLexer;
using tessalin::document::HtmlLexState;
using tessalin::document::HtmlSpan;

// About 10 MiB of lines of tags, attributes, text, entities, comments and now and then a script.
const std::vector<std::u16string>& lines() {
    static const std::vector<std::u16string> page = [] {
        const char16_t* kinds[] = {u"<tr><td class=\"cell\">lorem ipsum <b>bold</b> dolor</td></tr>",
                                   u"  <li><a href=\"x.htm\">link</a> caf\u00e9 &amp; sit amet</li>",
                                   u"<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod.</p>",
                                   u"<!-- a note for the next editor of this page -->",
                                   u"<script>var s = 'x' + \"y\"; // count</script>"};
        std::vector<std::u16string> result;
        std::size_t units = 0;
        for (std::size_t i = 0; units < (10u << 20); ++i) {
            result.emplace_back(kinds[(i * 7 + i / 5) % 5]);
            units += result.back().size() + 1;
        }
        return result;
    }();
    return page;
}

void LexWithSpans(benchmark::State& state) {
    std::vector<HtmlSpan> spans;
    std::size_t units = 0;
    for (auto _ : state) {
        HtmlLexState lexState;
        for (const std::u16string& line : lines()) {
            spans.clear();
            lexState = HtmlLexer::lex(line, {}, true, lexState, &spans);
            units += line.size();
        }
        benchmark::DoNotOptimize(lexState);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(units * 2));
}

void LexStateOnly(benchmark::State& state) {
    std::size_t units = 0;
    for (auto _ : state) {
        HtmlLexState lexState;
        for (const std::u16string& line : lines()) {
            lexState = HtmlLexer::lex(line, {}, true, lexState);
            units += line.size();
        }
        benchmark::DoNotOptimize(lexState);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(units * 2));
}

BENCHMARK(LexWithSpans)->Unit(benchmark::kMillisecond);
BENCHMARK(LexStateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
