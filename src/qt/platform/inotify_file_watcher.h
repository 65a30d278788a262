#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "document/open_file_watch.h"

class QSocketNotifier;
class QTimer;

namespace tessalin::qt {

// Hears about changes to one file from the kernel (inotify), so that watching costs nothing while nothing
// happens: no timer runs until the file is touched. Both the file and its folder are watched, and the
// folder of the file a symbolic link names: another program may write the file in place, replace it by
// renaming a new one over it, or remove it. A burst of changes is reported once, when the file has been
// left alone for `quietTime`. Owned by the main window.
class InotifyFileWatcher : public QObject, public document::FileWatcher {
public:
    static constexpr std::chrono::milliseconds quietTime{200};

    explicit InotifyFileWatcher(std::function<void()> activity, QObject* parent = nullptr);
    ~InotifyFileWatcher() override;
    InotifyFileWatcher(const InotifyFileWatcher&) = delete;
    InotifyFileWatcher& operator=(const InotifyFileWatcher&) = delete;

    void watch(const std::string& path) override;

private:
    void readEvents();
    void watchFolderOf(const std::string& path);
    void watchFile();
    void forgetWatches();

    std::function<void()> activity;
    int descriptor = -1;
    QSocketNotifier* notifier = nullptr;
    QTimer* quiet = nullptr;
    std::string target;                       // the file itself, past any symbolic links
    std::multimap<int, std::string> folders;  // folder watches and the names in them that matter
    int fileWatch = -1;
};

}  // namespace tessalin::qt
