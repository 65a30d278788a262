/*
 * Turns editor positions and states into the status text and the enabled states of commands.
 */
#include "document/status_line.h"

namespace tessalin::document {

namespace {
std::string lineAndColumn(long offset, LinePosition position) {
    // Offset 12 on line index 2, which starts at 10, reads "Ln 3 Col 3".
    return "Ln " + std::to_string(position.line + 1) + " Col " + std::to_string(offset - position.lineStart + 1);
}
}  // namespace

std::string positionText(long start, LinePosition startLine, long end, LinePosition endLine) {
    if (start == end) {
        return lineAndColumn(start, startLine);
    }
    return lineAndColumn(start, startLine) + " - " + lineAndColumn(end, endLine);
}

CommandStates commandStates(const EditorState& state) {
    CommandStates states;
    states.undo = state.canUndo;
    states.cutCopyDelete = state.selectionStart != state.selectionEnd;
    states.paste = state.clipboardHasText;
    // An empty text with the caret at 0 counts as everything selected.
    states.selectAll = !(state.selectionStart == 0 && state.selectionEnd == state.textLength);
    states.bold = state.bold;
    states.italic = state.italic;
    states.underline = state.underline;
    states.modifiedText = state.modified ? "Modified" : "";
    return states;
}

}  // namespace tessalin::document
