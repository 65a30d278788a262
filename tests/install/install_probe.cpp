// Run from the folder of an installed program: opens the help and reaches the print dialog as that program
// finds them (the help collection and the modules under the install prefix), with services that never wait
// for a person. Prints what went wrong and exits 1, or exits 0.

#include <QApplication>
#include <QDialog>

#include <iostream>

#include "app/app_services.h"
#include "app/form1.h"
#include "document/memory_settings_store.h"
#include "document/rtf/rtf_file_codec.h"
#include "document/system_clock.h"
#include "qt/editor/text_printer.h"
#include "qt/platform/qt_file_system.h"
#include "support/fake_services.h"

namespace {

class NoFileDialogs : public tessalin::app::FileDialogs {
public:
    tessalin::forms::FileDialogAnswer chooseFileToOpen(const tessalin::forms::FileDialogRequest& request) override {
        return {false, request.initialPath};
    }
    tessalin::forms::FileDialogAnswer chooseFileToSave(const tessalin::forms::FileDialogRequest& request) override {
        return {false, request.initialPath};
    }
};

}  // namespace

int main(int argc, char** argv) {
    using namespace tessalin;
    QApplication application(argc, argv);
    document::MemorySettingsStore settings;
    testing::FakeMessageBox messages;
    NoFileDialogs dialogs;
    testing::FakeLauncher launcher;
    qt::QtFileSystem files;
    document::SystemClock clock;
    document::RtfFileCodec rtf;
    app::Form1 window(app::AppServices{settings, messages, dialogs, launcher, files, clock, rtf});
    window.startUp();
    window.show();
    QApplication::processEvents();

    int failures = 0;
    auto fail = [&failures](const std::string& what) {
        std::cerr << what << '\n';
        ++failures;
    };
    auto reportMessages = [&] {
        for (const auto& shown : messages.shown) {
            fail("message: " + shown.text);
        }
        messages.shown.clear();
    };

    window.runCommand(document::Command::HelpTopics);
    QApplication::processEvents();
    if (window.helpWindow() == nullptr || !window.helpWindow()->isVisible()) {
        fail("Help topics showed no help window");
    }
    reportMessages();

    QString printDialog;
    window.textPrinter().setPrinterList([] { return QStringList{QStringLiteral("Office")}; });
    window.textPrinter().setDialogRunner([&printDialog](QDialog& dialog) {
        printDialog = QString::fromLatin1(dialog.metaObject()->className());
        return int(QDialog::Rejected);
    });
    window.runCommand(document::Command::Print);
    if (printDialog != QStringLiteral("QPrintDialog")) {
        fail("Print reached no print dialog");
    }
    reportMessages();
    return failures == 0 ? 0 : 1;
}
