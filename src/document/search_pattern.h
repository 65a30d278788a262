#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/search_text.h"

namespace tessalin::document {

// Why a pattern searched nothing: it does not compile (with where), or its search was stopped.
struct PatternProblem {
    std::string text;  // as the find dialog shows it
    long offset = -1;  // where in the pattern, in UTF-16 units; -1 for a stopped search
    bool operator==(const PatternProblem&) const = default;
};

// A match of a pattern and its groups; group 0 is the whole match, a group that took no part is nullopt.
struct PatternMatch {
    TextRange range;
    std::vector<std::optional<TextRange>> groups;
};

// A regular expression of the find dialog, compiled once for as many searches as it is used for. The
// text is searched as UTF-16 with PCRE2: ^ and $ match at line breaks ('\n'), '.' does not match one, so a
// match spans lines only where the pattern says so (\n, \s, [^x]). Match case and whole word apply as in
// the plain search: letters, digits and the underscore are the word characters, beyond ASCII too.
//
// A pattern that backtracks without end is stopped two ways: PCRE2's match limit bounds the work at one
// start position, and a time limit, checked at every start position that is tried, bounds a search that
// tries many costly ones. Either way the search answers `stopped` and finds nothing.
class SearchPattern {
public:
    struct Limits {
        std::uint32_t matchLimit = 10'000'000;     // PCRE2's own default
        std::chrono::milliseconds timeLimit{800};  // for one find, or for all the matches of one Replace All
    };

    // A lookup that found something, found nothing, or was stopped (then `stopped` says so).
    struct Found {
        std::optional<PatternMatch> match;
        std::optional<PatternProblem> stopped;
    };

    // Every match of a Replace All, each with its expanded replacement; none at all when stopped.
    struct Replacements {
        std::vector<TextRange> ranges;
        ReplacementTexts texts;
        std::optional<PatternProblem> stopped;
    };

    SearchPattern(std::u16string_view pattern, SearchOptions options, Limits limits);
    SearchPattern(std::u16string_view pattern, SearchOptions options) : SearchPattern(pattern, options, Limits{}) {}
    ~SearchPattern();
    SearchPattern(const SearchPattern&) = delete;
    SearchPattern& operator=(const SearchPattern&) = delete;

    // Set when the pattern does not compile; such a pattern finds nothing.
    const std::optional<PatternProblem>& compileProblem() const { return problem; }

    // The first match that starts at or after `from`. With `movingOn`, an empty match at `from` does not
    // count: the search has just stopped there and must move on.
    Found find(std::u16string_view text, long from, bool movingOn) const;

    // The matches from the top, as Replace All replaces them: each search goes on from the end of the
    // previous match in the text as it was, and after an empty match a match must move on.
    Replacements replaceAll(std::u16string_view text, std::u16string_view replacement) const;

    // `replacement` with "$0" to "$9" standing for the match's groups (a group that took no part, or that
    // the pattern does not have, gives nothing) and "$$" for a dollar sign; any other '$' is itself.
    std::u16string expand(std::u16string_view replacement, std::u16string_view text, const PatternMatch& match) const;

private:
    struct Compiled;
    enum class Step { Matched, NoMatch, Stopped };
    Step matchAt(std::u16string_view text, std::size_t from, std::uint32_t flags,
                 std::chrono::steady_clock::time_point deadline) const;
    PatternMatch lastMatch() const;
    PatternProblem stoppedProblem() const;

    std::unique_ptr<Compiled> compiled;
    std::optional<PatternProblem> problem;
    Limits limits;
};

}  // namespace tessalin::document
