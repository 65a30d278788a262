/*
 * Test doubles for the collaborators a DocumentSession is built from: a host that records what the
 * session tells the window and answers file dialogs from queues, an in-memory file system with
 * scriptable failures and sizes, a codec that wraps plain text in a minimal rich text frame, and a
 * clock that returns one date. Edits reach the session only through FakeDocumentHost::session,
 * which a test must point at its session. The file fakes log reads, writes and requests for later
 * checks.
 */
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "document/clock.h"
#include "document/document_host.h"
#include "document/document_session.h"
#include "document/file_system.h"
#include "document/rich_text.h"
#include "document/rtf/rtf_codec.h"

namespace tessalin::testing {

// The main window as the session sees it. Like the real edit control, replacing the text raises the
// change notification.
class FakeDocumentHost : public document::DocumentHost {
public:
    std::string editorText() const override { return text; }
    // The text is stored before the notification, so a session that reads editorText() during
    // textChanged() sees the new text. The rich text is cleared, so only one of the two holds
    // content.
    void setEditorText(std::string_view newText) override {
        text = std::string(newText);
        richText.clear();
        if (session && notifyChanges) {
            session->textChanged();
        }
    }
    // Builds a fresh RichText from the stored plain text on each call, and the caller owns it.
    std::unique_ptr<document::RichText> editorRichText() const override {
        auto rich = std::make_unique<document::RichText>();
        rich->append(richText, {});
        return rich;
    }
    // Mirrors setEditorText: the plain text is cleared and only the plain form of the rich text is
    // kept, so tests compare richText as a string.
    void setEditorRichText(const document::RichText& rich) override {
        text.clear();
        richText = rich.plainText();
        if (session && notifyChanges) {
            session->textChanged();
        }
    }
    void setCaption(std::string_view newCaption) override { caption = std::string(newCaption); }
    void updateStatus() override { ++statusUpdates; }
    void setRecentFileLabels(const std::array<std::string, 6>& newLabels) override {
        labels = newLabels;
        ++relabels;
    }
    void focusEditor() override { ++focusCount; }
    forms::FileDialogAnswer chooseFileToOpen(const forms::FileDialogRequest& request) override {
        return answer(openRequests, openAnswers, request);
    }
    forms::FileDialogAnswer chooseFileToSave(const forms::FileDialogRequest& request) override {
        return answer(saveRequests, saveAnswers, request);
    }

    // Must be set for change notifications to reach the session; while it is null, edits go
    // unrecorded.
    document::DocumentSession* session = nullptr;
    // Turned off while a test puts in text that must not count as an edit.
    bool notifyChanges = true;
    std::string text;
    std::string richText;  // the editor's rich text document, as plain text
    std::string caption;
    std::array<std::string, 6> labels;
    int relabels = 0;
    int statusUpdates = 0;
    int focusCount = 0;
    std::deque<forms::FileDialogAnswer> openAnswers;  // empty: cancelled
    std::deque<forms::FileDialogAnswer> saveAnswers;
    std::vector<forms::FileDialogRequest> openRequests;
    std::vector<forms::FileDialogRequest> saveRequests;

private:
    // The request is logged before the answer is chosen, so even a cancelled dialog shows up in
    // the requests; the cancel keeps the path the request started at.
    static forms::FileDialogAnswer answer(std::vector<forms::FileDialogRequest>& requests,
                                          std::deque<forms::FileDialogAnswer>& answers,
                                          const forms::FileDialogRequest& request) {
        requests.push_back(request);
        if (answers.empty()) {
            return {false, request.initialPath};
        }
        auto next = answers.front();
        answers.pop_front();
        return next;
    }
};

// Files in memory. A path in unwritable fails every write (think of a folder standing where the file
// should be); a path in reportedSizes claims that size without holding the bytes. Every write, ours or
// another program's (writtenOutside), gives the file a new stamp.
class FakeFileSystem : public document::FileSystem {
public:
    bool exists(const std::string& path) const override { return files.contains(path) || reportedSizes.contains(path); }
    // A reported size wins over the stored bytes, so a file can claim a size it does not hold.
    std::optional<std::uint64_t> fileSize(const std::string& path) const override {
        if (auto size = reportedSizes.find(path); size != reportedSizes.end()) {
            return size->second;
        }
        auto file = files.find(path);
        return file == files.end() ? std::nullopt : std::optional<std::uint64_t>(file->second.size());
    }
    std::optional<std::string> readAll(const std::string& path) const override {
        // Every read is logged, even of a missing file, and failure is rewritten each time, to
        // empty on success.
        reads.push_back(path);
        auto file = files.find(path);
        failure = file == files.end() ? "No such file or directory." : "";
        return file == files.end() ? std::nullopt : std::optional<std::string>(file->second);
    }
    bool writeAtomic(const std::string& path, std::string_view bytes) override {
        // An unwritable path fails before anything changes, so its old bytes and write count stay.
        if (unwritable.contains(path)) {
            failure = "Permission denied.";
            return false;
        }
        failure.clear();
        files[path] = std::string(bytes);
        ++writes[path];
        return true;
    }
    // Absent files give a default stamp. Otherwise the stamp is built from the write count and the
    // byte size, with the remaining fields 0, so any write changes it, even one of the same bytes.
    document::FileStamp stamp(const std::string& path) const override {
        auto file = files.find(path);
        if (file == files.end()) {
            return {};
        }
        auto written = writes.find(path);
        return {true, 0, static_cast<std::uint64_t>(written == writes.end() ? 0 : written->second), file->second.size(),
                0};
    }
    // Writes like writeAtomic but ignores unwritable and leaves failure alone; it models a change
    // made by another program.
    void writtenOutside(const std::string& path, std::string_view bytes) {
        files[path] = std::string(bytes);
        ++writes[path];
    }
    std::string failureReason() const override { return failure; }

    std::map<std::string, std::string> files;
    std::map<std::string, std::uint64_t> reportedSizes;
    std::set<std::string> unwritable;
    std::map<std::string, int> writes;
    mutable std::vector<std::string> reads;
    mutable std::string failure;
};

// Stands in for the RTF reader and writer: a document is "{\rtf " + text + "}".
class FakeRtfCodec : public document::RtfCodec {
public:
    std::unique_ptr<document::RichText> read(std::string_view bytes) override {
        // Needs the 6-character prefix and a closing brace, and substr(6, size - 7) strips both:
        // "{\rtf bold}" of 11 bytes gives "bold". Anything else reads as nullptr.
        if (!bytes.starts_with("{\\rtf ") || !bytes.ends_with("}")) {
            return nullptr;
        }
        auto rich = std::make_unique<document::RichText>();
        rich->append(bytes.substr(6, bytes.size() - 7), {});
        return rich;
    }
    std::string write(const document::RichText& rich) override { return "{\\rtf " + rich.plainText() + "}"; }
};

class FixedClock : public document::Clock {
public:
    // Returns the same date on every call, so anything the session derives from today() repeats.
    document::CalendarDate today() const override { return date; }
    document::CalendarDate date{2001, 3, 7};
};

}  // namespace tessalin::testing
