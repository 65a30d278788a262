#include "document/page_check.h"

#include <dlfcn.h>
#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <type_traits>

namespace tessalin::document {

namespace {

// The functions of HTML Tidy the check calls. The library is opened the first time a page is checked, not
// linked: the loader would otherwise map and relocate it at every start, for a tool most sessions never use.
struct Tidy {
    // Why the library cannot be used, naming it; empty when it is open and every function below was found.
    std::string problem;

    decltype(&::tidyLibraryVersion) libraryVersion = nullptr;
    decltype(&::tidyCreate) create = nullptr;
    decltype(&::tidyRelease) release = nullptr;
    decltype(&::tidySetMessageCallback) setMessageCallback = nullptr;
    decltype(&::tidySetErrorBuffer) setErrorBuffer = nullptr;
    decltype(&::tidyOptSetInt) optSetInt = nullptr;
    decltype(&::tidyOptSetBool) optSetBool = nullptr;
    decltype(&::tidySetInCharEncoding) setInCharEncoding = nullptr;
    decltype(&::tidyParseBuffer) parseBuffer = nullptr;
    decltype(&::tidyCleanAndRepair) cleanAndRepair = nullptr;
    decltype(&::tidyRunDiagnostics) runDiagnostics = nullptr;
    decltype(&::tidyBufInit) bufInit = nullptr;
    decltype(&::tidyBufAttach) bufAttach = nullptr;
    decltype(&::tidyBufDetach) bufDetach = nullptr;
    decltype(&::tidyBufFree) bufFree = nullptr;
    decltype(&::tidyGetMessageLevel) getMessageLevel = nullptr;
    decltype(&::tidyGetMessageLine) getMessageLine = nullptr;
    decltype(&::tidyGetMessageColumn) getMessageColumn = nullptr;
    decltype(&::tidyGetMessage) getMessage = nullptr;
};

Tidy open(const std::string& name) {
    Tidy tidy;
    // Local: nothing else in the program is to bind to Tidy's names.
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = dlerror();
        tidy.problem = error != nullptr ? error : name + ": cannot be opened";
        return tidy;
    }
    auto find = [&](auto& function, const char* symbol) {
        if (!tidy.problem.empty()) {
            return;
        }
        void* address = dlsym(library, symbol);
        if (address == nullptr) {
            tidy.problem = name + " lacks the function " + symbol;
            return;
        }
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(address);
    };
    find(tidy.libraryVersion, "tidyLibraryVersion");
    find(tidy.create, "tidyCreate");
    find(tidy.release, "tidyRelease");
    find(tidy.setMessageCallback, "tidySetMessageCallback");
    find(tidy.setErrorBuffer, "tidySetErrorBuffer");
    find(tidy.optSetInt, "tidyOptSetInt");
    find(tidy.optSetBool, "tidyOptSetBool");
    find(tidy.setInCharEncoding, "tidySetInCharEncoding");
    find(tidy.parseBuffer, "tidyParseBuffer");
    find(tidy.cleanAndRepair, "tidyCleanAndRepair");
    find(tidy.runDiagnostics, "tidyRunDiagnostics");
    find(tidy.bufInit, "tidyBufInit");
    find(tidy.bufAttach, "tidyBufAttach");
    find(tidy.bufDetach, "tidyBufDetach");
    find(tidy.bufFree, "tidyBufFree");
    find(tidy.getMessageLevel, "tidyGetMessageLevel");
    find(tidy.getMessageLine, "tidyGetMessageLine");
    find(tidy.getMessageColumn, "tidyGetMessageColumn");
    find(tidy.getMessage, "tidyGetMessage");
    if (!tidy.problem.empty()) {
        dlclose(library);
        tidy = Tidy{std::move(tidy.problem)};
    }
    return tidy;
}

std::mutex opening;
std::string libraryName = TESSALIN_TIDY_SONAME;  // under `opening`
// Every library opened, by name, open for good: a check on a worker thread may still be using one when a
// test changes the name.
std::map<std::string, Tidy, std::less<>> opened;  // under `opening`

// HTML Tidy, opened on the first call.
const Tidy& tidy() {
    const std::lock_guard lock(opening);
    auto found = opened.find(libraryName);
    if (found == opened.end()) {
        found = opened.emplace(libraryName, open(libraryName)).first;
    }
    return found->second;
}

struct Collected {
    const Tidy& tidy;
    std::vector<PageProblem> problems;
};

// Tidy reports while it parses and cleans, on the thread that called it: the check under way there.
thread_local Collected* collecting = nullptr;

// Tidy reports every message here; returning no keeps it from printing the message itself.
Bool TIDY_CALL collect(TidyMessage message) {
    Collected* collected = collecting;
    const Tidy& tidy = collected->tidy;
    const int line = tidy.getMessageLine(message);
    ProblemKind kind;
    switch (tidy.getMessageLevel(message)) {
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
    const char* text = tidy.getMessage(message);
    PageProblem problem;
    problem.line = std::max(0, line);
    problem.column = problem.line > 0 ? std::max(1, tidy.getMessageColumn(message)) : 0;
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
    // Without the library there is no version to name.
    const Tidy& library = tidy();
    return library.problem.empty() ? std::string("HTML Tidy ") + library.libraryVersion() : "HTML Tidy";
}

void useTidyLibrary(std::string name) {
    const std::lock_guard lock(opening);
    libraryName = name.empty() ? TESSALIN_TIDY_SONAME : std::move(name);
}

std::string checkSummary(const PageCheck& check) {
    if (!check.ran) {
        if (!check.notLoaded.empty()) {
            return "HTML Tidy could not be loaded, so the page was not checked: " + check.notLoaded + ".";
        }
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
    const Tidy& library = tidy();
    if (!library.problem.empty()) {
        check.notLoaded = library.problem;
        return check;
    }
    TidyDoc doc = library.create();
    if (doc == nullptr) {
        return check;
    }
    Collected collected{library, {}};
    collecting = &collected;
    library.setMessageCallback(doc, collect);
    // Whatever Tidy would still print goes to a buffer nobody reads.
    TidyBuffer errors;
    library.bufInit(&errors);
    library.setErrorBuffer(doc, &errors);
    library.optSetInt(doc, TidyShowErrors, INT_MAX);
    library.optSetBool(doc, TidyShowWarnings, yes);
    // A tab counts as one character, as in the editor.
    library.optSetInt(doc, TidyTabSize, 1);
    library.setInCharEncoding(doc, "utf8");

    // Tidy reads from a buffer of its own type; a copy gives it one it may not change in ours.
    std::string page(text);
    TidyBuffer input;
    library.bufInit(&input);
    library.bufAttach(&input, reinterpret_cast<byte*>(page.data()), static_cast<uint>(page.size()));
    const int parsed = library.parseBuffer(doc, &input);
    if (parsed >= 0 && parsed < 2) {
        // Cleaning (in Tidy's own tree) finds what parsing alone does not, and the diagnostics need it.
        library.cleanAndRepair(doc);
        library.runDiagnostics(doc);
    }
    library.bufDetach(&input);
    library.bufFree(&errors);
    library.release(doc);
    collecting = nullptr;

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
