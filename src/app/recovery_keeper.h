#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

#include "forms/services.h"

namespace tessalin::app {

class Form1;
class RecoveryWriter;

// Keeps the main window's unsaved work in a recovery file of this process, and offers back at start-up
// what an editor that ended without saving left behind. Created by the application after the window
// and destroyed before it.
//
// Each running editor has its own pair of files in the folder, "recovery-<pid>-<start time>.recovery"
// and a ".lock" beside it that the process holds locked for its whole life. The kernel releases the
// lock when the process ends, however it ends, so a recovery file whose lock can be taken belongs to no
// running editor.
class RecoveryKeeper : public QObject {
public:
    static constexpr std::chrono::milliseconds defaultDelay{2000};

    // `folder` is created when missing. `delay` is the pause after the last change before the text is
    // written.
    RecoveryKeeper(Form1& window, forms::MessageBox& messages, QString folder,
                   std::chrono::milliseconds delay = defaultDelay);
    // A clean end: this editor's recovery file and lock go.
    ~RecoveryKeeper() override;

    // $XDG_STATE_HOME/Tessalin, or ~/.local/state/Tessalin when it is not set.
    static QString defaultFolder();

    // Offers the work left by editors that are no longer running, newest first: Yes puts it in the
    // window as a modified document under its old name and ends the offers; No deletes it.
    void offerLeftovers();

    QString recoveryFilePath() const;

private:
    void changed();
    void keepNow();
    void discard();
    bool offer(const QString& recoveryPath);

    Form1& window;
    forms::MessageBox& messages;
    QString folder;
    QString stem;
    int lockDescriptor = -1;
    QTimer pause;
    std::unique_ptr<RecoveryWriter> writer;
};

}  // namespace tessalin::app
