#pragma once

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <optional>

namespace tessalin::qt {

// The caret and the keys that move or delete by characters and words, where a long line is held as several
// blocks (soft_break.h): they see the line whole, as the control sees one block, and never stop at or delete
// a soft break, which is no character of the text. RichEdit calls them from its key handling while the
// document holds soft breaks.

// Moves the caret across the soft breaks it stands at, in the direction of a key that edits or moves by
// characters (Left, Right, Backspace, Delete, with or without Shift and Ctrl).
void stepOverSoftBreaks(QPlainTextEdit& edit, const QKeyEvent& event);

// Moves, selects or deletes by a word across the pieces of a line, for the word keys; returns false when the
// key is no word key or the control's own move is right (a line in one block, a line break).
bool moveByWordAcrossSoftBreaks(QPlainTextEdit& edit, const QKeyEvent& event);

// The offset a move by a word from `position` reaches, reading the pieces around it as one line; nullopt
// where the control's own move is right.
std::optional<int> wordBoundaryAcrossSoftBreaks(const QTextDocument& document, int position, bool forward);

// A selection of soft breaks alone selects no character: it is dropped, as a key would find none.
void dropSoftOnlySelection(QPlainTextEdit& edit);

}  // namespace tessalin::qt
