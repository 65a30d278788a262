#include "document/line_meter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessalin::document {
namespace {

struct MeterCase {
    std::vector<std::string> pieces;
    std::size_t longest;
};

TEST(LineMeter, CountsTheLongestLineInUtf16CodeUnitsAcrossPieces) {
    const std::vector<MeterCase> cases{
        {{}, 0},
        {{""}, 0},
        {{"abc"}, 3},
        {{"ab\nabcd\na"}, 4},
        {{"\n\n"}, 0},
        {{"ab", "cd", "\ne"}, 4},       // a line running on into the next piece
        {{"abc\n", "de"}, 3},           // a break at a piece's end
        {{"\xC3\xA9t\xC3\xA9"}, 3},     // "été": two-byte characters count once
        {{"\xE2\x82\xAC"}, 1},          // the euro sign
        {{"\xF0\x9F\x98\x80x"}, 3},     // an emoji is a surrogate pair
        {{"\xC3", "\xA9\xC3\xA9"}, 2},  // a character split between pieces
        {{"a\xE2\x80\xA8"
          "b"},
         3},  // U+2028 breaks a line on screen but not a block
    };
    for (const MeterCase& c : cases) {
        LineMeter meter;
        std::string joined;
        for (const std::string& piece : c.pieces) {
            meter.add(piece);
            joined += piece;
        }
        EXPECT_EQ(meter.longest(), c.longest) << joined;
    }
}

}  // namespace
}  // namespace tessalin::document
