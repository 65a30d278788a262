#pragma once

#include <array>
#include <string_view>

#include "forms/form_template.h"

namespace tessalin::forms {

// The shades behind the numbered library colours that dialogs name (WColor values), chosen to stay legible
// on light and dark themes. A compile-time function so that templates naming them stay constant data.
constexpr Rgb libraryColour(int number) {
    switch (number) {
        case 0: return {0, 0, 0};        // black: text on light cells
        case 6: return {0, 0, 160};      // dark blue: dialog labels
        case 7: return {255, 255, 255};  // white: grid background
        case 8: return {0, 0, 0};        // black: grid text
        case 42: return {0, 96, 0};      // dark green: tree text, tool path boxes
        default: return {0, 0, 0};
    }
}

// The colours the templates name, each named once.
namespace colours {
inline constexpr Rgb labelText = libraryColour(6);  // the labels of most wizards
inline constexpr Rgb gridBackground = libraryColour(7);
inline constexpr Rgb gridText = libraryColour(8);
inline constexpr Rgb pathBox = libraryColour(42);  // the tool path boxes
inline constexpr Rgb navy{0, 0, 128};
inline constexpr Rgb blue{0, 0, 255};
inline constexpr Rgb purple{128, 0, 128};
}  // namespace colours

// The sixteen page colours of the colour wells, in reading order: the text a wizard writes and the shade its
// cell shows. The colour picker lays them out in 2 columns, the page properties wizard in 4; both read them
// row by row.
struct PageColour {
    std::string_view text;
    Rgb shade;
};

inline constexpr std::array<PageColour, 16> pageColours = {{
    {"#FFFFFF", {255, 255, 255}},
    {"#000000", {0, 0, 0}},
    {"#C0C0C0", {192, 192, 192}},
    {"#808080", {128, 128, 128}},
    {"#FF0000", {255, 0, 0}},
    {"#800000", {128, 0, 0}},
    {"#FFFF00", {255, 255, 0}},
    {"#808000", {128, 128, 0}},
    {"#00FF00", {0, 255, 0}},
    {"#008000", {0, 128, 0}},
    {"#00FFFF", {0, 255, 255}},
    {"#008080", {0, 128, 128}},
    {"#0000FF", {0, 0, 255}},
    {"#000080", {0, 0, 128}},
    {"#FF00FF", {255, 0, 255}},
    {"#800080", {128, 0, 128}},
}};

// The shades alone, for a colour well's wellColours.
inline constexpr std::array<Rgb, pageColours.size()> pageColourShades = [] {
    std::array<Rgb, pageColours.size()> shades{};
    for (std::size_t i = 0; i < pageColours.size(); ++i) {
        shades[i] = pageColours[i].shade;
    }
    return shades;
}();

// The picture of each icon resource number a dialog's table names as its window icon: the picture the main
// window shows for the same number (resources/icons/<name>.svg). "" for a number no table names; the template
// check then fails the dialog.
constexpr std::string_view iconPicture(int resource) {
    switch (resource) {
        case 100: return "tessalin";
        case 101: return "pictbttn_link";
        case 102: return "mailto";
        case 103: return "buttons";
        case 104: return "frames";
        case 107: return "pictbttn_browse";
        case 108: return "pictbttn_imgEdit";
        case 109: return "tree_camera";
        case 110: return "pictbttn_form";
        case 111: return "pictbttn_meta";
        case 112: return "pictbttn_replace";
        case 113: return "pictbttn_print";
        case 114: return "pictbttn_win";
        case 115: return "pictbttn_image";
        case 116: return "pictbttn_mess";
        case 117: return "pictbttn_table";
        case 120: return "pictbttn_Cut";
        case 122: return "tree_pencils";
        case 123: return "pictbttn_prop";
        case 124: return "pictbttn_status";
        default: return {};
    }
}

}  // namespace tessalin::forms
