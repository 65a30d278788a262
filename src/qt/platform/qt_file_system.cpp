#include "qt/platform/qt_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace tessalin::qt {

// File names are handled as the bytes the file system holds, not through QString: Qt decodes names as
// UTF-8 and would turn a name in any other encoding into one that names no file at all.
namespace {

namespace fs = std::filesystem;

// The file a path finally names. Writing through a link would otherwise put a new regular file in the
// link's place and leave the file it named behind, unchanged.
fs::path linkTarget(const fs::path& path) {
    fs::path current = path;
    // Linux gives up after 40 links; a loop of links must not hang us either.
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) {
            return current;
        }
        const fs::path next = fs::read_symlink(current, error);
        if (error) {
            return current;
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return current;
}

std::optional<struct stat> statOf(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return info;
}

bool writeWhole(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A temporary file beside the target, removed again unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& target)
        : name((target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string()) {
        std::vector<char> pattern(name.begin(), name.end());
        pattern.push_back('\0');
        descriptor = ::mkstemp(pattern.data());
        created = descriptor >= 0;
        name.assign(pattern.data());
    }
    ~TemporaryFile() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        if (created && !renamed) {
            ::unlink(name.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return descriptor; }
    // Closing reports the last write errors some file systems (NFS) hold back until then.
    bool close() {
        const int closing = descriptor;
        descriptor = -1;
        return ::close(closing) == 0;
    }
    bool renameTo(const fs::path& target) {
        renamed = ::rename(name.c_str(), target.c_str()) == 0;
        return renamed;
    }

private:
    std::string name;
    int descriptor = -1;
    bool created = false;
    bool renamed = false;
};

}  // namespace

bool QtFileSystem::exists(const std::string& path) const {
    return statOf(path).has_value();
}

std::optional<std::uint64_t> QtFileSystem::fileSize(const std::string& path) const {
    const auto info = statOf(path);
    if (!info || !S_ISREG(info->st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info->st_size);
}

std::optional<std::string> QtFileSystem::readAll(const std::string& path) const {
    if (path.empty()) {
        return std::nullopt;
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    struct stat info {};
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode)) {
        bytes.emplace();
        bytes->reserve(static_cast<std::size_t>(info.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                bytes.reset();
                break;
            }
            if (got == 0) {
                break;
            }
            bytes->append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(descriptor);
    return bytes;
}

bool QtFileSystem::writeAtomic(const std::string& path, std::string_view bytes) {
    if (path.empty()) {
        return false;
    }
    const fs::path target = linkTarget(fs::path(path));
    const auto before = statOf(target.string());
    if (before && S_ISDIR(before->st_mode)) {
        return false;
    }
    // The replacement is a new file; it must be as readable, writable and executable as the one it replaced.
    const mode_t mode = before ? (before->st_mode & 07777) : newFileMode();

    TemporaryFile file(target);
    if (file.fd() < 0) {
        return false;
    }
    // Every write is checked as it happens and the data is on the disk before the rename: a full disk
    // or a write error leaves the old file whole.
    if (!writeWhole(file.fd(), bytes) || ::fchmod(file.fd(), mode) != 0 || ::fsync(file.fd()) != 0 || !file.close()) {
        return false;
    }
    if (!file.renameTo(target)) {
        return false;
    }
    const int folder = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);  // makes the rename itself durable; a file system that cannot do this still saved
        ::close(folder);
    }
    return true;
}

document::FileStamp QtFileSystem::stamp(const std::string& path) const {
    const auto info = statOf(path);
    if (!info) {
        return {};
    }
    return {true, static_cast<std::uint64_t>(info->st_dev), static_cast<std::uint64_t>(info->st_ino),
            static_cast<std::uint64_t>(info->st_size),
            static_cast<std::int64_t>(info->st_mtim.tv_sec) * 1'000'000'000 + info->st_mtim.tv_nsec};
}

}  // namespace tessalin::qt
