/*
 * Computes a CRC-32 checksum four bytes per step, using four lookup tables built at compile time.
 */
#include "document/crc32.h"

#include <array>

namespace tessalin::document {

namespace {

// Four tables, so that four bytes are folded in at a time: a big recovery file is checked at every start.
constexpr std::array<std::array<std::uint32_t, 256>, 4> makeTables() {
    std::array<std::array<std::uint32_t, 256>, 4> tables{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t value = byte;
        for (int bit = 0; bit < 8; ++bit) {
            // Shifts the byte through eight steps, xoring in the polynomial whenever a set bit
            // falls out.
            value = (value & 1) != 0 ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        }
        tables[0][byte] = value;
    }
    for (std::size_t table = 1; table < 4; ++table) {
        for (std::uint32_t byte = 0; byte < 256; ++byte) {
            const std::uint32_t before = tables[table - 1][byte];
            // tables[k][b] is the register after byte b and k further zero bytes, so one lookup
            // moves a byte k steps ahead.
            tables[table][byte] = (before >> 8) ^ tables[0][before & 0xFF];
        }
    }
    return tables;
}

constexpr auto tables = makeTables();

}  // namespace

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc) {
    // Inverting on entry and return lets one call's result be passed as crc to the next, to
    // checksum data in pieces; empty input returns crc unchanged.
    crc = ~crc;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t left = bytes.size();
    while (left >= 4) {
        crc ^=
            std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
        // The first byte read still has three bytes to pass, so it uses tables[3]; the last byte
        // uses tables[0].
        crc =
            tables[3][crc & 0xFF] ^ tables[2][(crc >> 8) & 0xFF] ^ tables[1][(crc >> 16) & 0xFF] ^ tables[0][crc >> 24];
        at += 4;
        left -= 4;
    }
    while (left-- > 0) {
        crc = (crc >> 8) ^ tables[0][(crc ^ *at++) & 0xFF];
    }
    return ~crc;
}

}  // namespace tessalin::document
