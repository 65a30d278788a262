/*
 * Reads RTF with readRtf and checks its plain text, the format of each run and the list of
 * features it could not keep. Fixture files must match the word processor's own plain-text export,
 * and short bodies are wrapped by rtfBody. Runs compare by text and CharFormat, and adjacent text
 * with equal formats forms one run, as "ab" and "bcd" in the format cases show. The last test runs
 * the same path through RtfFileCodec, whose read gives nullptr for bytes that are not RTF and
 * whose write output is compared byte for byte.
 */
#include "document/rtf/rtf_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/rtf/rtf_file_codec.h"
#include "document/rtf_test_support.h"

namespace tessalin::document {
namespace {

using testing::plainFormat;
using testing::rtfBody;

// TESSALIN_FIXTURES is a macro naming the fixture directory. A file that cannot be opened yields
// an empty string, which readRtf refuses, so the calling test's ASSERT fails there.
std::string fixture(const std::string& name) {
    std::ifstream file(std::string(TESSALIN_FIXTURES) + "/rtf/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The word processor's own plain-text export turns line breaks into line ends.
std::string asExportedText(const RichText& text) {
    std::string plain = text.plainText();
    // U+2028 is three bytes in UTF-8, hence the length 3. The search resumes at the replaced spot,
    // where the single line feed cannot match again.
    for (std::size_t at = plain.find("\u2028"); at != std::string::npos; at = plain.find("\u2028", at)) {
        plain.replace(at, 3, "\n");
    }
    return plain;
}

// The format of the one run that holds the snippet; fails when the snippet is not inside one run.
CharFormat formatOf(const RichText& text, std::string_view snippet) {
    // The first run holding the snippet wins. When no run holds it, the failure is recorded and a
    // default format is returned so that the remaining cases still run.
    for (const TextRun& run : text.runs) {
        if (run.utf8Text.find(snippet) != std::string::npos) {
            return run.format;
        }
    }
    ADD_FAILURE() << "no run holds \"" << snippet << "\"";
    return {};
}

// Takes the format by value and applies change to the copy. Captureless lambdas convert to the
// function pointer, which keeps each table entry a single expression.
CharFormat with(CharFormat format, void (*change)(CharFormat&)) {
    change(format);
    return format;
}

TEST(RtfReaderFixtures, TextMatchesTheWordProcessorsOwnExport) {
    for (const char* name : {"formats", "unicode", "html-source", "link-and-lines"}) {
        SCOPED_TRACE(name);
        const std::optional<RichText> text = readRtf(fixture(std::string(name) + ".rtf"));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(asExportedText(*text), fixture(std::string(name) + ".txt"));
    }
}

TEST(RtfReaderFixtures, LineBreaksStayInsideTheirParagraph) {
    const std::optional<RichText> text = readRtf(fixture("link-and-lines.rtf"));
    ASSERT_TRUE(text.has_value());
    // \par ends a paragraph with a line feed, while \line gives U+2028 inside it; asExportedText
    // turns U+2028 into line feeds only for the export comparison.
    EXPECT_EQ(text->plainText(),
              "See the example page for more.\n"
              "Line one\u2028Line two after a break\u2028Line three\n"
              "Green bold purple italic\n");
}

TEST(RtfReaderFixtures, UnicodeDocumentIsOneRunInTheDefaultFont) {
    const std::optional<RichText> text = readRtf(fixture("unicode.rtf"));
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(text->runs.size(), 1u);
    EXPECT_EQ(text->runs[0].format, plainFormat("DejaVu Serif"));
}

struct FixtureFormatCase {
    const char* file;
    const char* snippet;
    CharFormat expected;
};

// Each snippet must lie inside a single run, so a case also fails when the reader splits the
// marked words.
TEST(RtfReaderFixtures, FormatsOfMarkedWords) {
    const CharFormat serif = plainFormat("DejaVu Serif");
    const std::vector<FixtureFormatCase> cases = {
        {"formats", "Plain start. ", serif},
        {"formats", "Bold words", with(serif, [](CharFormat& f) { f.bold = true; })},
        {"formats", "italic words", with(serif, [](CharFormat& f) { f.italic = true; })},
        {"formats", "underlined words", with(serif, [](CharFormat& f) { f.underline = true; })},
        {"formats", "struck words", with(serif, [](CharFormat& f) { f.strikeout = true; })},
        {"formats", "Bold italic", with(serif, [](CharFormat& f) { f.bold = f.italic = true; })},
        {"formats", "red text",
         with(serif,
              [](CharFormat& f) {
                  f.colour = forms::Rgb{255, 0, 0};
              })},
        {"formats", "blue text",
         with(serif,
              [](CharFormat& f) {
                  f.colour = forms::Rgb{0, 0, 255};
              })},
        {"formats", "Courier line", plainFormat("Courier New")},
        {"formats", "big Times", plainFormat("Times New Roman", 36)},
        {"formats", "tiny", plainFormat("DejaVu Serif", 14)},
        {"formats", "Symbols: <b> braces {curly} back\\slash.\n", serif},
        {"html-source", "<title> Your document title goes here </title>", plainFormat("DejaVu Sans Mono", 20)},
        {"html-source", "        <b>tab-indented</b>", plainFormat("DejaVu Sans Mono", 20)},
        {"html-source", "Bold tail", with(serif, [](CharFormat& f) { f.bold = true; })},
        {"link-and-lines", "the example page",
         with(serif,
              [](CharFormat& f) {
                  // The comma operator makes both assignments one expression.
                  f.underline = true, f.colour = forms::Rgb{0, 0, 128};
              })},
        {"link-and-lines", "Green bold",
         with(serif,
              [](CharFormat& f) {
                  f.bold = true, f.colour = forms::Rgb{0, 128, 0};
              })},
        {"link-and-lines", "purple italic",
         with(serif,
              [](CharFormat& f) {
                  f.italic = true, f.colour = forms::Rgb{128, 0, 128};
              })},
    };
    for (const FixtureFormatCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.snippet);
        const std::optional<RichText> text = readRtf(fixture(std::string(c.file) + ".rtf"));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(formatOf(*text, c.snippet), c.expected);
    }
}

struct TextCase {
    const char* what;
    std::string body;
    std::string expected;
};

TEST(RtfReaderText, ControlWordsSymbolsAndDestinations) {
    const std::vector<TextCase> cases = {
        {"\\u with one fallback byte", R"(\u8364?x)", "€x"},
        {"\\uc2 skips two fallback bytes", R"(\uc2\u8364\'80\'80x)", "€x"},
        {"\\uc0 skips nothing", R"(\uc0\u8364 x)", "€x"},
        {"a control word counts as one fallback", R"(\u8364\emdash x)", "€x"},
        {"a group end stops the skipping", R"({\uc3\u8364}ab)", "€ab"},
        {"\\uc belongs to its group", R"({\uc0\u8364}\u8364?x)", "€€x"},
        {"negative \\u is a 16-bit value", R"(\u-4064?\u-1?)", "\uF020\uFFFF"},
        {"surrogate pair with fallbacks between", R"(\u-10179?\u-8704?)", "😀"},
        {"surrogate pair across \\uc changes", R"(\uc0 \u55357\uc1 \u56832\'3f)", "😀"},
        {"lone high surrogate", R"(\u55357?x)", "\uFFFDx"},
        {"high surrogate then another high", R"(\u55357?\u55357?\u56832?)", "\uFFFD😀"},
        {"lone low surrogate", R"(\u56832?x)", "\uFFFDx"},
        {"hex bytes in windows-1252", R"(\'e9t\'e9 \'80\'93\'85)", "été €“…"},
        {"unassigned windows-1252 byte", R"(\'81)", "\u0081"},
        {"raw 8-bit bytes", "caf\xe9", "café"},
        {"\\ansicpg1251", R"(\ansicpg1251 \'cf\'f0\'e8)", "При"},
        {"\\ansicpg1253", R"(\ansicpg1253 \'e1\'e2)", "αβ"},
        {"\\fcharset of the font", R"({\fonttbl{\f0\fcharset204 Arial Cyr;}{\f1\fcharset238 Arial CE;}}\f0\'cf\f1\'b9)",
         "Пą"},
        {"unknown code page", R"(\ansicpg932 \'82\'a0A)", "\uFFFD\uFFFDA"},
        {"paragraph, line and tab", R"(a\par b\line c\tab d)", "a\nb\u2028c\td"},
        {"backslash and line end is a paragraph", "a\\\nb", "a\nb"},
        {"line ends in the file are not text", "a\r\nb\nc", "abc"},
        {"raw tab byte", "a\tb", "a\tb"},
        {"escaped braces and backslash", R"(\{\}\\)", "{}\\"},
        {"space after a control word is its delimiter", R"(\b  two\b0  spaces)", " two spaces"},
        {"special symbols", R"(\~\_\-x)", "\u00A0\u2011x"},
        {"named characters", R"(\emdash\endash\lquote\rquote\ldblquote\rdblquote\bullet)", "—–‘’“”•"},
        {"table cells and rows", R"(a\cell b\cell\row c)", "a\tb\t\nc"},
        {"unknown word keeps its text", R"({\madeupword kept})", "kept"},
        {"\\* destination", R"({\*\madeup hidden}shown)", "shown"},
        {"info and style sheet", R"({\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}x)", "x"},
        {"picture", R"({\pict\pngblip 89504e470d0a}x)", "x"},
        {"header, footer and footnote", R"({\header H}{\footer F}{\footnote N}x)", "x"},
        {"list numbering text is read", R"({\listtext 1.\tab}item)", "1.\titem"},
        {"old-style list numbering text is read", R"({\pntext\f0 \'b7\tab}{\*\pn\pnlvlblt{\pntxtb \'b7}}item)",
         "\u00B7\titem"},
        {"field keeps its result", R"({\field{\*\fldinst HYPERLINK "u"}{\fldrslt link}})", "link"},
        {"field code without \\*", R"({\field{\fldinst PAGE}{\fldrslt 3}})", "3"},
        {"\\bin data with braces", "\\bin4 {\\}}x", "x"},
        {"hidden text", R"(a\v hidden\v0 b)", "ab"},
        {"text after the document is ignored", R"(a} trailing)", "a"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<RichText> text = readRtf(rtfBody(c.body));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->plainText(), c.expected);
    }
}

struct LossCase {
    const char* what;
    std::string body;
    std::vector<std::string> unkept;
};

// Losses count only in body text and are listed in one fixed order, whatever order they appear in.
// A kind is named once even when several forms of it occur, as the two pictures and the embedded
// object show.
TEST(RtfReaderLosses, NamesWhatTheDocumentCannotKeep) {
    using Names = std::vector<std::string>;
    const LossCase cases[] = {
        {"plain text", R"(\b bold\b0  text\par)", {}},
        {"picture", R"({\pict\pngblip 89504e47}x)", Names{"pictures"}},
        {"word processor picture", R"({\*\shppict{\pict\pngblip 89}}{\nonshppict{\pict\wmetafile8 01}})",
         Names{"pictures"}},
        {"embedded object", R"({\object\objemb{\*\objdata 0102}})", Names{"pictures"}},
        {"table", R"(\trowd\cellx1000 a\cell\row)", Names{"tables"}},
        {"field", R"({\field{\*\fldinst HYPERLINK "u"}{\fldrslt link}})", Names{"fields"}},
        {"centred paragraph", R"(\qc centre\par\ql left)", Names{"paragraph alignment"}},
        {"list", R"({\listtext 1.\tab}\ls1 item)", Names{"list numbering"}},
        {"old-style list", R"({\*\pn\pnlvlbody\pndec}item)", Names{"list numbering"}},
        {"everything, in a fixed order", R"(\ls1\qr{\field{\fldrslt x}}\trowd{\pict 00})",
         Names{"pictures", "tables", "fields", "paragraph alignment", "list numbering"}},
        // Outside the body text they are no loss.
        {"style sheet alignment", R"({\stylesheet{\s1\qc Centred;}}x)", {}},
        {"list table", R"({\*\listtable{\list\listtemplateid1{\listlevel\levelnfc0}}}x)", {}},
        {"picture in a header", R"({\header{\pict 00}}x)", {}},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<RichText> text = readRtf(rtfBody(c.body));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->unkept, c.unkept);
    }
}

struct FormatCase {
    const char* what;
    std::string body;
    std::vector<TextRun> expected;
};

TEST(RtfReaderFormats, ToggleAndResetWords) {
    const CharFormat plain = plainFormat("");
    const CharFormat bold = with(plain, [](CharFormat& f) { f.bold = true; });
    const CharFormat italic = with(plain, [](CharFormat& f) { f.italic = true; });
    const CharFormat underline = with(plain, [](CharFormat& f) { f.underline = true; });
    const CharFormat struck = with(plain, [](CharFormat& f) { f.strikeout = true; });
    const CharFormat red = with(plain, [](CharFormat& f) { f.colour = forms::Rgb{255, 0, 0}; });
    // Colour entry 0 is empty, the automatic colour. Entry 2 holds parts out of range, which are
    // clamped into 0 to 255, so 999, -5 and 7 give 255, 0 and 7. Entry 3 is black.
    const std::string colours = R"({\colortbl;\red255\green0\blue0;\red999\green-5\blue7;\red0\green0\blue0;})";
    // Sizes: \fs0 and \fs-4 fall back to the plain size, which is why a and b merge into one run,
    // while \fs99999 is clamped to 3276 and \fs1 is kept. \cf0, an index past the table and one
    // below zero all give no colour, and black is a colour distinct from none. An unknown font
    // number gives no face, a \panose group is left out of a font's name, \deff sets the font that
    // \plain returns to, and a paragraph break takes the format in force where it stands.
    const std::vector<FormatCase> cases = {
        {"bold on and off", R"(\b a\b0 b\b1 c)", {{"a", bold}, {"b", plain}, {"c", bold}}},
        {"italic on and off", R"(\i a\i0 b)", {{"a", italic}, {"b", plain}}},
        {"underline styles",
         R"(\ul a\ulnone b\uldb c\ul0 d\ulwave e)",
         {{"a", underline}, {"b", plain}, {"c", underline}, {"d", plain}, {"e", underline}}},
        {"underline colour is no underline", R"(\ulc2 a)", {{"a", plain}}},
        {"strikeout and double strikeout",
         R"(\strike a\strike0 b\striked1 c)",
         {{"a", struck}, {"b", plain}, {"c", struck}}},
        {"a group restores the format", R"({\b a}b)", {{"a", bold}, {"b", plain}}},
        {"\\plain resets every format",
         colours + R"(\b\i\ul\strike\fs40\cf1 a\plain b)",
         {{"a",
           with(plain,
                [](CharFormat& f) {
                    f.bold = f.italic = f.underline = f.strikeout = true, f.size = 40, f.colour = forms::Rgb{255, 0, 0};
                })},
          {"b", plain}}},
        {"font sizes clamped",
         R"(\fs0 a\fs-4 b\fs99999 c\fs1 d)",
         {{"ab", plain}, {"c", plainFormat("", 3276)}, {"d", plainFormat("", 1)}}},
        {"colours, auto and out of range", colours + R"(\cf1 a\cf0 b\cf9 c\cf-1 d)", {{"a", red}, {"bcd", plain}}},
        {"colour parts clamped; black is a colour",
         colours + R"(\cf2 a\cf3 b)",
         {{"a", with(plain,
                     [](CharFormat& f) {
                         f.colour = forms::Rgb{255, 0, 7};
                     })},
          {"b", with(plain,
                     [](CharFormat& f) {
                         f.colour = forms::Rgb{0, 0, 0};
                     })}}},
        {"fonts by number; unknown font has no face",
         R"({\fonttbl{\f0\fswiss Arial;}{\f1\fmodern{\*\panose 02070309}Courier New;}}a\f1 b\f7 c)",
         {{"a", plainFormat("Arial")}, {"b", plainFormat("Courier New")}, {"c", plain}}},
        {"font table without groups",
         R"({\fonttbl\f0\fswiss Arial;\f1\fmodern Courier New;}\f1 a)",
         {{"a", plainFormat("Courier New")}}},
        {"font name in its own code page", R"({\fonttbl{\f0\fcharset204 \'cf\'f0;}}x)", {{"x", plainFormat("Пр")}}},
        {"\\deff is the font of \\plain",
         R"(\deff1{\fonttbl{\f0 Arial;}{\f1 Courier New;}}a\f0 b\plain c)",
         {{"a", plainFormat("Courier New")}, {"b", plainFormat("Arial")}, {"c", plainFormat("Courier New")}}},
        {"paragraph breaks carry the format they are in", R"(\b a\par\b0 b)", {{"a\n", bold}, {"b", plain}}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<RichText> text = readRtf(rtfBody(c.body));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->runs, c.expected);
    }
}

// read refuses bytes without the RTF header with nullptr. write gives a fixed header, a font table
// whose font 0 has an empty name and a colour table holding only the automatic entry, then the
// run's codes and text.
TEST(RtfFileCodec, AnswersNullForUnreadableBytesAndTheTextOtherwise) {
    RtfFileCodec codec;
    EXPECT_EQ(codec.read("plain text"), nullptr);
    const std::unique_ptr<RichText> text = codec.read(R"({\rtf1 {\b x}})");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->runs, (std::vector<TextRun>{{"x", with(plainFormat(""), [](CharFormat& f) { f.bold = true; })}}));
    EXPECT_EQ(codec.write(*text),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fnil\\fcharset0 ;}}\n{\\colortbl;}\n"
              "\\pard\\plain\\f0\\fs24\\b x}\n");
}

}  // namespace
}  // namespace tessalin::document
