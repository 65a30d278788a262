#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "forms/form_template.h"

namespace tessalin::document {

// The font and colour tables of a rich text file, filled entry by entry as the reader meets them.
// Font and colour numbers are clamped to 16 bits and face names kept short, so neither table can
// grow beyond a fixed size whatever the file holds.
class RtfTables {
public:
    struct Font {
        std::string name;
        int codePage = 0;  // 0: the document's code page
    };

    // Font table: \fN starts an entry (ending the one before), then its code page and name.
    void beginFont(int number);
    void setFontCodePage(int codePage);
    bool readingFont() const { return fontNumber.has_value(); }
    int fontCodePage() const { return entry.codePage; }
    void appendToFontName(char32_t character);
    // The ";" or the group end after a name; the name loses its surrounding blanks.
    void finishFont();
    const Font* font(int number) const;

    // Colour table: components of the entry being read, ";" ends it; an entry without components
    // is the automatic colour.
    enum class Component { Red, Green, Blue };
    void setComponent(Component component, int value);
    bool colourPending() const { return colourHasValue; }
    void finishColour();
    std::optional<forms::Rgb> colour(int index) const;

    static int clampNumber(int number);

private:
    std::unordered_map<int, Font> fonts;
    std::optional<int> fontNumber;
    Font entry;
    std::vector<std::optional<forms::Rgb>> colours;
    forms::Rgb colourEntry;
    bool colourHasValue = false;
};

}  // namespace tessalin::document
