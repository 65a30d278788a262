#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessalin::document {

enum class ProblemKind { Error, Warning, Accessibility, Info };

// The word the problem list shows for a kind.
std::string_view problemKindText(ProblemKind kind);

// One problem HTML Tidy found in a page.
struct PageProblem {
    int line = 0;    // from 1; 0 for a problem of the whole page
    int column = 0;  // from 1, in characters; 0 with line 0
    ProblemKind kind = ProblemKind::Warning;
    std::string message;
    std::size_t offset = 0;  // the place in the checked text, in UTF-16 units from its start

    bool operator==(const PageProblem&) const = default;
};

struct PageCheck {
    // The problems in the order of their places in the page, those of the whole page first.
    std::vector<PageProblem> problems;
    // False when Tidy could not be run at all (not loaded, or out of memory); the list is then empty.
    bool ran = false;
    // Why HTML Tidy could not be loaded, naming its library; empty when it was.
    std::string notLoaded;
};

// Checks a page (UTF-8, lines ended by '\n') with HTML Tidy. Tidy cleans its own copy of the page to find
// every problem, but its output is never made, and nothing is written anywhere. Takes about half a second
// a megabyte: call it on a worker thread. Safe to call on one thread at a time.
PageCheck checkPage(std::string_view text);

// "HTML Tidy 5.6.0", as the library names its version; "HTML Tidy" when the library cannot be loaded. Loads
// HTML Tidy, which is otherwise loaded by the first check.
std::string tidyVersion();

// Loads HTML Tidy from the library file `name` (found as the dynamic loader finds libraries) from the next
// check on, instead of the installed one; an empty name goes back to the installed one. For tests of a
// missing or broken library.
void useTidyLibrary(std::string name);

// The line above the problem list: how many problems, how many of them errors, or that the page is clean.
std::string checkSummary(const PageCheck& check);

// The UTF-16 offset of (line, column) in `text`, both from 1, columns counted in characters: clamped to the
// end of the line, or of the text, where they lie beyond it.
std::size_t utf16OffsetOf(std::string_view text, int line, int column);

// Where an offset goes when the editor replaces `removed` units at `position` by `added`: the units after
// the change move with it, those inside it go to its start.
std::size_t offsetAfterEdit(std::size_t offset, std::size_t position, std::size_t removed, std::size_t added);

}  // namespace tessalin::document
