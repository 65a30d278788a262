#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/text_file_codec.h"

namespace tessalin::document {

// What a recovery file keeps of unsaved work: enough to put the document back under its old name and
// have it save exactly as it would have before the crash.
struct RecoveryRecord {
    std::string path;  // the document's path, "Untitled" for a new one
    bool untitled = true;
    // Rich text: `content` is the document as its ".rtf" file would be written. Plain text: `content` is
    // the editor's text (UTF-8, '\n' breaks) and `format` how the file writes it.
    bool richText = false;
    TextFileFormat format;
    std::string content;
    friend bool operator==(const RecoveryRecord&, const RecoveryRecord&) = default;
};

// The file's bytes. Every field carries its length, so paths and texts may hold any byte, and the file ends
// with a checksum of everything before it.
std::string writeRecoveryRecord(const RecoveryRecord& record);
// nullopt when the bytes are not a whole recovery file of this version, or fail their checksum.
std::optional<RecoveryRecord> readRecoveryRecord(std::string_view bytes);

}  // namespace tessalin::document
