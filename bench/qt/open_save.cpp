// Opening and saving pages through the program's own File commands, as the main window runs them once the
// file dialog has answered, with a real settings file on disk; beside the bare Qt floor: a window with a
// QPlainTextEdit that reads the same file with QFile and shows it with setPlainText. Saving also reports
// the extra peak memory a save takes, and a 5 MiB rich text file is opened and saved end to end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "bench_support.h"
#include "document/command_table.h"
#include "document/document_session.h"
#include "document/rich_text.h"
#include "document/rtf/rtf_writer.h"
#include "qt/editor/rich_edit.h"
#include "qt/platform/qt_settings_store.h"

namespace {

using tessalin::document::Command;

QTemporaryDir* folder = nullptr;
std::map<int, std::string> pages;

// The main window as the program builds it, on a settings file that holds what a user's does.
struct SettledWindow {
    explicit SettledWindow(const QString& settingsFile) : settings(settingsFile) {
        settings.beginBatch();
        settings.createKey();
        settings.setValue("Author", "Jane Webmaster");
        settings.setValue("Company", "Example Pages Ltd");
        settings.setValue("Stamp", "1");
        for (int n = 1; n <= 6; ++n) {
            const std::string recent = folder->filePath(QStringLiteral("recent%1.htm").arg(n)).toStdString();
            settings.setValue("LastFile" + std::to_string(n), recent);
        }
        settings.setValue("Lastfile", folder->filePath(QStringLiteral("recent1.htm")).toStdString());
        settings.setValue("LastTemplate", folder->filePath(QStringLiteral("page.tmpl")).toStdString());
        settings.endBatch();
        window->resize(1000, 700);
        window->startUp();
        window->show();
        QApplication::processEvents();
    }

    tessalin::qt::QtSettingsStore settings;
    tessalin::bench::QuietMessages messages;
    tessalin::bench::QuietDialogs dialogs;
    tessalin::bench::QuietLauncher launcher;
    tessalin::qt::QtFileSystem files;
    tessalin::document::SystemClock clock;
    tessalin::document::RtfFileCodec rtf;
    std::unique_ptr<tessalin::app::Form1> window = std::make_unique<tessalin::app::Form1>(
        tessalin::app::AppServices{settings, messages, dialogs, launcher, files, clock, rtf});

    void run(Command command, const std::string& answer) {
        dialogs.answers.push_back(answer);
        window->runCommand(command);
        QApplication::processEvents();
    }
};

SettledWindow* fixture = nullptr;

const std::string& pageOf(int mebibytes) {
    auto it = pages.find(mebibytes);
    if (it == pages.end()) {
        const std::string path = folder->filePath(QStringLiteral("page%1.htm").arg(mebibytes)).toStdString();
        std::ofstream(path, std::ios::binary) << tessalin::bench::makeHtml(static_cast<std::size_t>(mebibytes) << 20);
        it = pages.emplace(mebibytes, path).first;
    }
    return it->second;
}

// The big rich text, written to a file once.
const std::string& richTextFile() {
    static const std::string path = [] {
        const tessalin::document::RichText text = tessalin::bench::bigRichText();
        const std::string file = folder->filePath(QStringLiteral("document.rtf")).toStdString();
        std::ofstream(file, std::ios::binary) << tessalin::document::writeRtf(text);
        return file;
    }();
    return path;
}

// The many-run paragraph, bold and plain taking turns, written to a file once.
const std::string& manyRunFile() {
    static const std::string path = [] {
        const tessalin::document::RichText text = tessalin::bench::manyRunParagraph(2);
        const std::string file = folder->filePath(QStringLiteral("paragraph.rtf")).toStdString();
        std::ofstream(file, std::ios::binary) << tessalin::document::writeRtf(text);
        return file;
    }();
    return path;
}

// Sets the peak resident size back to what is resident now; false where the kernel does not allow it.
bool resetPeakMemory() {
    std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
    if (refs == nullptr) {
        return false;
    }
    const bool written = std::fputs("5", refs) >= 0;
    return std::fclose(refs) == 0 && written;
}

void OpenFloor(benchmark::State& state) {
    const QString path = QString::fromStdString(pageOf(static_cast<int>(state.range(0))));
    QMainWindow window;
    auto* editor = new QPlainTextEdit(&window);
    window.setCentralWidget(editor);
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        editor->setPlainText(QString::fromUtf8(file.readAll()));
        QApplication::processEvents();
    }
}

void OpenTessalin(benchmark::State& state) {
    const std::string& path = pageOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fixture->run(Command::OpenHypertext, path);
    }
    if (fixture->window->session().documentPath() != path ||
        fixture->window->editor()->document()->characterCount() < (state.range(0) << 20)) {
        state.SkipWithError("the page did not load");
    }
}

// The same with the source colouring turned off in Preferences, for its share of an open.
void OpenTessalinUncoloured(benchmark::State& state) {
    fixture->window->runCommand(Command::ColourSource);
    OpenTessalin(state);
    fixture->window->runCommand(Command::ColourSource);
}

void SaveTessalin(benchmark::State& state) {
    const std::string& path = pageOf(static_cast<int>(state.range(0)));
    fixture->run(Command::OpenHypertext, path);
    const std::string target = folder->filePath(QStringLiteral("saved.htm")).toStdString();
    long extraPeak = 0;
    const bool measured = resetPeakMemory();
    for (auto _ : state) {
        state.PauseTiming();
        // Memory an earlier open freed stays resident in the allocator's free lists, and a save served
        // from it would not raise the peak: it goes back to the system first, so that the save's own
        // buffers show.
        malloc_trim(0);
        resetPeakMemory();
        const long before = tessalin::bench::statusKiB("VmRSS");
        state.ResumeTiming();
        fixture->run(Command::SaveAs, target);
        state.PauseTiming();
        extraPeak = std::max(extraPeak, tessalin::bench::statusKiB("VmHWM") - before);
        state.ResumeTiming();
    }
    if (QFile(QString::fromStdString(target)).size() != QFile(QString::fromStdString(path)).size()) {
        state.SkipWithError("the page was not saved whole");
    }
    if (measured) {
        state.counters["extra_peak_MiB"] = static_cast<double>(extraPeak) / 1024.0;
        state.counters["extra_peak_per_file_size"] =
            static_cast<double>(extraPeak) * 1024.0 / static_cast<double>(QFile(QString::fromStdString(path)).size());
    }
}

// The two halves of a save: encoding the editor's text, and writing the bytes to disk (fsync included).
void SaveEncodeOnly(benchmark::State& state) {
    fixture->run(Command::OpenHypertext, pageOf(static_cast<int>(state.range(0))));
    const tessalin::app::Form1& window = *fixture->window;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessalin::document::TextFileCodec::encode(
            [&window](const tessalin::document::Utf16Piece& piece) { window.editorTextPieces(piece); },
            window.editorTextUnits(), window.session().textFormat()));
    }
}

void SaveWriteOnly(benchmark::State& state) {
    std::string bytes = tessalin::bench::makeHtml(static_cast<std::size_t>(state.range(0)) << 20);
    const std::string target = folder->filePath(QStringLiteral("written.htm")).toStdString();
    for (auto _ : state) {
        fixture->files.writeAtomic(target, bytes);
    }
}

void OpenRichText(benchmark::State& state) {
    const std::string& path = richTextFile();
    for (auto _ : state) {
        fixture->run(Command::OpenHypertext, path);
    }
    state.counters["rtf_MiB"] = static_cast<double>(QFile(QString::fromStdString(path)).size()) / (1024 * 1024);
}

void OpenAndSaveRichText(benchmark::State& state) {
    const std::string& path = richTextFile();
    const std::string target = folder->filePath(QStringLiteral("saved.rtf")).toStdString();
    for (auto _ : state) {
        fixture->run(Command::OpenHypertext, path);
        fixture->run(Command::SaveAs, target);
    }
    if (QFile(QString::fromStdString(target)).size() < QFile(QString::fromStdString(path)).size() * 9 / 10) {
        state.SkipWithError("the rich text was not saved whole");
    }
}

void OpenManyRunParagraph(benchmark::State& state) {
    const std::string& path = manyRunFile();
    for (auto _ : state) {
        fixture->run(Command::OpenHypertext, path);
    }
    if (fixture->window->editor()->document()->characterCount() < 500000) {
        state.SkipWithError("the paragraph did not load");
    }
}

BENCHMARK(OpenFloor)->Arg(1)->Arg(5)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OpenTessalin)->Arg(1)->Arg(5)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OpenTessalinUncoloured)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SaveTessalin)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SaveEncodeOnly)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SaveWriteOnly)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OpenRichText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OpenAndSaveRichText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OpenManyRunParagraph)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    folder = &temporary;
    SettledWindow settled(temporary.filePath(QStringLiteral("config/Tessalin/Tessalin.conf")));
    fixture = &settled;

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
