#pragma once

#include <QFont>

#include <array>
#include <functional>
#include <vector>

#include "document/status_line.h"

class QPlainTextEdit;

namespace tessalin::qt {

// Answers "which displayed line holds this offset" for a wrapping QPlainTextEdit without counting every
// line from the top on each refresh: the line counts of the blocks are cached with their running sums
// and recomputed only from the first block an edit touched. A change of the wrapping width drops it all.
class VisualLineIndex {
public:
    // `unformatted` answers whether every character still has the document's default format; only then can a
    // short line be known to fit without laying it out.
    VisualLineIndex(QPlainTextEdit& editor, std::function<bool()> unformatted);

    document::LinePosition positionOf(int offset);

    // The editor's contentsChange(position, removed, added).
    void contentsChanged(int position, int removed, int added);
    void invalidateAll();

private:
    // Beyond this many blocks still to count, they are counted together.
    static constexpr int manyBlocks = 64;

    int lineCountOf(int blockNumber);
    bool prepareShortcut();
    void countMany(int from, int to);
    bool surelyFitsOneLine(const QString& text, double availableWidth);
    void measureFont();

    QPlainTextEdit& editor;
    std::function<bool()> unformatted;
    QFont measuredFont;
    double lineWidth = -1;                   // the width the editor lays its lines out in; -1 while unknown
    std::array<double, 128> asciiAdvance{};  // 0: not a character the shortcut handles
    std::vector<int> blockLines;             // displayed lines of each block; 0 while unknown
    std::vector<long> linesBefore;           // displayed lines of the blocks before block i, valid for i < validBlocks
    int validBlocks = 0;
};

}  // namespace tessalin::qt
