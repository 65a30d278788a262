/*
 * Checks writeRtf byte for byte on a small document and on font names, and checks that a
 * FormattedText is written just as its RichText is. It then sends writeRtf's output back through
 * readRtf and requires the same runs over every character, every format, and text that sits right
 * after a control word.
 */
#include "document/rtf/rtf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/formatted_text.h"
#include "document/rtf/rtf_reader.h"
#include "document/rtf_test_support.h"
#include "document/utf8.h"

namespace tessalin::document {
namespace {

using testing::plainFormat;

TEST(RtfWriter, WritesTablesFormatsAndEscapes) {
    CharFormat arial = plainFormat("Arial");
    CharFormat boldRed = arial;
    boldRed.bold = true;
    boldRed.colour = forms::Rgb{255, 0, 0};
    CharFormat courier = plainFormat("Courier New", 20);
    courier.italic = courier.underline = courier.strikeout = true;
    CharFormat red = arial;
    red.colour = forms::Rgb{255, 0, 0};
    RichText text;
    text.runs = {{"Hello ", arial}, {"bold red", boldRed}, {"\n{x}\\\t€é中😀\u2028end", courier}, {"9 lives", red}};
    // The space in '\cf1 9 lives' ends the control word, so a reader does not take 19 as the
    // colour number.
    EXPECT_EQ(writeRtf(text),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
              "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Courier New;}}\n"
              "{\\colortbl;\\red255\\green0\\blue0;}\n"
              "\\pard\\plain\\f0\\fs24 Hello \\plain\\f0\\fs24\\b\\cf1 bold red\\plain\\f1\\fs20\\i\\ul\\strike\n"
              "\\par\\{x\\}\\\\\\tab\\'80\\'e9\\u20013?\\u-10179?\\u-8704?\\line end\\plain\\f0\\fs24\\cf1 9 lives}\n");
}

// The semicolon that would end the font entry is written as \'3b inside the name.
TEST(RtfWriter, FontNamesEscapeTheirSeparatorAndNonAsciiCharacters) {
    RichText text;
    text.runs = {{"x", plainFormat("A;B{c}é中")}};
    const std::string rtf = writeRtf(text);
    EXPECT_NE(rtf.find("{\\f0\\fnil\\fcharset0 A\\'3bB\\{c\\}\\'e9\\u20013?;}"), std::string::npos) << rtf;
}

// A save hands the writer the editor's text as FormattedText: it must write exactly what the same document
// as runs of UTF-8 gives, over every kind of character, formats used again and again, runs of equal format
// side by side, and text after a format that could run on into its control words.
TEST(RtfWriter, FormattedTextIsWrittenAsItsRunsAre) {
    CharFormat bold = plainFormat("Arial");
    bold.bold = true;
    CharFormat red = plainFormat("Courier New", 20);
    red.colour = forms::Rgb{255, 0, 0};
    red.underline = true;
    CharFormat blue = plainFormat("Odd; {name}", 3276);
    blue.colour = forms::Rgb{0, 0, 255};
    blue.strikeout = blue.italic = true;
    const CharFormat looks[] = {plainFormat("Arial"), bold, red, blue, plainFormat("", 1)};
    const std::u16string pieces[] = {
        u"plain words ", u"123",        u"{x}\\", u"\n",    u"\t",  u"\u2028",       u"caf\u00e9 \u20ac",
        u"\u4e2d\u6587", u"\U0001F600", u" lead", u"-dash", u"'e9", u"\x01\x1f\x7f", u"?;"};
    FormattedText text;
    // (i*5)%14 visits all 14 pieces, since 5 and 14 share no factor, while (i/2)%5 keeps one
    // format for two appends in a row. For example, i = 0 and i = 1 both use plain Arial, so their
    // pieces join into one run.
    for (int i = 0; i < 400; ++i) {
        // Some neighbours share a format and become one run.
        text.append(pieces[(i * 5) % 14], text.numberOf(looks[(i / 2) % 5]));
    }
    EXPECT_LT(text.runs().size(), 400u);
    EXPECT_EQ(writeRtf(text), writeRtf(text.toRichText()));
    EXPECT_EQ(FormattedText::of(text.toRichText()).toRichText(), text.toRichText());
    EXPECT_EQ(writeRtf(FormattedText{}), writeRtf(RichText{}));
}

TEST(RtfWriter, ALoneSurrogateIsWrittenAsTheReplacementCharacter) {
    FormattedText text;
    // Every lone unit, the trailing high surrogate included, becomes U+FFFD, whose code 65533 is
    // written as 65533 − 65536 = −3.
    const std::u16string units = {u'a', char16_t(0xD800), u'b', char16_t(0xDC00), char16_t(0xD83D)};
    text.append(units, text.numberOf(plainFormat("Arial")));
    const std::string rtf = writeRtf(text);
    EXPECT_NE(rtf.find("\\fs24 a\\u-3?b\\u-3?\\u-3?}"), std::string::npos) << rtf;
    EXPECT_EQ(rtf, writeRtf(text.toRichText()));
}

// On a failed read this records the failure and returns an empty document, so the caller's
// comparison prints the runs instead of throwing on an empty optional.
RichText roundTrip(const RichText& text) {
    const std::optional<RichText> read = readRtf(writeRtf(text));
    EXPECT_TRUE(read.has_value());
    return read.value_or(RichText{});
}

TEST(RtfRoundTrip, KeepsEveryCharacter) {
    std::string every;
    // Surrogate code points D800 to DFFF are skipped, since they are no characters of their own.
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c < 0xD800 || c > 0xDFFF) {
            appendUtf8(every, c);
        }
    }
    for (char32_t c : {U'\U00010000', U'\U0001F600', U'\U00020000', U'\U0010FFFF'}) {
        appendUtf8(every, c);
    }
    RichText text;
    text.runs = {{every, plainFormat("Arial")}};
    const std::string rtf = writeRtf(text);
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        << "rich text files are 7-bit";
    EXPECT_EQ(roundTrip(text), text);
}

TEST(RtfRoundTrip, KeepsEveryFormat) {
    RichText text;
    const std::vector<std::optional<forms::Rgb>> colours = {std::nullopt, forms::Rgb{0, 0, 0}, forms::Rgb{1, 2, 3}};
    int flags = 0;
    for (const char* face : {"", "Arial", "Odd; {name} \\ é 中"}) {
        for (int size : {1, 24, 3276}) {
            for (const std::optional<forms::Rgb>& colour : colours) {
                // 3 faces × 3 sizes × 3 colours × 16 flag sets give 432 runs, and black {0,0,0}
                // must come back apart from no colour at all.
                for (int bits = 0; bits < 16; ++bits) {
                    CharFormat format = plainFormat(face, size);
                    format.bold = bits & 1;
                    format.italic = bits & 2;
                    format.underline = bits & 4;
                    format.strikeout = bits & 8;
                    format.colour = colour;
                    text.runs.push_back({"x" + std::to_string(flags++) + "\n", format});
                }
            }
        }
    }
    EXPECT_EQ(roundTrip(text), text);
}

// Each piece follows a control word such as \fs24 or \b. Digits would lengthen its number, a
// leading space would be taken as its end, and the pieces \b0 and 'e9 must stay text.
TEST(RtfRoundTrip, TextThatCouldExtendAControlWord) {
    CharFormat bold = plainFormat("Arial");
    bold.bold = true;
    RichText text;
    for (const char* piece : {"123", " lead", "-dash", "abc", ";", "\t", "  ", "?", "\\b0", "'e9"}) {
        text.runs.push_back({piece, plainFormat("Arial")});
        text.runs.push_back({piece, bold});
    }
    EXPECT_EQ(roundTrip(text), text);
}

TEST(RtfRoundTrip, EmptyDocumentStaysEmpty) {
    // An empty document must read back with no runs, not with one empty run.
    EXPECT_EQ(roundTrip(RichText{}), RichText{});
}

}  // namespace
}  // namespace tessalin::document
