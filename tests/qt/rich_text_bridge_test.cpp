/*
 * Tests the bridge between RichText runs and a QTextDocument: loadRichText fills the editor, and
 * richTextOf and formattedTextOf read it back. One test sends text through the editor and an RTF
 * file and back; another checks that a load wipes the undo history. loadRichText is compared
 * character by character, formats included, with a plain run-by-run loader on the RTF fixtures and
 * on thousands of varied runs. The read-back is checked against the runs, the RTF written from
 * them and the count of distinct formats.
 */
#include "qt/editor/rich_text_bridge.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

#include "document/rtf/rtf_reader.h"
#include "document/rtf/rtf_writer.h"
#include "document/rtf_test_support.h"

namespace tessalin::qt {
namespace {

using document::CharFormat;
using document::RichText;

// Builds a CharFormat with italic, underline and strikeout left at their defaults.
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
    // A paragraph break and a U+2028 line separator sit inside one run; both must come back in
    // that run.
    original.runs = {{"plain ", CharFormat{}}, {"bold red", boldRed}, {"\nsecond\u2028line", CharFormat{}}};

    QTextDocument first;
    // Runs with an empty CharFormat take the document's default font, so both documents are given
    // the same one.
    first.setDefaultFont(QFont("Test Sans", 11));
    loadRichText(first, original);
    const RichText fromEditor = richTextOf(first);

    const std::optional<RichText> fromFile = document::readRtf(document::writeRtf(fromEditor));
    ASSERT_TRUE(fromFile.has_value());
    QTextDocument second;
    second.setDefaultFont(QFont("Test Sans", 11));
    loadRichText(second, *fromFile);

    // How empty-format runs read back from these documents: the default face, a size of 24, not
    // bold, no colour.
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
    // The load leaves nothing to undo, yet undo stays switched on for the edits that follow.
    EXPECT_FALSE(document.isUndoAvailable());
    EXPECT_TRUE(document.isUndoRedoEnabled());
}

// The loader as it first was: one insertion for each run, with a format made for it. Slow, plainly right.
void loadRunByRun(QTextDocument& document, const RichText& text) {
    // Switched off so the load itself cannot be undone, and back on at the end.
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const document::TextRun& run : text.runs) {
        QTextCharFormat out;
        // An empty face sets no family, leaving the document's default in force.
        if (!run.format.face.empty()) {
            out.setFontFamilies(QStringList{QString::fromStdString(run.format.face)});
        }
        // Sizes are in half points: 28 gives 14 points.
        out.setFontPointSize(run.format.size / 2.0);
        out.setFontWeight(run.format.bold ? QFont::Bold : QFont::Normal);
        out.setFontItalic(run.format.italic);
        out.setFontUnderline(run.format.underline);
        out.setFontStrikeOut(run.format.strikeout);
        if (run.format.colour) {
            out.setForeground(QColor(run.format.colour->red, run.format.colour->green, run.format.colour->blue));
        }
        cursor.insertText(QString::fromStdString(run.utf8Text), out);
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(true);
}

// Every character of the document with its format, the paragraph separators included.
std::vector<std::pair<QChar, QTextCharFormat>> charactersOf(const QTextDocument& document) {
    std::vector<std::pair<QChar, QTextCharFormat>> out;
    // Each block after the first stands for a paragraph separator, counted as a newline with the
    // block's own format, so a separator's format is compared too.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin()) {
            out.emplace_back(QChar(u'\n'), block.charFormat());
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            for (QChar c : fragment.text()) {
                out.emplace_back(c, fragment.charFormat());
            }
        }
    }
    return out;
}

void expectLoadsAsRunByRun(const RichText& text, const std::string& name) {
    QTextDocument expected;
    loadRunByRun(expected, text);
    QTextDocument loaded;
    loaded.setPlainText("old text");
    loadRichText(loaded, text);
    // Raw text keeps the line separators that plain text would turn into newlines.
    EXPECT_EQ(loaded.toRawText(), expected.toRawText()) << name;
    const auto want = charactersOf(expected);
    const auto got = charactersOf(loaded);
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Stops at the first differing character instead of reporting thousands.
        ASSERT_TRUE(got[i] == want[i]) << name << ": character " << i << " differs";
    }
}

TEST(RichTextBridge, LoadsTheFixturesWithTheFormatsOfARunByRunLoad) {
    const QStringList names = QDir(TESSALIN_FIXTURES "/rtf").entryList({"*.rtf"}, QDir::Files);
    // The count is fixed so a missing fixture fails rather than quietly testing less.
    ASSERT_EQ(names.size(), 4);
    for (const QString& name : names) {
        QFile file(TESSALIN_FIXTURES "/rtf/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const std::optional<RichText> text = document::readRtf(std::string_view(bytes.constData(), bytes.size()));
        ASSERT_TRUE(text.has_value()) << name.toStdString();
        ASSERT_FALSE(text->runs.empty());
        expectLoadsAsRunByRun(*text, name.toStdString());
    }
}

TEST(RichTextBridge, LoadsAParagraphOfManyRunsWithTheFormatsOfARunByRunLoad) {
    // Formats that change every word, runs of equal format side by side, empty runs, and paragraph and
    // line breaks at the edges of runs.
    RichText text;
    const CharFormat looks[] = {CharFormat{}, format("Courier New", 20, true, std::nullopt),
                                format("", 30, false, forms::Rgb{0, 128, 0}),
                                format("Arial", 24, true, forms::Rgb{1, 2, 3})};
    for (int i = 0; i < 3000; ++i) {
        // Picks looks in an uneven order: i = 0, 1, 2, 3 give 0, 2, 0, 3, so neighbours sometimes
        // share a format.
        CharFormat look = looks[(i * 7 / 3) % 4];
        look.italic = i % 5 == 0;
        look.underline = i % 11 == 0;
        look.strikeout = i % 13 == 0;
        // Five words cycle against the looks, giving empty runs and breaks at the start and end of
        // runs.
        const char* words[] = {"word ", "", "\ncaf\u00e9 ", "\u2028\U0001F600 ", "<td>\n"};
        text.runs.push_back({words[i % 5], look});
    }
    expectLoadsAsRunByRun(text, "many runs");
}

// What a save and the recovery copy read: every run back with its format, neighbours of equal format joined,
// and the same rich text file as the runs give.
TEST(RichTextBridge, ReadsTheTextBackInOnePassWithEveryFormat) {
    // Every look names a face, unlike the empty format, which reads back with the document's
    // default face.
    const CharFormat looks[] = {format("Arial", 24, false, std::nullopt), format("Courier New", 20, true, std::nullopt),
                                format("Arial", 30, false, forms::Rgb{0, 128, 0}),
                                format("DejaVu Sans", 24, true, forms::Rgb{1, 2, 3})};
    const char* words[] = {"word ", "\ncaf\u00e9 ", "\u2028\U0001F600 ", "<td>\n", "\t{x}\\ "};
    RichText expected;
    for (int i = 0; i < 3000; ++i) {
        CharFormat look = looks[(i * 7 / 3) % 4];
        look.italic = i % 5 == 0;
        look.underline = i % 11 == 0;
        look.strikeout = i % 13 == 0;
        // append joins a word to the previous run when the formats are equal, as the read-back
        // must do too.
        expected.append(words[i % 5], look);
    }
    QTextDocument document;
    document.setDefaultFont(QFont("Test Sans", 11));
    loadRichText(document, expected);

    EXPECT_EQ(richTextOf(document), expected);
    const document::FormattedText formatted = formattedTextOf(document);
    EXPECT_EQ(formatted.toRichText(), expected);
    // The RTF written from the formatted text must match the RTF from the runs byte for byte.
    EXPECT_EQ(document::writeRtf(formatted), document::writeRtf(expected));
    // Each distinct format is converted once: the numbers name as many formats as the text uses.
    std::vector<CharFormat> distinct;
    for (const auto& run : expected.runs) {
        if (std::find(distinct.begin(), distinct.end(), run.format) == distinct.end()) {
            distinct.push_back(run.format);
        }
    }
    EXPECT_EQ(formatted.formats().size(), distinct.size());
}

}  // namespace
}  // namespace tessalin::qt
