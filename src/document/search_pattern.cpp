#include "document/search_pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <utility>

namespace tessalin::document {

namespace {

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

// `at` moved off the second half of a surrogate pair, so that a search never starts inside a character.
std::size_t characterStart(std::u16string_view text, std::size_t at) {
    if (at > 0 && at < text.size() && isLowSurrogate(text[at]) && isHighSurrogate(text[at - 1])) {
        return at + 1;
    }
    return at;
}

std::size_t nextCharacter(std::u16string_view text, std::size_t at) {
    return characterStart(text, at + 1);
}

PCRE2_SPTR units(std::u16string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.data());
}

std::string errorText(int code) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, sizeof buffer / sizeof buffer[0]);
    std::string text;
    for (int i = 0; i < length; ++i) {
        // PCRE2's messages are ASCII.
        text.push_back(static_cast<char>(buffer[i] < 128 ? buffer[i] : '?'));
    }
    return text;
}

// The characters up to `offset` units, counted from 1 as a person counts them.
long characterNumber(std::u16string_view text, std::size_t offset) {
    long number = 1;
    for (std::size_t at = 0; at < offset && at < text.size(); at = nextCharacter(text, at)) {
        ++number;
    }
    return number;
}

// Option-setting items such as (*UCP) or (*CRLF) are valid only at the very start of a pattern.
std::size_t leadingVerbsLength(std::u16string_view pattern) {
    std::size_t at = 0;
    while (pattern.substr(at).starts_with(u"(*")) {
        std::size_t end = at + 2;
        while (end < pattern.size() &&
               ((pattern[end] >= u'A' && pattern[end] <= u'Z') || (pattern[end] >= u'0' && pattern[end] <= u'9') ||
                pattern[end] == u'_' || pattern[end] == u'=')) {
            ++end;
        }
        if (end >= pattern.size() || pattern[end] != u')') {
            break;
        }
        at = end + 1;
    }
    return at;
}

constexpr std::uint32_t timeCallout = 255;

struct CalloutClock {
    std::chrono::steady_clock::time_point deadline;
};

// Called before every start position a search tries (the callout put in front of the pattern) and at the
// pattern's own callouts: a search past its time ends there.
int checkTime(pcre2_callout_block* block, void* data) {
    if (block->callout_number != timeCallout) {
        return 0;
    }
    const auto& clock = *static_cast<const CalloutClock*>(data);
    return std::chrono::steady_clock::now() > clock.deadline ? PCRE2_ERROR_CALLOUT : 0;
}

}  // namespace

struct SearchPattern::Compiled {
    ~Compiled() {
        pcre2_match_data_free(matchData);
        pcre2_match_context_free(matchContext);
        pcre2_jit_stack_free(jitStack);
        pcre2_code_free(code);
    }

    pcre2_code* code = nullptr;
    pcre2_match_data* matchData = nullptr;
    pcre2_match_context* matchContext = nullptr;
    pcre2_jit_stack* jitStack = nullptr;
    std::uint32_t groupCount = 0;
    CalloutClock clock;
};

SearchPattern::SearchPattern(std::u16string_view pattern, SearchOptions options, Limits limits)
    : compiled(std::make_unique<Compiled>()), limits(limits) {
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(context, PCRE2_NEWLINE_LF);
    // MATCH_INVALID_UTF: the editor's text may hold a lone surrogate, which must not stop the search.
    // ALT_CIRCUMFLEX: the empty line after a last line break is a line too.
    const std::uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_MULTILINE |
                                PCRE2_ALT_CIRCUMFLEX |
                                (options.matchCase ? 0u : static_cast<std::uint32_t>(PCRE2_CASELESS));
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    // The pattern alone first: its problems are reported where the user wrote them.
    pcre2_code* alone = pcre2_compile(units(pattern), pattern.size(), flags, &error, &errorOffset, context);
    if (alone == nullptr) {
        problem = PatternProblem{"Not a valid pattern at character " +
                                     std::to_string(characterNumber(pattern, errorOffset)) + ": " + errorText(error),
                                 static_cast<long>(errorOffset)};
        pcre2_compile_context_free(context);
        return;
    }
    std::uint32_t groups = 0;
    pcre2_pattern_info(alone, PCRE2_INFO_CAPTURECOUNT, &groups);

    // Then the pattern to search with: the time callout in front of it and, for whole words, no word
    // character on either side. Quoting (\Q) is ended first, so that nothing of the user's reaches ours.
    const std::size_t verbs = leadingVerbsLength(pattern);
    std::u16string wrapped(pattern.substr(0, verbs));
    wrapped += u"(?C255)";
    wrapped += options.wholeWord ? u"(?<!\\w)(?:" : u"(?:";
    wrapped += pattern.substr(verbs);
    wrapped += options.wholeWord ? u"\\E)(?!\\w)" : u"\\E)";
    pcre2_code* searching = pcre2_compile(units(wrapped), wrapped.size(), flags, &error, &errorOffset, context);
    std::uint32_t wrappedGroups = 0;
    if (searching != nullptr) {
        pcre2_pattern_info(searching, PCRE2_INFO_CAPTURECOUNT, &wrappedGroups);
    }
    if (searching == nullptr || wrappedGroups != groups) {
        // A pattern that ends in an extended-mode comment swallows what follows it: search with the pattern
        // as written, without the time callout, and whole words by PCRE2's own word boundaries.
        pcre2_code_free(searching);
        if (options.wholeWord) {
            pcre2_set_compile_extra_options(context, PCRE2_EXTRA_MATCH_WORD);
            searching = pcre2_compile(units(pattern), pattern.size(), flags, &error, &errorOffset, context);
        } else {
            searching = std::exchange(alone, nullptr);
        }
        if (searching == nullptr) {
            problem = PatternProblem{"Not a valid pattern for whole words: " + errorText(error), -1};
            pcre2_code_free(alone);
            pcre2_compile_context_free(context);
            return;
        }
    }
    pcre2_code_free(alone);
    pcre2_compile_context_free(context);

    compiled->code = searching;
    compiled->groupCount = groups;
    // Where JIT is not available the interpreter runs the same pattern, only slower.
    pcre2_jit_compile(searching, PCRE2_JIT_COMPLETE);
    compiled->matchData = pcre2_match_data_create_from_pattern(searching, nullptr);
    compiled->matchContext = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(compiled->matchContext, limits.matchLimit);
    pcre2_set_depth_limit(compiled->matchContext, limits.matchLimit);
    pcre2_set_heap_limit(compiled->matchContext, 256 * 1024);  // KiB
    // JIT's default stack (32 KiB) would stop patterns with many nested repeats at once; this one grows
    // as far as 16 MiB.
    compiled->jitStack = pcre2_jit_stack_create(32 * 1024, 16 * 1024 * 1024, nullptr);
    pcre2_jit_stack_assign(compiled->matchContext, nullptr, compiled->jitStack);
    pcre2_set_callout(compiled->matchContext, checkTime, &compiled->clock);
}

SearchPattern::~SearchPattern() = default;

SearchPattern::Step SearchPattern::matchAt(std::u16string_view text, std::size_t from, std::uint32_t flags,
                                           std::chrono::steady_clock::time_point deadline) const {
    compiled->clock.deadline = deadline;
    const int result =
        pcre2_match(compiled->code, units(text), text.size(), from, flags, compiled->matchData, compiled->matchContext);
    if (result >= 0) {
        return Step::Matched;
    }
    return result == PCRE2_ERROR_NOMATCH ? Step::NoMatch : Step::Stopped;
}

PatternMatch SearchPattern::lastMatch() const {
    const PCRE2_SIZE* pairs = pcre2_get_ovector_pointer(compiled->matchData);
    PatternMatch match;
    // \K may report a start after the end; the range is then the stretch between the two.
    const auto first = static_cast<long>(pairs[0]);
    const auto last = static_cast<long>(pairs[1]);
    match.range = {std::min(first, last), std::max(first, last)};
    for (std::uint32_t group = 0; group <= compiled->groupCount; ++group) {
        if (pairs[2 * group] == PCRE2_UNSET) {
            match.groups.emplace_back();
        } else {
            match.groups.emplace_back(
                TextRange{static_cast<long>(pairs[2 * group]), static_cast<long>(pairs[2 * group + 1])});
        }
    }
    return match;
}

PatternProblem SearchPattern::stoppedProblem() const {
    return {"Stopped: this pattern backtracks too much to finish", -1};
}

SearchPattern::Found SearchPattern::find(std::u16string_view text, long from, bool movingOn) const {
    Found found;
    if (problem || from < 0 || static_cast<std::size_t>(from) > text.size()) {
        return found;
    }
    const auto deadline = std::chrono::steady_clock::now() + limits.timeLimit;
    const std::size_t start = characterStart(text, static_cast<std::size_t>(from));
    switch (matchAt(text, start, movingOn ? PCRE2_NOTEMPTY_ATSTART : 0, deadline)) {
        case Step::Matched: found.match = lastMatch(); break;
        case Step::Stopped: found.stopped = stoppedProblem(); break;
        case Step::NoMatch: break;
    }
    return found;
}

SearchPattern::Replacements SearchPattern::replaceAll(std::u16string_view text, std::u16string_view replacement) const {
    Replacements replacements;
    if (problem) {
        return replacements;
    }
    const auto deadline = std::chrono::steady_clock::now() + limits.timeLimit;
    std::size_t at = 0;
    bool afterEmpty = false;
    while (at <= text.size()) {
        // After an empty match the same place is tried once more for a match that is not empty, then the
        // search moves on by one character: it never stands still.
        const Step step = matchAt(text, at, afterEmpty ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0, deadline);
        if (step == Step::Stopped) {
            return {{}, {}, stoppedProblem()};
        }
        if (step == Step::NoMatch) {
            if (!afterEmpty) {
                break;
            }
            afterEmpty = false;
            at = nextCharacter(text, at);
            continue;
        }
        const PatternMatch match = lastMatch();
        replacements.ranges.push_back(match.range);
        replacements.texts.add(expand(replacement, text, match));
        at = static_cast<std::size_t>(match.range.end);
        afterEmpty = match.range.start == match.range.end;
    }
    return replacements;
}

std::u16string SearchPattern::expand(std::u16string_view replacement, std::u16string_view text,
                                     const PatternMatch& match) const {
    std::u16string expanded;
    expanded.reserve(replacement.size());
    for (std::size_t at = 0; at < replacement.size(); ++at) {
        const char16_t unit = replacement[at];
        if (unit != u'$' || at + 1 >= replacement.size()) {
            expanded.push_back(unit);
            continue;
        }
        const char16_t next = replacement[at + 1];
        if (next == u'$') {
            expanded.push_back(u'$');
            ++at;
        } else if (next >= u'0' && next <= u'9') {
            const auto group = static_cast<std::size_t>(next - u'0');
            if (group < match.groups.size() && match.groups[group]) {
                const TextRange range = *match.groups[group];
                expanded.append(text.substr(static_cast<std::size_t>(range.start),
                                            static_cast<std::size_t>(range.end - range.start)));
            }
            ++at;
        } else {
            expanded.push_back(unit);
        }
    }
    return expanded;
}

}  // namespace tessalin::document
