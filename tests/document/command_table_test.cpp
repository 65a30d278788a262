/*
 * Checks the static tables behind the menus, toolbar, popup menu and picture buttons. It covers
 * which keys the main menu binds, and that menus nest and close in a fixed order with distinct
 * item numbers. It also checks that extension items join existing menus without reusing a number
 * or key, and that toolbar and popup entries lead to their commands and numbers.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "document/command_table.h"

namespace tessalin::document {
namespace {

TEST(CommandTable, AcceleratorsAreExactlyTheTableOfKeys) {
    std::map<std::string, int> keys;
    for (const auto& entry : mainMenu()) {
        if (!entry.key.empty()) {
            keys[std::string(entry.key)] = entry.number;
        }
    }
    // Comparing the whole map means no other entry may carry a key; a key used twice would keep
    // only the later number.
    const std::map<std::string, int> expected{{"Ctrl+Z", 1045}, {"Ctrl+X", 1047}, {"Ctrl+C", 1048}, {"Ctrl+V", 1049},
                                              {"Ctrl+A", 1052}, {"Ctrl+S", 1057}, {"Ctrl+N", 1072}};
    EXPECT_EQ(keys, expected);
}

TEST(CommandTable, MenusHoldTheirItemsInOrder) {
    std::string menus;
    std::set<int> numbers;
    // Submenu and EndSubmenu rows move the depth. Each top-level menu must start at depth 0 and
    // the walk must end there, so every submenu is closed. The 51 item numbers must be distinct
    // and each item bound to a command.
    int depth = 0;
    for (const auto& entry : mainMenu()) {
        if (entry.row == MenuRow::Menu) {
            EXPECT_EQ(depth, 0);
            menus += std::string(entry.text) + "|";
        } else if (entry.row == MenuRow::Submenu) {
            ++depth;
        } else if (entry.row == MenuRow::EndSubmenu) {
            --depth;
        } else if (entry.row == MenuRow::Item) {
            EXPECT_TRUE(numbers.insert(entry.number).second) << "duplicate number " << entry.number;
            EXPECT_NE(entry.command, Command::None) << entry.text;
        }
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(menus, "&File|&Edit|Format|Searc&h|&Preferences|&Tools|&HTML|&JavaScript|&Help|");
    EXPECT_EQ(numbers.size(), 51u);

    // The Format menu ends with a separator.
    bool inFormat = false;
    // inFormat turns on at the Format menu row and the next menu row stops the walk, so last ends
    // as the final row inside Format.
    MenuRow last = MenuRow::Menu;
    for (const auto& entry : mainMenu()) {
        if (entry.row == MenuRow::Menu) {
            if (inFormat) {
                break;
            }
            inFormat = entry.text == "Format";
        } else if (inFormat) {
            last = entry.row;
        }
    }
    EXPECT_EQ(last, MenuRow::Separator);
}

TEST(CommandTable, TheProductsOwnItemsJoinClassicMenusWithNumbersAndKeysOfTheirOwn) {
    std::set<std::string> menus;
    std::set<int> numbers;
    std::set<std::string> keys;
    for (const auto& entry : mainMenu()) {
        if (entry.row == MenuRow::Menu) {
            menus.insert(std::string(entry.text));
        }
        numbers.insert(entry.number);
        // Empty keys go into the set as well, which is why the loop below checks only extensions
        // that carry a key.
        keys.insert(std::string(entry.key));
    }
    std::string items;
    for (const auto& extension : extensionItems()) {
        EXPECT_TRUE(menus.count(std::string(extension.menu))) << extension.entry.text;
        EXPECT_TRUE(numbers.insert(extension.entry.number).second) << extension.entry.text;
        if (!extension.entry.key.empty()) {
            EXPECT_TRUE(keys.insert(std::string(extension.entry.key)).second) << extension.entry.text;
        }
        // menuEntryFor gives nullptr for a command that no main-menu item carries.
        EXPECT_EQ(menuEntryFor(extension.entry.command), nullptr) << "the classic menus do not carry it";
        // Each item reads "menu > text", then " [x]" when checkable, then a space and its key,
        // closed by "|".
        items += std::string(extension.menu) + " > " + std::string(extension.entry.text) +
                 (extension.checkable ? " [x]" : "") + " " + std::string(extension.entry.key) + "|";
    }
    EXPECT_EQ(items, "&Preferences > &Colour HTML Source [x] |&Tools > Check Page with HTML &Tidy F7|");
}

TEST(CommandTable, SameWizardFromBothMenusAndItsButton) {
    ASSERT_NE(menuEntryFor(Command::JavaScriptButtons), nullptr);
    EXPECT_EQ(menuEntryFor(Command::JavaScriptButtons)->text, "&Buttons");
    EXPECT_EQ(menuEntryFor(Command::CreateButton)->number, 1021);
    EXPECT_EQ(menuEntryFor(Command::InsertMetaTag), nullptr) << "only its picture button reaches the meta wizard";
}

TEST(CommandTable, ToolbarAndPopupFireTheirMenuItems) {
    // Each toolbar button is matched to its menu item through the entry number of its command.
    const int toolbarNumbers[] = {1072, 1070, 1057, 1045, 1047, 1048, 1049};
    const char* toolbarTexts[] = {"New", "Open", "Save", "Undo", "Cut", "Copy", "Paste"};
    ASSERT_EQ(standardToolbar().size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(standardToolbar()[i].text, toolbarTexts[i]);
        EXPECT_EQ(menuEntryFor(standardToolbar()[i].command)->number, toolbarNumbers[i]);
    }
    const char* popupTexts[] = {"Copy", "Cut", "Paste", "Undo", "Cut and Paste Editor"};
    const Command popupCommands[] = {Command::Copy, Command::Cut, Command::Paste, Command::Undo,
                                     Command::CutAndPasteEditor};
    ASSERT_EQ(popupMenu().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(popupMenu()[i].text, popupTexts[i]);
        // Popup entries are numbered 10000, 10001 and so on, in order.
        EXPECT_EQ(popupMenu()[i].number, 10000 + static_cast<int>(i));
        EXPECT_EQ(popupMenu()[i].command, popupCommands[i]);
    }
}

TEST(CommandTable, PictureButtonsStandInARow) {
    ASSERT_EQ(pictureButtons().size(), 17u);
    // Buttons stand 18 apart starting at x = 108, so the last of 17 sits at 108 + 16 × 18 = 396;
    // ids must be distinct.
    int x = 108;
    std::set<int> ids;
    for (const auto& button : pictureButtons()) {
        EXPECT_EQ(button.x, x) << button.name;
        x += 18;
        EXPECT_TRUE(ids.insert(button.id).second);
    }
    EXPECT_EQ(pictureButtons()[15].tooltip, "Staus bar effects");
}

}  // namespace
}  // namespace tessalin::document
