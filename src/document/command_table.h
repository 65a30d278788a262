#pragma once

#include <span>
#include <string_view>

namespace tessalin::document {

// Every command the main window offers, whichever menu, key, toolbar button or picture button reaches it.
enum class Command {
    None,
    NewHtml,
    BlankPage,
    OpenHypertext,
    OpenTemplate,
    Close,
    Save,
    SaveAs,
    Print,
    Recent1,
    Recent2,
    Recent3,
    Recent4,
    Recent5,
    Recent6,
    Exit,
    Undo,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll,
    Font,
    Bold,
    Italic,
    Underline,
    Find,
    Replace,
    SetUpImageEditor,
    SetUpBrowser,
    AuthorInformation,
    SetUpFtp,
    CutAndPasteEditor,
    PreviewWithBrowser,
    ImageEditor,
    FtpSoftware,
    DocumentProperties,
    MailtoLink,
    CreateButton,
    SetUpFrames,
    SetUpTable,
    MailForm,
    InsertImage,
    CreateLink,
    JavaScriptButtons,
    JavaScriptDialogs,
    JavaScriptNewWindows,
    JavaScriptStatusBar,
    HelpTopics,
    AboutTessalin,
    ContactVelloran,
    JavaScriptGuide,
    InsertMetaTag,  // only a picture button reaches the meta tag wizard
    // The product's own commands, beyond the classic menus.
    ColourSource,
    CheckPage,
};

// One row of a menu: a top-level menu opens, a submenu opens or closes, an item, or a separator.
enum class MenuRow { Menu, Submenu, EndSubmenu, Item, Separator };

struct MenuEntry {
    MenuRow row;
    std::string_view text;  // with & before the mnemonic
    int number = 0;         // the menu identifier
    std::string_view key;   // accelerator as "Ctrl+N", or empty
    Command command = Command::None;
};

// The main menu in display order.
std::span<const MenuEntry> mainMenu();

// The editor's right-click menu, in display order.
std::span<const MenuEntry> popupMenu();

// The standard toolbar: text, freedesktop icon name, and the menu item it fires.
struct ToolbarEntry {
    std::string_view text;
    std::string_view iconName;
    Command command;
};
std::span<const ToolbarEntry> standardToolbar();

// The row of picture buttons above the editor, left to right.
struct PictureButtonEntry {
    std::string_view name;
    int id;
    int x;  // dialog units; every button stands at y = 3, 18 x 18
    std::string_view tooltip;
    Command command;
};
std::span<const PictureButtonEntry> pictureButtons();

// The menu entry that carries a command, or nullptr (picture-button-only commands have none).
const MenuEntry* menuEntryFor(Command command);

// An item of the product's own, added at the end of a classic menu after a separator. The classic menus
// and their keys stay as they are; what these items do can be turned off.
struct ExtensionItem {
    std::string_view menu;  // the text of the top-level menu it joins, as mainMenu() spells it
    MenuEntry entry;
    bool checkable;
};
std::span<const ExtensionItem> extensionItems();

}  // namespace tessalin::document
