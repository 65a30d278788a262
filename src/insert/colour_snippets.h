#pragma once

#include <string>

#include "forms/form.h"
#include "insert/colorsform.h"
#include "insert/textsize.h"

namespace tessalin::insert {

// What the snippets that ask for a value need of the main window.
class SnippetHost {
public:
    virtual ~SnippetHost() = default;

    // The editor's selected text, "" when nothing is selected.
    virtual std::string selectedText() const = 0;
    // Runs the dialog modally, owned by the main window.
    virtual void runModal(forms::Form& form) = 0;
    // Replaces the selection with the text, or inserts it at the caret; an empty text changes nothing.
    virtual void insertAtCaret(const std::string& text) = 0;
    virtual void focusEditor() = 0;
};

// "Text color": wraps the selection in a font element of the colour picked.
void fontColourSnippet(SnippetHost& host, colorsform& picker);

// "Background color": wraps the selection in a body element with the colour picked as its background.
void backgroundColourSnippet(SnippetHost& host, colorsform& picker);

// "Text size": wraps the selection in a font element of the relative size chosen.
void fontSizeSnippet(SnippetHost& host, textsize& chooser);

}  // namespace tessalin::insert
