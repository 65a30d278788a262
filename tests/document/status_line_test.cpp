/*
 * Checks the two status-line helpers. positionText turns a caret or a selection into 1-based "Ln
 * Col" text. For each end it takes the offset and a LinePosition, which holds the zero-based line
 * and the offset where that line starts. commandStates derives the enabled commands, the
 * formatting flags and the modified label from an EditorState.
 */
#include <gtest/gtest.h>

#include "document/status_line.h"

namespace tessalin::document {
namespace {

// A case gives the start and end offsets, each with its LinePosition, and the expected status
// text.
struct PositionCase {
    long start;
    LinePosition startLine;
    long end;
    LinePosition endLine;
    const char* expected;
};

TEST(StatusLine, PositionTextForCaretsAndSelections) {
    // The column is the offset minus its line's start, plus one: 95 on a line starting at 80 gives
    // Col 16. When start and end are equal, the text shows only one position. Otherwise it shows
    // "start - end".
    const PositionCase cases[] = {
        {0, {0, 0}, 0, {0, 0}, "Ln 1 Col 1"},               // empty document
        {12, {2, 12}, 12, {2, 12}, "Ln 3 Col 1"},           // first character of the third line
        {0, {0, 0}, 5, {0, 0}, "Ln 1 Col 1 - Ln 1 Col 6"},  // first five characters
        {0, {0, 0}, 6, {1, 6}, "Ln 1 Col 1 - Ln 2 Col 1"},  // a whole first line with its break
        {80, {1, 80}, 80, {1, 80}, "Ln 2 Col 1"},           // start of a wrapped part
        {95, {1, 80}, 120, {3, 110}, "Ln 2 Col 16 - Ln 4 Col 11"},
        {123456789, {4999999, 123456700}, 123456789, {4999999, 123456700}, "Ln 5000000 Col 90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(positionText(c.start, c.startLine, c.end, c.endLine), c.expected);
    }
}

TEST(StatusLine, CommandStatesFollowTheEditor) {
    EditorState empty;
    auto states = commandStates(empty);
    EXPECT_FALSE(states.undo);
    EXPECT_FALSE(states.cutCopyDelete);
    // An empty text with the caret at 0 already counts as fully selected, so Select All stays off.
    EXPECT_FALSE(states.selectAll) << "an empty text counts as everything selected";
    EXPECT_FALSE(states.paste);
    EXPECT_EQ(states.modifiedText, "");

    // A caret at the end of a 3-unit text selects nothing. So cut, copy and delete stay off, while
    // Select All is on because not everything is selected.
    EditorState typed{.canUndo = true,
                      .selectionStart = 3,
                      .selectionEnd = 3,
                      .textLength = 3,
                      .clipboardHasText = true,
                      .modified = true};
    states = commandStates(typed);
    EXPECT_TRUE(states.undo);
    EXPECT_FALSE(states.cutCopyDelete);
    EXPECT_TRUE(states.selectAll);
    EXPECT_TRUE(states.paste);
    EXPECT_EQ(states.modifiedText, "Modified");

    // Selecting 0..10 of 10 units selects everything. Cut, copy and delete come on and Select All
    // goes off. Bold and underline pass straight through from the editor state.
    EditorState all{.selectionStart = 0, .selectionEnd = 10, .textLength = 10, .bold = true, .underline = true};
    states = commandStates(all);
    EXPECT_TRUE(states.cutCopyDelete);
    EXPECT_FALSE(states.selectAll);
    EXPECT_TRUE(states.bold);
    EXPECT_FALSE(states.italic);
    EXPECT_TRUE(states.underline);

    // Selecting 9 of 10 units is short of everything, so Select All stays available.
    EditorState partial{.selectionStart = 0, .selectionEnd = 9, .textLength = 10};
    EXPECT_TRUE(commandStates(partial).selectAll);
}

}  // namespace
}  // namespace tessalin::document
