/*
 * Runs pages through HTML Tidy with checkPage and checks the PageCheck it returns: whether Tidy
 * ran, why its library failed to load, and each problem with its line, column, kind, message and
 * UTF-16 offset. Later tests cover empty, binary and clean pages, swapping in another library
 * through useTidyLibrary, turning lines and columns into offsets, moving offsets across edits, and
 * the summary and kind words. useTidyLibrary affects every later call, so the swapping test puts
 * the installed library back before it ends.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "document/page_check.h"

namespace tessalin::document {

// GoogleTest finds this printer by argument-dependent lookup, since it sits in PageProblem's
// namespace, and uses it to show each problem when two lists differ.
void PrintTo(const PageProblem& problem, std::ostream* os) {
    *os << problem.line << ":" << problem.column << " " << problemKindText(problem.kind) << " \"" << problem.message
        << "\" at " << problem.offset;
}

namespace {

using Kind = ProblemKind;

TEST(PageCheck, APageWithKnownProblemsGivesTheirPlacesKindsAndMessages) {
    // Line 4 starts with a tab (one character); line 6 has an accent and a character outside the BMP (two
    // UTF-16 units) before the unknown element.
    const std::string page =
        "<html>\n"
        "<head><title>x</title></head>\n"
        "<body>\n"
        "\t<p>Hello <b>bold</p>\n"
        "<img src=a.png>\n"
        "<p>\xC3\xA9\xF0\x9F\x98\x80 <foo>bar</foo> &bogus; x</p></body>\n";
    const PageCheck check = checkPage(page);
    ASSERT_TRUE(check.ran);
    // Lines start at UTF-16 offsets 0, 7, 37, 44, 66 and 82. Problems at one place keep Tidy's order.
    const std::vector<PageProblem> expected{
        {1, 1, Kind::Warning, "missing <!DOCTYPE> declaration", 0},
        {4, 11, Kind::Warning, "missing </b> before </p>", 54},
        {5, 1, Kind::Info, "value for attribute \"src\" missing quote marks", 66},
        {5, 1, Kind::Warning, "inserting implicit <b>", 66},
        {5, 1, Kind::Warning, "missing </b> before <p>", 66},
        {5, 1, Kind::Warning, "<img> lacks \"alt\" attribute", 66},
        {6, 4, Kind::Warning, "inserting implicit <b>", 85},
        {6, 7, Kind::Error, "<foo> is not recognized!", 89},
        {6, 7, Kind::Warning, "discarding unexpected <foo>", 89},
        {6, 15, Kind::Warning, "discarding unexpected </foo>", 97},
        {6, 22, Kind::Warning, "unescaped & or unknown entity \"&bogus\"", 104},
    };
    EXPECT_EQ(check.problems, expected);
}

TEST(PageCheck, ACleanPageHasNoProblemsAndTidyPrintsNothing) {
    const std::string page =
        "<!DOCTYPE html>\n<html>\n<head>\n<title>Clean</title>\n</head>\n<body>\n"
        "<p>Fine &amp; dandy.</p>\n</body>\n</html>\n";
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const PageCheck check = checkPage(page);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(check.ran);
    // The streamed text is only evaluated when the expectation fails, so front() is reached only
    // when there is at least one problem.
    EXPECT_TRUE(check.problems.empty()) << check.problems.front().message;
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
}

TEST(PageCheck, AnEmptyOrBinaryPageIsCheckedToo) {
    EXPECT_TRUE(checkPage("").ran);
    // The explicit length keeps the embedded NUL and the bytes after it, which the C-string
    // constructor would cut off.
    const std::string odd("<p>\xFF\xFE\x01 x\0y</p>", 13);
    const PageCheck check = checkPage(odd);
    EXPECT_TRUE(check.ran);
    for (const PageProblem& problem : check.problems) {
        // Even for bytes that are not UTF-8, each offset must stay within the page's size.
        EXPECT_LE(problem.offset, odd.size());
    }
}

// Points the check at another library for one test, and back at the installed one whatever happens.
class OtherTidyLibrary {
public:
    // Passing a name swaps the library for every later check until the destructor passes the empty
    // name.
    explicit OtherTidyLibrary(const std::string& name) { useTidyLibrary(name); }
    ~OtherTidyLibrary() { useTidyLibrary(""); }
    // Copying is deleted so that each swap is undone by exactly one destructor.
    OtherTidyLibrary(const OtherTidyLibrary&) = delete;
    OtherTidyLibrary& operator=(const OtherTidyLibrary&) = delete;
};

TEST(PageCheck, ALibraryThatIsMissingOrNotHtmlTidyIsNamedAndThePageIsNotCalledClean) {
    const struct {
        std::string library;
        std::string why;
    } cases[] = {
        {"libtessalin-no-such-tidy.so.0", "libtessalin-no-such-tidy.so.0: cannot open shared object file"},
        // There, but without Tidy's functions.
        {"libm.so.6", "libm.so.6 lacks the function tidyLibraryVersion"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        const OtherTidyLibrary other(c.library);
        const PageCheck check = checkPage("<p>x");
        EXPECT_FALSE(check.ran);
        EXPECT_TRUE(check.problems.empty());
        // rfind at position 0 tests for a prefix, so the loader's text may go on after why. The
        // summary quotes notLoaded whole, and tidyVersion falls back to the bare name.
        EXPECT_EQ(check.notLoaded.rfind(c.why, 0), 0u) << check.notLoaded;
        EXPECT_EQ(checkSummary(check),
                  "HTML Tidy could not be loaded, so the page was not checked: " + check.notLoaded + ".");
        EXPECT_EQ(tidyVersion(), "HTML Tidy");
    }
    // Back with the installed library, pages are checked again.
    const PageCheck check = checkPage("<p>x");
    // other's destructor ran at the end of each pass, so the installed library checks the page
    // again.
    EXPECT_TRUE(check.ran);
    EXPECT_EQ(check.notLoaded, "");
    EXPECT_FALSE(check.problems.empty());
    EXPECT_EQ(tidyVersion().rfind("HTML Tidy 5.", 0), 0u) << tidyVersion();
}

TEST(PageCheck, LinesAndColumnsBecomeUtf16Offsets) {
    const std::string text = "ab\n\xC3\xA9\xF0\x9F\x98\x80z\n\nlast";
    struct Case {
        int line;
        int column;
        std::size_t offset;
    };
    const Case cases[] = {
        {1, 1, 0}, {1, 3, 2}, {1, 9, 2},  // past the line's end: its end
        {2, 1, 3}, {2, 2, 4}, {2, 3, 6},  // after the accent, then after the two units of U+1F600
        {2, 4, 7}, {3, 1, 8}, {3, 5, 8}, {4, 2, 10}, {9, 1, 13},  // past the text: its end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf16OffsetOf(text, c.line, c.column), c.offset) << c.line << ":" << c.column;
    }
}

// Each case is offset, edit position, units removed, units added, expected. An offset after the
// removed span moves by added minus removed (30 - 5 + 1 = 26). One inside the span (22 within 20
// to 25) falls back to the edit's start. One at the span's end counts as after it: 25 - 5 + 0 =
// 20.
TEST(PageCheck, OffsetsFollowEdits) {
    struct Case {
        std::size_t offset, position, removed, added, expected;
    };
    const Case cases[] = {
        {10, 20, 5, 1, 10},  // before the edit
        {10, 10, 0, 3, 13},  // typed right at it: the problem's text moved on
        {30, 20, 5, 1, 26},  // after a replacement
        {22, 20, 5, 1, 20},  // inside what was removed: the edit's start
        {25, 20, 5, 0, 20},  // right after what was removed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(offsetAfterEdit(c.offset, c.position, c.removed, c.added), c.expected) << c.offset;
    }
}

// A default PageCheck has ran false and gets the could-not-check wording. Once ran is true, the
// counts of problems and of errors choose the wording: for example {warning, error} gives 2
// problems, 1 of them an error.
TEST(PageCheck, TheSummarySaysHowManyProblemsAndErrors) {
    const std::string tidy = tidyVersion();
    PageCheck check;
    EXPECT_EQ(checkSummary(check), "HTML Tidy could not check the page.");
    check.ran = true;
    EXPECT_EQ(checkSummary(check), tidy + " found no problems: the page is clean.");
    const PageProblem warning{1, 1, Kind::Warning, "w", 0};
    const PageProblem error{2, 1, Kind::Error, "e", 5};
    const struct {
        std::vector<PageProblem> problems;
        std::string said;
    } cases[] = {
        {{warning}, " found 1 problem."},
        {{error}, " found 1 problem, an error."},
        {{warning, warning}, " found 2 problems."},
        {{warning, error}, " found 2 problems, 1 of them an error."},
        {{error, warning, error}, " found 3 problems, 2 of them errors."},
        {{error, error}, " found 2 problems, all of them errors."},
    };
    for (const auto& c : cases) {
        check.problems = c.problems;
        EXPECT_EQ(checkSummary(check), tidy + c.said);
    }
}

TEST(PageCheck, KindsHaveTheirWords) {
    EXPECT_EQ(problemKindText(Kind::Error), "Error");
    EXPECT_EQ(problemKindText(Kind::Warning), "Warning");
    EXPECT_EQ(problemKindText(Kind::Accessibility), "Accessibility");
    EXPECT_EQ(problemKindText(Kind::Info), "Info");
    EXPECT_EQ(tidyVersion().rfind("HTML Tidy 5.", 0), 0u) << tidyVersion();
}

}  // namespace
}  // namespace tessalin::document
