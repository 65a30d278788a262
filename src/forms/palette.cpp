#include "forms/palette.h"

namespace tessalin::forms {

Rgb libraryColour(int number) {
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
