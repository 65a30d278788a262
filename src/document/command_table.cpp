/*
 * Holds the main window's command wiring as constant tables: the main menu, the editor's
 * right-click menu, the toolbar, the picture buttons and the product's extra items, each read
 * through a span accessor. Small helpers fill the fields a row kind leaves unused. menuEntryFor
 * finds a command's main-menu item by a linear search.
 */
#include "document/command_table.h"

#include <array>

namespace tessalin::document {

namespace {

using enum MenuRow;
using C = Command;

// A top-level menu row; it owns the rows after it up to the next menu row.
constexpr MenuEntry menu(std::string_view text) {
    return {Menu, text, 0, "", C::None};
}
// Opens a submenu; the rows up to the matching endSubmenu go into it.
constexpr MenuEntry submenu(std::string_view text) {
    return {Submenu, text, 0, "", C::None};
}
constexpr MenuEntry endSubmenu() {
    return {EndSubmenu, "", 0, "", C::None};
}
constexpr MenuEntry separator() {
    return {Separator, "", 0, "", C::None};
}
// The only helper that carries a command; every other row has Command::None, which menuEntryFor
// never matches because it looks at item rows only.
constexpr MenuEntry item(std::string_view text, int number, std::string_view key, Command command) {
    return {Item, text, number, key, command};
}

// A flat list in display order: nesting comes only from the order of the menu, submenu and
// endSubmenu rows. Each item's number is unique within this table.
constexpr std::array mainMenuTable{
    menu("&File"),
    submenu("New"),
    item("&New HTML", 1072, "Ctrl+N", C::NewHtml),
    item("&Blank page", 1073, "", C::BlankPage),
    endSubmenu(),
    submenu("&Open..."),
    item("&Hypertext file", 1070, "", C::OpenHypertext),
    item("&Template", 1071, "", C::OpenTemplate),
    endSubmenu(),
    item("&Close", 1055, "", C::Close),
    separator(),
    item("&Save", 1057, "Ctrl+S", C::Save),
    item("Save &As...", 1058, "", C::SaveAs),
    separator(),
    item("&Print", 1060, "", C::Print),
    separator(),
    item("Recent 1", 1062, "", C::Recent1),
    item("Recent 2", 1063, "", C::Recent2),
    item("Recent 3", 1064, "", C::Recent3),
    item("Recent 4", 1065, "", C::Recent4),
    item("Recent 5", 1066, "", C::Recent5),
    item("Recent 6", 1067, "", C::Recent6),
    separator(),
    item("&Exit", 1069, "", C::Exit),
    menu("&Edit"),
    item("&Undo", 1045, "Ctrl+Z", C::Undo),
    separator(),
    item("Cu&t", 1047, "Ctrl+X", C::Cut),
    item("&Copy", 1048, "Ctrl+C", C::Copy),
    item("&Paste", 1049, "Ctrl+V", C::Paste),
    item("&Delete", 1050, "", C::Delete),
    separator(),
    item("Select &All", 1052, "Ctrl+A", C::SelectAll),
    menu("Format"),
    item("&Font...", 1039, "", C::Font),
    separator(),
    item("&Bold", 1041, "", C::Bold),
    item("&Italic", 1042, "", C::Italic),
    item("&Underline", 1043, "", C::Underline),
    separator(),
    menu("Searc&h"),
    item("&Find", 1037, "", C::Find),
    item("Find and &Replace", 1038, "", C::Replace),
    menu("&Preferences"),
    item("Set up &Image Editor", 1033, "", C::SetUpImageEditor),
    item("&Set up Browser", 1034, "", C::SetUpBrowser),
    item("&Author Information", 1035, "", C::AuthorInformation),
    item("Set up &FTP software", 1036, "", C::SetUpFtp),
    menu("&Tools"),
    item("&Cut and Paste Editor", 1029, "", C::CutAndPasteEditor),
    item("&Preview with Browser", 1030, "", C::PreviewWithBrowser),
    item("&Image Editor", 1031, "", C::ImageEditor),
    item("&FTP software", 1032, "", C::FtpSoftware),
    menu("&HTML"),
    item("&Document Properties", 1018, "", C::DocumentProperties),
    separator(),
    item("&Mailto link", 1020, "", C::MailtoLink),
    item("&Create a button", 1021, "", C::CreateButton),
    separator(),
    item("&Set up Frames", 1023, "", C::SetUpFrames),
    item("Set up a &Table", 1024, "", C::SetUpTable),
    item("Mail &Form", 1025, "", C::MailForm),
    separator(),
    item("&Insert an Image", 1027, "", C::InsertImage),
    item("Create a &Link", 1028, "", C::CreateLink),
    menu("&JavaScript"),
    item("&Buttons", 1014, "", C::JavaScriptButtons),
    item("&Dialogs", 1015, "", C::JavaScriptDialogs),
    item("&New Windows", 1016, "", C::JavaScriptNewWindows),
    item("&Status Bar", 1017, "", C::JavaScriptStatusBar),
    menu("&Help"),
    item("&Help topics", 1009, "", C::HelpTopics),
    item("&About Tessalin", 1010, "", C::AboutTessalin),
    item("&Contact Velloran", 1011, "", C::ContactVelloran),
    item("&Netsacpe's JavaScript authoring guide", 1012, "", C::JavaScriptGuide),
};

// Its numbers, from 10000, differ from the main menu's numbers for the same commands, so it is the
// command, not the number, that ties a row to what it does.
constexpr std::array popupTable{
    item("Copy", 10000, "", C::Copy),
    item("Cut", 10001, "", C::Cut),
    item("Paste", 10002, "", C::Paste),
    item("Undo", 10003, "", C::Undo),
    item("Cut and Paste Editor", 10004, "", C::CutAndPasteEditor),
};

// Every command here also has a main-menu item.
constexpr std::array toolbarTable{
    ToolbarEntry{"New", "document-new", C::NewHtml}, ToolbarEntry{"Open", "document-open", C::OpenHypertext},
    ToolbarEntry{"Save", "document-save", C::Save},  ToolbarEntry{"Undo", "edit-undo", C::Undo},
    ToolbarEntry{"Cut", "edit-cut", C::Cut},         ToolbarEntry{"Copy", "edit-copy", C::Copy},
    ToolbarEntry{"Paste", "edit-paste", C::Paste},
};

// x runs from 108 in steps of 18, the width of a button, so the 17 buttons stand edge to edge.
constexpr std::array pictureButtonTable{
    PictureButtonEntry{"pictbttn_browse", 126, 108, "Browser preview", C::PreviewWithBrowser},
    PictureButtonEntry{"pictbttn_imgEdit", 127, 126, "Image editor", C::ImageEditor},
    PictureButtonEntry{"pictbttn_replace", 141, 144, "Search and Replace", C::Replace},
    PictureButtonEntry{"pictbttn_print", 143, 162, "Print document", C::Print},
    PictureButtonEntry{"pictbttn_prop", 110, 180, "Document properties", C::DocumentProperties},
    PictureButtonEntry{"mailto", 106, 198, "Mail to link", C::MailtoLink},
    PictureButtonEntry{"buttons", 107, 216, "Create a button", C::CreateButton},
    PictureButtonEntry{"frames", 115, 234, "Set frame sizes", C::SetUpFrames},
    PictureButtonEntry{"pictbttn_table", 117, 252, "Create a table", C::SetUpTable},
    PictureButtonEntry{"pictbttn_image", 120, 270, "Insert an image", C::InsertImage},
    PictureButtonEntry{"pictbttn_link", 129, 288, "Links and Anchors", C::CreateLink},
    PictureButtonEntry{"pictbttn_mess", 132, 306, "Message dialogs", C::JavaScriptDialogs},
    PictureButtonEntry{"pictbttn_form", 136, 324, "Create a mailform", C::MailForm},
    PictureButtonEntry{"pictbttn_meta", 139, 342, "Set a Meta tag", C::InsertMetaTag},
    PictureButtonEntry{"pictbttn_win", 147, 360, "New windows", C::JavaScriptNewWindows},
    PictureButtonEntry{"pictbttn_status", 149, 378, "Staus bar effects", C::JavaScriptStatusBar},
    PictureButtonEntry{"pictbttn_Cut", 150, 396, "Cut and Paste editor", C::CutAndPasteEditor},
};

// menu must equal a top-level menu's text as written, & included. These numbers lie above every
// main-menu number, and only the colour item is checkable.
constexpr std::array extensionTable{
    ExtensionItem{"&Preferences", item("&Colour HTML Source", 1101, "", C::ColourSource), true},
    ExtensionItem{"&Tools", item("Check Page with HTML &Tidy", 1102, "F7", C::CheckPage), false},
};

}  // namespace

// Each span views a table with static storage, so it stays valid for the whole run of the program.
std::span<const MenuEntry> mainMenu() {
    return mainMenuTable;
}
std::span<const MenuEntry> popupMenu() {
    return popupTable;
}
std::span<const ToolbarEntry> standardToolbar() {
    return toolbarTable;
}
std::span<const PictureButtonEntry> pictureButtons() {
    return pictureButtonTable;
}
std::span<const ExtensionItem> extensionItems() {
    return extensionTable;
}

// Searches only main-menu item rows, and the first match wins. Popup rows, picture buttons and
// extension items are not looked at, so InsertMetaTag, ColourSource and CheckPage give nullptr.
const MenuEntry* menuEntryFor(Command command) {
    for (const auto& entry : mainMenuTable) {
        if (entry.row == Item && entry.command == command) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace tessalin::document
