#pragma once

#include <QMetaObject>

#include <string>
#include <vector>

#include "document/find_replace.h"
#include "document/search_host.h"
#include "document/soft_break_map.h"
#include "document/text_mirror.h"

class QWidget;

namespace tessalin::qt {

class FindReplaceDialog;
class RichEdit;

// Find and replace on the main window's editor: owns the toolkit-free search and carries out its
// requests on the edit control and the find/replace dialog. Owned by the main window, which also owns
// the dialog (created here, once) and gives the search its message boxes.
class EditorSearch : public document::SearchHost {
public:
    EditorSearch(RichEdit& editor, QWidget* owner, forms::MessageBox& messages);
    ~EditorSearch() override;
    EditorSearch(const EditorSearch&) = delete;
    EditorSearch& operator=(const EditorSearch&) = delete;

    // Search > "&Find", Search > "Find and &Replace" and its picture button.
    void open(document::SearchMode mode) { search.open(mode); }
    const document::FindReplace& state() const { return search; }
    FindReplaceDialog& dialog() const { return *findDialog; }

    // SearchHost
    std::u16string_view editorText() override;
    document::TextRange editorSelection() const override;
    void selectInEditor(document::TextRange range) override;
    void replaceSelection(std::u16string_view text) override;
    void replaceRanges(std::span<const document::TextRange> ranges, const document::ReplacementTexts& with) override;
    void setDialogFindText(std::u16string_view text) override;
    void showDialog(document::SearchMode mode) override;
    void hideDialog() override;
    void showPatternProblem(const std::optional<document::PatternProblem>& problem) override;

private:
    RichEdit& editor;
    FindReplaceDialog* findDialog;
    document::FindReplace search;
    document::TextMirror mirror;  // the editor's text as the search sees it
    QMetaObject::Connection notices;
    long changes = 0;  // change notices of the editor so far
    // The editor's text without its soft breaks, as of `textWithoutSoftBreaksAt` changes, and the offsets
    // of the two texts.
    std::u16string textWithoutSoftBreaks;
    long textWithoutSoftBreaksAt = -1;
    document::SoftBreakMap softBreaks;
};

}  // namespace tessalin::qt
