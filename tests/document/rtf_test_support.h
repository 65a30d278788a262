#pragma once

#include <string>
#include <string_view>

#include "document/rich_text.h"

namespace tessalin::document::testing {

// A document of one paragraph body, so a case shows only what it is about.
inline std::string rtfBody(std::string_view body) {
    return "{\\rtf1\\ansi " + std::string(body) + "}";
}

inline CharFormat plainFormat(std::string face, int size = 24) {
    CharFormat format;
    format.face = std::move(face);
    format.size = size;
    return format;
}

}  // namespace tessalin::document::testing
