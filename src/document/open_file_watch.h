#pragma once

#include <string>

#include "document/document_session.h"
#include "document/file_system.h"
#include "forms/services.h"

namespace tessalin::document {

// What the watch needs from the platform: to hear about whatever happens to one file. The platform
// reports a burst of changes once, through OpenFileWatch::outsideActivity.
class FileWatcher {
public:
    virtual ~FileWatcher() = default;
    // Watches `path` from now on, instead of any other; an empty path watches nothing.
    virtual void watch(const std::string& path) = 0;
};

// Tells the user when another program changes or removes the open file: an unmodified document is
// offered a reload, a modified one the choice between reloading (losing the edits) and keeping them; a
// removed file stays open, counts as changed, and the next save writes it again. A save over a file that
// changed since it was opened or saved asks first. The session reports every read and write of the file,
// so the editor's own saves are never taken for another program's. Owned by the main window with the
// session; it hooks itself into the session.
class OpenFileWatch {
public:
    OpenFileWatch(DocumentSession& session, FileSystem& files, forms::MessageBox& messages, FileWatcher& watcher);
    ~OpenFileWatch();
    OpenFileWatch(const OpenFileWatch&) = delete;
    OpenFileWatch& operator=(const OpenFileWatch&) = delete;

    // Something happened to the watched file, or may have: compares it with what the document knows.
    void outsideActivity();

private:
    void fileKnown(const std::string& filePath);
    bool mayOverwrite(const std::string& filePath);
    void compare();

    DocumentSession& session;
    FileSystem& files;
    forms::MessageBox& messages;
    FileWatcher& watcher;
    std::string path;  // the document's file; empty for none
    FileStamp known;   // as last read or written
    FileStamp told;    // the last state the user was told about, so that it is told once
    bool asking = false;
    bool activityWhileAsking = false;
};

}  // namespace tessalin::document
