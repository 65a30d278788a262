// Opening and saving 1, 10 and 50 MiB pages through the program's own code, beside the bare Qt floor:
// QFile::readAll and QPlainTextEdit::setPlainText of the same file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "bench_support.h"
#include "document/document_session.h"
#include "qt/editor/rich_edit.h"

namespace {

tessalin::bench::QuietWindow* fixture = nullptr;
QTemporaryDir* folder = nullptr;
std::map<int, std::string> pages;

const std::string& pageOf(int mebibytes) {
    auto it = pages.find(mebibytes);
    if (it == pages.end()) {
        const std::string path = folder->filePath(QStringLiteral("page%1.htm").arg(mebibytes)).toStdString();
        std::ofstream(path, std::ios::binary) << tessalin::bench::makeHtml(static_cast<std::size_t>(mebibytes) << 20);
        it = pages.emplace(mebibytes, path).first;
    }
    return it->second;
}

void OpenFloor(benchmark::State& state) {
    const QString path = QString::fromStdString(pageOf(static_cast<int>(state.range(0))));
    QPlainTextEdit editor;
    editor.resize(1000, 700);
    editor.show();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        editor.setPlainText(QString::fromUtf8(file.readAll()));
        QApplication::processEvents();
    }
}

void OpenTessalin(benchmark::State& state) {
    const std::string& path = pageOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fixture->window->session().LoadDocument(path);
        QApplication::processEvents();
    }
    if (fixture->window->editor()->document()->characterCount() < (state.range(0) << 20)) {
        state.SkipWithError("the page did not load");
    }
}

void SaveTessalin(benchmark::State& state) {
    const std::string& path = pageOf(static_cast<int>(state.range(0)));
    fixture->window->session().LoadDocument(path);
    const std::string target = folder->filePath(QStringLiteral("saved.htm")).toStdString();
    for (auto _ : state) {
        state.PauseTiming();
        fixture->dialogs.answers.push_back(target);
        state.ResumeTiming();
        fixture->window->session().SaveDocumentAs();
    }
}

BENCHMARK(OpenFloor)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OpenTessalin)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SaveTessalin)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    fixture = nullptr;
    folder = nullptr;
    return 0;
}
