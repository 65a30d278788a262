/*
 * Holds the main window's tag list as a constant table in display order. It looks entries up by
 * their shown name, builds the wrapped text, and supplies the case-folded ordering that the sorted
 * list uses.
 */
#include "insert/tag_list.h"

#include <algorithm>
#include <array>

namespace tessalin::insert {

namespace {

// The table is already in listsBefore order, so it matches the sorted drop-down; "HTML" comes
// after "Horizontal line" because "o" sorts before "t".
constexpr std::array<TagEntry, 56> tags{{
    {"Address", "<address>", "</address>"},
    {"Anchor", "<a>", "</a>"},
    {"Applet", "<applet>", "</applet>"},
    {"Big", "<big>", "</big>"},
    {"Body", "<body>", "</body>"},
    {"Bold", "<b>", "</b>"},
    {"Break", "<br>", "</br>"},
    {"Caption", "<caption>", "</caption>"},
    {"Center", "<center>", "</center>"},
    {"Code", "<code>", "</code>"},
    {"Defined list", "<dl>", "</dl>"},
    {"Definition term", "<dt>", "</dt>"},
    {"Emphasis", "<em>", "</em>"},
    {"Font", "<font>", "</font>"},
    {"Form", "<form>", "</form>"},
    {"Head", "<head>", "</head>"},
    {"Header 1", "<h1>", "</h1>"},
    {"Header 2", "<h2>", "</h2>"},
    {"Header 3", "<h3>", "</h3>"},
    {"Header 4", "<h4>", "</h4>"},
    {"Header 5", "<h5>", "</h5>"},
    {"Header 6", "<h6>", "</h6>"},
    {"Horizontal line", "<hr>", "</hr>"},
    {"HTML", "<html>", "</html>"},
    {"Image", "<img>", "</img>"},
    {"Input", "<input>", "</input>"},
    {"Is Index", "<isindex>", "</isindex>"},
    {"Italics", "<i>", "</i>"},
    {"Keyboard", "<kbd>", "</kbd>"},
    {"Link", "<link>", "</link>"},
    {"List", "<li>", "</li>"},
    {"Map", "<map>", "</map>"},
    {"Menu", "<menu>", "</menu>"},
    {"Meta", "<meta>", "</meta>"},
    {"Option", "<option>", "</option>"},
    {"Ordered list", "<ol>", "</ol>"},
    {"Paragraph", "<p>", "</p>"},
    {"Parameter", "<param>", "</param>"},
    {"Preformatted text", "<pre>", "</pre>"},
    {"Sample", "<samp>", "</samp>"},
    {"Select", "<select>", "</select>"},
    {"Small", "<small>", "</small>"},
    {"Strike through", "<strike>", "</strike>"},
    {"Strong", "<strong>", "</strong>"},
    {"Style", "<style>", "</style>"},
    {"Subscript", "<sub>", "</sub>"},
    {"Superscript", "<sup>", "</sup>"},
    {"Table", "<table>", "</table>"},
    {"Table data", "<td>", "</td>"},
    {"Table header", "<th>", "</th>"},
    {"Table row", "<tr>", "</tr>"},
    {"Text area", "<textarea>", "</textarea>"},
    {"Title", "<title>", "</title>"},
    {"Underline", "<u>", "</u>"},
    {"Unordered list", "<ul>", "</ul>"},
    {"Variable", "<var>", "</var>"},
}};

// Only the 26 ASCII capitals are lowered; every other byte, including those above 127, passes
// through unchanged, so the fold does not depend on the locale.
constexpr unsigned char folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

std::span<const TagEntry> tagList() {
    return tags;
}

const TagEntry* findTag(std::string_view displayName) {
    // An exact, case-sensitive match; the display names are distinct, so the first hit is the only
    // one.
    const auto* found =
        std::find_if(tags.begin(), tags.end(), [&](const TagEntry& tag) { return tag.displayName == displayName; });
    return found == tags.end() ? nullptr : found;
}

std::string wrapInTag(const TagEntry& entry, std::string_view selection) {
    std::string text;
    // Reserving the full length lets the three appends fill the string with at most one
    // allocation.
    text.reserve(entry.openingTag.size() + selection.size() + entry.closingTag.size());
    text.append(entry.openingTag).append(selection).append(entry.closingTag);
    return text;
}

bool listsBefore(std::string_view left, std::string_view right) {
    // Comparing folded unsigned bytes makes "bold" and "Bold" equivalent and puts any byte above
    // 127 after every ASCII letter; "Big" comes before "bold" since "i" precedes "o".
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                        [](char a, char b) { return folded(a) < folded(b); });
}

}  // namespace tessalin::insert
