#include "app/recovery_writer.h"

#include <QFile>
#include <QSaveFile>

namespace tessalin::app {

RecoveryWriter::RecoveryWriter(QString filePath) : path(std::move(filePath)) {
    pool.setMaxThreadCount(1);
}

RecoveryWriter::~RecoveryWriter() {
    wait();
}

void RecoveryWriter::write(document::RecoveryRecord record) {
    submit(Job{false, std::move(record)});
}

void RecoveryWriter::remove() {
    submit(Job{true, {}});
}

void RecoveryWriter::wait() {
    pool.waitForDone();
}

void RecoveryWriter::submit(Job job) {
    std::lock_guard lock(mutex);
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
            if (!pending) {
                draining = false;
                return;
            }
            job = std::move(*pending);
            pending.reset();
        }
        carryOut(job);
    }
}

void RecoveryWriter::carryOut(const Job& job) {
    if (job.remove) {
        QFile::remove(path);
        return;
    }
    const std::string bytes = document::writeRecoveryRecord(job.record);
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        return;  // nowhere to keep it: the document itself is untouched, and the next pause tries again
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
    }
    file.commit();
}

}  // namespace tessalin::app
