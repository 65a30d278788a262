#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "document/search_pattern.h"
#include "document/search_text.h"

namespace tessalin::document {

enum class SearchMode { Find, Replace };

// What finding and replacing asks of the main window: its editor and its find/replace dialog.
// Implemented over the real edit control and dialog (and by a fake in tests).
class SearchHost {
public:
    virtual ~SearchHost() = default;

    // The editor's whole text with '\n' for each line break, in the editor's own offsets. Valid until
    // the next edit.
    virtual std::u16string_view editorText() = 0;
    virtual TextRange editorSelection() const = 0;
    virtual void selectInEditor(TextRange range) = 0;
    // Gives the editor the focus, then puts `text` in place of the selection as one undoable edit.
    virtual void replaceSelection(std::u16string_view text) = 0;
    // Puts its text of `with` in place of every range (ascending, disjoint) as one undoable edit, leaving
    // the caret at the end of the last replacement and nothing selected.
    virtual void replaceRanges(std::span<const TextRange> ranges, const ReplacementTexts& with) = 0;

    virtual void setDialogFindText(std::u16string_view text) = 0;
    // Shows the dialog (it stays open beside the main window) or hides it; its texts and options stay.
    virtual void showDialog(SearchMode mode) = 0;
    virtual void hideDialog() = 0;
    // Shows in the dialog why a pattern searched nothing, and where in it; nullopt takes it away.
    virtual void showPatternProblem(const std::optional<PatternProblem>& problem) = 0;
};

}  // namespace tessalin::document
