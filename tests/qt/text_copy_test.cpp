#include "qt/editor/text_copy.h"

#include <gtest/gtest.h>

#include <QTextCursor>

#include <chrono>
#include <string>

#include "document/rtf/rtf_writer.h"
#include "qt/editor/rich_edit.h"
#include "qt/editor/rich_text_bridge.h"

namespace tessalin::qt {
namespace {

using namespace std::chrono_literals;

std::string utf8Of(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

// Copies in the smallest slices there are; the number of slices it took.
template <typename Take>
int copyInSlices(TextCopy& copy, Take take) {
    int slices = 1;
    while (!copy.copyFor(0ns)) {
        ++slices;
    }
    take();
    return slices;
}

// A page with short lines, empty lines, accents, astral characters and a line long enough to be held as
// several blocks joined by soft breaks: copied a slice at a time it is the text a save writes.
TEST(TextCopy, CopiesThePlainTextInSlicesAsASaveReadsIt) {
    std::string page;
    for (int i = 0; i < 400; ++i) {
        page += i % 7 == 0 ? "\n" : "<p>caf\u00e9 \U0001F600 line " + std::to_string(i) + "</p>\n";
    }
    page += std::string(40 * 1024, 'x') + " end\nlast";
    RichEdit editor;
    editor.setUtf8Text(page);
    ASSERT_TRUE(editor.mayHaveSoftBreaks());
    ASSERT_GT(editor.document()->blockCount(), 400 + 8);

    TextCopy copy(editor, false);
    std::u16string text;
    EXPECT_GT(copyInSlices(copy, [&] { text = copy.takeText(); }), 10);
    EXPECT_FALSE(copy.spoiled());
    EXPECT_EQ(utf8Of(text), page);
    EXPECT_EQ(utf8Of(text), editor.utf8Text());
}

TEST(TextCopy, CopiesRichTextInSlicesAsASaveReadsIt) {
    document::RichText rich;
    for (int i = 0; i < 2000; ++i) {
        document::CharFormat look;
        look.face = i % 3 == 0 ? "Arial" : "Courier New";
        look.bold = i % 2 == 0;
        look.colour = i % 5 == 0 ? std::optional(forms::Rgb{10, 20, 30}) : std::nullopt;
        rich.append(i % 4 == 0 ? "line end\n" : "some words ", look);
    }
    RichEdit editor;
    loadRichText(*editor.document(), rich);

    TextCopy copy(editor, true);
    document::FormattedText copied;
    EXPECT_GT(copyInSlices(copy, [&] { copied = copy.takeFormatted(); }), 10);
    EXPECT_EQ(document::writeRtf(copied), document::writeRtf(formattedTextOf(*editor.document())));
    EXPECT_EQ(copied.toRichText(), richTextOf(*editor.document()));
}

// A key typed between two slices changes the text under the copy: the copy says so and copies no more, for
// plain and rich text alike.
TEST(TextCopy, AnEditBetweenSlicesSpoilsTheCopy) {
    for (const bool withFormats : {false, true}) {
        SCOPED_TRACE(withFormats ? "rich text" : "plain text");
        RichEdit editor;
        std::string page;
        for (int i = 0; i < 1000; ++i) {
            page += "line " + std::to_string(i) + "\n";
        }
        editor.setUtf8Text(page);
        TextCopy copy(editor, withFormats);
        ASSERT_FALSE(copy.copyFor(0ns));
        EXPECT_FALSE(copy.spoiled());
        QTextCursor cursor(editor.document());
        cursor.insertText(QStringLiteral("x"));
        EXPECT_TRUE(copy.spoiled());
        EXPECT_FALSE(copy.copyFor(std::chrono::nanoseconds::max()));
    }
}

}  // namespace
}  // namespace tessalin::qt
