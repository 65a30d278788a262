#pragma once

#include <utility>
#include <vector>

namespace tessalin::document {

// A set of block numbers of an editor, held as sorted, disjoint ranges, that follows edits: the blocks after
// an edit move with it, and of the blocks it replaced only its first and last, which may be old blocks
// holding their old contents, are still counted in.
class BlockRanges {
public:
    using Range = std::pair<int, int>;  // first and last, both included

    void add(int first, int last);
    // An edit replaced the blocks [first, oldLast] by the blocks [first, last].
    void edited(int first, int oldLast, int last);
    // Keeps the blocks in [first, last] (none when first > last) and answers the ranges taken out.
    std::vector<Range> keepOnly(int first, int last);
    const std::vector<Range>& ranges() const { return held; }
    int count() const;

private:
    void normalise();
    std::vector<Range> held;
};

}  // namespace tessalin::document
