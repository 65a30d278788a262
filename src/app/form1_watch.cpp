/*
 * Makes the inotify watcher first, since the OpenFileWatch is built on it; each outside activity
 * the watcher sees is passed on to that watch.
 */
#include "app/form1.h"
#include "document/document_session.h"
#include "document/open_file_watch.h"
#include "qt/platform/inotify_file_watcher.h"

namespace tessalin::app {

void Form1::watchOpenFile() {
    fileWatcher = std::make_unique<qt::InotifyFileWatcher>([this] { fileWatch->outsideActivity(); });
    fileWatch =
        std::make_unique<document::OpenFileWatch>(*documentSession, services.files, services.messages, *fileWatcher);
}

}  // namespace tessalin::app
