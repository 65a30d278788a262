#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessalin::document {

// Searching works on the editor's text as UTF-16 code units, so that every offset here is an offset the
// edit control understands without conversion; a line break is one unit ('\n').

// A range of the text, start <= end.
struct TextRange {
    long start = 0;
    long end = 0;
    bool operator==(const TextRange&) const = default;
};

struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
};

// The text without the white space around it (blanks, tabs, line breaks, form feeds).
std::u16string_view trimSearchText(std::u16string_view text);

// The first match of `what` that starts at or after `from`. An empty `what` finds nothing. Without
// match case, characters compare by their case-folded forms, beyond ASCII too. With whole word, a match
// must be neither preceded nor followed by a letter, a digit or an underscore.
std::optional<TextRange> findForward(std::u16string_view text, std::u16string_view what, long from,
                                     SearchOptions options);

// The matches that replacing every `what` by `with` from the top replaces, in order, as ranges of the
// original text. Each search starts at the end of the previous replacement, so text that a replacement
// puts in is never searched again; a whole-word check there sees the replacement's last character, as it
// would in the edited text.
std::vector<TextRange> replacementRanges(std::u16string_view text, std::u16string_view what, std::u16string_view with,
                                         SearchOptions options);

// The stretch of `text` from the first range's start to the last range's end, with every range replaced
// by `with`. `ranges` are ascending and disjoint; no ranges give the empty text.
std::u16string spliceReplacements(std::u16string_view text, std::span<const TextRange> ranges,
                                  std::u16string_view with);

}  // namespace tessalin::document
