#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessalin::document {

// UTF-8 helpers shared by the text and rich text codecs.

void appendUtf8(std::string& out, char32_t character);
// UTF-16 text; a lone surrogate, which UTF-8 cannot hold, becomes U+FFFD.
void appendUtf8(std::string& out, std::u16string_view text);

// UTF-8 text as UTF-16, decoded as nextUtf8 decodes it.
std::u16string utf16Of(std::string_view text);

// The character at pos, advancing pos past it. A malformed or overlong sequence, a surrogate or a
// value above U+10FFFF reads as U+FFFD and consumes one byte, so decoding always moves on.
char32_t nextUtf8(std::string_view text, std::size_t& pos);

}  // namespace tessalin::document
