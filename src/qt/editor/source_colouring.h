#pragma once

#include <QObject>
#include <QTextCharFormat>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "document/block_ranges.h"
#include "document/html_lexer.h"

class QPalette;
class QPlainTextEdit;
class QTextBlock;

namespace tessalin::qt {

// The colours of HTML source, one per kind of token, chosen for the editor's palette: dark ones on a light
// background, light ones on a dark background.
class SourceColours {
public:
    static constexpr std::size_t kinds = static_cast<std::size_t>(document::HtmlTokenKind::CodeComment) + 1;

    explicit SourceColours(const QPalette& palette);
    // The colour of a kind; the palette's text colour for plain text.
    QColor colour(document::HtmlTokenKind kind) const { return colours[static_cast<std::size_t>(kind)]; }
    const QTextCharFormat& format(document::HtmlTokenKind kind) const {
        return formats[static_cast<std::size_t>(kind)];
    }

private:
    std::array<QColor, kinds> colours;
    std::array<QTextCharFormat, kinds> formats;
};

// Colours the HTML source in an editor as a display layer: the colours go to the layouts of the blocks
// shown (Qt's additional formats), never into the document's own character formats, so nothing that
// reads the text or its formats (saving, the clipboard, printing, rich text) ever sees them. Owned by the
// editor, which calls colourShown before every paint.
//
// Only what is shown is lexed: the lexer's state at the end of each block lexed is kept, and the blocks
// before `lexedUpTo()` hold states that follow from the text. An edit lexes its blocks again, and
// the blocks after them until a block ends in the state it ended in before or the shown blocks are passed;
// a jump far down lexes the blocks in between when they are about to be shown, the part past a budget in
// idle slices.
class SourceColouring : public QObject {
public:
    // `mayHaveSoftBreaks` answers whether the editor may hold lines in pieces (see soft_break.h).
    SourceColouring(QPlainTextEdit& editor, std::function<bool()> mayHaveSoftBreaks);

    // Off takes every colour away and stops following edits; on colours again from the next paint.
    void setEnabled(bool on);
    bool enabled() const { return on; }

    // Colours the blocks shown from `first`, whose top is at `firstTop` in the viewport, and half a screen
    // beyond. Call before the editor paints.
    void colourShown(const QTextBlock& first, double firstTop);
    // The palette changed: the colours follow it at the next paint.
    void paletteChanged();

    // The blocks before this one hold lexer states that follow from the text.
    int lexedUpTo() const { return trusted; }
    // Whether blocks are left to lex in idle slices before the shown ones can be coloured.
    bool catchingUp() const { return idle.isActive(); }
    const SourceColours& colours() const { return palette; }

    // Units of text lexed at most before a paint, and in each idle slice after it.
    static constexpr int paintBudget = 256 * 1024;
    static constexpr int sliceBudget = 256 * 1024;
    // Units lexed at most while an edit is being made; past them the blocks are lexed when shown.
    static constexpr int editBudget = 64 * 1024;
    // Blocks that may keep their colours after they have scrolled away; past this their colours go.
    static constexpr int keptBlocks = 2048;

private:
    void contentsChanged(int position, int removed, int added);
    std::int32_t keptEnd(int block) const;
    void keepEnd(int block, document::HtmlLexState end, bool withColours);
    document::HtmlLexState stateBefore(int block) const;
    document::HtmlLexState lexBlock(const QTextBlock& block, document::HtmlLexState state,
                                    std::vector<document::HtmlSpan>* spans) const;
    // Lexes from the first block not yet lexed up to `until` (not included), at most `budget` units; answers
    // whether it got there.
    bool lexUpTo(int until, int budget);
    void continueInIdle();
    // An edit the document is reporting: where, and how many units it took away and put in.
    struct EditSeen {
        int position;
        int removed;
        int added;
    };
    // Sets the colours of a block; with `edit`, while the document reports that edit of the block.
    void setBlockFormats(const QTextBlock& block, const std::vector<document::HtmlSpan>& spans,
                         const EditSeen* edit = nullptr);
    // Takes the colours off every block that may carry them outside [from, to].
    void dropColoursOutside(int from, int to);

    QPlainTextEdit& editor;
    std::function<bool()> mayHaveSoftBreaks;
    SourceColours palette;
    bool on = true;
    int trusted = 0;
    // Per block, in order: the lexer's state at its end and whether its layout carries its colours. Kept
    // here rather than as the blocks' user states, which Qt copies out with the text as HTML.
    std::vector<std::int32_t> ends;
    int blocksSeen = 1;
    // The blocks coloured at the last paint, and every block that may carry colours.
    int shownFirst = 0;
    int shownLast = -1;
    document::BlockRanges kept;
    QTimer idle;
};

}  // namespace tessalin::qt
