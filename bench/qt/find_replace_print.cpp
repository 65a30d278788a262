// Find Next and Replace All on a 10 MiB page through the program's own search, with plain texts and with
// regular expressions, a runaway pattern stopped, Replace All's undo, and printing a 1 MiB page to PDF
// beside QTextDocument::print of the same document.
// Run the Release build on a quiet machine; give the median of a few runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <string>

#include "bench_support.h"
#include "qt/editor/editor_search.h"
#include "qt/editor/find_replace_dialog.h"
#include "qt/editor/rich_edit.h"
#include "qt/print/page_printer.h"

namespace {

tessalin::bench::QuietWindow* fixture = nullptr;
QTemporaryDir* folder = nullptr;

constexpr std::size_t tenMiB = std::size_t{10} << 20;
constexpr int replaceCount = 100000;

tessalin::qt::RichEdit& editor() {
    return *fixture->window->editor();
}

tessalin::qt::FindReplaceDialog& dialog() {
    return fixture->window->editorSearch().dialog();
}

void caretAt(int position) {
    QTextCursor cursor = editor().textCursor();
    cursor.setPosition(position);
    editor().setTextCursor(cursor);
}

// The page with one marker a few hundred bytes before its end.
const std::string& pageWithMarkerNearTheEnd() {
    static const std::string page = [] {
        std::string html = tessalin::bench::makeHtml(tenMiB);
        html.insert(html.size() - 300, "<!-- ZqxMarker -->\n");
        return html;
    }();
    return page;
}

// The page with "@@" every hundred-odd characters: 100,000 matches spread evenly over 10 MiB.
const std::string& pageWithManyMatches() {
    static const std::string page = [] {
        const std::string html = tessalin::bench::makeHtml(tenMiB);
        const std::size_t step = html.size() / replaceCount;
        std::string marked;
        marked.reserve(html.size() + 2 * replaceCount);
        for (int placed = 0; placed < replaceCount; ++placed) {
            marked += "@@";
            marked.append(html, static_cast<std::size_t>(placed) * step, step);
        }
        marked.append(html, static_cast<std::size_t>(replaceCount) * step);
        return marked;
    }();
    return page;
}

void usePatterns(bool on) {
    dialog().findChild<QCheckBox*>("regularExpression")->setChecked(on);
}

void findMarker(bool matchCase, bool pattern = false) {
    dialog().findChild<QCheckBox*>("matchCase")->setChecked(matchCase);
    usePatterns(pattern);
    dialog().setFindText(pattern ? QStringLiteral("Zqx[M]ark\\w+") : QStringLiteral("ZqxMarker"));
    emit dialog().requested(tessalin::document::SearchKind::FindNext);
}

bool markerSelected() {
    return editor().textCursor().selectedText() == QStringLiteral("ZqxMarker");
}

// Arguments: match case (0 or 1); whether a character was typed at the top just before (1), so that the
// search's copy of the text must catch up with the edit, or not (0: Find Next after Find Next).
void FindNextToTheEnd(benchmark::State& state) {
    caretAt(0);
    fixture->window->setEditorText(pageWithMarkerNearTheEnd());
    QApplication::processEvents();
    // One search to the end first, with its status refresh: laying out the displayed lines down to the
    // match the first time is the status line's cost of a new document, not the search's (see
    // FirstFindNextAfterLoading).
    findMarker(state.range(0) != 0);
    QApplication::processEvents();
    const bool edited = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        caretAt(0);
        if (edited) {
            editor().textCursor().insertText(QStringLiteral("x"));
        }
        fixture->window->editorSearch().open(tessalin::document::SearchMode::Find);
        QApplication::processEvents();
        state.ResumeTiming();
        emit dialog().requested(tessalin::document::SearchKind::FindNext);
        QApplication::processEvents();
    }
    if (!markerSelected()) {
        state.SkipWithError("the marker was not found");
    }
    dialog().hide();
}

// The first Find Next in a page just opened: the search reads the whole text, and the status refresh lays
// out every displayed line down to the match.
void FirstFindNextAfterLoading(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        caretAt(0);
        fixture->window->setEditorText(pageWithMarkerNearTheEnd());
        fixture->window->editorSearch().open(tessalin::document::SearchMode::Find);
        QApplication::processEvents();
        state.ResumeTiming();
        findMarker(false);
        QApplication::processEvents();
    }
    if (!markerSelected()) {
        state.SkipWithError("the marker was not found");
    }
    dialog().hide();
}

void prepareReplaceAll(bool pattern = false) {
    caretAt(0);
    fixture->window->setEditorText(pageWithManyMatches());
    caretAt(0);
    fixture->window->editorSearch().open(tessalin::document::SearchMode::Replace);
    dialog().findChild<QCheckBox*>("matchCase")->setChecked(false);
    usePatterns(pattern);
    // The pattern's replacement names its group, so that each match is given a text of its own.
    dialog().setFindText(pattern ? QStringLiteral("@(@)") : QStringLiteral("@@"));
    dialog().findChild<QLineEdit*>("replaceWith")->setText(pattern ? QStringLiteral("#$1#") : QStringLiteral("###"));
    QApplication::processEvents();
}

bool everyMatchReplaced() {
    return editor().document()->characterCount() - 1 ==
           static_cast<int>(QString::fromStdString(pageWithManyMatches()).size()) + replaceCount;
}

void ReplaceAll100k(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        prepareReplaceAll();
        state.ResumeTiming();
        emit dialog().requested(tessalin::document::SearchKind::ReplaceAll);
        QApplication::processEvents();
    }
    if (!everyMatchReplaced()) {
        state.SkipWithError("not every match was replaced");
    }
}

// The replacing alone: the status refresh (and the repaint) that follow it are left out of the time.
void ReplaceAll100kWithoutStatusRefresh(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        prepareReplaceAll();
        state.ResumeTiming();
        emit dialog().requested(tessalin::document::SearchKind::ReplaceAll);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!everyMatchReplaced()) {
        state.SkipWithError("not every match was replaced");
    }
}

void UndoReplaceAll100k(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        prepareReplaceAll();
        emit dialog().requested(tessalin::document::SearchKind::ReplaceAll);
        QApplication::processEvents();
        state.ResumeTiming();
        editor().undo();
        QApplication::processEvents();
    }
    if (editor().document()->isUndoAvailable() || editor().toPlainText().contains(QStringLiteral("###"))) {
        state.SkipWithError("one undo did not restore the text");
    }
}

void loadOneMiB() {
    static const std::string page = tessalin::bench::makeHtml(std::size_t{1} << 20);
    caretAt(0);
    fixture->window->setEditorText(page);
    QApplication::processEvents();
}

void printerTo(QPrinter& printer, const QString& name) {
    printer.setOutputFileName(folder->filePath(name));
    printer.setPageSize(QPageSize(QPageSize::A4));
}

// Each printing benchmark prints once before it is timed: the first print of a run also sets up the PDF
// writer and the fonts at the printer's resolution, which the benchmark run second would otherwise get for
// free from the first.
void PrintTextOneMiB(benchmark::State& state) {
    loadOneMiB();
    int pages = 0;
    const auto printOnce = [&pages] {
        QPrinter printer(QPrinter::HighResolution);
        printerTo(printer, QStringLiteral("ours.pdf"));
        pages = tessalin::qt::PrintText(*editor().document(), printer);
    };
    printOnce();
    for (auto _ : state) {
        printOnce();
    }
    state.counters["pages"] = pages;
}

void QtDocumentPrintOneMiB(benchmark::State& state) {
    loadOneMiB();
    const auto printOnce = [] {
        QPrinter printer(QPrinter::HighResolution);
        printerTo(printer, QStringLiteral("qt.pdf"));
        editor().document()->print(&printer);
    };
    printOnce();
    for (auto _ : state) {
        printOnce();
    }
}

// Find Next with a simple pattern to the marker near the end, after a first search (see FindNextToTheEnd).
void PatternFindNextToTheEnd(benchmark::State& state) {
    caretAt(0);
    fixture->window->setEditorText(pageWithMarkerNearTheEnd());
    QApplication::processEvents();
    findMarker(false, true);
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        caretAt(0);
        fixture->window->editorSearch().open(tessalin::document::SearchMode::Find);
        QApplication::processEvents();
        state.ResumeTiming();
        emit dialog().requested(tessalin::document::SearchKind::FindNext);
        QApplication::processEvents();
    }
    if (!markerSelected()) {
        state.SkipWithError("the marker was not found");
    }
    dialog().hide();
}

// Replace All of 100,000 pattern matches, each replacement made from the match's group; with its status
// refresh and repaint.
void PatternReplaceAll100k(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        prepareReplaceAll(true);
        state.ResumeTiming();
        emit dialog().requested(tessalin::document::SearchKind::ReplaceAll);
        QApplication::processEvents();
    }
    if (!everyMatchReplaced() || !editor().toPlainText().contains(QStringLiteral("#@#"))) {
        state.SkipWithError("not every match was replaced");
    }
}

// A pattern that backtracks without end, from Find Next until the dialog says it was stopped. Argument 0:
// nested repeats over a run of 40 letters near the top, stopped by PCRE2's match limit at one start
// position; 1: nested repeats over every word of the page, each start position cheap enough, stopped by
// the time limit.
void RunawayPatternReported(benchmark::State& state) {
    const bool manyStarts = state.range(0) == 1;
    std::string page = tessalin::bench::makeHtml(tenMiB);
    if (!manyStarts) {
        page.insert(200, std::string(40, 'x') + "\n");
    }
    page.insert(page.size() - 300, "y;\n");
    caretAt(0);
    fixture->window->setEditorText(page);
    caretAt(0);
    fixture->window->editorSearch().open(tessalin::document::SearchMode::Find);
    usePatterns(true);
    dialog().setFindText(manyStarts ? QStringLiteral("(\\w+)+;") : QStringLiteral("(x+x+)+y"));
    QApplication::processEvents();
    auto* problem = dialog().findChild<QLabel*>("patternProblem");
    for (auto _ : state) {
        state.PauseTiming();
        problem->hide();
        QApplication::processEvents();
        state.ResumeTiming();
        emit dialog().requested(tessalin::document::SearchKind::FindNext);
        QApplication::processEvents();
    }
    if (problem->isHidden()) {
        state.SkipWithError("the pattern was not stopped");
    }
    dialog().hide();
}

BENCHMARK(PatternFindNextToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PatternReplaceAll100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RunawayPatternReported)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FindNextToTheEnd)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(FirstFindNextAfterLoading)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReplaceAll100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReplaceAll100kWithoutStatusRefresh)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(UndoReplaceAll100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PrintTextOneMiB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(QtDocumentPrintOneMiB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    folder = &temporary;
    tessalin::bench::QuietWindow quiet;
    fixture = &quiet;
    quiet.show();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture = nullptr;
    folder = nullptr;
    return 0;
}
