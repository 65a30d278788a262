/*
 * Feeds readRtf damaged, truncated, oversized and out-of-range input. Each file must either yield
 * the listed plain text or be refused with nullopt. A second test checks that clamped font numbers
 * pick the nearest table entry and that a long face name is cut short.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "document/rtf/rtf_reader.h"

namespace tessalin::document {
namespace {

// Joins times copies of piece, giving an empty string for zero or fewer.
std::string repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// Builds a table of fonts 0 to count - 1, each named F plus its number, then selects font 39999
// before the text. With count 40000 that is the last font.
std::string manyFonts(int count) {
    std::string table = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < count; ++i) {
        table += "{\\f" + std::to_string(i) + " F" + std::to_string(i) + ";}";
    }
    return table + "}\\f39999 last}";
}

struct BadInput {
    const char* what;
    std::string bytes;
    std::optional<std::string> text;  // nullopt: the file is refused
};

// Damaged, hostile or odd files: each one gives its text or is refused, and nothing else happens.
TEST(RtfReaderBadInput, GivesTextOrRefuses) {
    const std::vector<BadInput> cases = {
        {"empty file", "", std::nullopt},
        {"plain text", "hello {\\rtf1 x}", std::nullopt},
        {"another header", "{\\rtx1 x}", std::nullopt},
        {"leading blank lines", "\r\n  {\\rtf1 x}", "x"},
        {"header only", "{\\rtf", ""},
        {"truncated text", "{\\rtf1 abc", "abc"},
        {"truncated in the font table", "{\\rtf1{\\fonttbl{\\f0 Ari", ""},
        {"lone backslash at the end", "{\\rtf1 abc\\", "abc"},
        {"\\' at the end", "{\\rtf1 abc\\'", "abc"},
        {"\\' with one digit at the end", "{\\rtf1 abc\\'4", "abc4"},
        {"\\' with non-hex digits", "{\\rtf1 \\'zz}", "zz"},
        {"more closing braces than opening", "{\\rtf1 a}}}}b", "a"},
        {"unclosed groups", "{\\rtf1 {{{a", "a"},
        {"nesting at the limit", "{\\rtf1" + repeated("{", rtfMaxNesting - 1) + "x", "x"},
        {"nesting past the limit", "{\\rtf1" + repeated("{", rtfMaxNesting) + "x", std::nullopt},
        {"40,000 fonts", manyFonts(40000), "last"},
        {"100 KB control word", "{\\rtf1 \\" + std::string(100 * 1024, 'a') + " x}", "x"},
        {"100 KB parameter", "{\\rtf1 \\fs" + std::string(100 * 1024, '9') + " x}", "x"},
        {"fonts numbered -1 and 32767", "{\\rtf1{\\fonttbl{\\f-1 N;}{\\f32767 M;}}\\f-1 a\\f99999 b}", "ab"},
        {"huge \\u", "{\\rtf1 \\u99999999999999?x}", "\uFFFDx"},
        {"huge negative \\u", "{\\rtf1 \\u-99999999999?x}", "\uFFFDx"},
        {"\\u0", "{\\rtf1 \\u0?x}", "x"},
        {"\\u without a number", "{\\rtf1 \\u x}", "x"},
        {"huge \\uc", "{\\rtf1 \\uc999999\\u8364 " + std::string(100, 'a') + "b}", "€" + std::string(36, 'a') + "b"},
        {"\\bin longer than the file", "{\\rtf1 a\\bin999999999 bc}", "a"},
        {"negative \\bin", "{\\rtf1 \\bin-5 x}", "x"},
        {"NUL and control bytes",
         std::string("{\\rtf1 a\0b\x01\x1f"
                     "c}",
                     14),
         "abc"},
        {"picture data of 4 MiB on one line", "{\\rtf1{\\pict " + std::string(4 << 20, 'a') + "}x}", "x"},
        {"hidden text of 4 MiB on one line", "{\\rtf1\\v " + std::string(4 << 20, 'a') + "\\v0 x}", "x"},
        {"\\* at the end", "{\\rtf1 x\\*", "x"},
        {"lone surrogate at the end", "{\\rtf1 x\\u55357?", "x\uFFFD"},
        {"surrogates split by a group", "{\\rtf1 {\\u55357?}{\\u56832?}}", "\uFFFD\uFFFD"},
        {"font table that never ends a name", "{\\rtf1{\\fonttbl{\\f0 " + std::string(1000, 'n') + "}}x}", "x"},
        {"colour table without semicolons", "{\\rtf1{\\colortbl\\red1\\green2\\blue3}\\cf0 x}", "x"},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<RichText> text = readRtf(c.bytes);
        // Whether a text came back must match first; the text is compared only when both sides
        // have one.
        ASSERT_EQ(text.has_value(), c.text.has_value());
        if (text) {
            EXPECT_EQ(text->plainText(), *c.text);
        }
    }
}

// \f-1 stays as written and \f99999 is clamped to 32767, so both find their table entries. The
// 1000-letter face name keeps only its first 128 letters.
TEST(RtfReaderBadInput, ClampedNumbersPickTheNearestFontAndAShortFaceName) {
    const std::optional<RichText> fonts = readRtf("{\\rtf1{\\fonttbl{\\f-1 Minus;}{\\f32767 Max;}{\\f2 " +
                                                  std::string(1000, 'n') + ";}}\\f-1 a\\f99999 b\\f2 c}");
    ASSERT_TRUE(fonts.has_value());
    ASSERT_EQ(fonts->runs.size(), 3u);
    EXPECT_EQ(fonts->runs[0].format.face, "Minus");
    EXPECT_EQ(fonts->runs[1].format.face, "Max");
    EXPECT_EQ(fonts->runs[2].format.face, std::string(128, 'n'));
}

}  // namespace
}  // namespace tessalin::document
