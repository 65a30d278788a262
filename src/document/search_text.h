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
    // The find text is a pattern (SearchPattern) and the replacement may name its groups.
    bool regularExpression = false;
    bool operator==(const SearchOptions&) const = default;
};

// What takes the place of each range of a Replace All: one text for them all, or a text of its own for
// each range (a pattern's replacement that names the groups of each match).
class ReplacementTexts {
public:
    ReplacementTexts() = default;
    // The same text for every range; not explicit, so that a plain Replace All passes its one text as it is.
    ReplacementTexts(std::u16string_view same) : joined(same), shared(true) {}
    // The next range's own text.
    void add(std::u16string_view text) {
        joined.append(text);
        ends.push_back(joined.size());
    }
    std::u16string_view operator[](std::size_t range) const {
        if (shared) {
            return joined;
        }
        const std::size_t start = range == 0 ? 0 : ends[range - 1];
        return std::u16string_view(joined).substr(start, ends[range] - start);
    }
    // The text of every range, when they share one.
    std::optional<std::u16string_view> common() const {
        return shared ? std::optional<std::u16string_view>(joined) : std::nullopt;
    }

private:
    std::u16string joined;
    std::vector<std::size_t> ends;
    bool shared = false;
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
// by its text of `with`. `ranges` are ascending and disjoint; no ranges give the empty text.
std::u16string spliceReplacements(std::u16string_view text, std::span<const TextRange> ranges,
                                  const ReplacementTexts& with);

}  // namespace tessalin::document
