#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessalin::document {

// What tells one state of a file on disk from another, for noticing that another program changed it.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

// The files a document is read from and written to. Toolkit-free so that the session can be tested on
// files kept in memory; the program uses the Qt implementation.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool exists(const std::string& path) const = 0;
    // Size in bytes of a regular file, nullopt when there is none to read.
    virtual std::optional<std::uint64_t> fileSize(const std::string& path) const = 0;
    // Every byte of a regular file, nullopt when it cannot be read or is not a regular file (a named pipe,
    // a device or a folder is never opened for reading, so nothing waits on one).
    virtual std::optional<std::string> readAll(const std::string& path) const = 0;
    // Replaces the file's contents all at once: on failure the old file stays whole. A symbolic link
    // keeps naming the same file (its target is written) and an existing file keeps its permissions,
    // owner and group and every other name it has; a file the user may not write is left alone.
    virtual bool writeAtomic(const std::string& path, std::string_view bytes) = 0;
    // The file's stamp as of now. By default only whether it exists and its size, which misses a change
    // that keeps the size; a file system that knows more says more.
    virtual FileStamp stamp(const std::string& path) const {
        const auto size = fileSize(path);
        return {exists(path), 0, 0, size.value_or(0), 0};
    }
    // Why the last readAll or writeAtomic on this object failed, in a sentence for the user ("Permission
    // denied."); empty when it did not fail or the reason is unknown. One object serves one thread.
    virtual std::string failureReason() const { return {}; }
};

}  // namespace tessalin::document
