#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessalin::document {

class DocumentHost;

// Moves ".rtf" documents between their bytes and the editor. An interface so the session's routing is
// tested without the RTF reader and writer, and so the session never handles the rich text itself.
class RtfCodec {
public:
    virtual ~RtfCodec() = default;
    // Puts the document into the editor; false (the editor untouched) when the bytes cannot be read.
    virtual bool load(std::string_view bytes, DocumentHost& host) = 0;
    // The editor's document as RTF bytes, nullopt when the editor has none to give.
    virtual std::optional<std::string> save(const DocumentHost& host) = 0;
};

}  // namespace tessalin::document
