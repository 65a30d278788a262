#include "qt/platform/inotify_file_watcher.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tessalin::qt {

namespace {

namespace fs = std::filesystem;

// The folder tells only of names coming and going (another file put in the file's place, the file
// removed): writes to the other files of a busy folder would otherwise wake the editor for nothing. Writes
// to the file itself come from its own watch, whatever name they were made through.
constexpr std::uint32_t folderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;
constexpr std::uint32_t fileEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

InotifyFileWatcher::InotifyFileWatcher(std::function<void()> activity, QObject* parent)
    : QObject(parent), activity(std::move(activity)), descriptor(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    quiet = new QTimer(this);
    quiet->setSingleShot(true);
    quiet->setInterval(quietTime);
    connect(quiet, &QTimer::timeout, this, [this] { this->activity(); });
    // Without inotify (the system's limit of instances reached) the file is simply not watched; a save over
    // a changed file still asks, since that check reads the file's state itself.
    if (descriptor >= 0) {
        notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &InotifyFileWatcher::readEvents);
    }
}

InotifyFileWatcher::~InotifyFileWatcher() {
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

void InotifyFileWatcher::watch(const std::string& path) {
    forgetWatches();
    quiet->stop();
    target.clear();
    if (path.empty() || descriptor < 0) {
        return;
    }
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(fs::path(path), error);
    target = error ? path : resolved.string();
    watchFolderOf(path);
    if (target != path) {
        watchFolderOf(target);
    }
    watchFile();
}

void InotifyFileWatcher::watchFolderOf(const std::string& path) {
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int watch = ::inotify_add_watch(descriptor, folder.c_str(), folderEvents);
    if (watch >= 0) {
        folders.emplace(watch, file.filename().string());
    }
}

void InotifyFileWatcher::watchFile() {
    // Adding the same file again gives the same watch; a file put in its place gets one of its own.
    fileWatch = ::inotify_add_watch(descriptor, target.c_str(), fileEvents);
}

void InotifyFileWatcher::forgetWatches() {
    if (descriptor < 0) {
        return;
    }
    for (auto folder = folders.begin(); folder != folders.end(); folder = folders.upper_bound(folder->first)) {
        ::inotify_rm_watch(descriptor, folder->first);
    }
    folders.clear();
    if (fileWatch >= 0) {
        ::inotify_rm_watch(descriptor, fileWatch);
        fileWatch = -1;
    }
    // Events of the old watches may still be queued; they are read and dropped with the next ones.
}

void InotifyFileWatcher::readEvents() {
    alignas(inotify_event) char buffer[8192];
    bool touched = false;
    bool folderChanged = false;
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                touched = true;
            } else if (event->wd == fileWatch && fileWatch >= 0) {
                touched = true;
                if (event->mask & IN_IGNORED) {
                    fileWatch = -1;
                }
            } else if (event->len > 0) {
                const std::string name(event->name);
                const auto [first, last] = folders.equal_range(event->wd);
                for (auto folder = first; folder != last; ++folder) {
                    if (folder->second == name) {
                        touched = true;
                        folderChanged = true;
                    }
                }
            }
        }
    }
    if (!touched || target.empty()) {
        return;
    }
    if (folderChanged) {
        watchFile();
    }
    quiet->start();
}

}  // namespace tessalin::qt
