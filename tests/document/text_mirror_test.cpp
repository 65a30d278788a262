/*
 * Checks TextMirror, which keeps a copy of the editor's UTF-16 text and, from the editor's change
 * notices, reads back only the units that changed. MirroredText stands in for the editor. apply
 * edits its own string, then calls changed with the position, the removed and added counts and the
 * new length. read calls mirror.text with the current length and a callback that copies a range
 * and counts the units it copies. Tests then check both the text and how much was read. replaced
 * takes a replace-all without any read-back, as long as the mirror can confirm the edit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/text_mirror.h"

namespace tessalin::document {
namespace {

// An edit as the editor reports it afterwards: at `position`, `removed` units gave way to `added`. The
// notice may claim more than changed (the editor's notice for a whole new text counts its end mark too):
// `claimedExtra` units more on both sides.
struct Edit {
    long position;
    long removed;
    std::u16string_view added;
    long claimedExtra = 0;
};

// A plain text editor that sends its notices to a mirror and counts what the mirror reads back.
class MirroredText {
public:
    explicit MirroredText(std::u16string_view start) : text(start) {}

    // The notice goes out after the edit, with the length afterwards, just as the editor reports
    // it.
    void apply(const Edit& edit) {
        text.replace(static_cast<std::size_t>(edit.position), static_cast<std::size_t>(edit.removed), edit.added);
        mirror.changed(edit.position, edit.removed + edit.claimedExtra,
                       static_cast<long>(edit.added.size()) + edit.claimedExtra, length());
    }
    // A change the mirror is not told of.
    void applyUnnoticed(const Edit& edit) {
        text.replace(static_cast<std::size_t>(edit.position), static_cast<std::size_t>(edit.removed), edit.added);
    }
    std::u16string_view read() {
        unitsRead = 0;
        // The callback asserts that each requested range lies inside the current text. unitsRead
        // then shows exactly how much the mirror asked for.
        return mirror.text(length(), [this](long from, long to, char16_t* out) {
            ASSERT_LE(0, from);
            ASSERT_LE(from, to);
            ASSERT_LE(to, length());
            text.copy(out, static_cast<std::size_t>(to - from), static_cast<std::size_t>(from));
            unitsRead += to - from;
        });
    }
    long length() const { return static_cast<long>(text.size()); }

    std::u16string text;
    TextMirror mirror;
    long unitsRead = 0;
};

struct MirrorCase {
    const char* name;
    std::u16string_view start;
    std::vector<Edit> edits;
    std::u16string_view expected;
    long unitsRead;  // by the read after the edits
};

TEST(TextMirror, ReadsBackOnlyWhatTheEditsTouched) {
    // The mirror reads back one span from the first changed unit to the last. Edits at 1 and 6 of
    // "abcdefgh" read 6 units, the span between them included. A deletion, or an insert later
    // removed, leaves nothing to read. A same-text replacement of two units still reads those 2.
    // An edit inside an earlier one stays within that earlier one's 4 units.
    const MirrorCase cases[] = {
        {"nothing changed", u"abcdef", {}, u"abcdef", 0},
        {"typing in the middle", u"abcdef", {{3, 0, u"X"}, {4, 0, u"Y"}}, u"abcXYdef", 2},
        {"deleting", u"abcdef", {{1, 2, u""}}, u"adef", 0},
        {"typing at the start", u"abcdef", {{0, 0, u"X"}}, u"Xabcdef", 1},
        {"typing at the end", u"abcdef", {{6, 0, u"XY"}}, u"abcdefXY", 2},
        {"edits far apart read what lies between", u"abcdefgh", {{1, 1, u"B"}, {6, 1, u"G"}}, u"aBcdefGh", 6},
        {"an edit undone", u"abcdef", {{2, 0, u"XX"}, {2, 2, u""}}, u"abcdef", 0},
        {"a new text, claimed one unit larger", u"abc", {{0, 3, u"", 1}, {0, 0, u"wxyz", 1}}, u"wxyz", 4},
        {"a change of looks only", u"abcdef", {{2, 2, u"cd"}}, u"abcdef", 2},
        {"emptied", u"abc", {{0, 3, u""}}, u"", 0},
        {"line breaks are units", u"a\nb", {{1, 1, u"\n\n"}}, u"a\n\nb", 2},
        {"an edit inside an earlier one", u"abcdef", {{1, 4, u"XYZW"}, {2, 1, u"q"}}, u"aXqZWf", 4},
    };
    for (const MirrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        MirroredText editor(c.start);
        EXPECT_EQ(editor.read(), c.start);
        // Before any notice the mirror knows nothing, so its first read takes the whole text.
        EXPECT_EQ(editor.unitsRead, editor.length()) << "the first read takes it all";
        for (const Edit& edit : c.edits) {
            editor.apply(edit);
        }
        EXPECT_EQ(editor.read(), c.expected);
        EXPECT_EQ(editor.unitsRead, c.unitsRead);
        EXPECT_EQ(editor.read(), c.expected);
        // A second read with no edits in between reads nothing.
        EXPECT_EQ(editor.unitsRead, 0) << "read back once only";
    }
}

TEST(TextMirror, AChangeWithoutANoticeIsCaughtByTheLength) {
    MirroredText editor(u"abcdef");
    editor.read();
    // The unnoticed change makes the length 7 where the mirror knew 6. That mismatch alone makes
    // it read all 7 units.
    editor.applyUnnoticed({2, 1, u"XY"});
    EXPECT_EQ(editor.read(), u"abXYdef");
    EXPECT_EQ(editor.unitsRead, 7);

    // A notice that does not fit the length known before it: what went by unnoticed is read back too.
    editor.applyUnnoticed({0, 0, u"1"});
    // The unnoticed insert brought the text to 8. The notice (remove 1, add 1, length 8) then
    // implies 8 units before the edit, but the mirror knew 7, so it reads all 8.
    editor.apply({7, 1, u"F"});
    EXPECT_EQ(editor.read(), u"1abXYdeF");
    EXPECT_EQ(editor.unitsRead, 8);
}

TEST(TextMirror, ManyEditsInARowStayEqualToTheText) {
    MirroredText editor(u"The quick brown fox\njumps over\nthe lazy dog.");
    const Edit edits[] = {{4, 5, u"slow"}, {0, 0, u"<p>"}, {10, 0, u"\n"}, {20, 8, u""},          {3, 1, u"THE"},
                          {0, 3, u""},     {15, 0, u"!!"}, {2, 30, u"x"},  {0, 0, u"long start "}};
    for (const Edit& edit : edits) {
        editor.apply(edit);
        // Reads happen only after edits at even positions, so some notices pile up before the
        // mirror reads anything.
        if (edit.position % 2 == 0) {  // some reads between the edits, some edits in a row
            EXPECT_EQ(editor.read(), editor.text);
        }
    }
    EXPECT_EQ(editor.read(), editor.text);
}

struct ReplacedCase {
    const char* name;
    std::u16string_view start;
    std::vector<TextRange> ranges;
    std::u16string_view with;
    std::u16string_view expected;
};

// The editor's replace-all: one edit, one notice from the first range to the end of the last.
void replaceAsTheEditorDoes(MirroredText& editor, const std::vector<TextRange>& ranges, std::u16string_view with) {
    std::u16string replaced = editor.text.substr(0, static_cast<std::size_t>(ranges.front().start));
    long at = ranges.front().start;
    for (const TextRange& range : ranges) {
        replaced += editor.text.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(range.start - at));
        replaced += with;
        at = range.end;
    }
    const long tail = editor.length() - ranges.back().end;
    replaced += editor.text.substr(static_cast<std::size_t>(at));
    editor.text = replaced;
    const long first = ranges.front().start;
    editor.mirror.changed(first, ranges.back().end - first, editor.length() - tail - first, editor.length());
}

// When the ranges and replacement match the notice, replaced returns true and the following read
// takes nothing.
TEST(TextMirror, FollowsAReplaceAllWithoutReadingBack) {
    const ReplacedCase cases[] = {
        {"shorter", u"a@@b@@c@@", {{1, 3}, {4, 6}, {7, 9}}, u"#", u"a#b#c#"},
        {"longer", u"@@a@@b", {{0, 2}, {3, 5}}, u"###", u"###a###b"},
        {"same length", u"xaxbx", {{0, 1}, {2, 3}, {4, 5}}, u"y", u"yayby"},
        {"to nothing", u"abab", {{0, 2}, {2, 4}}, u"", u""},
        {"matches of two lengths, all longer", u"a\U00010400b\u00e9", {{1, 3}, {4, 5}}, u"xyz", u"axyzbxyz"},
    };
    for (const ReplacedCase& c : cases) {
        SCOPED_TRACE(c.name);
        MirroredText editor(c.start);
        editor.read();
        replaceAsTheEditorDoes(editor, c.ranges, c.with);
        ASSERT_EQ(editor.text, c.expected);
        EXPECT_TRUE(editor.mirror.replaced(c.ranges, c.with, editor.length()));
        EXPECT_EQ(editor.read(), c.expected);
        EXPECT_EQ(editor.unitsRead, 0);
    }
}

// In each case below, replaced returns false and the next read brings back the true text.
TEST(TextMirror, AReplaceAllItCannotVouchForIsReadBack) {
    const std::vector<TextRange> ranges{{1, 2}, {3, 5}};
    {
        SCOPED_TRACE("the replacement is longer than one match and shorter than another");
        // "##" is longer than the 1-unit match but shorter than the 3-unit one.
        const std::vector<TextRange> uneven{{1, 2}, {3, 6}};
        MirroredText editor(u"a@b@@@c");
        editor.read();
        replaceAsTheEditorDoes(editor, uneven, u"##");
        EXPECT_FALSE(editor.mirror.replaced(uneven, u"##", editor.length()));
        EXPECT_EQ(editor.read(), u"a##b##c");
    }
    {
        SCOPED_TRACE("another edit between the matches came first");
        MirroredText editor(u"a@b@@c");
        editor.read();
        // This edit's notice is still unread when the replace-all arrives.
        editor.apply({2, 1, u"B"});
        replaceAsTheEditorDoes(editor, ranges, u"#");
        EXPECT_FALSE(editor.mirror.replaced(ranges, u"#", editor.length()));
        EXPECT_EQ(editor.read(), u"a#B#c");
    }
    {
        SCOPED_TRACE("the notice reaches outside the ranges");
        MirroredText editor(u"a@b@@c");
        editor.read();
        editor.text = u"A#b#c";
        // The notice starts at 0, before the first range at 1.
        editor.mirror.changed(0, 5, 4, editor.length());
        EXPECT_FALSE(editor.mirror.replaced(ranges, u"#", editor.length()));
        EXPECT_EQ(editor.read(), u"A#b#c");
    }
    {
        SCOPED_TRACE("never read before");
        MirroredText editor(u"a@b@@c");
        // With no earlier read, the mirror has no copy to apply the replacement to.
        replaceAsTheEditorDoes(editor, ranges, u"#");
        EXPECT_FALSE(editor.mirror.replaced(ranges, u"#", editor.length()));
        EXPECT_EQ(editor.read(), u"a#b#c");
    }
}

}  // namespace
}  // namespace tessalin::document
