#pragma once

#include <QString>
#include <QThreadPool>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "document/formatted_text.h"
#include "document/recovery_record.h"

namespace tessalin::app {

// Writes one recovery file on a thread of its own, so that keeping a big document's unsaved text never
// holds up typing: the text is handed over as the editor held it and converted there. Requests are carried
// out in order and only the latest counts: a write still waiting when the next arrives is dropped, and a
// removal asked after a write always wins over it.
class RecoveryWriter {
public:
    // The text a record is made of: plain text as the editor's UTF-16 (it becomes the record's UTF-8), or
    // rich text with its formats (it becomes the rich text file a save would write).
    using Text = std::variant<std::u16string, document::FormattedText>;

    // `failed` is called on the writer's thread whenever a write does not reach the disk.
    RecoveryWriter(QString filePath, std::function<void()> failed);
    ~RecoveryWriter();

    // Replaces the file with the record, its content made from `text`, once the new file is whole on the
    // disk: a write that fails (a full disk, an error) leaves the file as it was. Readable by its owner only.
    void write(document::RecoveryRecord record, Text text);
    void remove();
    // Returns once every request made so far is carried out.
    void wait();

    const QString& filePath() const { return path; }
    // Where a write goes before it replaces the file.
    static QString partPath(const QString& filePath);

    // Replaces `path` with `bytes` as a save replaces a document, and no more readable than by the owner: a
    // new file beside it, every write checked, synced, then renamed over it.
    static bool replaceFile(const QString& path, std::string_view bytes);

private:
    struct Job {
        bool remove = false;
        document::RecoveryRecord record;
        Text text;
    };
    void submit(Job job);
    void drain();
    void carryOut(Job& job);

    QString path;
    std::function<void()> failed;
    QThreadPool pool;
    std::mutex mutex;
    std::optional<Job> pending;
    bool draining = false;
};

}  // namespace tessalin::app
