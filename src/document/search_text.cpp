/*
 * Plain find and Replace All over UTF-16 text. A Matcher is built once per search text. When case
 * does not matter it folds that text into code points, then scans forward either with a plain
 * substring search or by comparing folded code points one at a time. Whole word is checked on each
 * candidate, and a rejected candidate resumes the scan one unit past its start. replacementRanges
 * drives one Matcher from match end to match end, carrying the character that stands in front of
 * the next search in the edited text; spliceReplacements then builds the replaced stretch from
 * those ranges.
 */
#include "document/search_text.h"

#include <locale.h>
#include <wctype.h>

#include <array>

namespace tessalin::document {

namespace {

// Letters, digits and case mappings beyond ASCII come from the C library's UTF-8 locale, which the
// system always carries; ASCII, the bulk of any web page, is answered from tables without a call.
class CharacterClasses {
public:
    // When the locale cannot be made, utf8 stays the null locale and fold and isWord answer for
    // ASCII only. The loop fills both ASCII tables, folding A to Z onto a to z: 'G', 71, becomes
    // 103, 'g'.
    CharacterClasses() : utf8(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{})) {
        for (char32_t c = 0; c < 128; ++c) {
            asciiFold[c] = c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
            asciiWord[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        }
    }
    // Only a locale that newlocale actually returned is freed.
    ~CharacterClasses() {
        if (utf8 != locale_t{}) {
            freelocale(utf8);
        }
    }
    // Not copyable: two copies would each free the one locale.
    CharacterClasses(const CharacterClasses&) = delete;
    CharacterClasses& operator=(const CharacterClasses&) = delete;

    // Upper then lower case, so that every case form of a letter (final sigma, Kelvin sign) meets.
    char32_t fold(char32_t c) const {
        if (c < 128) {
            return asciiFold[c];
        }
        // Without a locale every character beyond ASCII is its own folded form, so case is ignored
        // for ASCII only.
        if (utf8 == locale_t{}) {
            return c;
        }
        return static_cast<char32_t>(towlower_l(towupper_l(static_cast<wint_t>(c), utf8), utf8));
    }

    bool isWord(char32_t c) const {
        if (c < 128) {
            return asciiWord[c];
        }
        // Beyond ASCII only the locale's letters and digits count; without a locale none of those
        // characters is a word character.
        return utf8 != locale_t{} && iswalnum_l(static_cast<wint_t>(c), utf8) != 0;
    }

    const std::array<char32_t, 128>& foldTable() const { return asciiFold; }

private:
    locale_t utf8;
    std::array<char32_t, 128> asciiFold{};
    std::array<bool, 128> asciiWord{};
};

// Built on first use and shared by every Matcher; a function-local static is constructed once,
// even across threads.
const CharacterClasses& classes() {
    static const CharacterClasses instance;
    return instance;
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

struct CodePoint {
    char32_t value;
    std::size_t length;  // in code units
};

// A lone surrogate stands for itself.
CodePoint codePointAt(std::u16string_view text, std::size_t at) {
    const char16_t unit = text[at];
    if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
        // For example, the pair 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return {0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[at + 1] - 0xDC00), 2};
    }
    return {unit, 1};
}

// The code point that ends just before `at`; 0 (no word character) at the start of the text.
char32_t codePointBefore(std::u16string_view text, std::size_t at) {
    if (at == 0) {
        return 0;
    }
    const char16_t unit = text[at - 1];
    // A low surrogate joins a pair only when a high one stands right before it; otherwise the lone
    // unit is returned as it is.
    if (isLowSurrogate(unit) && at >= 2 && isHighSurrogate(text[at - 2])) {
        return codePointAt(text, at - 2).value;
    }
    return unit;
}

class Matcher {
public:
    // `what` is held as a view and must outlive the Matcher. Without match case it is kept as
    // folded code points, one entry per pair. With match case `folded` stays empty and exactMatch
    // compares units.
    Matcher(std::u16string_view what, SearchOptions options) : what(what), options(options) {
        if (!options.matchCase) {
            for (std::size_t i = 0; i < what.size();) {
                const CodePoint point = codePointAt(what, i);
                folded.push_back(classes().fold(point.value));
                i += point.length;
            }
        }
    }

    // `before` overrides the character in front of `from` (the edited text differs from `text` there);
    // without it the text itself is asked.
    std::optional<TextRange> find(std::u16string_view text, std::size_t from, std::optional<char32_t> before) const {
        // This also keeps foldedMatch from reading the first entry of an empty `folded`.
        if (what.empty()) {
            return std::nullopt;
        }
        for (std::size_t at = from; at < text.size();) {
            const std::optional<TextRange> found = options.matchCase ? exactMatch(text, at) : foldedMatch(text, at);
            // A missing candidate means there is none further on, so the loop ends at once instead
            // of stepping on.
            if (!found) {
                return std::nullopt;
            }
            const auto start = static_cast<std::size_t>(found->start);
            // Only a candidate at exactly `from` sees the override; a later one looks at the text
            // in front of it.
            const char32_t previous = start == from && before ? *before : codePointBefore(text, start);
            if (!options.wholeWord || standsAlone(text, static_cast<std::size_t>(found->end), previous)) {
                return found;
            }
            // For "ab" with whole word in "xab ab", the candidate at 1 is rejected for the 'x'
            // before it. The scan resumes at 2 and accepts 4..6.
            at = start + 1;
        }
        return std::nullopt;
    }

private:
    std::optional<TextRange> exactMatch(std::u16string_view text, std::size_t from) const {
        const std::size_t start = text.find(what, from);
        if (start == std::u16string_view::npos) {
            return std::nullopt;
        }
        return TextRange{static_cast<long>(start), static_cast<long>(start + what.size())};
    }

    std::optional<TextRange> foldedMatch(std::u16string_view text, std::size_t from) const {
        const CharacterClasses& characters = classes();
        const auto& asciiFold = characters.foldTable();
        const char32_t first = folded.front();
        // Only a unit whose folded form equals the first folded code point gets a full comparison;
        // ASCII units are folded from the table without a locale call.
        for (std::size_t at = from; at < text.size(); ++at) {
            const char16_t unit = text[at];
            const char32_t candidate = unit < 128 ? asciiFold[unit] : characters.fold(codePointAt(text, at).value);
            if (candidate != first) {
                continue;
            }
            if (const std::optional<std::size_t> end = foldedMatchAt(text, at)) {
                return TextRange{static_cast<long>(at), static_cast<long>(*end)};
            }
        }
        return std::nullopt;
    }

    // Where a match that starts at `at` ends, if one does.
    std::optional<std::size_t> foldedMatchAt(std::u16string_view text, std::size_t at) const {
        const CharacterClasses& characters = classes();
        for (const char32_t wanted : folded) {
            // Text that runs out before every folded code point is met gives no match at this
            // start.
            if (at >= text.size()) {
                return std::nullopt;
            }
            const CodePoint point = codePointAt(text, at);
            if (characters.fold(point.value) != wanted) {
                return std::nullopt;
            }
            at += point.length;
        }
        return at;
    }

    static bool standsAlone(std::u16string_view text, std::size_t end, char32_t previous) {
        const CharacterClasses& characters = classes();
        // A previous value of 0 stands for the start of the text and never blocks a match. An end
        // at the end of the text never blocks one either.
        if (previous != 0 && characters.isWord(previous)) {
            return false;
        }
        return end >= text.size() || !characters.isWord(codePointAt(text, end).value);
    }

    std::u16string_view what;
    SearchOptions options;
    std::vector<char32_t> folded;
};

// These are exactly the six characters isspace names in the C locale; no other character is
// trimmed.
bool isSearchBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == u'\v' || unit == u'\f';
}

}  // namespace

// An all-blank text trims to the empty view; the result views `text`'s own characters.
std::u16string_view trimSearchText(std::u16string_view text) {
    while (!text.empty() && isSearchBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSearchBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<TextRange> findForward(std::u16string_view text, std::u16string_view what, long from,
                                     SearchOptions options) {
    // A negative start is clamped to 0; a start at or past the end finds nothing.
    if (from < 0) {
        from = 0;
    }
    return Matcher(what, options).find(text, static_cast<std::size_t>(from), std::nullopt);
}

std::vector<TextRange> replacementRanges(std::u16string_view text, std::u16string_view what, std::u16string_view with,
                                         SearchOptions options) {
    std::vector<TextRange> ranges;
    const Matcher matcher(what, options);
    std::size_t from = 0;
    std::optional<char32_t> before;
    while (const std::optional<TextRange> found = matcher.find(text, from, before)) {
        ranges.push_back(*found);
        const auto start = static_cast<std::size_t>(found->start);
        // In the edited text the next search starts right after the replacement; what stands in front
        // of it is the replacement's last character, or, for an empty one, whatever stood before the match.
        if (!with.empty()) {
            // With `what` "-", replacement "x" and whole word, " --" gives one range, 1..2: the
            // '-' at 2 then has 'x' in front of it and is rejected.
            before = codePointBefore(with, with.size());
        } else if (start != from || !before) {
            // When the match starts where the search started and a character is carried, that
            // character also stands in front of the next search after an empty replacement, so it
            // is kept.
            before = codePointBefore(text, start);
        }
        // Going on from the match's end keeps matches from overlapping; `what` is never empty, so
        // the search always moves forward.
        from = static_cast<std::size_t>(found->end);
    }
    return ranges;
}

std::u16string spliceReplacements(std::u16string_view text, std::span<const TextRange> ranges,
                                  const ReplacementTexts& with) {
    std::u16string spliced;
    if (ranges.empty()) {
        return spliced;
    }
    const auto first = static_cast<std::size_t>(ranges.front().start);
    const auto last = static_cast<std::size_t>(ranges.back().end);
    std::size_t size = last - first;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // A term wraps below zero as an unsigned value when a replacement is shorter than its
        // range, and the wraps cancel in the sum. Ranges 2..5 and 7..8 with "x" and "yz" give 6 +
        // (1 - 3) + (2 - 1) = 5.
        size += with[i].size() - static_cast<std::size_t>(ranges[i].end - ranges[i].start);
    }
    spliced.reserve(size);
    std::size_t at = first;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // The text between the previous range's end and this range's start is kept as it stands;
        // text before the first range and after the last is left out.
        spliced.append(text.substr(at, static_cast<std::size_t>(ranges[i].start) - at));
        spliced.append(with[i]);
        at = static_cast<std::size_t>(ranges[i].end);
    }
    return spliced;
}

}  // namespace tessalin::document
