#pragma once

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>

#include <vector>

namespace tessalin::qt {

// A very long line is held in the editor as several blocks (see document::linePiece), each but the first
// running on from the block before it: the separator in front of such a block is a soft break, which is no
// line break of the text. The mark is a property of the separator's own character format: undo and redo
// put it back with the separator, and whatever is deleted around it, a separator that stays keeps it (a
// block format would not: a block merged into the one before it may keep the later block's format). It is
// never written to any file.
inline constexpr int softBreakProperty = QTextFormat::UserProperty + 0x5B;

// Whether the separator in front of `block` is a soft break (a block's character format is that of the
// separator in front of it).
inline bool runsOn(const QTextBlock& block) {
    return block.previous().isValid() && block.charFormat().boolProperty(softBreakProperty);
}

inline QTextCharFormat withSoftBreak(QTextCharFormat format, bool soft) {
    if (soft) {
        format.setProperty(softBreakProperty, true);
    } else {
        format.clearProperty(softBreakProperty);
    }
    return format;
}

// The offsets of the blocks starting in (from, to] that run on from the block before.
inline std::vector<int> runOnStarts(const QTextDocument& document, int from, int to) {
    std::vector<int> starts;
    for (QTextBlock block = document.findBlock(from).next(); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (runsOn(block)) {
            starts.push_back(block.position());
        }
    }
    return starts;
}

// Marks, or unmarks, the separator in front of the block starting at `start` as a soft break.
inline void setSoftBreak(QTextCursor& cursor, int start, bool soft) {
    cursor.setPosition(start - 1);
    cursor.setPosition(start, QTextCursor::KeepAnchor);
    if (soft) {
        cursor.mergeCharFormat(withSoftBreak(QTextCharFormat(), true));
    } else {
        cursor.setCharFormat(withSoftBreak(cursor.charFormat(), false));
    }
}

}  // namespace tessalin::qt
