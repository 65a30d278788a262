#pragma once

#include <QString>
#include <QThreadPool>

#include <mutex>
#include <optional>

#include "document/recovery_record.h"

namespace tessalin::app {

// Writes one recovery file on a thread of its own, so that saving a big document's unsaved text never
// holds up typing. Requests are carried out in order and only the latest counts: a write still waiting
// when the next arrives is dropped, and a removal asked after a write always wins over it.
class RecoveryWriter {
public:
    explicit RecoveryWriter(QString filePath);
    ~RecoveryWriter();

    // Replaces the file atomically with the record; readable by its owner only.
    void write(document::RecoveryRecord record);
    void remove();
    // Returns once every request made so far is carried out.
    void wait();

    const QString& filePath() const { return path; }

private:
    struct Job {
        bool remove = false;
        document::RecoveryRecord record;
    };
    void submit(Job job);
    void drain();
    void carryOut(const Job& job);

    QString path;
    QThreadPool pool;
    std::mutex mutex;
    std::optional<Job> pending;
    bool draining = false;
};

}  // namespace tessalin::app
