/*
 * Holds the snippet tree as a constant table built by four small helpers, one per entry shape,
 * along with the picture names by icon index, and runs an entry's action. runSnippet resolves the
 * entry's form name through the caller's lookup and then dispatches on the action. Plain and
 * wrapping inserts go straight to the host, the colour and size entries go to the colour snippet
 * functions, and wizards run modally before their result is inserted. Every action except a
 * heading ends by focusing the editor.
 */
#include "insert/snippet_tree.h"

#include <array>

namespace tessalin::insert {

namespace {

using enum SnippetAction;

// A heading carries no text and no form, so running it does nothing but return.
constexpr SnippetEntry heading(int level, std::string_view label, int icon) {
    return {level, label, icon, None, {}, {}, {}};
}

constexpr SnippetEntry fixed(int level, std::string_view label, int icon, std::string_view text) {
    return {level, label, icon, Insert, text, {}, {}};
}

// Every wrapping entry sits at depth 2 with icon 1, under the Text branch of the tree.
constexpr SnippetEntry wrap(std::string_view label, std::string_view opening, std::string_view closing) {
    return {2, label, 1, Wrap, opening, closing, {}};
}

// The action is given separately from the form because one form serves several entries, such as
// colorsform for both colour actions.
constexpr SnippetEntry dialog(int level, std::string_view label, int icon, SnippetAction action,
                              std::string_view form) {
    return {level, label, icon, action, {}, {}, form};
}

// This text is inserted exactly as written, with its newlines and indentation.
constexpr std::string_view dropDownMenu =
    "<select name=\"Menu\" size=1>\n"
    "    <option selected value=\"0\">This shows in menu\n"
    "    <option value=\"1\">Option 1 \n"
    "    <option value=\"2\">Option 2\n"
    "    <option value=\"3\">Option 3\n"
    "  </select>";

constexpr std::string_view scriptBlock = "<SCRIPT LANGUAGE=\"JavaScript\">\n<!--Hide\n\n\n\n//-->\n</script>";

// clang-format off
constexpr std::array<SnippetEntry, 63> entries{{
    heading(0, "HTML properties", 0),
    heading(1, "Colors", 1),
    dialog(2, "Text color", 3, FontColour, "colorsform"),
    dialog(2, "Background color", 3, BackgroundColour, "colorsform"),
    heading(1, "Text", 1),
    dialog(2, "Text size", 1, FontSize, "textsize"),
    wrap("Bold", "<b>", "</b>"),
    wrap("Strong", "<strong>", "</strong>"),
    wrap("Italics", "<i>", "</i>"),
    wrap("Emphasis", "<em>", "</em>"),
    wrap("Underlined", "<u>", "</u>"),
    wrap("Strike through", "<strike>", "</strike>"),
    heading(0, "Form add-ins", 0),
    fixed(1, "Submit button", 2, "<input type=\"submit\" name=\"Submit\" value=\"label here \">"),
    fixed(1, "Reset button", 2, "<input type=\"reset\" name=\"Reset\" value=\"label here \">"),
    fixed(1, "Functional button", 2, "<input type=\"button\" name=\"Button\" value=\"label here \">"),
    fixed(1, "Radio button", 2, "<input type=\"radio\" name=\"Radio\">"),
    fixed(1, "Check box", 2, "<input type=\"checkbox\" name=\"Checkbox\">"),
    fixed(1, "Drop down menu", 2, dropDownMenu),
    fixed(1, "Text field", 2, "<input type=\"text\" name=\"Textbox\"size=50>"),
    fixed(1, "Text area", 2, "<textarea name=\"Textarea\" value=\"value here\" rows=10 cols=40 size=\"100\"></textarea>"),
    heading(0, "JavaScript", 0),
    fixed(1, "Start script", 0, scriptBlock),
    heading(1, "Build your own", 0),
    heading(2, "Document write", 0),
    fixed(3, "Text string", 0, "document.write(\"    \");"),
    fixed(3, "Variable value", 0, "document.write(    );"),
    fixed(2, "Function", 0, "function myFunction(){\n\n\n  }"),
    fixed(2, "Variable", 0, "var myString = (\" String value here \");"),
    fixed(2, "Comment", 0, "      // comment goes here"),
    fixed(2, "Mouse over", 0, "onMouseover=\"    ;return true;\""),
    fixed(2, "Mouse over status", 0, "onMouseover=\"self.status=' '; return true;\""),
    fixed(2, "Mouse out", 0, "onMouseout=\"     ;return true;\""),
    fixed(2, "Mouse out status", 0, "onMouseout=\"self.status=' '; return true;\""),
    fixed(2, "On Click", 0, "onClick=\"    ;return false;\""),
    heading(1, "Buttons", 7),
    dialog(2, "Link", 7, Wizard, "buttonform"),
    dialog(2, "Frame link", 7, Wizard, "buttonform"),
    dialog(2, "Submit", 7, Wizard, "buttonform"),
    dialog(2, "Reset", 7, Wizard, "buttonform"),
    dialog(2, "Back", 7, Wizard, "buttonform"),
    dialog(2, "Forward", 7, Wizard, "buttonform"),
    dialog(2, "View Source", 7, Wizard, "buttonform"),
    heading(1, "Message Dialogs", 4),
    dialog(2, "Alert message", 4, Wizard, "Messages"),
    dialog(2, "Confirm message", 4, Wizard, "Messages"),
    dialog(2, "Prompt message", 4, Wizard, "Messages"),
    dialog(2, "OnLoad message", 4, Wizard, "Messages"),
    dialog(2, "OnUnload message", 4, Wizard, "Messages"),
    heading(1, "New Windows", 8),
    dialog(2, "Text link Window", 8, Wizard, "Newwindow"),
    dialog(2, "Image link Window", 8, Wizard, "Newwindow"),
    dialog(2, "Button link Window", 8, Wizard, "Newwindow"),
    heading(1, "Image", 5),
    dialog(2, "Linked Image", 5, Wizard, "imageinfo"),
    dialog(2, "Changing Image link", 6, Wizard, "javaimage"),
    dialog(2, "Changing Image show", 6, Wizard, "ImgChange"),
    heading(1, "Status Bar", 9),
    dialog(2, "Scrolling Text", 9, Wizard, "StatusBar"),
    dialog(2, "Write to", 9, Wizard, "StatusBar"),
    dialog(2, "Clear Status bar", 9, Wizard, "StatusBar"),
    dialog(2, "Status Clock", 9, Wizard, "StatusBar"),
    dialog(2, "Mouse over Message", 9, Wizard, "StatusBar"),
}};

// By icon index; the resource numbers of the pictures are 100, 123, 110, 122, 116, 115, 109, 103, 114, 124.
constexpr std::array<std::string_view, 10> pictures{
    "tree_coffee", "tree_folder", "tree_tray_up", "tree_pencils", "tree_info",
    "tree_house", "tree_camera", "tree_flag", "tree_magnifier", "tree_hand",
};
// clang-format on

}  // namespace

// The span views the static table directly, so it stays valid for the whole run of the program.
std::span<const SnippetEntry> snippetTree() {
    return entries;
}

std::span<const std::string_view> snippetPictures() {
    return pictures;
}

// A linear, case-sensitive scan over the 63 entries that returns the first match.
const SnippetEntry* findSnippet(std::string_view label) {
    for (const auto& entry : entries) {
        if (entry.label == label) {
            return &entry;
        }
    }
    return nullptr;
}

void runSnippet(const SnippetEntry& entry, SnippetHost& host,
                const std::function<forms::Form*(std::string_view formName)>& formNamed) {
    // The form is looked up before the dispatch, even for actions that then ignore it. An unknown
    // name gives nullptr, and dynamic_cast of nullptr gives nullptr, so the typed branches below
    // skip the dialog.
    forms::Form* form = entry.form.empty() ? nullptr : formNamed(entry.form);
    switch (entry.action) {
        case None: return;
        case Insert: host.insertAtCaret(std::string(entry.text)); break;
        case Wrap:
            host.insertAtCaret(std::string(entry.text) + host.selectedText() + std::string(entry.closing));
            break;
        case FontColour:
        case BackgroundColour:
            // The cast also rejects a form of the wrong type: a colour entry whose name resolves
            // to anything but a colorsform only focuses the editor.
            if (auto* picker = dynamic_cast<colorsform*>(form)) {
                (entry.action == FontColour ? fontColourSnippet : backgroundColourSnippet)(host, *picker);
            }
            break;
        case FontSize:
            if (auto* chooser = dynamic_cast<textsize*>(form)) {
                fontSizeSnippet(host, *chooser);
            }
            break;
        case Wizard:
            // The wizard's result is inserted after the dialog closes; an empty result changes
            // nothing.
            if (auto* wizard = dynamic_cast<forms::ResultForm*>(form)) {
                host.runModal(*wizard);
                host.insertAtCaret(wizard->result());
            }
            break;
    }
    // Reached after every non-heading action, including when the dialog was skipped; the colour
    // and size snippets also focus the editor themselves.
    host.focusEditor();
}

}  // namespace tessalin::insert
