#pragma once

#include <string>

namespace tessalin::document {

// Where an offset stands on screen: the 0-based index of the displayed line that holds it (wrapped
// parts of a long line count as lines of their own) and the offset at which that line starts.
struct LinePosition {
    long line = 0;
    long lineStart = 0;
};

// "Ln %ld Col %ld" for a caret, "Ln %ld Col %ld - Ln %ld Col %ld" for a selection. The column counts from
// 1 at the start of the displayed line.
std::string positionText(long start, LinePosition startLine, long end, LinePosition endLine);

// What the editor reports when the status is refreshed.
struct EditorState {
    bool canUndo = false;
    long selectionStart = 0;
    long selectionEnd = 0;
    long textLength = 0;
    bool clipboardHasText = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool modified = false;
};

// Enabled states and check marks of the commands kept up to date, and the text of the "Modified" pane.
struct CommandStates {
    bool undo = false;           // "&Undo" and toolbar "Undo"
    bool cutCopyDelete = false;  // "Cu&t", "&Copy", "&Delete", toolbar "Cut" and "Copy"
    bool paste = false;          // "&Paste" and toolbar "Paste"
    bool selectAll = false;      // "Select &All"
    bool bold = false;           // check marks
    bool italic = false;
    bool underline = false;
    std::string modifiedText;
};

CommandStates commandStates(const EditorState& state);

}  // namespace tessalin::document
