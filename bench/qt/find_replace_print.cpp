// Find Next and Replace All on a 10 MiB page through the program's own search, Replace All's undo, and
// printing a 1 MiB page to PDF beside QTextDocument::print of the same document.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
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
#include "qt/editor/text_printer.h"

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

// The page with "@@" at the start of each of its first 100,000 lines (about 60 % of it).
const std::string& pageWithManyMatches() {
    static const std::string page = [] {
        const std::string html = tessalin::bench::makeHtml(tenMiB);
        std::string marked;
        marked.reserve(html.size() + 2 * replaceCount);
        std::size_t from = 0;
        for (int placed = 0; placed < replaceCount; ++placed) {
            const std::size_t next = html.find('\n', from);
            marked.append(html, from, next + 1 - from);
            marked += "@@";
            from = next + 1;
        }
        marked.append(html, from);
        return marked;
    }();
    return page;
}

// Arguments: match case (0 or 1); whether the document was edited just before (1), so that the search
// takes the text out of the editor afresh, or not (0: Find Next after Find Next).
void FindNextToTheEnd(benchmark::State& state) {
    caretAt(0);
    fixture->window->setEditorText(pageWithMarkerNearTheEnd());
    QApplication::processEvents();
    dialog().findChild<QCheckBox*>("matchCase")->setChecked(state.range(0) != 0);
    dialog().setFindText(QStringLiteral("ZqxMarker"));
    const bool edited = state.range(1) != 0;
    emit dialog().requested(tessalin::document::SearchKind::FindNext);
    for (auto _ : state) {
        state.PauseTiming();
        if (edited) {
            QTextCursor(editor().document()).insertText(QStringLiteral(" "));
            QTextCursor cursor(editor().document());
            cursor.deleteChar();
        }
        caretAt(0);
        fixture->window->editorSearch().open(tessalin::document::SearchMode::Find);
        QApplication::processEvents();
        state.ResumeTiming();
        emit dialog().requested(tessalin::document::SearchKind::FindNext);
        QApplication::processEvents();
    }
    if (editor().textCursor().selectedText() != QStringLiteral("ZqxMarker")) {
        state.SkipWithError("the marker was not found");
    }
    dialog().hide();
}

void prepareReplaceAll() {
    caretAt(0);
    fixture->window->setEditorText(pageWithManyMatches());
    caretAt(0);
    fixture->window->editorSearch().open(tessalin::document::SearchMode::Replace);
    dialog().findChild<QCheckBox*>("matchCase")->setChecked(false);
    dialog().setFindText(QStringLiteral("@@"));
    dialog().findChild<QLineEdit*>("replaceWith")->setText(QStringLiteral("###"));
    QApplication::processEvents();
}

void ReplaceAll100k(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        prepareReplaceAll();
        state.ResumeTiming();
        emit dialog().requested(tessalin::document::SearchKind::ReplaceAll);
        QApplication::processEvents();
    }
    if (editor().document()->characterCount() - 1 !=
        static_cast<int>(QString::fromStdString(pageWithManyMatches()).size()) + replaceCount) {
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

void PrintTextOneMiB(benchmark::State& state) {
    loadOneMiB();
    int pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printerTo(printer, QStringLiteral("ours.pdf"));
        pages = tessalin::qt::PrintText(*editor().document(), printer);
    }
    state.counters["pages"] = pages;
}

void QtDocumentPrintOneMiB(benchmark::State& state) {
    loadOneMiB();
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printerTo(printer, QStringLiteral("qt.pdf"));
        editor().document()->print(&printer);
    }
}

BENCHMARK(FindNextToTheEnd)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ReplaceAll100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(UndoReplaceAll100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PrintTextOneMiB)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(QtDocumentPrintOneMiB)->Unit(benchmark::kMillisecond)->Iterations(2);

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
