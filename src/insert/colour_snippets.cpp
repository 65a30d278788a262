/*
 * Builds the markup of the colour and text size snippets from a dialog's answer, puts it into the
 * editor and then hands the editor the focus. An empty answer, as after Cancel, inserts empty
 * text, which changes nothing.
 */
#include "insert/colour_snippets.h"

#include <string_view>

namespace tessalin::insert {

namespace {

void colourSnippet(SnippetHost& host, colorsform& picker, std::string_view opening, std::string_view closing) {
    host.runModal(picker);
    // The picker runs before the selection is read, so the wrapped text is what is selected once
    // it closes; "#FF0000" and "hi" give <font color="#FF0000">hi</font>.
    const std::string colour = picker.chosenColour();
    const std::string selection = host.selectedText();
    if (colour.empty()) {
        host.insertAtCaret({});
    } else {
        host.insertAtCaret(std::string(opening) + colour + "\">" + selection + std::string(closing));
    }
    host.focusEditor();
}

}  // namespace

void fontColourSnippet(SnippetHost& host, colorsform& picker) {
    colourSnippet(host, picker, "<font color=\"", "</font>");
}

void backgroundColourSnippet(SnippetHost& host, colorsform& picker) {
    colourSnippet(host, picker, "<body bgcolor=\"", "</body>");
}

void fontSizeSnippet(SnippetHost& host, textsize& chooser) {
    // The selection is read before the dialog runs, the colours read it after.
    const std::string selection = host.selectedText();
    host.runModal(chooser);
    const std::string size = chooser.chosenSize();
    if (size.empty()) {
        host.insertAtCaret({});
    } else {
        // The size goes in without quotes.
        host.insertAtCaret("<font size=" + size + ">" + selection + "</font>");
    }
    host.focusEditor();
}

}  // namespace tessalin::insert
