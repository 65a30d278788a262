/*
 * Holds the font and colour tables that the rich text reader fills while it parses. A font entry
 * is open while fontNumber has a value: beginFont closes any earlier entry, the code page and name
 * characters go into the open one, and finishFont stores it under its number, so a later entry
 * with the same number replaces the earlier one. Colour components gather in colourEntry until
 * finishColour appends them; an entry with no components is stored as an empty optional.
 */
#include "document/rtf/rtf_tables.h"

#include <algorithm>

#include "document/utf8.h"

namespace tessalin::document {

namespace {

constexpr std::size_t maxColours = 65536;
// Face names are copied into every run; real ones are far shorter.
constexpr std::size_t maxFaceLength = 128;

}  // namespace

int RtfTables::clampNumber(int number) {
    return std::clamp(number, -32768, 32767);
}

void RtfTables::beginFont(int number) {
    finishFont();
    fontNumber = clampNumber(number);
}

void RtfTables::setFontCodePage(int codePage) {
    // With no open entry, for example before the first \f, the code page is dropped.
    if (fontNumber) {
        entry.codePage = codePage;
    }
}

void RtfTables::appendToFontName(char32_t character) {
    // Control characters are dropped, and the limit is checked before each character, so a final
    // multibyte character may take a name slightly past maxFaceLength bytes.
    if (fontNumber && character >= 0x20 && entry.name.size() < maxFaceLength) {
        appendUtf8(entry.name, character);
    }
}

void RtfTables::finishFont() {
    if (!fontNumber) {
        return;
    }
    const std::size_t first = entry.name.find_first_not_of(' ');
    const std::size_t last = entry.name.find_last_not_of(' ');
    // A name made only of blanks becomes empty.
    entry.name = first == std::string::npos ? std::string() : entry.name.substr(first, last - first + 1);
    fonts[*fontNumber] = std::move(entry);
    entry = {};
    fontNumber.reset();
}

const RtfTables::Font* RtfTables::font(int number) const {
    const auto found = fonts.find(number);
    return found == fonts.end() ? nullptr : &found->second;
}

void RtfTables::setComponent(Component component, int value) {
    const auto clamped = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
    switch (component) {
        case Component::Red: colourEntry.red = clamped; break;
        case Component::Green: colourEntry.green = clamped; break;
        case Component::Blue: colourEntry.blue = clamped; break;
    }
    colourHasValue = true;
}

void RtfTables::finishColour() {
    // Entries past the cap are dropped, while the entry being read is still cleared.
    if (colours.size() < maxColours) {
        colours.push_back(colourHasValue ? std::optional<forms::Rgb>(colourEntry) : std::nullopt);
    }
    colourEntry = {};
    colourHasValue = false;
}

std::optional<forms::Rgb> RtfTables::colour(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < colours.size() ? colours[static_cast<std::size_t>(index)]
                                                                          : std::nullopt;
}

}  // namespace tessalin::document
