/*
 * Keeps a displayed line count per block, split into chunks that carry their sum and their number
 * of unknown (zero) entries. reset lays out fresh chunks; set and fill change one entry and patch
 * its chunk's totals. replace removes and inserts blocks, splits a chunk grown too long and drops
 * emptied ones. locate maps a block to its chunk through cached chunk starts, which reset and
 * replace clear so that the next locate rebuilds them.
 */
#include "document/block_line_counts.h"

#include <algorithm>

namespace tessalin::document {

void BlockLineCounts::reset(int blocks) {
    chunks.clear();
    starts.clear();
    total = blocks;
    totalUnknown = blocks;
    // Example: 2500 blocks give chunks of 1024, 1024 and 452, all unknown. Zero blocks give no
    // chunk; replace then adds one.
    for (int start = 0; start < blocks; start += chunkSize) {
        Chunk chunk;
        chunk.lines.assign(static_cast<std::size_t>(std::min(chunkSize, blocks - start)), 0);
        chunk.unknown = static_cast<int>(chunk.lines.size());
        chunks.push_back(std::move(chunk));
    }
}

std::pair<std::size_t, int> BlockLineCounts::locate(int block) const {
    // Where each chunk starts, worked out again only after blocks came or went.
    if (starts.size() != chunks.size()) {
        starts.resize(chunks.size());
        int start = 0;
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            starts[i] = start;
            start += static_cast<int>(chunks[i].lines.size());
        }
    }
    // Example: starts 0, 1024, 2048 and block 1500: upper_bound stops at 2048, so the block is
    // entry 476 of chunk 1.
    const auto after = std::upper_bound(starts.begin(), starts.end(), block);
    if (after == starts.begin()) {
        // chunks.size() marks a block that lies in no chunk.
        return {chunks.size(), 0};
    }
    const auto chunk = static_cast<std::size_t>(after - starts.begin() - 1);
    const int index = block - starts[chunk];
    if (index >= static_cast<int>(chunks[chunk].lines.size())) {
        return {chunks.size(), 0};
    }
    return {chunk, index};
}

int BlockLineCounts::at(int block) const {
    if (block < 0 || block >= total) {
        return 0;
    }
    const auto [chunk, index] = locate(block);
    return chunks[chunk].lines[static_cast<std::size_t>(index)];
}

void BlockLineCounts::store(int block, int lines, bool overwrite) {
    // A count of 0 or less is ignored, so a known count never turns unknown again.
    if (block < 0 || block >= total || lines <= 0) {
        return;
    }
    const auto [chunkIndex, index] = locate(block);
    Chunk& chunk = chunks[chunkIndex];
    int& slot = chunk.lines[static_cast<std::size_t>(index)];
    if (slot == 0) {
        --chunk.unknown;
        --totalUnknown;
    } else if (!overwrite) {
        return;
    }
    // Example: a slot holding 3 that is set to 5 adds 2 to the chunk's sum.
    chunk.sum += lines - slot;
    slot = lines;
}

void BlockLineCounts::splitIfLarge(std::size_t chunkIndex) {
    // Cuts 1024-block tails off the end until at most 2048 remain. Each tail goes right after the
    // chunk, so a tail cut later, holding earlier blocks, lands before those cut first, and order
    // is kept. Example: 5000 blocks leave 1928 and three tails.
    while (chunks[chunkIndex].lines.size() > static_cast<std::size_t>(2 * chunkSize)) {
        Chunk tail;
        auto& lines = chunks[chunkIndex].lines;
        tail.lines.assign(lines.end() - chunkSize, lines.end());
        lines.resize(lines.size() - chunkSize);
        for (const int count : tail.lines) {
            tail.sum += count;
            tail.unknown += count == 0 ? 1 : 0;
        }
        chunks[chunkIndex].sum -= tail.sum;
        chunks[chunkIndex].unknown -= tail.unknown;
        chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(chunkIndex) + 1, std::move(tail));
    }
}

void BlockLineCounts::replace(int first, int removed, int added) {
    first = std::clamp(first, 0, total);
    // Example: with 10 blocks, first 8 and removed 5 become 8 and 2.
    removed = std::clamp(removed, 0, total - first);
    if (chunks.empty()) {
        chunks.emplace_back();
    }
    auto [chunkIndex, index] = locate(first);
    if (chunkIndex == chunks.size()) {
        // first equals the block count: the new blocks go after the last chunk's last block.
        chunkIndex = chunks.size() - 1;
        index = static_cast<int>(chunks.back().lines.size());
    }
    // Removal, chunk by chunk from the first block on.
    std::size_t at = chunkIndex;
    int from = index;
    int left = removed;
    // Chunks are only shrunk here, never erased, so chunkIndex and index stay valid for the
    // insertion.
    while (left > 0 && at < chunks.size()) {
        Chunk& chunk = chunks[at];
        const int take = std::min(left, static_cast<int>(chunk.lines.size()) - from);
        const auto begin = chunk.lines.begin() + from;
        for (auto it = begin; it != begin + take; ++it) {
            chunk.sum -= *it;
            chunk.unknown -= *it == 0 ? 1 : 0;
            totalUnknown -= *it == 0 ? 1 : 0;
        }
        chunk.lines.erase(begin, begin + take);
        left -= take;
        ++at;
        from = 0;
    }
    total -= removed;
    // The new blocks go where the first removed one was.
    Chunk& target = chunks[chunkIndex];
    target.lines.insert(target.lines.begin() + index, static_cast<std::size_t>(added), 0);
    target.unknown += added;
    totalUnknown += added;
    total += added;
    splitIfLarge(chunkIndex);
    // Chunks emptied by the removal go; one stays so that there is always a place to insert.
    std::erase_if(chunks, [](const Chunk& chunk) { return chunk.lines.empty(); });
    if (chunks.empty()) {
        chunks.emplace_back();
    }
    // Chunk sizes changed even where their number did not; an empty cache makes locate rebuild it.
    starts.clear();
}

std::pair<long, int> BlockLineCounts::before(int block) const {
    long lines = 0;
    int unknown = 0;
    for (const Chunk& chunk : chunks) {
        const int size = static_cast<int>(chunk.lines.size());
        // Whole chunks count by their sums; only the chunk holding the block is walked entry by
        // entry. Example: chunks of 1024 and block 1500 add the first chunk's sum and 476 entries
        // of the second.
        if (block >= size) {
            lines += chunk.sum;
            unknown += chunk.unknown;
            block -= size;
            continue;
        }
        for (int i = 0; i < block; ++i) {
            const int count = chunk.lines[static_cast<std::size_t>(i)];
            lines += count;
            unknown += count == 0 ? 1 : 0;
        }
        break;
    }
    return {lines, unknown};
}

std::vector<std::pair<int, int>> BlockLineCounts::unknownRuns(int from, int limit, int to) const {
    std::vector<std::pair<int, int>> runs;
    int base = 0;
    for (const Chunk& chunk : chunks) {
        const int size = static_cast<int>(chunk.lines.size());
        if (base >= to) {
            break;
        }
        if (chunk.unknown > 0 && base + size > from) {
            for (int i = std::max(0, from - base); i < std::min(size, to - base); ++i) {
                if (chunk.lines[static_cast<std::size_t>(i)] != 0) {
                    continue;
                }
                // Example: counts 5, 0, 0, 3, 0 give runs [1, 3) and [4, 5); with limit 2, only
                // [1, 3).
                if (limit-- <= 0) {
                    return runs;
                }
                const int block = base + i;
                // A run grows whenever the next unknown block follows it, so runs join across
                // chunk boundaries.
                if (!runs.empty() && runs.back().second == block) {
                    ++runs.back().second;
                } else {
                    runs.emplace_back(block, block + 1);
                }
            }
        }
        base += size;
    }
    return runs;
}

}  // namespace tessalin::document
