#pragma once

#include <cstdint>
#include <string_view>

namespace tessalin::document {

// The CRC-32 of zip, PNG and Ethernet (reflected polynomial 0xEDB88320). `crc` carries the value of the bytes
// before these, so a text can be checked in pieces.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace tessalin::document
