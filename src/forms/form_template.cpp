/*
 * Parses font strings, puts list entries in display order and looks controls up by name in a
 * dialog template.
 */
#include "forms/form_template.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tessalin::forms {

std::optional<FontSpec> parseFontSpec(std::string_view text) {
    const auto firstDot = text.find('.');
    // A leading dot leaves no size digits, so it fails just as a missing dot does.
    if (firstDot == std::string_view::npos || firstDot == 0) {
        return std::nullopt;
    }
    FontSpec described;
    const auto sizeText = text.substr(0, firstDot);
    // The whole size part must be consumed: "12x.Arial" stops early and fails, and "0" or "-3"
    // parse but are rejected as sizes.
    const auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), described.pointSize);
    if (error != std::errc{} || end != sizeText.data() + sizeText.size() || described.pointSize <= 0) {
        return std::nullopt;
    }
    auto rest = text.substr(firstDot + 1);
    const auto styleDot = rest.find('.');
    // Without a second dot the face is all the rest, since npos as the length takes everything.
    described.face = std::string(rest.substr(0, styleDot));
    if (styleDot != std::string_view::npos) {
        const auto style = rest.substr(styleDot + 1);
        // Style words are found anywhere after the second dot, so "Bold Italic" sets both and
        // other words are ignored.
        described.bold = style.find("Bold") != std::string_view::npos;
        described.italic = style.find("Italic") != std::string_view::npos;
    }
    return described;
}

std::vector<std::string> entriesInListOrder(const ControlTemplate& control, std::vector<std::string> entries) {
    if ((control.style & Style::Sorted) != 0) {
        const auto lower = [](unsigned char c) { return std::tolower(c); };
        // Entries equal apart from case keep their given order: "b", "a", "A" becomes "a", "A",
        // "b".
        std::stable_sort(entries.begin(), entries.end(), [&](const std::string& left, const std::string& right) {
            return std::lexicographical_compare(
                left.begin(), left.end(), right.begin(), right.end(), [&](char a, char b) {
                    return lower(static_cast<unsigned char>(a)) < lower(static_cast<unsigned char>(b));
                });
        });
    }
    return entries;
}

const ControlTemplate* findControl(const DialogTemplate& dialog, std::string_view name) {
    for (const auto& control : dialog.controls) {
        // The first control with the name wins.
        if (control.name == name) {
            return &control;
        }
    }
    return nullptr;
}

}  // namespace tessalin::forms
