#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessalin::document {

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
    // Why the last readAll or writeAtomic on this object failed, in a sentence for the user ("Permission
    // denied."); empty when it did not fail or the reason is unknown. One object serves one thread.
    virtual std::string failureReason() const { return {}; }
};

}  // namespace tessalin::document
