#pragma once

#include <string>

#include "document/file_system.h"

namespace tessalin::qt {

// Document files on disk, named by the bytes the file system holds. A save goes to a temporary file that replaces the
// document only once it is whole, so a failed save leaves the old file as it was. Where a new file cannot stand in
// for the old one (several names, an owner the user cannot give it, a folder the user may not write), the file is
// written where it is, with a copy of its old contents to put back.
class QtFileSystem : public document::FileSystem {
public:
    bool exists(const std::string& path) const override;
    std::optional<std::uint64_t> fileSize(const std::string& path) const override;
    std::optional<std::string> readAll(const std::string& path) const override;
    bool writeAtomic(const std::string& path, std::string_view bytes) override;
    document::FileStamp stamp(const std::string& path) const override;
    std::string failureReason() const override { return failure; }

private:
    bool writeInPlace(const std::string& target, std::string_view bytes);
    bool fail(std::string reason);

    mutable std::string failure;
};

}  // namespace tessalin::qt
