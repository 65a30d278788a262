#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tessalin::insert {

// One element of the main window's tag list: the name the list shows and the pair of tags it wraps around the
// selection. Elements that HTML leaves empty still carry a closing tag, so every entry wraps the same way.
struct TagEntry {
    std::string_view displayName;
    std::string_view openingTag;
    std::string_view closingTag;
};

// The 56 entries in the order the sorted drop-down shows them (see listsBefore).
std::span<const TagEntry> tagList();

// The entry whose display name is exactly `displayName`, or nullptr; the list's text is looked up this way.
const TagEntry* findTag(std::string_view displayName);

// The text that replaces the selection: opening tag, the selection unchanged, closing tag. With nothing selected
// this is the bare pair.
std::string wrapInTag(const TagEntry& entry, std::string_view selection);

// The order of a list sorted without regard to case: ASCII letters compare as their lower-case forms, every other
// byte by its unsigned value, and a name that is a prefix of another comes first. Names equal but for case are not
// ordered against each other (false both ways): sort them with std::stable_sort and they keep the order in which
// they were added, as a sorted list inserts a name after the ones it equals.
bool listsBefore(std::string_view left, std::string_view right);

}  // namespace tessalin::insert
