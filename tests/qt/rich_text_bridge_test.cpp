#include "qt/editor/rich_text_bridge.h"

#include <gtest/gtest.h>

#include <QTextDocument>

#include "document/rtf/rtf_reader.h"
#include "document/rtf/rtf_writer.h"
#include "document/rtf_test_support.h"

namespace tessalin::qt {
namespace {

using document::CharFormat;
using document::RichText;

CharFormat format(std::string face, int size, bool bold, std::optional<forms::Rgb> colour) {
    CharFormat out;
    out.face = std::move(face);
    out.size = size;
    out.bold = bold;
    out.colour = colour;
    return out;
}

TEST(RichTextBridge, BoldColouredRunSurvivesTheEditorAndAFile) {
    const CharFormat boldRed = format("Courier New", 28, true, forms::Rgb{200, 0, 0});
    RichText original;
    original.runs = {{"plain ", CharFormat{}}, {"bold red", boldRed}, {"\nsecond\u2028line", CharFormat{}}};

    QTextDocument first;
    first.setDefaultFont(QFont("Test Sans", 11));
    loadRichText(first, original);
    const RichText fromEditor = richTextOf(first);

    const std::optional<RichText> fromFile = document::readRtf(document::writeRtf(fromEditor));
    ASSERT_TRUE(fromFile.has_value());
    QTextDocument second;
    second.setDefaultFont(QFont("Test Sans", 11));
    loadRichText(second, *fromFile);

    const CharFormat plain = format("Test Sans", 24, false, std::nullopt);
    const RichText expected{{{"plain ", plain}, {"bold red", boldRed}, {"\nsecond\u2028line", plain}}, {}};
    EXPECT_EQ(fromEditor, expected);
    EXPECT_EQ(richTextOf(second), expected);
}

TEST(RichTextBridge, LoadReplacesTheTextAndCannotBeUndone) {
    QTextDocument document;
    document.setPlainText("old text");
    loadRichText(document, RichText{{{"new", CharFormat{}}}, {}});
    EXPECT_EQ(document.toPlainText(), "new");
    EXPECT_FALSE(document.isUndoAvailable());
    EXPECT_TRUE(document.isUndoRedoEnabled());
}

}  // namespace
}  // namespace tessalin::qt
