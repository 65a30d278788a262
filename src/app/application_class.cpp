#include "app/application_class.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "app/command_line.h"
#include "app/form1.h"
#include "app/recovery_keeper.h"
#include "document/document_session.h"
#include "document/rtf/rtf_file_codec.h"
#include "document/system_clock.h"
#include "qt/editor/rich_edit.h"
#include "qt/platform/deferred_icon_style.h"
#include "qt/platform/qt_file_dialogs.h"
#include "qt/platform/qt_file_system.h"
#include "qt/platform/qt_launcher.h"
#include "qt/platform/qt_message_box.h"
#include "qt/platform/qt_settings_store.h"
#include "qt/platform/warm_up_thread.h"
#include "qt/strings.h"

namespace tessalin::app {

namespace {

class DesktopFileDialogs : public FileDialogs {
public:
    forms::FileDialogAnswer chooseFileToOpen(const forms::FileDialogRequest& request) override {
        return dialogs.open(request);
    }
    forms::FileDialogAnswer chooseFileToSave(const forms::FileDialogRequest& request) override {
        return dialogs.save(request);
    }
    qt::QtFileDialogs dialogs;
};

// For start-up measurements: once the editor has painted for the first time, writes the time (nanoseconds
// since the epoch) and the window's size then ("<time> <width>x<height>") to the named file and leaves.
class QuitAfterFirstPaint : public QObject {
public:
    explicit QuitAfterFirstPaint(QString stampFile) : stampFile(std::move(stampFile)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            const QSize size = static_cast<QWidget*>(watched)->window()->size();
            // Queued, so that the paint itself has finished when the time is taken.
            QTimer::singleShot(0, this, [this, size] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                QFile stamp(stampFile);
                if (stamp.open(QIODevice::WriteOnly)) {
                    stamp.write(QByteArray::number(
                        static_cast<qlonglong>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count())));
                    stamp.write(" " + QByteArray::number(size.width()) + "x" + QByteArray::number(size.height()));
                }
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString stampFile;
    bool painted = false;
};

}  // namespace

int ApplicationClass::run(int argc, char** argv) {
    // Read before any window exists: --help and --version must work without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QFile::decodeName(argv[i]);
    }
    const CommandLine commandLine = parseCommandLine(arguments);
    if (commandLine.action != CommandLine::Action::Run) {
        std::FILE* stream = commandLine.action == CommandLine::Action::Error ? stderr : stdout;
        std::fputs(commandLine.output.toLocal8Bit().constData(), stream);
        return commandLine.exitStatus;
    }

    // Fonts are loaded while the application connects to the display.
    qt::WarmUpThread fonts(qt::fontConfigurationLoad());
    // Qt reads options of its own (-style, -reverse, -session, ...) from what it is given, even after "--".
    // This program takes none of them, and a file may be named like one: Qt gets the program's name only.
    int toolkitArgumentCount = 1;
    char* toolkitArguments[] = {argv[0], nullptr};
    QApplication application(toolkitArgumentCount, toolkitArguments);
    // Before any window exists, so that no standard icon of the style is read until it is drawn.
    qt::DeferredIconStyle::installOverApplicationStyle();
    QApplication::setApplicationName(QStringLiteral("Tessalin"));
    QApplication::setOrganizationName(QStringLiteral("Tessalin"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.velloran.Tessalin"));

    qt::QtSettingsStore settings;
    qt::QtMessageBox messages;
    DesktopFileDialogs dialogs;
    qt::QtLauncher launcher;
    qt::QtFileSystem files;
    document::SystemClock clock;
    document::RtfFileCodec rtf;

    fonts.wait();
    auto window = std::make_unique<Form1>(AppServices{settings, messages, dialogs, launcher, files, clock, rtf});
    messages.setOwner(window.get());
    dialogs.dialogs.setOwner(window.get());
    window->startUp();
    auto recovery = std::make_unique<RecoveryKeeper>(*window, messages, RecoveryKeeper::defaultFolder());
    window->showMaximized();
    // Settings that could not be written at start-up are reported over the window, not before it.
    settings.reportFailuresTo(&messages);
    recovery->offerLeftovers();
    if (commandLine.fileArgument > 0) {
        // The argument's own bytes: a name that is not UTF-8 would not survive the way through QString.
        const std::filesystem::path named(argv[commandLine.fileArgument]);
        std::error_code noFolder;
        const std::filesystem::path absolute = std::filesystem::absolute(named, noFolder).lexically_normal();
        window->session().startWithFile(noFolder ? named.string() : absolute.string());
    }
    // For start-up measurements: leave as soon as the window is up, or once the editor has been painted.
    if (qEnvironmentVariableIsSet("TESSALIN_QUIT_AFTER_SHOW")) {
        QTimer::singleShot(0, &application, &QApplication::quit);
    }
    QuitAfterFirstPaint quitAfterPaint(qEnvironmentVariable("TESSALIN_QUIT_AFTER_PAINT"));
    if (qEnvironmentVariableIsSet("TESSALIN_QUIT_AFTER_PAINT")) {
        window->editor()->viewport()->installEventFilter(&quitAfterPaint);
    }
    const int status = QApplication::exec();
    recovery.reset();
    window.reset();
    return status;
}

}  // namespace tessalin::app
