#pragma once

#include "document/file_system.h"

namespace tessalin::qt {

// Document files on disk, named by the bytes the file system holds. A save goes to a temporary file that replaces the
// document only once it is whole, so a failed save leaves the old file as it was.
class QtFileSystem : public document::FileSystem {
public:
    bool exists(const std::string& path) const override;
    std::optional<std::uint64_t> fileSize(const std::string& path) const override;
    std::optional<std::string> readAll(const std::string& path) const override;
    bool writeAtomic(const std::string& path, std::string_view bytes) override;
    document::FileStamp stamp(const std::string& path) const override;
};

}  // namespace tessalin::qt
