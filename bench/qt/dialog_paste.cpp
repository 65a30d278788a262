// Pasting a big clipboard into the boxes of the wizards' dialogs: a link or a path copied from elsewhere, or
// a whole page by mistake. Each figure runs from the Ctrl+V key to the box drawn with its new text and the
// dialog free for the next key; nothing is left to other threads or idle slices. Beside it, what the box
// kept, and the same paste into a bare Qt line edit in the same run.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "bench_support.h"
#include "document/memory_settings_store.h"
#include "qt/dialog/form_dialog.h"
#include "wizards/form_registry.h"

namespace {

using tessalin::bench::msSince;

// The processor time of this thread, in milliseconds: the figure that holds while other programs share the
// processor.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class NoChooser : public tessalin::forms::FileChooser {
public:
    tessalin::forms::FileDialogAnswer chooseFileToOpen(const tessalin::forms::FileDialogRequest& request) override {
        return {false, request.initialPath};
    }
};

void pressPaste(QWidget* box) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(box, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(box, &up);
}

qsizetype keptLength(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        return line->text().size();
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
        return edit->document()->characterCount() - 1;
    }
    return -1;
}

// Pastes the clipboard into the box, draws the dialog and lets it handle what the paste queued.
void measure(const char* what, QWidget* window, QWidget* box) {
    box->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QElapsedTimer timer;
    const double cpuBefore = threadCpuMs();
    timer.start();
    pressPaste(box);
    window->repaint();
    QApplication::processEvents();
    const double ms = msSince(timer);
    const double cpu = threadCpuMs() - cpuBefore;
    std::printf("%-50s %9.1f ms (%9.1f ms processor)   kept %lld of %lld characters\n", what, ms, cpu,
                static_cast<long long>(keptLength(box)),
                static_cast<long long>(QGuiApplication::clipboard()->text().size()));
}

void pasteIntoForm(tessalin::wizards::FormRegistry& registry, const char* formName, const char* boxName,
                   const char* what) {
    tessalin::forms::Form* form = registry.formNamed(formName);
    tessalin::qt::FormDialog dialog(*form);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.start();
    QApplication::processEvents();
    auto* box = dialog.findChild<QWidget*>(QString::fromLatin1(boxName));
    measure(what, &dialog, box);
}

}  // namespace

// Arguments: the clipboard's size in KiB (1024 unless given).
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const long kib = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1024;
    // An address that goes on and on, as a data address or a minified page would.
    QString clip = QStringLiteral("http://www.example.com/images/");
    while (clip.size() < kib * 1024) {
        clip += QStringLiteral("abcdefghij/klmnopqrstuvwxyz0123456789-");
    }
    clip.truncate(kib * 1024);
    QGuiApplication::clipboard()->setText(clip);

    tessalin::document::MemorySettingsStore settings;
    NoChooser chooser;
    tessalin::bench::QuietLauncher launcher;
    tessalin::bench::QuietMessages messages;
    tessalin::wizards::FormRegistry registry({settings, chooser, launcher, messages, "/tmp"});

    std::printf("clipboard: %ld KiB on one line\n", kib);
    pasteIntoForm(registry, "imageinfo", "imagebox", "image wizard, image box (marked not to scroll)");
    pasteIntoForm(registry, "imageinfo", "urlbox", "image wizard, link box");
    pasteIntoForm(registry, "metainfo", "textb_content", "meta tag wizard, content box (multi-line)");

    QWidget bare;
    bare.resize(300, 60);
    auto* line = new QLineEdit(&bare);
    line->setMaxLength(std::numeric_limits<int>::max());
    line->setGeometry(10, 10, 200, 24);
    bare.show();
    QApplication::processEvents();
    measure("bare Qt line edit taking any length (floor)", &bare, line);
    return 0;
}
