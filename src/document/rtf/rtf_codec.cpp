/*
 * Writes a FormattedText by converting it to RichText and writing that.
 */
#include "document/rtf/rtf_codec.h"

#include "document/formatted_text.h"
#include "document/rich_text.h"

namespace tessalin::document {

std::string RtfCodec::write(const FormattedText& text) {
    return write(text.toRichText());
}

}  // namespace tessalin::document
