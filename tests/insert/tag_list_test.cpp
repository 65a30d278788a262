/*
 * Tests the tag table: its 56 display names in order, each closing tag, the case-insensitive
 * ordering that listsBefore gives, exact lookup by findTag, and wrapInTag's output. tagList
 * supplies entries that carry displayName, openingTag and closingTag. findTag returns a pointer
 * into that table, and wrapInTag uses the entry to surround a selection with its pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "insert/tag_list.h"

namespace tessalin::insert {
namespace {

TEST(TagList, ShowsTheFiftySixNamesInListOrder) {
    const std::vector<std::string> expected = {"Address",
                                               "Anchor",
                                               "Applet",
                                               "Big",
                                               "Body",
                                               "Bold",
                                               "Break",
                                               "Caption",
                                               "Center",
                                               "Code",
                                               "Defined list",
                                               "Definition term",
                                               "Emphasis",
                                               "Font",
                                               "Form",
                                               "Head",
                                               "Header 1",
                                               "Header 2",
                                               "Header 3",
                                               "Header 4",
                                               "Header 5",
                                               "Header 6",
                                               "Horizontal line",
                                               "HTML",
                                               "Image",
                                               "Input",
                                               "Is Index",
                                               "Italics",
                                               "Keyboard",
                                               "Link",
                                               "List",
                                               "Map",
                                               "Menu",
                                               "Meta",
                                               "Option",
                                               "Ordered list",
                                               "Paragraph",
                                               "Parameter",
                                               "Preformatted text",
                                               "Sample",
                                               "Select",
                                               "Small",
                                               "Strike through",
                                               "Strong",
                                               "Style",
                                               "Subscript",
                                               "Superscript",
                                               "Table",
                                               "Table data",
                                               "Table header",
                                               "Table row",
                                               "Text area",
                                               "Title",
                                               "Underline",
                                               "Unordered list",
                                               "Variable"};
    std::vector<std::string> shown;
    for (const auto& tag : tagList()) {
        shown.emplace_back(tag.displayName);
    }
    // The whole sequence is compared, so a missing, extra or moved name fails here.
    EXPECT_EQ(shown, expected);
}

TEST(TagList, EveryClosingTagIsTheOpeningTagWithASlash) {
    for (const auto& tag : tagList()) {
        SCOPED_TRACE(std::string(tag.displayName));
        // The opening tag must have at least three characters, as in "<b>", so that substr(1)
        // keeps the name and bracket. "<b>" yields the expected "</b>".
        ASSERT_GE(tag.openingTag.size(), 3u);
        EXPECT_EQ(std::string(tag.closingTag), "</" + std::string(tag.openingTag.substr(1)));
    }
}

TEST(TagList, TheTableIsInTheOrderASortedListGivesIt) {
    // Filling a sorted list in any order must give the table's order back.
    std::vector<std::string> names;
    for (const auto& tag : tagList()) {
        names.emplace_back(tag.displayName);
    }
    // Reversing and then rotating by 17 scrambles the order. A stable sort by listsBefore must
    // restore it, which means the table is already sorted under that rule.
    auto shuffled = names;
    std::reverse(shuffled.begin(), shuffled.end());
    std::rotate(shuffled.begin(), shuffled.begin() + 17, shuffled.end());
    std::stable_sort(shuffled.begin(), shuffled.end(),
                     [](const std::string& a, const std::string& b) { return listsBefore(a, b); });
    EXPECT_EQ(shuffled, names);
}

TEST(TagList, ListOrderIgnoresCaseAndKeepsEqualNamesInTheOrderAdded) {
    struct Case {
        const char* left;
        const char* right;
        bool before;
    };
    // Case is ignored, a prefix sorts before its extension, and the first differing letter
    // decides, as 'e' before 'i' in Defined and Definition. The relation is strict: names equal
    // but for case compare false both ways, and the empty string comes first.
    const Case cases[] = {
        {"Horizontal line", "HTML", true},  // 'o' < 't' once case is ignored; byte order would say otherwise
        {"HTML", "Horizontal line", false},
        {"Is Index", "Italics", true},
        {"Table", "Table data", true},  // a prefix comes first
        {"Table data", "Table", false},
        {"Header 6", "Horizontal line", true},
        {"Defined list", "Definition term", true},
        {"html", "HTML", false},  // equal but for case: neither goes first
        {"HTML", "html", false},
        {"a", "B", true},
        {"B", "a", false},
        {"", "A", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " / " + c.right);
        EXPECT_EQ(listsBefore(c.left, c.right), c.before);
    }

    std::vector<std::string> added = {"html", "Body", "HTML", "body", "Html"};
    std::stable_sort(added.begin(), added.end(),
                     [](const std::string& a, const std::string& b) { return listsBefore(a, b); });
    // Names equal but for case keep their insertion order under stable_sort: Body stays before
    // body, and html, HTML and Html stay as they were added.
    EXPECT_EQ(added, (std::vector<std::string>{"Body", "body", "html", "HTML", "Html"}));
}

TEST(TagList, WrapsTheSelectionInTheChosenPair) {
    struct Case {
        const char* name;
        std::string selection;
        std::string inserted;
    };
    // wrapInTag adds the pair verbatim. There is no trimming or escaping, line endings are kept,
    // br and img still get a closing tag, and an empty selection gives the bare pair.
    const Case cases[] = {
        {"Bold", "Hello", "<b>Hello</b>"},
        {"Table row", "", "<tr></tr>"},
        {"Break", "", "<br></br>"},
        {"Anchor", "", "<a></a>"},
        {"Image", "", "<img></img>"},
        {"Address", "", "<address></address>"},
        {"Text area", "x", "<textarea>x</textarea>"},
        {"Header 3", " two  spaces ", "<h3> two  spaces </h3>"},
        {"Preformatted text", "first line\n  second\r\nthird\n", "<pre>first line\n  second\r\nthird\n</pre>"},
        {"Variable", "<b>&amp;\"q\"</b>", "<var><b>&amp;\"q\"</b></var>"},
        {"HTML", std::string("a\0b", 3), std::string("<html>a\0b</html>", 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* tag = findTag(c.name);
        // A missing name stops the test, because the dereference below would otherwise use a null
        // pointer.
        ASSERT_NE(tag, nullptr);
        // The HTML case embeds a NUL: 3 selection bytes plus 6 opening and 7 closing bytes make
        // the 16-byte result. The text must therefore be handled by length, not as C strings.
        EXPECT_EQ(wrapInTag(*tag, c.selection), c.inserted);
    }
}

TEST(TagList, LooksNamesUpExactly) {
    // Lookup is exact: any change of case, surrounding spaces, a trailing newline or a near-miss
    // spelling such as Underlined all fail.
    const char* unknown[] = {"", "bold", "BOLD", "Bold ", " Bold", "Underlined", "Break\n"};
    for (const auto* name : unknown) {
        SCOPED_TRACE(name);
        EXPECT_EQ(findTag(name), nullptr);
    }
    for (const auto& tag : tagList()) {
        // Address equality ties findTag's result to the table entry itself.
        EXPECT_EQ(findTag(tag.displayName), &tag);
    }
}

}  // namespace
}  // namespace tessalin::insert
