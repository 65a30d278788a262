/*
 * Checks SoftBreakMap, which strips soft-break marks from an editor's text to give the file's text
 * and then converts offsets and ranges between the editor's positions and the text's. Every test
 * starts from the read of "ab|cd|ef" done in SetUp, so before any check runs the map holds breaks
 * at editor offsets 2 and 5 and the text is "abcdef".
 */
#include <gtest/gtest.h>

#include <string>

#include "document/soft_break_map.h"

namespace tessalin::document {
namespace {

// "ab|cd|ef": soft breaks at the editor's offsets 2 and 5; the file's text is "abcdef".
constexpr char16_t mark = u'|';

class SoftBreakMapTest : public ::testing::Test {
protected:
    // SetUp runs again before each test, so one test's clear() or second read() never carries over
    // into another test.
    void SetUp() override { map.read(u"ab|cd|ef", mark, text); }
    SoftBreakMap map;
    std::u16string text;
};

TEST_F(SoftBreakMapTest, ReadingLeavesTheSoftBreaksOut) {
    EXPECT_EQ(text, u"abcdef");
    EXPECT_FALSE(map.empty());
    std::u16string plain;
    // Reading a second, unmarked text leaves the map empty, so read() replaces the breaks from
    // earlier reads rather than adding to them.
    map.read(u"abc", mark, plain);
    EXPECT_EQ(plain, u"abc");
    EXPECT_TRUE(map.empty());
}

TEST_F(SoftBreakMapTest, OffsetsTranslateBothWays) {
    const struct {
        long editor;
        // The offsets either side of a mark map to the same text offset: editor offsets 2 and 3
        // both give 2, and 5 and 6 both give 4.
        long text;
    } toText[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 4}, {6, 4}, {7, 5}, {8, 6}};
    for (const auto& c : toText) {
        EXPECT_EQ(map.textOffsetOf(c.editor), c.text) << "editor offset " << c.editor;
    }
    const struct {
        long text;
        long asStart;
        long asEnd;
    } toEditor[] = {{0, 0, 0}, {1, 1, 1}, {2, 3, 2}, {3, 4, 4}, {4, 6, 5}, {5, 7, 7}, {6, 8, 8}};
    for (const auto& c : toEditor) {
        EXPECT_EQ(map.editorOffsetOf(c.text, true), c.asStart) << "text offset " << c.text << " starting a range";
        EXPECT_EQ(map.editorOffsetOf(c.text, false), c.asEnd) << "text offset " << c.text << " ending a range";
    }
}

TEST_F(SoftBreakMapTest, RangesNeverTakeInASoftBreakAtEitherEnd) {
    const struct {
        TextRange text;
        TextRange editor;
    } cases[] = {
        {{0, 2}, {0, 2}},  // up to the first cut
        {{2, 4}, {3, 5}},  // a whole middle piece
        {{1, 3}, {1, 4}},  // across the first cut
        {{0, 6}, {0, 8}},  // everything
        {{2, 2}, {2, 2}},  // empty, just at a cut
        {{6, 6}, {8, 8}},  // empty, at the end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(map.editorRangeOf(c.text), c.editor) << c.text.start << ".." << c.text.end;
    }
    // After clear() the map is empty, and both directions pass offsets through unchanged.
    map.clear();
    EXPECT_EQ(map.editorRangeOf({1, 3}), (TextRange{1, 3})) << "without soft breaks the offsets are the same";
    EXPECT_EQ(map.textOffsetOf(5), 5);
}

}  // namespace
}  // namespace tessalin::document
