#pragma once

#include <vector>

#include "document/status_line.h"

class QPlainTextEdit;

namespace tessalin::qt {

// Answers "which displayed line holds this offset" for a wrapping QPlainTextEdit without counting every
// line from the top on each refresh: the line counts of the blocks are cached with their running sums
// and recomputed only from the first block an edit touched. A change of the wrapping width drops it all.
class VisualLineIndex {
public:
    explicit VisualLineIndex(QPlainTextEdit& editor);

    document::LinePosition positionOf(int offset);

    // The editor's contentsChange(position, removed, added).
    void contentsChanged(int position, int removed, int added);
    void invalidateAll();

private:
    int lineCountOf(int blockNumber);

    QPlainTextEdit& editor;
    std::vector<int> blockLines;    // displayed lines of each block; 0 while unknown
    std::vector<long> linesBefore;  // displayed lines of the blocks before block i, valid for i < validBlocks
    int validBlocks = 0;
};

}  // namespace tessalin::qt
