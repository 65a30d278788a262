#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace tessalin::document {

// Qt's word wrap takes time that grows with the square of a line that runs on for more than this many
// UTF-16 code units without a place to break (minified scripts, inline images): documents holding such
// a line are wrapped anywhere instead, on screen and on paper.
inline constexpr std::size_t longLineLimit = 16 * 1024;

// Measures the longest line of a text handed over in pieces (of UTF-8, or of UTF-16), in UTF-16 code units (the unit
// the editor lays its lines out in): a line may run on from one piece into the next.
class LineMeter {
public:
    constexpr void add(std::string_view utf8) {
        for (std::size_t start = 0;;) {
            const std::size_t end = utf8.find('\n', start);
            const std::string_view line = utf8.substr(start, end == std::string_view::npos ? end : end - start);
            // A line has no more code units than bytes: one that cannot beat the longest so far is not
            // counted, unless it runs on into the next piece.
            if (end == std::string_view::npos || current + line.size() > longestSoFar) {
                current += units(line);
                longestSoFar = std::max(longestSoFar, current);
            }
            if (end == std::string_view::npos) {
                return;
            }
            current = 0;
            start = end + 1;
        }
    }
    // The same over UTF-16, where a paragraph separator (U+2029) ends a line too.
    constexpr void add(std::u16string_view utf16) {
        for (const char16_t unit : utf16) {
            if (unit == u'\n' || unit == u'\u2029') {
                current = 0;
            } else {
                longestSoFar = std::max(longestSoFar, ++current);
            }
        }
    }
    constexpr std::size_t longest() const { return longestSoFar; }

private:
    // Every byte that is not a continuation byte starts a character; a lead byte of four starts one
    // outside the BMP: two code units.
    static constexpr std::size_t units(std::string_view utf8) {
        std::size_t count = 0;
        for (const char c : utf8) {
            const auto byte = static_cast<unsigned char>(c);
            count += static_cast<std::size_t>((byte & 0xC0) != 0x80) + static_cast<std::size_t>(byte >= 0xF0);
        }
        return count;
    }

    std::size_t current = 0;
    std::size_t longestSoFar = 0;
};

// The editor holds a line longer than longLineLimit as pieces of about this many units, each a block of its
// own: Qt lays a block out whole after every change, so one key in a megabyte line would cost the layout
// of a megabyte.
inline constexpr std::size_t linePiece = 4 * 1024;

// Where the editor cuts `line` (UTF-16, no line break in it) into pieces: the offsets of the cuts,
// ascending; none for a line within longLineLimit. A cut comes after the last space of a piece's last
// eighth where there is one, so that wrapped words stay whole, and never between the two halves of a
// surrogate pair.
inline std::vector<std::size_t> linePieceCuts(std::u16string_view line) {
    std::vector<std::size_t> cuts;
    if (line.size() <= longLineLimit) {
        return cuts;
    }
    std::size_t start = 0;
    while (line.size() - start > linePiece) {
        std::size_t cut = start + linePiece;
        bool afterSpace = false;
        for (std::size_t k = cut; k > cut - linePiece / 8; --k) {
            if (line[k - 1] == u' ') {
                cut = k;
                afterSpace = true;
                break;
            }
        }
        const auto high = [](char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; };
        const auto low = [](char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; };
        if (!afterSpace && high(line[cut - 1]) && low(line[cut])) {
            --cut;
        }
        cuts.push_back(cut);
        start = cut;
    }
    return cuts;
}

}  // namespace tessalin::document
