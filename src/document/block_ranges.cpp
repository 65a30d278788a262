/*
 * Holds block numbers as ranges and carries them through edits. add and edited rebuild the list
 * and call normalise, which sorts it and merges overlapping or adjacent ranges. keepOnly cuts the
 * list down to a window and returns what fell outside it.
 */
#include "document/block_ranges.h"

#include <algorithm>

namespace tessalin::document {

void BlockRanges::add(int first, int last) {
    if (first <= last) {
        held.emplace_back(first, last);
        normalise();
    }
}

void BlockRanges::edited(int first, int oldLast, int last) {
    // Example: range (2, 9) and an edit with first 4, oldLast 6, last 8 give pieces (2, 3), (4,
    // 4), (8, 8) and (9, 11), merged to (2, 4) and (8, 11).
    const int delta = last - oldLast;
    std::vector<Range> moved;
    for (const auto& [low, high] : held) {
        if (high < first) {
            moved.emplace_back(low, high);
        } else if (low > oldLast) {
            moved.emplace_back(low + delta, high + delta);
        } else {
            // Any range touching the edit contributes both first and last, whatever part of the
            // edit it covered.
            if (low < first) {
                moved.emplace_back(low, first - 1);
            }
            moved.emplace_back(first, first);
            moved.emplace_back(last, last);
            if (high > oldLast) {
                moved.emplace_back(oldLast + 1 + delta, high + delta);
            }
        }
    }
    held = std::move(moved);
    normalise();
}

std::vector<BlockRanges::Range> BlockRanges::keepOnly(int first, int last) {
    std::vector<Range> kept;
    std::vector<Range> taken;
    for (const auto& [low, high] : held) {
        if (first > last || high < first || low > last) {
            taken.emplace_back(low, high);
            continue;
        }
        if (low < first) {
            taken.emplace_back(low, first - 1);
        }
        if (high > last) {
            taken.emplace_back(last + 1, high);
        }
        kept.emplace_back(std::max(low, first), std::min(high, last));
    }
    held = std::move(kept);
    // taken comes out in ascending order, because held was sorted.
    return taken;
}

int BlockRanges::count() const {
    int total = 0;
    for (const auto& [low, high] : held) {
        total += high - low + 1;
    }
    return total;
}

void BlockRanges::normalise() {
    std::sort(held.begin(), held.end());
    std::vector<Range> merged;
    for (const Range& range : held) {
        // Adjacent ranges merge too: (2, 4) and (5, 7) become (2, 7).
        if (!merged.empty() && range.first <= merged.back().second + 1) {
            merged.back().second = std::max(merged.back().second, range.second);
        } else {
            merged.push_back(range);
        }
    }
    held = std::move(merged);
}

}  // namespace tessalin::document
