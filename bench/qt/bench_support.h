#pragma once

#include <QElapsedTimer>

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "app/app_services.h"
#include "app/form1.h"
#include "document/memory_settings_store.h"
#include "document/rich_text.h"
#include "document/rtf/rtf_file_codec.h"
#include "document/system_clock.h"
#include "qt/platform/qt_file_system.h"

namespace tessalin::bench {

// Services for a main window that never waits for a person: every message box says No, every file
// dialog is cancelled, nothing is started.
class QuietMessages : public forms::MessageBox {
public:
    forms::MessageAnswer show(std::string_view, std::string_view, forms::MessageIcon, forms::MessageButtons) override {
        return forms::MessageAnswer::No;
    }
};

class QuietDialogs : public app::FileDialogs {
public:
    forms::FileDialogAnswer chooseFileToOpen(const forms::FileDialogRequest& request) override {
        if (!answers.empty()) {
            std::string next = answers.front();
            answers.pop_front();
            return {true, next};
        }
        return {false, request.initialPath};
    }
    forms::FileDialogAnswer chooseFileToSave(const forms::FileDialogRequest& request) override {
        return chooseFileToOpen(request);
    }
    std::deque<std::string> answers;
};

class QuietLauncher : public forms::Launcher {
public:
    forms::LaunchResult start(const std::string&, const std::vector<std::string>&) override {
        return forms::LaunchResult::FailedToStart;
    }
};

struct QuietWindow {
    document::MemorySettingsStore settings;
    QuietMessages messages;
    QuietDialogs dialogs;
    QuietLauncher launcher;
    qt::QtFileSystem files;
    document::SystemClock clock;
    document::RtfFileCodec rtf;
    std::unique_ptr<app::Form1> window =
        std::make_unique<app::Form1>(app::AppServices{settings, messages, dialogs, launcher, files, clock, rtf});

    // Starts the window up at the size every benchmark measures and lets it settle on screen.
    void show();
};

// An HTML page of about `bytes` bytes: paragraphs of mixed line lengths, some long enough to wrap.
std::string makeHtml(std::size_t bytes);

// The same page with some words accented, so that not every line is plain ASCII.
std::string pageWithAccents(std::size_t bytes);

// A page of about `bytes` bytes minified to one line: tags, text and scripts with single spaces, accents now
// and then.
std::string minifiedPage(std::size_t bytes);

// About 5 MiB of rich text once written: a format change every few words, accents, and a paragraph end now
// and then.
document::RichText bigRichText();

// One paragraph whose format changes 100,000 times, a word each: bold and plain taking turns, or with more
// than two `formats`, each run also a colour out of that many.
document::RichText manyRunParagraph(int formats);

// One memory figure of this process from /proc/self/status, in KiB: `field` is "VmRSS" (resident now),
// "VmHWM" (peak resident) or another of its names. 0 where it cannot be read.
long statusKiB(std::string_view field);

// The process's resident memory in KiB; 0 where it cannot be read.
long rssKiB();

// Milliseconds since the timer was started, with its nanoseconds.
double msSince(const QElapsedTimer& timer);

}  // namespace tessalin::bench
