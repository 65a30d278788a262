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
    // Every byte of the file, nullopt when it cannot be read.
    virtual std::optional<std::string> readAll(const std::string& path) const = 0;
    // Replaces the file's contents all at once: on failure the old file stays whole. A symbolic link
    // keeps naming the same file (its target is written) and an existing file keeps its permissions.
    virtual bool writeAtomic(const std::string& path, std::string_view bytes) = 0;
};

}  // namespace tessalin::document
