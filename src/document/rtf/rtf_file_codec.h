#pragma once

#include "document/rtf/rtf_codec.h"

namespace tessalin::document {

// The program's RtfCodec: readRtf and writeRtf behind the interface the document session uses.
class RtfFileCodec : public RtfCodec {
public:
    std::unique_ptr<RichText> read(std::string_view bytes) override;
    std::string write(const RichText& text) override;
    std::string write(const FormattedText& text) override;
};

}  // namespace tessalin::document
