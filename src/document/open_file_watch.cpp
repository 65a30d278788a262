/*
 * Keeps the open file's last known stamp and compares it with the disk whenever the platform
 * reports activity, asking the user once per new state. The session calls fileKnown after the
 * reads and writes it makes and mayOverwrite before a save, through hooks set in the constructor
 * and cleared in the destructor. Because known is reset on each of those calls, the editor's own
 * writes are not taken for outside changes. told keeps the last state put to the user, and asking
 * defers reports that arrive while a message box is open.
 */
#include "document/open_file_watch.h"

#include <filesystem>

namespace tessalin::document {

namespace {

std::string quotedName(const std::string& path) {
    return "\"" + std::filesystem::path(path).filename().string() + "\"";
}

}  // namespace

OpenFileWatch::OpenFileWatch(DocumentSession& session, FileSystem& files, forms::MessageBox& messages,
                             FileWatcher& watcher)
    : session(session), files(files), messages(messages), watcher(watcher) {
    session.setFileListener([this](const std::string& filePath) { fileKnown(filePath); });
    session.setOverwriteCheck([this](const std::string& filePath) { return mayOverwrite(filePath); });
    if (!session.untitled()) {
        fileKnown(session.documentPath());
    }
}

OpenFileWatch::~OpenFileWatch() {
    session.setFileListener({});
    session.setOverwriteCheck({});
    watcher.watch("");
}

void OpenFileWatch::fileKnown(const std::string& filePath) {
    // The watch moves only when the path changes; a save to the same file just takes the new
    // stamp.
    if (filePath != path) {
        watcher.watch(filePath);
        path = filePath;
    }
    known = path.empty() ? FileStamp{} : files.stamp(path);
    // A file just read or written is nothing to tell the user about.
    told = known;
}

void OpenFileWatch::outsideActivity() {
    // A question is open: what happened meanwhile is looked at once it has been answered.
    if (asking) {
        activityWhileAsking = true;
        return;
    }
    compare();
}

void OpenFileWatch::compare() {
    if (path.empty()) {
        return;
    }
    const FileStamp now = files.stamp(path);
    // Equal to known: nothing new since the document's own read or write; equal to told: this
    // state was already put to the user.
    if (now == known || now == told) {
        return;
    }
    // Set before the box opens, so activity reported meanwhile for the same state is not asked
    // about again.
    told = now;
    asking = true;
    if (!now.exists) {
        messages.show(
            session.appTitle(),
            quotedName(path) + " was removed by another program. It stays open here, and saving writes it again.",
            forms::MessageIcon::Information, forms::MessageButtons::Ok);
        // Nothing on disk holds the text any more: closing must offer to save it.
        if (!session.modified()) {
            session.textChanged();
        }
    } else {
        const bool modified = session.modified();
        const auto answer = messages.show(
            session.appTitle(),
            modified ? quotedName(path) +
                           " was changed by another program. Reload it and lose your changes? No keeps your changes."
                     : quotedName(path) + " was changed by another program. Reload it?",
            modified ? forms::MessageIcon::Warning : forms::MessageIcon::Question, forms::MessageButtons::YesNo);
        if (answer == forms::MessageAnswer::Yes) {
            session.LoadDocument(path);
        }
    }
    asking = false;
    // Activity during the question is compared once now, against a stamp that may have moved under
    // it.
    if (activityWhileAsking) {
        activityWhileAsking = false;
        compare();
    }
}

bool OpenFileWatch::mayOverwrite(const std::string& filePath) {
    if (filePath != path) {
        return true;
    }
    const FileStamp now = files.stamp(path);
    // A file removed since is simply written again.
    if (!now.exists || now == known) {
        return true;
    }
    asking = true;
    const auto answer = messages.show(session.appTitle(),
                                      quotedName(path) +
                                          " was changed by another program since it was opened or saved. Save over "
                                          "those changes?",
                                      forms::MessageIcon::Warning, forms::MessageButtons::YesNo);
    // After a No the file stays as it is on disk; taking its stamp as told keeps compare() from
    // asking about that same state again.
    told = now;
    asking = false;
    // The save writes over whatever happened while the question was open; after a No the next change is
    // told as any other.
    activityWhileAsking = false;
    return answer == forms::MessageAnswer::Yes;
}

}  // namespace tessalin::document
