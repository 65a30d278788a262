#include "qt/editor/visual_line_index.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <thread>
#include <utility>

namespace tessalin::qt {

VisualLineIndex::VisualLineIndex(QPlainTextEdit& editor, std::function<bool()> unformatted)
    : editor(editor), unformatted(std::move(unformatted)) {}

void VisualLineIndex::measureFont() {
    measuredFont = editor.document()->defaultFont();
    const QFontMetricsF metrics(measuredFont);
    asciiAdvance.fill(0);
    for (int c = 0x20; c < 0x7F; ++c) {
        asciiAdvance[static_cast<std::size_t>(c)] = metrics.horizontalAdvance(QChar(c));
    }
}

// Laying a block out is what makes counting the lines of a big document slow. A block of plain printable
// ASCII whose glyphs, laid end to end with room to spare, stay inside the line cannot wrap, so it is one
// line without asking the layout. Anything else (tabs, other characters, formats, near misses) is laid out.
bool VisualLineIndex::surelyFitsOneLine(const QString& text, double availableWidth) {
    const double limit = availableWidth - 4.0 * asciiAdvance['W'] - 4.0;
    double width = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= 128 || asciiAdvance[code] == 0) {
            return false;
        }
        width += asciiAdvance[code];
        if (width > limit) {
            return false;
        }
    }
    return true;
}

void VisualLineIndex::invalidateAll() {
    lineWidth = -1;
    blockLines.clear();
    linesBefore.clear();
    validBlocks = 0;
}

void VisualLineIndex::contentsChanged(int position, int removed, int added) {
    auto* document = editor.document();
    const int blockCount = document->blockCount();
    const int first = std::max(0, document->findBlock(position).blockNumber());
    if (static_cast<int>(blockLines.size()) != blockCount) {
        // Blocks were inserted or removed after the first touched block: keep the counts before it and
        // those of the unchanged tail, which moved by the difference.
        const int oldCount = static_cast<int>(blockLines.size());
        const int delta = blockCount - oldCount;
        std::vector<int> counts(static_cast<std::size_t>(blockCount), 0);
        const int keepHead = std::min(first, oldCount);
        std::copy(blockLines.begin(), blockLines.begin() + keepHead, counts.begin());
        const QTextBlock lastBlock = document->findBlock(position + added);
        const int lastChanged = lastBlock.isValid() ? lastBlock.blockNumber() : blockCount - 1;
        for (int i = lastChanged + 1; i < blockCount; ++i) {
            const int old = i - delta;
            if (old >= 0 && old < oldCount) {
                counts[static_cast<std::size_t>(i)] = blockLines[static_cast<std::size_t>(old)];
            }
        }
        blockLines = std::move(counts);
        linesBefore.resize(static_cast<std::size_t>(blockCount) + 1);
    } else {
        const QTextBlock lastBlock = document->findBlock(position + std::max(added, 0));
        const int last = lastBlock.isValid() ? lastBlock.blockNumber() : blockCount - 1;
        for (int i = first; i <= last && i < blockCount; ++i) {
            blockLines[static_cast<std::size_t>(i)] = 0;
        }
    }
    (void)removed;
    // The running sum up to the first touched block depends only on the blocks before it.
    validBlocks = std::min(validBlocks, first + 1);
}

bool VisualLineIndex::prepareShortcut() {
    if (!unformatted()) {
        return false;
    }
    if (measuredFont != editor.document()->defaultFont()) {
        measureFont();
    }
    if (lineWidth < 0) {
        // Every line of the editor is laid out this wide; the first block tells how wide that is.
        const QTextBlock first = editor.document()->firstBlock();
        editor.document()->documentLayout()->blockBoundingRect(first);
        lineWidth = first.layout()->lineCount() > 0 ? first.layout()->lineAt(0).width() : 0;
    }
    return lineWidth > 0;
}

int VisualLineIndex::lineCountOf(int blockNumber) {
    if (blockNumber < 0 || blockNumber >= static_cast<int>(blockLines.size())) {
        return 1;
    }
    auto& cached = blockLines[static_cast<std::size_t>(blockNumber)];
    if (cached > 0) {
        return cached;
    }
    QTextBlock block = editor.document()->findBlockByNumber(blockNumber);
    if (block.layout()->lineCount() == 0 && prepareShortcut() && surelyFitsOneLine(block.text(), lineWidth)) {
        cached = 1;
        return cached;
    }
    // Lays the block out if the editor has not done so yet.
    editor.document()->documentLayout()->blockBoundingRect(block);
    cached = std::max(1, block.layout()->lineCount());
    return cached;
}

// Counting the lines of many blocks at once (the first look at the end of a big document): blocks that
// surely fit are one line, and the rest are laid out on two threads with the editor's font, options and
// line width, exactly as the editor would lay them out, without keeping the editor's layouts alive.
void VisualLineIndex::countMany(int from, int to) {
    if (!prepareShortcut()) {
        return;
    }
    std::vector<std::pair<int, QString>> work;
    for (QTextBlock block = editor.document()->findBlockByNumber(from); block.isValid() && block.blockNumber() <= to;
         block = block.next()) {
        auto& cached = blockLines[static_cast<std::size_t>(block.blockNumber())];
        if (cached > 0) {
            continue;
        }
        if (block.layout()->lineCount() > 0) {
            cached = block.layout()->lineCount();
            continue;
        }
        QString text = block.text();
        if (surelyFitsOneLine(text, lineWidth)) {
            cached = 1;
        } else {
            work.emplace_back(block.blockNumber(), std::move(text));
        }
    }
    const QFont font = editor.document()->defaultFont();
    const QTextOption option = editor.document()->defaultTextOption();
    const double width = lineWidth;
    std::vector<int> counts(work.size(), 1);
    auto count = [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            QTextLayout layout(work[i].second, font);
            layout.setTextOption(option);
            layout.beginLayout();
            int lines = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                ++lines;
            }
            layout.endLayout();
            counts[i] = std::max(1, lines);
        }
    };
    const std::size_t half = work.size() / 2;
    std::thread helper(count, half, work.size());
    count(0, half);
    helper.join();
    for (std::size_t i = 0; i < work.size(); ++i) {
        blockLines[static_cast<std::size_t>(work[i].first)] = counts[i];
    }
}

document::LinePosition VisualLineIndex::positionOf(int offset) {
    auto* document = editor.document();
    // An offset from before an edit may lie past the new end: answer for the nearest position instead of
    // reading outside the document.
    offset = std::clamp(offset, 0, std::max(0, document->characterCount() - 1));
    const int blockCount = document->blockCount();
    if (static_cast<int>(blockLines.size()) != blockCount) {
        blockLines.assign(static_cast<std::size_t>(blockCount), 0);
        linesBefore.assign(static_cast<std::size_t>(blockCount) + 1, 0);
        validBlocks = 1;
    }
    if (validBlocks < 1) {
        validBlocks = 1;
    }
    linesBefore[0] = 0;
    const QTextBlock block = document->findBlock(offset);
    const int number = block.blockNumber();
    if (number - validBlocks > manyBlocks) {
        countMany(validBlocks - 1, number);
    }
    while (validBlocks <= number) {
        linesBefore[static_cast<std::size_t>(validBlocks)] =
            linesBefore[static_cast<std::size_t>(validBlocks - 1)] + lineCountOf(validBlocks - 1);
        ++validBlocks;
    }
    lineCountOf(number);
    document->documentLayout()->blockBoundingRect(block);  // the editor may have dropped its layout since
    const QTextLayout* layout = block.layout();
    const int inBlock = offset - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    const int lineNumber = line.isValid() ? line.lineNumber() : 0;
    const int lineStart = line.isValid() ? line.textStart() : 0;
    return {linesBefore[static_cast<std::size_t>(number)] + lineNumber, block.position() + lineStart};
}

}  // namespace tessalin::qt
