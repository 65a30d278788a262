/*
 * Adapts readRtf and writeRtf to the RtfCodec interface, so an unreadable file, which readRtf
 * reports as an empty optional, reaches callers as a null pointer.
 */
#include "document/rtf/rtf_file_codec.h"

#include "document/rtf/rtf_reader.h"
#include "document/rtf/rtf_writer.h"

namespace tessalin::document {

std::unique_ptr<RichText> RtfFileCodec::read(std::string_view bytes) {
    std::optional<RichText> text = readRtf(bytes);
    return text ? std::make_unique<RichText>(std::move(*text)) : nullptr;
}

std::string RtfFileCodec::write(const RichText& text) {
    return writeRtf(text);
}

std::string RtfFileCodec::write(const FormattedText& text) {
    return writeRtf(text);
}

}  // namespace tessalin::document
