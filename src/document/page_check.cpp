#include "document/page_check.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <algorithm>
#include <climits>
#include <string>
#include <tuple>

namespace tessalin::document {

namespace {

struct Collected {
    std::vector<PageProblem> problems;
};

// Tidy reports every message here; returning no keeps it from printing the message itself.
Bool TIDY_CALL collect(TidyMessage message) {
    auto* collected = static_cast<Collected*>(tidyGetAppData(tidyGetMessageDoc(message)));
    const int line = tidyGetMessageLine(message);
    ProblemKind kind;
    switch (tidyGetMessageLevel(message)) {
        case TidyError:
        case TidyBadDocument:
        case TidyFatal: kind = ProblemKind::Error; break;
        case TidyWarning: kind = ProblemKind::Warning; break;
        case TidyAccess: kind = ProblemKind::Accessibility; break;
        case TidyInfo:
            // Information about the page as a whole ("looks like HTML5") is no problem of the page.
            if (line <= 0) {
                return no;
            }
            kind = ProblemKind::Info;
            break;
        default: return no;  // Tidy's own summary and advice
    }
    const char* text = tidyGetMessage(message);
    PageProblem problem;
    problem.line = std::max(0, line);
    problem.column = problem.line > 0 ? std::max(1, tidyGetMessageColumn(message)) : 0;
    problem.kind = kind;
    problem.message = text != nullptr ? text : "";
    collected->problems.push_back(std::move(problem));
    return no;
}

// Walks UTF-8 text a character at a time, counting the UTF-16 units the editor holds it in.
struct Walker {
    std::string_view text;
    std::size_t at = 0;
    std::size_t units = 0;

    bool atEnd() const { return at >= text.size(); }
    char byte() const { return text[at]; }
    void step() {
        // A byte that leads no sequence is passed alone, as the decoder takes it for one character.
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        at += std::min(length, text.size() - at);
        units += length == 4 ? 2 : 1;
    }
    // From the start of a line to the start of the line `lines` below.
    void skipLines(int lines) {
        while (lines > 0 && !atEnd()) {
            if (byte() == '\n') {
                --lines;
            }
            step();
        }
    }
    // Along the line to its `column`th character (from 1), or to its end.
    void skipColumns(int column) {
        for (int current = 1; current < column && !atEnd() && byte() != '\n'; ++current) {
            step();
        }
    }
};

}  // namespace

std::string_view problemKindText(ProblemKind kind) {
    switch (kind) {
        case ProblemKind::Error: return "Error";
        case ProblemKind::Warning: return "Warning";
        case ProblemKind::Accessibility: return "Accessibility";
        case ProblemKind::Info: return "Info";
    }
    return "";
}

std::string tidyVersion() {
    return std::string("HTML Tidy ") + tidyLibraryVersion();
}

std::string checkSummary(const PageCheck& check) {
    if (!check.ran) {
        return "HTML Tidy could not check the page.";
    }
    const std::size_t count = check.problems.size();
    if (count == 0) {
        return tidyVersion() + " found no problems: the page is clean.";
    }
    const auto errors = static_cast<std::size_t>(
        std::count_if(check.problems.begin(), check.problems.end(),
                      [](const PageProblem& problem) { return problem.kind == ProblemKind::Error; }));
    std::string summary = tidyVersion() + " found " + std::to_string(count) + (count == 1 ? " problem" : " problems");
    if (errors == count && count > 1) {
        summary += ", all of them errors";
    } else if (errors == count) {
        summary += ", an error";
    } else if (errors == 1) {
        summary += ", 1 of them an error";
    } else if (errors > 1) {
        summary += ", " + std::to_string(errors) + " of them errors";
    }
    return summary + ".";
}

std::size_t utf16OffsetOf(std::string_view text, int line, int column) {
    Walker walker{text};
    walker.skipLines(line - 1);
    walker.skipColumns(column);
    return walker.units;
}

std::size_t offsetAfterEdit(std::size_t offset, std::size_t position, std::size_t removed, std::size_t added) {
    if (offset >= position + removed) {
        return offset - removed + added;
    }
    return std::min(offset, position);
}

PageCheck checkPage(std::string_view text) {
    PageCheck check;
    TidyDoc tidy = tidyCreate();
    if (tidy == nullptr) {
        return check;
    }
    Collected collected;
    tidySetAppData(tidy, &collected);
    tidySetMessageCallback(tidy, collect);
    // Whatever Tidy would still print goes to a buffer nobody reads.
    TidyBuffer errors;
    tidyBufInit(&errors);
    tidySetErrorBuffer(tidy, &errors);
    tidyOptSetInt(tidy, TidyShowErrors, INT_MAX);
    tidyOptSetBool(tidy, TidyShowWarnings, yes);
    // A tab counts as one character, as in the editor.
    tidyOptSetInt(tidy, TidyTabSize, 1);
    tidySetInCharEncoding(tidy, "utf8");

    // Tidy reads from a buffer of its own type; a copy gives it one it may not change in ours.
    std::string page(text);
    TidyBuffer input;
    tidyBufInit(&input);
    tidyBufAttach(&input, reinterpret_cast<byte*>(page.data()), static_cast<uint>(page.size()));
    const int parsed = tidyParseBuffer(tidy, &input);
    if (parsed >= 0 && parsed < 2) {
        // Cleaning (in Tidy's own tree) finds what parsing alone does not, and the diagnostics need it.
        tidyCleanAndRepair(tidy);
        tidyRunDiagnostics(tidy);
    }
    tidyBufDetach(&input);
    tidyBufFree(&errors);
    tidyRelease(tidy);

    check.problems = std::move(collected.problems);
    check.ran = true;
    // The places, in one pass over the text: line by line, then along the line.
    std::stable_sort(check.problems.begin(), check.problems.end(), [](const PageProblem& a, const PageProblem& b) {
        return std::tie(a.line, a.column) < std::tie(b.line, b.column);
    });
    Walker lineStart{text};
    int line = 1;
    for (PageProblem& problem : check.problems) {
        if (problem.line == 0) {
            continue;
        }
        lineStart.skipLines(problem.line - line);
        line = problem.line;
        Walker along = lineStart;
        along.skipColumns(problem.column);
        problem.offset = along.units;
    }
    return check;
}

}  // namespace tessalin::document
