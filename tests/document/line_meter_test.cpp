#include "document/line_meter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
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
         3},                                             // U+2028 breaks a line on screen but not a block
        {{"abcdef\nab", "cdefgh"}, 8},                   // a shorter start that runs on past the longest
        {{"abcdef\nabc\n", "abcdefg"}, 7},               // lines no longer than the longest, then a longer one
        {{"abc\n\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}, 4},  // more bytes than the longest, fewer units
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

TEST(LineMeter, CountsUtf16LinesEndedByLineFeedsOrParagraphSeparators) {
    const std::vector<std::pair<std::u16string, std::size_t>> cases{
        {u"", 0}, {u"abc", 3}, {u"ab\ncdef", 4}, {u"abcd\u2029ef", 4}, {u"a\u2028bc", 4}, {u"\U0001F600", 2},
    };
    for (const auto& [text, longest] : cases) {
        LineMeter meter;
        meter.add(std::u16string_view(text));
        EXPECT_EQ(meter.longest(), longest) << text.size();
    }
}

// Random pages cut into random pieces, against counting every character.
TEST(LineMeter, AgreesWithCountingEveryCharacter) {
    const std::vector<std::string> parts = {
        "a", "\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", std::string(23, 'x'), std::string(61, 'y')};
    std::mt19937 random(1215);
    for (int round = 0; round < 2000; ++round) {
        std::string page;
        std::size_t expected = 0;
        std::size_t line = 0;
        const int count = static_cast<int>(random() % 80);
        for (int i = 0; i < count; ++i) {
            const std::string& part = parts[random() % parts.size()];
            page += part;
            if (part == "\n") {
                line = 0;
            } else {
                line += part.size() == 4 ? 2 : (part.size() == 2 || part.size() == 3 ? 1 : part.size());
                expected = std::max(expected, line);
            }
        }
        LineMeter meter;
        for (std::size_t at = 0; at < page.size();) {
            const std::size_t length = std::min(page.size() - at, static_cast<std::size_t>(random() % 40));
            meter.add(std::string_view(page).substr(at, length));
            at += length;
        }
        EXPECT_EQ(meter.longest(), expected) << page;
    }
}

struct CutCase {
    const char* name;
    std::u16string line;
    std::vector<std::size_t> cuts;
};

TEST(LinePieceCuts, CutsOnlyLongLinesAfterASpaceNearThePieceEndAndNeverInsideASurrogatePair) {
    std::u16string spaced(20000, u'x');
    spaced[4000] = u' ';  // within the last eighth of the first piece
    spaced[4500] = u' ';  // too early for the second
    spaced[8000] = u' ';
    std::u16string pair(20000, u'y');
    pair[4095] = 0xD83D;  // an emoji across the first cut
    pair[4096] = 0xDE00;
    const std::vector<CutCase> cases{
        {"at the limit", std::u16string(longLineLimit, u'a'), {}},
        {"no space", std::u16string(20000, u'a'), {4096, 8192, 12288, 16384}},
        {"spaces", spaced, {4001, 8001, 12097, 16193}},
        {"surrogate pair", pair, {4095, 8191, 12287, 16383}},
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(linePieceCuts(c.line), c.cuts) << c.name;
    }
}

}  // namespace
}  // namespace tessalin::document
