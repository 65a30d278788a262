/*
 * Checks BlockLineCounts, which keeps one line count per block with 0 standing for unknown,
 * against a plain vector. The first test applies random sets, fills and range replacements. After
 * every step it compares the size, the lines and unknowns before a random probe, and the count at
 * that probe; at the end it compares the unknown total and the runs. The second test pins the
 * start, cap and end arguments of unknownRuns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "document/block_line_counts.h"

namespace tessalin::document {
namespace {

// The chunked counts against a plain vector, through random inserts, removals and settings that cross
// chunk boundaries, empty chunks and split chunks.
TEST(BlockLineCounts, FollowAPlainVectorThroughEdits) {
    std::mt19937 random(7);
    BlockLineCounts counts;
    std::vector<int> model(5000, 0);
    counts.reset(5000);
    // Gives a value in 0..below-1; a bound of 0 or less gives 0 instead of taking a remainder by
    // zero.
    auto pick = [&](int below) { return below <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(below)); };
    for (int step = 0; step < 3000; ++step) {
        const int size = static_cast<int>(model.size());
        switch (pick(4)) {
            case 0: {  // count some blocks
                for (int i = 0; i < 50 && size > 0; ++i) {
                    const int block = pick(size);
                    const int lines = 1 + pick(5);
                    // Even turns call set, which overwrites. Odd turns call fill, which writes
                    // only into a block still at 0, as the model line below mirrors.
                    if (i % 2 == 0) {
                        counts.set(block, lines);
                        model[static_cast<std::size_t>(block)] = lines;
                    } else {
                        counts.fill(block, lines);
                        auto& slot = model[static_cast<std::size_t>(block)];
                        slot = slot == 0 ? lines : slot;
                    }
                }
                break;
            }
            default: {  // replace a range, sometimes thousands of blocks long
                const int first = pick(size + 1);
                // Every 50th step may remove up to 2999 blocks and every 70th may add as many, so
                // edits span many chunks. The model clamps the removal the way replace is expected
                // to: with 10 blocks, first 8 and removed 5, only 2 go.
                const int removed = pick(step % 50 == 0 ? 3000 : 20);
                const int added = pick(step % 70 == 0 ? 3000 : 20);
                counts.replace(first, removed, added);
                const int really = std::min(removed, size - first);
                model.erase(model.begin() + first, model.begin() + first + really);
                model.insert(model.begin() + first, static_cast<std::size_t>(added), 0);
                break;
            }
        }
        ASSERT_EQ(counts.size(), static_cast<int>(model.size())) << "step " << step;
        // The probe may equal the size, so before() is also checked over the whole list; at() is
        // checked only below it.
        const int probe = pick(static_cast<int>(model.size()) + 1);
        const long lines = std::accumulate(model.begin(), model.begin() + probe, 0L);
        const int unknown = static_cast<int>(std::count(model.begin(), model.begin() + probe, 0));
        ASSERT_EQ(counts.before(probe), std::make_pair(lines, unknown)) << "step " << step;
        if (probe < static_cast<int>(model.size())) {
            ASSERT_EQ(counts.at(probe), model[static_cast<std::size_t>(probe)]);
        }
    }
    EXPECT_EQ(counts.unknown(), static_cast<int>(std::count(model.begin(), model.end(), 0)));
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < static_cast<int>(model.size()); ++i) {
        if (model[static_cast<std::size_t>(i)] != 0) {
            continue;
        }
        // Runs are half-open [start, end): a zero at i extends the last run when that run ends at
        // i.
        if (!runs.empty() && runs.back().second == i) {
            ++runs.back().second;
        } else {
            runs.emplace_back(i, i + 1);
        }
    }
    EXPECT_EQ(counts.unknownRuns(), runs);
}

TEST(BlockLineCounts, UnknownRunsKeepToTheirBoundsAndLimit) {
    BlockLineCounts counts;
    counts.reset(3000);
    for (int block = 0; block < 3000; ++block) {
        if (block % 1000 >= 10) {
            counts.set(block, 2);
        }
    }
    using Runs = std::vector<std::pair<int, int>>;
    // Blocks 0-9, 1000-1009 and 2000-2009 stay unknown. A second argument caps the blocks
    // returned: 5 from the first run plus 3 from the second make 8. A third argument cuts at that
    // end, here 1004. From 2010 on nothing is unknown. The 2970 known blocks hold 2 lines each,
    // 5940 in all, with 30 unknown.
    EXPECT_EQ(counts.unknownRuns(), (Runs{{0, 10}, {1000, 1010}, {2000, 2010}}));
    EXPECT_EQ(counts.unknownRuns(5, 8), (Runs{{5, 10}, {1000, 1003}}));
    EXPECT_EQ(counts.unknownRuns(0, 100, 1004), (Runs{{0, 10}, {1000, 1004}}));
    EXPECT_EQ(counts.unknownRuns(2010), Runs{});
    EXPECT_EQ(counts.before(3000), std::make_pair(2L * 2970, 30));
}

}  // namespace
}  // namespace tessalin::document
