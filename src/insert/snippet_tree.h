#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "forms/form.h"
#include "insert/colour_snippets.h"

namespace tessalin::insert {

// What double-clicking (or Enter on) an entry of the snippet tree does.
enum class SnippetAction {
    None,              // a heading: it only expands or collapses
    Insert,            // puts `text` in at the caret, over the selection
    Wrap,              // puts `text`, the selection and `closing` in at the caret
    FontColour,        // the colour snippets of the colour picker and the text size chooser, run on `form`
    BackgroundColour,  //
    FontSize,          //
    Wizard,            // runs the wizard `form` and puts its result in at the caret
};

// One entry of the tree, in display order: its depth (0 for the three top groups), the text it shows, the
// index of its picture in snippetPictures() and its action. Entries carry nothing else: the text alone names
// the action, and no two entries share a text.
struct SnippetEntry {
    int level;
    std::string_view label;
    int icon;
    SnippetAction action;
    std::string_view text;     // Insert: the text; Wrap: the opening tag
    std::string_view closing;  // Wrap: the closing tag
    std::string_view form;     // the form name of the dialog the action runs
};

// The 63 entries, each after its parent and its earlier siblings.
std::span<const SnippetEntry> snippetTree();

// The ten pictures of the tree, by icon index: names of the window's pictures (resources/icons/<name>.svg).
std::span<const std::string_view> snippetPictures();

// The entry whose text is exactly `label`, or nullptr.
const SnippetEntry* findSnippet(std::string_view label);

// Runs the entry's action in the host's editor, taking the dialogs it needs from `formNamed`, and gives the
// editor the focus. A heading, or a dialog `formNamed` does not know, changes nothing.
void runSnippet(const SnippetEntry& entry, SnippetHost& host,
                const std::function<forms::Form*(std::string_view formName)>& formNamed);

}  // namespace tessalin::insert
