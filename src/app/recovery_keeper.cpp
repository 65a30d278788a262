#include "app/recovery_keeper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "app/form1.h"
#include "app/recovery_writer.h"
#include "document/document_session.h"
#include "document/recovery_record.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::app {

namespace {

const QString recoverySuffix = QStringLiteral(".recovery");
const QString lockSuffix = QStringLiteral(".lock");

// A lock file held with flock: the kernel drops it with the process that holds it, even on SIGKILL.
int takeLock(const QString& lockPath, bool create) {
    const QByteArray name = QFile::encodeName(lockPath);
    const int descriptor = ::open(name.constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    if (descriptor < 0) {
        return -1;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

void releaseLock(int descriptor) {
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

QString stemOf(const QString& recoveryPath) {
    return recoveryPath.left(recoveryPath.size() - recoverySuffix.size());
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(Form1& window, forms::MessageBox& messages, QString folder,
                               std::chrono::milliseconds delay)
    : window(window), messages(messages), folder(std::move(folder)) {
    QDir().mkpath(this->folder);
    QFile::setPermissions(this->folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    stem = QDir(this->folder)
               .filePath(QStringLiteral("recovery-%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch()));
    // Without the lock another editor would take this one's file for a leftover; such an editor keeps
    // no recovery file rather than risk that.
    lockDescriptor = takeLock(stem + lockSuffix, true);
    if (lockDescriptor >= 0) {
        writer = std::make_unique<RecoveryWriter>(stem + recoverySuffix);
    }

    pause.setSingleShot(true);
    pause.setInterval(delay);
    connect(&pause, &QTimer::timeout, this, &RecoveryKeeper::keepNow);
    connect(window.editor(), &QPlainTextEdit::textChanged, this, &RecoveryKeeper::changed);
    window.session().setChangesSettledListener([this] { discard(); });
}

RecoveryKeeper::~RecoveryKeeper() {
    window.session().setChangesSettledListener({});
    if (writer) {
        writer->wait();
        QFile::remove(writer->filePath());
        writer.reset();
        QFile::remove(stem + lockSuffix);
    }
    releaseLock(lockDescriptor);
}

QString RecoveryKeeper::defaultFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return state + QStringLiteral("/Tessalin");
}

QString RecoveryKeeper::recoveryFilePath() const {
    return stem + recoverySuffix;
}

void RecoveryKeeper::changed() {
    // Each change starts the pause again: the text is kept once the user stops typing.
    if (writer) {
        pause.start();
    }
}

void RecoveryKeeper::keepNow() {
    const auto& session = window.session();
    if (writer && session.modified()) {
        writer->write(session.recoveryRecord());
    }
}

void RecoveryKeeper::discard() {
    pause.stop();
    if (writer) {
        writer->remove();
    }
}

void RecoveryKeeper::offerLeftovers() {
    const QFileInfoList found =
        QDir(folder).entryInfoList({QStringLiteral("recovery-*") + recoverySuffix}, QDir::Files, QDir::Time);
    for (const QFileInfo& file : found) {
        const QString path = file.absoluteFilePath();
        if (stemOf(path) != stem && offer(path)) {
            return;
        }
    }
}

// Whether the work in `recoveryPath` was taken back.
bool RecoveryKeeper::offer(const QString& recoveryPath) {
    const QString lockPath = stemOf(recoveryPath) + lockSuffix;
    int leftoverLock = takeLock(lockPath, true);
    if (leftoverLock < 0) {
        return false;  // its editor is still running
    }
    auto forget = [&] {
        QFile::remove(recoveryPath);
        QFile::remove(lockPath);
        releaseLock(leftoverLock);
    };
    QFile file(recoveryPath);
    std::optional<document::RecoveryRecord> record;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        record =
            document::readRecoveryRecord(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    if (!record) {
        forget();  // not a whole recovery file: there is nothing in it to give back
        return false;
    }
    auto& session = window.session();
    const std::string name = std::filesystem::path(record->path).filename().string();
    const auto answer = messages.show(session.appTitle(),
                                      "Tessalin closed without saving your changes to \"" + name + "\". Recover them?",
                                      forms::MessageIcon::Question, forms::MessageButtons::YesNo);
    if (answer != forms::MessageAnswer::Yes || !session.restoreRecovered(*record)) {
        forget();
        return false;
    }
    // The work is this editor's now: keep it in this editor's file before the old one goes.
    pause.stop();
    keepNow();
    if (writer) {
        writer->wait();
    }
    forget();
    return true;
}

}  // namespace tessalin::app
