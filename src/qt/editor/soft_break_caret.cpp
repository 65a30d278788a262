#include "qt/editor/soft_break_caret.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <deque>
#include <vector>

#include "qt/editor/soft_break.h"

namespace tessalin::qt {

std::optional<int> wordBoundaryAcrossSoftBreaks(const QTextDocument& document, int position, bool forward) {
    // The pieces around the caret, joined as the line holds them; the window grows by a piece until the
    // boundary found lies inside it, so that a word as long as the line is crossed whole.
    const QTextBlock here = document.findBlock(position);
    const bool atEnd = position == here.position() + here.length() - 1;
    const bool atStart = position == here.position();
    if ((!runsOn(here) && !runsOn(here.next())) || (forward && atEnd && !runsOn(here.next())) ||
        (!forward && atStart && !runsOn(here))) {
        return std::nullopt;  // a line in one block, or a line break: the control moves as ever
    }
    std::deque<QTextBlock> pieces{here};
    // A little context on the other side, for the rules that look at the characters before and after.
    if (forward ? runsOn(here) : runsOn(here.next())) {
        if (forward) {
            pieces.push_front(here.previous());
        } else {
            pieces.push_back(here.next());
        }
    }
    for (;;) {
        QString joined;
        std::vector<int> starts;
        for (const QTextBlock& piece : pieces) {
            starts.push_back(static_cast<int>(joined.size()));
            joined.append(piece.text());
        }
        std::size_t at = 0;
        while (pieces[at] != here) {
            ++at;
        }
        QTextLayout layout(joined);
        const int offset = starts[at] + position - here.position();
        const int found = forward ? layout.nextCursorPosition(offset, QTextLayout::SkipWords)
                                  : layout.previousCursorPosition(offset, QTextLayout::SkipWords);
        const bool atEdge = forward ? found >= joined.size() : found <= 0;
        const QTextBlock beyond = forward ? pieces.back().next() : pieces.front();
        if (!atEdge || !runsOn(beyond)) {
            if (found == offset) {
                // At the line's end (or start) already, behind empty pieces: over the line break, as the
                // control moves from the end of a block.
                const QTextBlock edge = forward ? pieces.back() : pieces.front();
                const QTextBlock over = forward ? edge.next() : edge.previous();
                if (!over.isValid()) {
                    return position;
                }
                return forward ? over.position() : over.position() + over.length() - 1;
            }
            // Back to the editor's offsets: after a soft break going back, before one going on.
            std::size_t piece = 0;
            while (piece + 1 < pieces.size() && (forward ? found > starts[piece + 1] : found >= starts[piece + 1])) {
                ++piece;
            }
            return pieces[piece].position() + found - starts[piece];
        }
        if (forward) {
            pieces.push_back(beyond);
        } else {
            pieces.push_front(beyond.previous());
        }
    }
}

bool moveByWordAcrossSoftBreaks(QPlainTextEdit& edit, const QKeyEvent& event) {
    const bool forward = event.matches(QKeySequence::MoveToNextWord) || event.matches(QKeySequence::SelectNextWord) ||
                         event.matches(QKeySequence::DeleteEndOfWord);
    const bool backward = event.matches(QKeySequence::MoveToPreviousWord) ||
                          event.matches(QKeySequence::SelectPreviousWord) ||
                          event.matches(QKeySequence::DeleteStartOfWord);
    const bool deletes = event.matches(QKeySequence::DeleteEndOfWord) || event.matches(QKeySequence::DeleteStartOfWord);
    const bool selects = event.matches(QKeySequence::SelectNextWord) || event.matches(QKeySequence::SelectPreviousWord);
    QTextCursor cursor = edit.textCursor();
    if ((!forward && !backward) || (deletes && cursor.hasSelection())) {
        return false;
    }
    const std::optional<int> target = wordBoundaryAcrossSoftBreaks(*edit.document(), cursor.position(), forward);
    if (!target) {
        return false;
    }
    if (deletes) {
        cursor.setPosition(*target, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        cursor.setPosition(*target, selects ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    }
    edit.setTextCursor(cursor);
    edit.ensureCursorVisible();
    dropSoftOnlySelection(edit);
    return true;
}

void dropSoftOnlySelection(QPlainTextEdit& edit) {
    QTextCursor cursor = edit.textCursor();
    if (!cursor.hasSelection()) {
        return;
    }
    // Soft breaks with nothing but empty pieces between them: the selection holds no character.
    QTextBlock block = edit.document()->findBlock(cursor.selectionStart());
    for (int at = cursor.selectionStart(); at < cursor.selectionEnd(); ++at, block = block.next()) {
        if (at != block.position() + block.length() - 1 || !runsOn(block.next())) {
            return;
        }
    }
    cursor.setPosition(cursor.position());
    edit.setTextCursor(cursor);
}

void stepOverSoftBreaks(QPlainTextEdit& edit, const QKeyEvent& event) {
    if ((event.modifiers() & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier)) != 0) {
        return;
    }
    QTextCursor cursor = edit.textCursor();
    const int before = cursor.position();
    const bool select = (event.modifiers() & Qt::ShiftModifier) != 0;
    const auto mode = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    switch (event.key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Left:
            if (event.key() == Qt::Key_Left ? (cursor.hasSelection() && !select) : cursor.hasSelection()) {
                return;
            }
            while (cursor.atBlockStart() && runsOn(cursor.block())) {
                cursor.setPosition(cursor.position() - 1, mode);
            }
            break;
        case Qt::Key_Delete:
        case Qt::Key_Right:
            if (event.key() == Qt::Key_Right ? (cursor.hasSelection() && !select) : cursor.hasSelection()) {
                return;
            }
            while (cursor.atBlockEnd() && runsOn(cursor.block().next())) {
                cursor.setPosition(cursor.position() + 1, mode);
            }
            break;
        default: return;
    }
    if (cursor.position() != before) {
        edit.setTextCursor(cursor);
    }
}

}  // namespace tessalin::qt
