#include "app/recovery_keeper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/form1.h"
#include "app/recovery_writer.h"
#include "document/document_session.h"
#include "document/recovery_record.h"
#include "qt/editor/rich_edit.h"
#include "qt/editor/text_copy.h"
#include "qt/strings.h"

namespace tessalin::app {

namespace {

const QString recoverySuffix = QStringLiteral(".recovery");
const QString lockSuffix = QStringLiteral(".lock");
const QString damagedSuffix = QStringLiteral(".damaged");

// A lock file held with flock: the kernel drops it with the process that holds it, even on SIGKILL.
int takeLock(const QString& lockPath, bool create) {
    const QByteArray name = QFile::encodeName(lockPath);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int descriptor = ::open(name.constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
        if (descriptor < 0) {
            return -1;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            ::close(descriptor);
            return -1;
        }
        // Another editor cleaning up may have removed the file between the open and the lock, leaving this
        // lock on a file nobody can find: then it is made again.
        struct stat held {};
        struct stat named {};
        if (::fstat(descriptor, &held) == 0 && ::stat(name.constData(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            return descriptor;
        }
        ::close(descriptor);
    }
    return -1;
}

void releaseLock(int descriptor) {
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

QString stemOf(const QString& path, const QString& suffix) {
    return path.left(path.size() - suffix.size());
}

// Whether the editor that owned the files of `stem` has ended: its lock file is gone or can be taken. A lock
// taken here is returned in `lock`, to be held while its files are dealt with.
bool ended(const QString& stem, int& lock) {
    lock = takeLock(stem + lockSuffix, false);
    return lock >= 0 || !QFileInfo::exists(stem + lockSuffix);
}

// Moves an unreadable recovery file out of the way under a name no later start offers; its path then, or
// nothing when it could not be moved.
QString setAsideFile(const QString& recoveryPath) {
    const QString stem = stemOf(recoveryPath, recoverySuffix);
    for (int n = 1; n <= 100; ++n) {
        const QString aside = stem + damagedSuffix + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        if (!QFileInfo::exists(aside) && QFile::rename(recoveryPath, aside)) {
            return aside;
        }
    }
    return {};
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
        writer = std::make_unique<RecoveryWriter>(stem + recoverySuffix, [this] {
            QMetaObject::invokeMethod(
                this, [this] { reportUnkept(); }, Qt::QueuedConnection);
        });
    }

    pause.setSingleShot(true);
    pause.setInterval(delay);
    connect(&pause, &QTimer::timeout, this, &RecoveryKeeper::keepNow);
    slices.setSingleShot(true);
    slices.setInterval(0);
    connect(&slices, &QTimer::timeout, this, &RecoveryKeeper::copyMore);
    connect(window.editor(), &QPlainTextEdit::textChanged, this, &RecoveryKeeper::changed);
    window.session().setChangesSettledListener([this] { discard(); });
}

RecoveryKeeper::~RecoveryKeeper() {
    window.session().setChangesSettledListener({});
    copy.reset();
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

void RecoveryKeeper::waitForWrites() {
    if (writer) {
        writer->wait();
    }
}

void RecoveryKeeper::changed() {
    // Each change starts the pause again: the text is kept once the user stops typing. A copy under way is
    // of a text that is gone.
    copy.reset();
    slices.stop();
    if (writer || !unkeptReported) {
        pause.start();
    }
}

void RecoveryKeeper::keepNow() {
    const auto& session = window.session();
    if (!session.modified()) {
        return;
    }
    if (!writer) {
        reportUnkept();
        return;
    }
    beingCopied = session.recoveryRecordWithoutContent();
    copy = std::make_unique<qt::TextCopy>(*window.editor(), beingCopied.richText);
    copyMore();
}

void RecoveryKeeper::copyMore() {
    if (copy == nullptr) {
        return;
    }
    if (copy->spoiled()) {
        copy.reset();  // the change that spoiled it has started the pause again
        return;
    }
    if (!copy->copyFor(copySlice)) {
        slices.start();
        return;
    }
    RecoveryWriter::Text text;
    if (beingCopied.richText) {
        text = copy->takeFormatted();
    } else {
        text = copy->takeText();
    }
    copy.reset();
    writer->write(std::move(beingCopied), std::move(text));
}

// The work just taken back is kept in this editor's file before the file it came from goes.
void RecoveryKeeper::keepAtOnce() {
    pause.stop();
    slices.stop();
    copy.reset();
    if (!writer) {
        return;
    }
    beingCopied = window.session().recoveryRecordWithoutContent();
    copy = std::make_unique<qt::TextCopy>(*window.editor(), beingCopied.richText);
    copy->copyFor(std::chrono::nanoseconds::max());
    copyMore();
    writer->wait();
}

void RecoveryKeeper::discard() {
    pause.stop();
    slices.stop();
    copy.reset();
    if (writer) {
        writer->remove();
    }
}

void RecoveryKeeper::reportUnkept() {
    if (unkeptReported) {
        return;
    }
    unkeptReported = true;
    messages.show(window.session().appTitle(),
                  "Unsaved changes could not be kept for recovery in \"" + qt::toUtf8(folder) +
                      "\". If Tessalin closes unexpectedly, they will be lost. Check that the folder can be "
                      "written and that the disk is not full.",
                  forms::MessageIcon::Warning, forms::MessageButtons::Ok);
}

namespace {

// The files of `here` named "recovery-" something `suffix`. Matched by hand: a name filter compiles a regular
// expression, and would bring the expression compiler into memory at every start-up for this one look.
QFileInfoList recoveryFiles(const QDir& here, const QString& suffix, QDir::SortFlags order = QDir::Name) {
    QFileInfoList found = here.entryInfoList(QDir::Files, order);
    found.removeIf([&](const QFileInfo& file) {
        const QString name = file.fileName();
        return !name.startsWith(QStringLiteral("recovery-")) || !name.endsWith(suffix);
    });
    return found;
}

}  // namespace

void RecoveryKeeper::cleanUpAfterEndedEditors() {
    const QDir here(folder);
    // Lock files with no recovery file beside them.
    for (const QFileInfo& file : recoveryFiles(here, lockSuffix)) {
        const QString name = file.fileName();
        const QString other = stemOf(here.filePath(name), lockSuffix);
        if (other == stem || QFileInfo::exists(other + recoverySuffix)) {
            continue;
        }
        if (const int lock = takeLock(other + lockSuffix, false); lock >= 0) {
            QFile::remove(other + lockSuffix);
            releaseLock(lock);
        }
    }
    // Recovery files whose writing an ended editor never finished: the file they were to replace, if any,
    // is whole.
    const QString part = recoverySuffix + QStringLiteral(".part");
    for (const QFileInfo& file : recoveryFiles(here, part)) {
        const QString name = file.fileName();
        const QString other = stemOf(here.filePath(name), part);
        int lock = -1;
        if (other != stem && ended(other, lock)) {
            QFile::remove(here.filePath(name));
        }
        releaseLock(lock);
    }
}

void RecoveryKeeper::offerLeftovers() {
    cleanUpAfterEndedEditors();
    const QFileInfoList found = recoveryFiles(QDir(folder), recoverySuffix, QDir::Time);
    QStringList setAside;
    for (const QFileInfo& file : found) {
        const QString path = file.absoluteFilePath();
        if (stemOf(path, recoverySuffix) != stem && offer(path, setAside) == Offer::Taken) {
            break;
        }
    }
    if (!setAside.isEmpty()) {
        std::string places;
        for (const QString& path : setAside) {
            places += "\n" + qt::toUtf8(path);
        }
        messages.show(window.session().appTitle(),
                      "Unsaved changes kept by an earlier Tessalin could not be read, so they cannot be recovered. "
                      "They were left as they were, in:" +
                          places,
                      forms::MessageIcon::Warning, forms::MessageButtons::Ok);
    }
}

// Whether the work in `recoveryPath` was taken back, declined, or could not be read and was set aside.
RecoveryKeeper::Offer RecoveryKeeper::offer(const QString& recoveryPath, QStringList& setAside) {
    const QString lockPath = stemOf(recoveryPath, recoverySuffix) + lockSuffix;
    int leftoverLock = takeLock(lockPath, true);
    if (leftoverLock < 0) {
        return Offer::Declined;  // its editor is still running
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
        file.close();
    }
    // Damaged, cut short or changed: never offered as the work that was lost, and never deleted either.
    auto putAside = [&] {
        const QString aside = setAsideFile(recoveryPath);
        setAside << (aside.isEmpty() ? recoveryPath : aside);
        QFile::remove(lockPath);
        releaseLock(leftoverLock);
        return Offer::SetAside;
    };
    if (!record) {
        return putAside();
    }
    auto& session = window.session();
    const std::string name = std::filesystem::path(record->path).filename().string();
    const auto answer = messages.show(session.appTitle(),
                                      "Tessalin closed without saving your changes to \"" + name + "\". Recover them?",
                                      forms::MessageIcon::Question, forms::MessageButtons::YesNo);
    if (answer != forms::MessageAnswer::Yes) {
        forget();
        return Offer::Declined;
    }
    if (!session.restoreRecovered(*record)) {
        return putAside();
    }
    keepAtOnce();
    forget();
    return Offer::Taken;
}

}  // namespace tessalin::app
