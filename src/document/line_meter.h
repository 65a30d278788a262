#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace tessalin::document {

// Qt's word wrap takes time that grows with the square of a line that runs on for more than this many
// UTF-16 code units without a place to break (minified scripts, inline images): documents holding such
// a line are wrapped anywhere instead, on screen and on paper.
inline constexpr std::size_t longLineLimit = 16 * 1024;

// Measures the longest line of a text handed over in pieces of UTF-8, in UTF-16 code units (the unit
// the editor lays its lines out in): a line may run on from one piece into the next.
class LineMeter {
public:
    constexpr void add(std::string_view utf8) {
        for (const char c : utf8) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte == '\n') {
                current = 0;
            } else if ((byte & 0xC0) != 0x80) {
                // A lead byte of four starts a character outside the BMP: two code units.
                current += byte >= 0xF0 ? 2 : 1;
                longestSoFar = std::max(longestSoFar, current);
            }
        }
    }
    constexpr std::size_t longest() const { return longestSoFar; }

private:
    std::size_t current = 0;
    std::size_t longestSoFar = 0;
};

}  // namespace tessalin::document
