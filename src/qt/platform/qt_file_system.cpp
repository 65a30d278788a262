#include "qt/platform/qt_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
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

std::string sentence(int error) {
    return std::error_code(error, std::generic_category()).message() + ".";
}

// Only regular files are read or replaced: a named pipe would block the program until some other program
// writes to it, and a device or socket is no document.
std::string notARegularFile(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "It is a folder, not a file.";
    }
    if (S_ISFIFO(mode)) {
        return "It is a named pipe, not a regular file.";
    }
    if (S_ISSOCK(mode)) {
        return "It is a socket, not a regular file.";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "It is a device, not a regular file.";
    }
    return "It is not a regular file.";
}

bool writeWhole(int descriptor, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

// Reads from the descriptor's position to the end; nullopt (errno set) on a read error.
std::optional<std::string> readRest(int descriptor, std::size_t expected) {
    std::string bytes;
    bytes.reserve(expected);
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A file made with mkstemp from a name ending in XXXXXX, removed again unless it was renamed into place
// or kept.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string pattern) : name(std::move(pattern)) {
        std::vector<char> buffer(name.begin(), name.end());
        buffer.push_back('\0');
        descriptor = ::mkstemp(buffer.data());
        error = descriptor >= 0 ? 0 : errno;
        name.assign(buffer.data());
    }
    ~TemporaryFile() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        if (error == 0 && !kept) {
            ::unlink(name.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return descriptor; }
    int creationError() const { return error; }
    const std::string& path() const { return name; }
    // Closing reports the last write errors some file systems (NFS) hold back until then.
    bool close() {
        const int closing = descriptor;
        descriptor = -1;
        return ::close(closing) == 0;
    }
    bool renameTo(const fs::path& target) {
        kept = ::rename(name.c_str(), target.c_str()) == 0;
        return kept;
    }
    void keep() { kept = true; }

private:
    std::string name;
    int descriptor = -1;
    int error = 0;
    bool kept = false;
};

void syncFolderOf(const fs::path& target) {
    const int folder = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);  // makes the rename itself durable; a file system that cannot do this still saved
        ::close(folder);
    }
}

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
    failure.clear();
    if (path.empty()) {
        failure = "The file has no name.";
        return std::nullopt;
    }
    if (const auto info = statOf(path); info && !S_ISREG(info->st_mode)) {
        failure = notARegularFile(info->st_mode);
        return std::nullopt;
    }
    // Never blocks, even if a named pipe took the file's place since the look above.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        failure = sentence(errno);
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        failure = sentence(errno);
    } else if (!S_ISREG(info.st_mode)) {
        failure = notARegularFile(info.st_mode);
    } else {
        bytes = readRest(descriptor, static_cast<std::size_t>(info.st_size));
        if (!bytes) {
            failure = sentence(errno);
        }
    }
    ::close(descriptor);
    return bytes;
}

bool QtFileSystem::fail(std::string reason) {
    failure = std::move(reason);
    return false;
}

bool QtFileSystem::writeAtomic(const std::string& path, std::string_view bytes) {
    failure.clear();
    if (path.empty()) {
        return fail("The file has no name.");
    }
    const fs::path target = linkTarget(fs::path(path));
    const auto before = statOf(target.string());
    if (before && !S_ISREG(before->st_mode)) {
        return fail(notARegularFile(before->st_mode));
    }
    // The replacement below is a new file, which a folder the user may write would take even where the
    // file itself is read-only.
    if (before && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        return fail(sentence(errno));
    }
    // A new file cannot take the place of one with several names: the other names would keep the old text.
    if (before && before->st_nlink > 1) {
        return writeInPlace(target.string(), bytes);
    }

    TemporaryFile file((target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string());
    if (file.fd() < 0) {
        // A folder the user may not write holding a file they may (a web server's folder): the file can
        // only be written where it is.
        if (before && (file.creationError() == EACCES || file.creationError() == EPERM)) {
            return writeInPlace(target.string(), bytes);
        }
        return fail(sentence(file.creationError()));
    }
    // The replacement must belong to whoever the old file belonged to (root saving another user's page);
    // where it cannot, the file is written where it is.
    if (before) {
        struct stat made {};
        if (::fstat(file.fd(), &made) != 0) {
            return fail(sentence(errno));
        }
        if ((made.st_uid != before->st_uid || made.st_gid != before->st_gid) &&
            ::fchown(file.fd(), before->st_uid, before->st_gid) != 0) {
            return writeInPlace(target.string(), bytes);
        }
    }
    // The replacement must be as readable, writable and executable as the one it replaces.
    const mode_t mode = before ? (before->st_mode & 07777) : newFileMode();
    // Every write is checked as it happens and the data is on the disk before the rename: a full disk
    // or a write error leaves the old file whole.
    if (!writeWhole(file.fd(), bytes, 0) || ::fchmod(file.fd(), mode) != 0 || ::fsync(file.fd()) != 0 ||
        !file.close()) {
        return fail(sentence(errno));
    }
    if (!file.renameTo(target)) {
        return fail(sentence(errno));
    }
    syncFolderOf(target);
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

// Over the file's own bytes, so that its owner, group, permissions, other names and everything else the
// file system keeps about it stay as they are. The old contents are first copied whole into a file in
// the temporary folder and put back if any write fails; if even that fails, the copy is kept and the
// reason says where.
bool QtFileSystem::writeInPlace(const std::string& target, std::string_view bytes) {
    const int descriptor = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        return fail(sentence(errno));
    }
    struct Closer {
        int fd;
        ~Closer() {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    } closer{descriptor};
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        return fail(sentence(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return fail(notARegularFile(info.st_mode));
    }
    const auto old = readRest(descriptor, static_cast<std::size_t>(info.st_size));
    if (!old) {
        return fail(sentence(errno));
    }

    std::error_code noTemporaryFolder;
    const fs::path folder = fs::temp_directory_path(noTemporaryFolder);
    const fs::path copyFolder = noTemporaryFolder ? fs::path("/tmp") : folder;
    TemporaryFile copy((copyFolder / "tessalin-old-copy-XXXXXX").string());
    if (copy.fd() < 0 || !writeWhole(copy.fd(), *old, 0) || ::fsync(copy.fd()) != 0 || !copy.close()) {
        const int error = copy.fd() < 0 ? copy.creationError() : errno;
        return fail("The file can only be written in place, and no copy of its old contents could be made in " +
                    copyFolder.string() + " first: " + sentence(error));
    }

    if (writeWhole(descriptor, bytes, 0) && ::ftruncate(descriptor, static_cast<off_t>(bytes.size())) == 0 &&
        ::fsync(descriptor) == 0) {
        const int closing = closer.fd;
        closer.fd = -1;
        if (::close(closing) == 0) {
            return true;
        }
        copy.keep();
        return fail(sentence(errno) + " The old contents are kept in " + copy.path() + ".");
    }
    const int error = errno;
    if (writeWhole(descriptor, *old, 0) && ::ftruncate(descriptor, static_cast<off_t>(old->size())) == 0 &&
        ::fsync(descriptor) == 0) {
        return fail(sentence(error));
    }
    copy.keep();
    return fail(sentence(error) + " The file could not be put back as it was; its old contents are kept in " +
                copy.path() + ".");
}

}  // namespace tessalin::qt
