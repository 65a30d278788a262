#pragma once

#include <climits>
#include <cstddef>
#include <utility>
#include <vector>

namespace tessalin::document {

// The displayed lines of every block, 0 while unknown, kept in chunks with their sums so that a sum up to a
// block and an insertion or removal of blocks cost a walk over the chunk sums, never over every block.
class BlockLineCounts {
public:
    void reset(int blocks);
    int size() const { return total; }
    int unknown() const { return totalUnknown; }
    int at(int block) const;
    void set(int block, int lines) { store(block, lines, true); }
    // Sets the count only where it is still unknown.
    void fill(int block, int lines) { store(block, lines, false); }
    // Blocks [first, first + removed) give way to `added` uncounted blocks.
    void replace(int first, int removed, int added);
    // The lines of the blocks before `block`, and how many of them are still uncounted.
    std::pair<long, int> before(int block) const;
    // The uncounted blocks in [from, to), in order, as [first, last) runs holding at most `limit` blocks.
    std::vector<std::pair<int, int>> unknownRuns(int from = 0, int limit = INT_MAX, int to = INT_MAX) const;

private:
    static constexpr int chunkSize = 1024;
    struct Chunk {
        std::vector<int> lines;
        long sum = 0;
        int unknown = 0;
    };
    std::pair<std::size_t, int> locate(int block) const;
    void store(int block, int lines, bool overwrite);
    void splitIfLarge(std::size_t chunk);

    std::vector<Chunk> chunks;
    mutable std::vector<int> starts;  // the first block of each chunk; empty when it must be worked out again
    int total = 0;
    int totalUnknown = 0;
};

}  // namespace tessalin::document
