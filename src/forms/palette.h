#pragma once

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
        case 42: return {0, 96, 0};      // dark green: tree text
        default: return {0, 0, 0};
    }
}

}  // namespace tessalin::forms
