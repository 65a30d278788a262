#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <memory>

#include "document/recovery_record.h"
#include "forms/services.h"

namespace tessalin::qt {
class TextCopy;
}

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
//
// Keeping the text costs the editor's thread only a copy of it, taken in slices of `copySlice` between
// which keys are answered; the conversion and the write happen on the writer's thread. A recovery file that
// cannot be read is never deleted: it is set aside as "<name>.damaged" and the user is told where.
class RecoveryKeeper : public QObject {
public:
    static constexpr std::chrono::milliseconds defaultDelay{2000};
    static constexpr std::chrono::microseconds copySlice{2000};

    // `folder` is created when missing. `delay` is the pause after the last change before the text is
    // written.
    RecoveryKeeper(Form1& window, forms::MessageBox& messages, QString folder,
                   std::chrono::milliseconds delay = defaultDelay);
    // A clean end: this editor's recovery file and lock go.
    ~RecoveryKeeper() override;

    // $XDG_STATE_HOME/Tessalin, or ~/.local/state/Tessalin when it is not set.
    static QString defaultFolder();

    // Offers the work left by editors that are no longer running, newest first: Yes puts it in the
    // window as a modified document under its old name and ends the offers; No deletes it. Lock files and
    // half-written files those editors left are cleaned up.
    void offerLeftovers();

    QString recoveryFilePath() const;
    // Whether a copy of the text is being taken, a slice at a time.
    bool copying() const { return copy != nullptr; }
    // Returns once every write handed to the writer's thread so far is carried out.
    void waitForWrites();

private:
    enum class Offer { Taken, Declined, SetAside };

    void changed();
    void keepNow();
    void copyMore();
    void keepAtOnce();
    void discard();
    void cleanUpAfterEndedEditors();
    Offer offer(const QString& recoveryPath, QStringList& setAside);
    void reportUnkept();

    Form1& window;
    forms::MessageBox& messages;
    QString folder;
    QString stem;
    int lockDescriptor = -1;
    QTimer pause;
    QTimer slices;
    std::unique_ptr<RecoveryWriter> writer;
    std::unique_ptr<qt::TextCopy> copy;
    document::RecoveryRecord beingCopied;  // what the record says besides the text being copied
    bool unkeptReported = false;
};

}  // namespace tessalin::app
