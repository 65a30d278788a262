#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tessalin::document {

struct RichText;
class FormattedText;

// Reads and writes the ".rtf" documents. An interface so the session's routing can be tested without
// the RTF reader and writer; the program passes the one built on them.
class RtfCodec {
public:
    virtual ~RtfCodec() = default;
    // nullptr when the bytes are not a rich text document we can read.
    virtual std::unique_ptr<RichText> read(std::string_view bytes) = 0;
    virtual std::string write(const RichText& text) = 0;
    // By default through FormattedText::toRichText.
    virtual std::string write(const FormattedText& text);
};

}  // namespace tessalin::document
