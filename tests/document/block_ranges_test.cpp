/*
 * Checks BlockRanges, which holds sorted inclusive block ranges. Adding merges ranges that touch,
 * edits shift what follows them, and keepOnly trims the ranges to a window and hands back what it
 * cut.
 */
#include <gtest/gtest.h>

#include <vector>

#include "document/block_ranges.h"

namespace tessalin::document {
namespace {

using Ranges = std::vector<BlockRanges::Range>;

TEST(BlockRanges, AddedRangesMerge) {
    BlockRanges ranges;
    ranges.add(10, 20);
    ranges.add(30, 40);
    ranges.add(21, 25);
    ranges.add(5, 3);  // empty
    EXPECT_EQ(ranges.ranges(), (Ranges{{10, 25}, {30, 40}}));
    // Ranges are inclusive: 10-25 holds 16 blocks and 30-40 holds 11, 27 in all. 21-25 merged into
    // 10-20 because it adjoins it.
    EXPECT_EQ(ranges.count(), 27);
}

TEST(BlockRanges, EditsMoveWhatFollowsAndKeepOnlyTheEndsOfWhatTheyReplaced) {
    struct Case {
        const char* what;
        int first, oldLast, last;
        Ranges expected;
    };
    const Case cases[] = {
        {"a line typed after the ranges", 50, 50, 50, {{10, 20}, {30, 40}}},
        {"two lines added before them", 2, 2, 4, {{12, 22}, {32, 42}}},
        {"three lines joined before them", 2, 5, 2, {{7, 17}, {27, 37}}},
        {"a line broken inside the first", 15, 15, 16, {{10, 21}, {31, 41}}},
        {"the whole text replaced by more", 0, 40, 1000, {{0, 0}, {1000, 1000}}},
        {"the end of one and the start of the other removed", 18, 32, 18, {{10, 26}}},
    };
    for (const Case& c : cases) {
        BlockRanges ranges;
        ranges.add(10, 20);
        ranges.add(30, 40);
        // Ranges past the edit shift by last - oldLast; three lines joined at 2-5 move 10-20 to
        // 7-17. Ranges the edit touches keep only their ends and merge when those meet, as the
        // single 10-26 of the last case shows.
        ranges.edited(c.first, c.oldLast, c.last);
        EXPECT_EQ(ranges.ranges(), c.expected) << c.what;
    }
}

TEST(BlockRanges, KeepingOnlyARangeAnswersWhatWasTakenOut) {
    BlockRanges ranges;
    ranges.add(10, 20);
    ranges.add(30, 40);
    EXPECT_EQ(ranges.keepOnly(15, 35), (Ranges{{10, 14}, {36, 40}}));
    EXPECT_EQ(ranges.ranges(), (Ranges{{15, 20}, {30, 35}}));
    // An empty window (0, -1) takes out every range, so all of them come back and the count drops
    // to 0.
    EXPECT_EQ(ranges.keepOnly(0, -1), (Ranges{{15, 20}, {30, 35}}));
    EXPECT_EQ(ranges.count(), 0);
}

}  // namespace
}  // namespace tessalin::document
