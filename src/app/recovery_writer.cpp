/*
 * Keeps one recovery file current from a pool of one thread. write and remove wrap a request in a
 * Job; submit makes it the single pending job, dropping any not yet taken, and starts drain unless
 * one is running. drain hands each job to carryOut, which builds the record's content from the
 * text. It then passes the serialized record to replaceFile, which writes a part file, syncs it
 * and renames it over the target.
 */
#include "app/recovery_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QStringView>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "document/rtf/rtf_writer.h"

namespace tessalin::app {

RecoveryWriter::RecoveryWriter(QString filePath, std::function<void()> failed)
    : path(std::move(filePath)), failed(std::move(failed)) {
    pool.setMaxThreadCount(1);
}

RecoveryWriter::~RecoveryWriter() {
    // The running drain uses mutex and pending, which are destroyed before pool, so it must end
    // before the members go.
    wait();
}

QString RecoveryWriter::partPath(const QString& filePath) {
    return filePath + QStringLiteral(".part");
}

void RecoveryWriter::write(document::RecoveryRecord record, Text text) {
    submit(Job{false, std::move(record), std::move(text)});
}

void RecoveryWriter::remove() {
    submit(Job{true, {}, {}});
}

void RecoveryWriter::wait() {
    pool.waitForDone();
}

void RecoveryWriter::submit(Job job) {
    std::lock_guard lock(mutex);
    // Overwriting drops a job still waiting, whichever kind it was.
    pending = std::move(job);
    if (!draining) {
        draining = true;
        pool.start([this] { drain(); });
    }
}

void RecoveryWriter::drain() {
    for (;;) {
        Job job;
        {
            std::lock_guard lock(mutex);
            // Cleared under the same lock submit takes, so a job set now is either seen here or
            // finds draining false and starts a new drain.
            if (!pending) {
                draining = false;
                return;
            }
            job = std::move(*pending);
            // Taken out before unlocking, so submit can queue the next job while this one is
            // carried out.
            pending.reset();
        }
        carryOut(job);
    }
}

void RecoveryWriter::carryOut(Job& job) {
    if (job.remove) {
        // A removal that fails is not reported through failed.
        QFile::remove(path);
        return;
    }
    if (const auto* plain = std::get_if<std::u16string>(&job.text)) {
        // As RichEdit::utf8Text converts it, so that a recovered page is the page that was lost.
        const QByteArray utf8 = QStringView(plain->data(), static_cast<qsizetype>(plain->size())).toUtf8();
        job.record.content.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    } else {
        job.record.content = document::writeRtf(std::get<document::FormattedText>(job.text));
    }
    // Frees the text before the record is serialized, so the text is not held alongside the file's
    // bytes.
    job.text = {};
    if (!replaceFile(path, document::writeRecoveryRecord(job.record)) && failed) {
        failed();
    }
}

bool RecoveryWriter::replaceFile(const QString& path, std::string_view bytes) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray part = QFile::encodeName(partPath(path));
    // O_NOFOLLOW makes a symbolic link at the part path fail the open; O_TRUNC drops what an
    // earlier failed write left.
    const int descriptor = ::open(part.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        return false;
    }
    // The mode given to open applies only when the file is created, so a leftover part file keeps
    // its old mode until it is set here.
    bool whole = ::fchmod(descriptor, 0600) == 0;
    for (std::size_t done = 0; whole && done < bytes.size();) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A short write is the disk filling up; the next one would say so.
        whole = written > 0;
        done += whole ? static_cast<std::size_t>(written) : 0;
    }
    // Until the data is on the disk the old file stays: a rename first could leave an empty file in its place.
    whole = whole && ::fsync(descriptor) == 0;
    // close runs even after a failure, and its own error also fails the write.
    whole = ::close(descriptor) == 0 && whole;
    // The part file lies beside the target, so the rename replaces it in one step; on any failure
    // the part file goes and the target stays as it was.
    if (!whole || ::rename(part.constData(), target.constData()) != 0) {
        ::unlink(part.constData());
        return false;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (const int directory = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); directory >= 0) {
        ::fsync(directory);  // the rename itself on the disk
        ::close(directory);
    }
    return true;
}

}  // namespace tessalin::app
