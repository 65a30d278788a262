#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "forms/services.h"

namespace tessalin::document {

struct RichText;
class FormattedText;

// What the document session asks of the main window. The window owns the edit control, the caption,
// the status panes, the recent-file menu items and the file dialogs; the session decides when and what.
// Implemented by the main window (and by a fake in tests).
class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // The editor's text as UTF-8 with '\n' line breaks (no '\r', no paragraph separators).
    virtual std::string editorText() const = 0;
    // The same text in UTF-16 pieces, for a save that should copy no more of a big text than it must, and
    // how many UTF-16 units they hold in all. By default made from editorText().
    virtual void editorTextPieces(const std::function<void(std::u16string_view)>& piece) const;
    virtual std::size_t editorTextUnits() const;
    // Replaces the editor's text and clears its undo history. The edit control reports only the user's
    // edits as changes, so this raises no DocumentSession::textChanged.
    virtual void setEditorText(std::string_view text) = 0;

    // The same for a rich text document (a path ending in ".rtf").
    virtual std::unique_ptr<RichText> editorRichText() const = 0;
    // The same as it is written out, read from the editor in one pass. By default made from editorRichText().
    virtual std::optional<FormattedText> editorFormattedText() const;
    virtual void setEditorRichText(const RichText& text) = 0;

    virtual void setCaption(std::string_view caption) = 0;

    // Refresh command states and the status panes; the window reads DocumentSession::modified().
    virtual void updateStatus() = 0;

    // The six File menu items "Recent 1" ... "Recent 6", shown exactly as given (an '&' in a path is
    // not a mnemonic).
    virtual void setRecentFileLabels(const std::array<std::string, 6>& labels) = 0;

    virtual void focusEditor() = 0;

    // The shared file dialog. An empty initial path starts in the user's home folder. The save dialog
    // asks before an existing file is overwritten; the open dialog accepts only existing files.
    virtual forms::FileDialogAnswer chooseFileToOpen(const forms::FileDialogRequest& request) = 0;
    virtual forms::FileDialogAnswer chooseFileToSave(const forms::FileDialogRequest& request) = 0;
};

}  // namespace tessalin::document
