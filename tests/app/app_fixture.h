#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>

#include "app/app_services.h"
#include "app/form1.h"
#include "document/memory_settings_store.h"
#include "document/rtf/rtf_file_codec.h"
#include "document/system_clock.h"
#include "qt/platform/qt_file_system.h"
#include "support/fake_services.h"

namespace tessalin::testing {

// File dialogs answered from a queue; an empty queue cancels.
class FakeFileDialogs : public app::FileDialogs {
public:
    forms::FileDialogAnswer chooseFileToOpen(const forms::FileDialogRequest& request) override;
    forms::FileDialogAnswer chooseFileToSave(const forms::FileDialogRequest& request) override;

    std::deque<std::string> answers;
    std::vector<forms::FileDialogRequest> requests;
};

// A main window on the offscreen platform with real files in a temporary folder and fakes for whatever
// would wait for a person.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `action` on the next modal dialog once it is shown (a wizard, the font dialog).
    static void onNextModal(std::function<void(QWidget*)> action);

    // Opens the drop-down list with a click and picks its entry `index` with the keys, as a user would.
    static void pickFromList(QComboBox* list, int index);

    // The text of status pane `index` once the refresh that the last edit asked for has run.
    QString statusPane(int index) const;

    // Empty when the window goes idle after what was done: the events it left are handled and, within a
    // couple of seconds, no timer of the window's is due sooner than half a second (a short timer that
    // nothing stops keeps the program busy for ever). Otherwise names the timers still running.
    std::string busyTimers() const;

    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    document::MemorySettingsStore settings;
    FakeMessageBox messages;
    FakeFileDialogs dialogs;
    FakeLauncher launcher;
    qt::QtFileSystem files;
    document::SystemClock clock;
    document::RtfFileCodec rtf;
    std::unique_ptr<app::Form1> window;
};

}  // namespace tessalin::testing

// Readable failures for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
