/*
 * Checks TextFileCodec. It decodes a file's bytes into the UTF-8 text the editor gets, plus a
 * TextFileFormat: the encoding, the byte order mark, the main line-break style and, for mixed
 * files, the recorded break of each line. It then encodes edited text back through that format.
 * The tests cover the byte-exact round trip for each kind of file, the handling of edited text,
 * the switch to UTF-8 when windows-1252 cannot hold a character, the problems decode reports, the
 * UTF-16 piece encoder against the whole-text one, and random pages checked against a plain UTF-8
 * rule.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "document/text_file_codec.h"

namespace tessalin::document {
namespace {

// One round-trip case. mixed says whether the format records a break per line, that is, whether
// format.breaks is non-empty.
struct FileCase {
    const char* name;
    std::string bytes;
    std::string text;  // what the editor gets
    TextEncoding encoding;
    bool bom;
    LineBreak lineBreak;
    bool mixed;
};

class RoundTripTest : public ::testing::TestWithParam<FileCase> {};

// Decoding must report no problem and give the expected text and format. Encoding that text
// through the same format must give back the original bytes, keep the format unchanged and never
// switch to UTF-8.
TEST_P(RoundTripTest, DecodesAsExpectedAndEncodesBackToTheSameBytes) {
    const FileCase& param = GetParam();
    const DecodedText decoded = TextFileCodec::decode(param.bytes);
    EXPECT_EQ(decoded.text, param.text);
    EXPECT_EQ(decoded.problem, DecodeProblem::None);
    EXPECT_EQ(decoded.format.encoding, param.encoding);
    EXPECT_EQ(decoded.format.byteOrderMark, param.bom);
    EXPECT_EQ(decoded.format.lineBreak, param.lineBreak);
    EXPECT_EQ(decoded.format.breaks.empty(), !param.mixed);

    const EncodedText encoded = TextFileCodec::encode(decoded.text, decoded.format);
    EXPECT_EQ(encoded.bytes, param.bytes);
    EXPECT_FALSE(encoded.switchedToUtf8);
    EXPECT_EQ(encoded.format, decoded.format);
}

using enum TextEncoding;
using enum LineBreak;

// In the text every break becomes LF. CR then CR LF counts as two breaks, and so does LF then CR.
// The main style is the first break's, so "Mixed" is Lf. An empty file decodes as UTF-8 with LF,
// unlike a new document's default format. Overlong, surrogate, out-of-range and truncated
// sequences make the whole file windows-1252, where a leading BOM becomes text. Unassigned
// windows-1252 bytes come through as C1 controls, so every byte survives. A UTF-16 mark counts
// only when an even number of bytes follows it.
INSTANTIATE_TEST_SUITE_P(
    Files, RoundTripTest,
    ::testing::Values(
        FileCase{"Empty", "", "", Utf8, false, Lf, false},
        FileCase{"AsciiLf", "<p>\nline\n", "<p>\nline\n", Utf8, false, Lf, false},
        FileCase{"CrLf", "a\r\nb\r\n", "a\nb\n", Utf8, false, CrLf, false},
        FileCase{"Cr", "a\rb\r", "a\nb\n", Utf8, false, Cr, false},
        FileCase{"NoFinalBreak", "a\r\nb", "a\nb", Utf8, false, CrLf, false},
        FileCase{"BlankLinesCrLf", "\r\n\r\n\r\n", "\n\n\n", Utf8, false, CrLf, false},
        FileCase{"CrThenCrLfIsTwoBreaks", "a\r\r\nb", "a\n\nb", Utf8, false, Cr, true},
        FileCase{"Mixed", "a\nb\r\nc\rd\n", "a\nb\nc\nd\n", Utf8, false, Lf, true},
        FileCase{"LfCrIsTwoBreaks", "a\n\rb", "a\n\nb", Utf8, false, Lf, true},
        FileCase{"Utf8WithBom", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\n", "\xC3\xA9t\xC3\xA9\n", Utf8, true, CrLf, false},
        FileCase{"OnlyBom", "\xEF\xBB\xBF", "", Utf8, true, Lf, false},
        FileCase{"Utf8FourBytesAndNbsp", "\xF0\x9F\x98\x80\xC2\xA0x", "\xF0\x9F\x98\x80\xC2\xA0x", Utf8, false, Lf,
                 false},
        FileCase{"Windows1252", "caf\xE9 \x80 \xA0\r\n", "caf\xC3\xA9 \xE2\x82\xAC \xC2\xA0\n", Windows1252, false,
                 CrLf, false},
        FileCase{"UnassignedBytesAsC1Controls", "\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D",
                 Windows1252, false, Lf, false},
        FileCase{"EveryHighByte",
                 "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B"
                 "\x9C\x9E\x9F\xFF",
                 "\xE2\x82\xAC\xE2\x80\x9A\xC6\x92\xE2\x80\x9E\xE2\x80\xA6\xE2\x80\xA0\xE2\x80\xA1\xCB\x86\xE2\x80\xB0"
                 "\xC5\xA0\xE2\x80\xB9\xC5\x92\xC5\xBD\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\xA2"
                 "\xE2\x80\x93\xE2\x80\x94\xCB\x9C\xE2\x84\xA2\xC5\xA1\xE2\x80\xBA\xC5\x93\xC5\xBE\xC5\xB8\xC3\xBF",
                 Windows1252, false, Lf, false},
        FileCase{"BomOnAWindows1252File", "\xEF\xBB\xBF\xE9", "\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9", Windows1252, false,
                 Lf, false},
        FileCase{"OverlongIsNotUtf8", "\xC0\x80", "\xC3\x80\xE2\x82\xAC", Windows1252, false, Lf, false},
        FileCase{"SurrogateIsNotUtf8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC", Windows1252, false, Lf, false},
        FileCase{"BeyondUnicodeIsNotUtf8", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC", Windows1252,
                 false, Lf, false},
        FileCase{"TruncatedSequenceIsNotUtf8", "ok\xC3", "ok\xC3\x83", Windows1252, false, Lf, false},
        FileCase{"MixedBreaksInWindows1252", "\xE9\r\n\xE9\n", "\xC3\xA9\n\xC3\xA9\n", Windows1252, false, CrLf, true},
        FileCase{"ControlCharactersOtherThanNul", "\t\x01\x1B\x7F\x0C", "\t\x01\x1B\x7F\x0C", Utf8, false, Lf, false},
        FileCase{"BomThenZeroWidthNoBreakSpace",
                 "\xEF\xBB\xBF\xEF\xBB\xBF"
                 "a",
                 "\xEF\xBB\xBF"
                 "a",
                 Utf8, true, Lf, false},
        FileCase{"Utf16LeCrLf", std::string("\xFF\xFE<\0p\0>\0\r\0\n\0\xE9\0\r\0\n\0", 18), "<p>\n\xC3\xA9\n", Utf16Le,
                 true, CrLf, false},
        FileCase{"Utf16BeMixedBreaksAndSurrogates",
                 std::string("\xFE\xFF\0a\0\n\xD8\x3D\xDE\x00\0\r\0\r\0\n\x4E\x2D", 18),
                 "a\n\xF0\x9F\x98\x80\n\n\xE4\xB8\xAD", Utf16Be, true, Lf, true},
        FileCase{"Utf16LeOnlyBom", "\xFF\xFE", "", Utf16Le, true, Lf, false},
        FileCase{"Utf16BeCr", std::string("\xFE\xFF\0x\0\r", 6), "x\n", Utf16Be, true, Cr, false},
        FileCase{"OddLengthAfterUtf16MarkIsWindows1252", "\xFF\xFEz", "\xC3\xBF\xC3\xBEz", Windows1252, false, Lf,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFileCodec, EditedTextKeepsTheFileStyleAndEncoding) {
    const DecodedText crlf = TextFileCodec::decode("\xE9\r\n");
    // Each recorded break style and the windows-1252 encoding are applied to the new text. A final
    // line without a break stays without one.
    EXPECT_EQ(TextFileCodec::encode("\xC3\xA9\nnew\nlast", crlf.format).bytes, "\xE9\r\nnew\r\nlast");

    // Breaks beyond the recorded ones take the file's first style.
    const DecodedText mixed = TextFileCodec::decode("a\r\nb\nc");
    // The format records CrLf then Lf. Encoding four breaks uses those two in order, then the
    // first style, CrLf, for the third and fourth.
    EXPECT_EQ(TextFileCodec::encode("a\nb\nc\nd\n", mixed.format).bytes, "a\r\nb\nc\r\nd\r\n");

    // A new document is windows-1252 with LF.
    EXPECT_EQ(TextFileCodec::encode("\xC3\xA9\n", TextFileFormat{}).bytes, "\xE9\n");

    // UTF-16 holds every character: new ones are written in the file's byte order.
    const DecodedText utf16 =
        TextFileCodec::decode(std::string("\xFF\xFE"
                                          "a\0\r\0\n\0",
                                          8));
    // New characters, a surrogate pair among them, are written in the file's little-endian order,
    // two or four bytes each. The CR LF style is kept.
    const EncodedText edited = TextFileCodec::encode("a\n\xE4\xB8\xAD\xF0\x9F\x98\x80\n", utf16.format);
    EXPECT_EQ(edited.bytes, std::string("\xFF\xFE"
                                        "a\0\r\0\n\0\x2D\x4E\x3D\xD8\x00\xDE\r\0\n\0",
                                        18));
    EXPECT_FALSE(edited.switchedToUtf8);
}

// Any character without a windows-1252 byte turns the whole file into UTF-8 with a byte order
// mark. The CR LF style comes from the decoded file.
TEST(TextFileCodec, CharacterWindows1252CannotHoldSwitchesTheWholeFileToUtf8) {
    const TextFileFormat latin = TextFileCodec::decode("\xE9\r\n").format;
    const std::pair<std::string, std::string> switching[] = {
        {"\xC3\xA9\xE4\xB8\xAD\n", "\xEF\xBB\xBF\xC3\xA9\xE4\xB8\xAD\r\n"},  // U+4E2D
        {"\xC2\x80", "\xEF\xBB\xBF\xC2\x80"},                                // a C1 control 1252 gives a character to
        {"\xF0\x9F\x98\x80", "\xEF\xBB\xBF\xF0\x9F\x98\x80"},
    };
    for (const auto& [text, bytes] : switching) {
        const EncodedText encoded = TextFileCodec::encode(text, latin);
        EXPECT_TRUE(encoded.switchedToUtf8);
        EXPECT_EQ(encoded.bytes, bytes);
        EXPECT_EQ(encoded.format.encoding, TextEncoding::Utf8);
        // Browsers take an undeclared page for windows-1252; the mark tells them it is UTF-8.
        EXPECT_TRUE(encoded.format.byteOrderMark);
        EXPECT_EQ(encoded.format.lineBreak, LineBreak::CrLf);
    }
    // Characters windows-1252 has bytes for stay single bytes with no switch. This includes a C1
    // control that stands for one of its unassigned bytes.
    const EncodedText euro = TextFileCodec::encode("\xE2\x82\xAC\xC2\x81", latin);
    EXPECT_FALSE(euro.switchedToUtf8);
    EXPECT_EQ(euro.bytes, "\x80\x81");
}

TEST(TextFileCodec, ReportsWhatTheEditorCannotHold) {
    // NUL bytes mark binary data. Certain characters are refused as unsafe for the editor, while
    // their immediate neighbours decode with no problem. Text that reads as UTF-16 without a mark,
    // or as UTF-32 with or without one, is reported as such and not as plain binary.
    const std::pair<std::string, DecodeProblem> cases[] = {
        {std::string("a\0b", 3), DecodeProblem::NulByte},
        {std::string("\xE9\0", 2), DecodeProblem::NulByte},
        {"a\xE2\x80\xA8z", DecodeProblem::EditorUnsafe},
        {"a\xE2\x80\xA9z", DecodeProblem::EditorUnsafe},
        {"\xEF\xB7\x90", DecodeProblem::EditorUnsafe},
        {"\xEF\xB7\x91", DecodeProblem::EditorUnsafe},
        {"\xEF\xB7\x92\xE2\x80\xAA", DecodeProblem::None},
        {std::string("\xFF\xFE"
                     "a\0\0\0",
                     6),
         DecodeProblem::NulByte},
        // A lone surrogate is not UTF-16; read byte for byte, its zero bytes make it binary.
        {std::string("\xFF\xFE"
                     "a\0\0\xDC",
                     6),
         DecodeProblem::NulByte},
        {std::string("\xFE\xFF\x20\x28", 4), DecodeProblem::EditorUnsafe},
        // Unicode the editor does not keep, told from binary data by where its zero bytes are.
        {std::string("<\0p\0>\0\xE9\0\n\0", 10), DecodeProblem::Utf16WithoutMark},
        {std::string("\0<\0p\0>\0\r\0\n", 10), DecodeProblem::Utf16WithoutMark},
        {std::string("a\0b\0\x3D\xD8\x00\xDE", 8), DecodeProblem::Utf16WithoutMark},
        {std::string("a\0\x3D\xD8"
                     "b\0",
                     6),
         DecodeProblem::NulByte},  // a lone surrogate
        {std::string("\xFF\xFE\0\0<\0\0\0", 8), DecodeProblem::Utf32},
        {std::string("\0\0\xFE\xFF\0\0\0<", 8), DecodeProblem::Utf32},
        {std::string("<\0\0\0p\0\0\0>\0\0\0", 12), DecodeProblem::Utf32},
        {std::string("\0\0\0<\0\0\0p", 8), DecodeProblem::Utf32},
        {std::string("GIF89a\0\x01", 8), DecodeProblem::NulByte},
        {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), DecodeProblem::NulByte},
        {std::string("a\0\x01\0", 4), DecodeProblem::NulByte},  // a control character
    };
    for (const auto& [bytes, problem] : cases) {
        // The raw bytes are printed on failure to show which case went wrong.
        EXPECT_EQ(TextFileCodec::decode(bytes).problem, problem) << bytes;
    }
}

// The editor hands its text over in pieces of UTF-16. Whatever the pieces, the file must be the one the
// whole text in UTF-8 gives.
struct PieceCase {
    // The same text twice: as UTF-8 for the whole-text encoder and as UTF-16 for the piece
    // encoder.
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// Expands one narrow literal into itself and its char16_t form, so both fields of a case hold the
// same characters.
#define BOTH(literal) literal, u"" literal

const PieceCase pieceCases[] = {
    {"Empty", BOTH("")},
    {"Ascii", BOTH("<p>plain</p>")},
    {"BreaksOnly", BOTH("\n\n\n")},
    {"BreaksAndText", BOTH("a\nb\n\nlast line")},
    {"NoBreakSpaceAndLatin", BOTH("caf\u00e9\u00a0cr\u00e8me\n")},
    {"Windows1252Specials", BOTH("\u20ac \u201c\u201d \u2122 \u0081\n")},
    {"ZeroWidthNoBreakSpaceFirst", BOTH("\ufeffa")},
    {"UnmappableCjk", BOTH("ok\n\u4e2d\u6587\nend")},
    {"SurrogatePairs", BOTH("\U0001F600a\U0001F600\n\U00010000")},
    {"UnmappableAfterMuchAscii", BOTH("abcdefghijklmnop\nqrstuvwxyz\u0100")},
    {"C1ControlWithoutByte", BOTH("x\u0080y")},
};

// Formats decoded from small files, plus the default of a new document. Together they cover
// windows-1252 with CR LF, UTF-8 with a mark and mixed breaks, plain UTF-8, UTF-16 little-endian,
// and UTF-16 big-endian with mixed breaks, so every case goes through each encoding path.
std::vector<TextFileFormat> pieceFormats() {
    const TextFileFormat newDocument;
    const TextFileFormat latinCrLf = TextFileCodec::decode("\xE9\r\n").format;
    const TextFileFormat utf8Mixed = TextFileCodec::decode("\xEF\xBB\xBF\xC3\xA9\r\nb\nc\r").format;
    const TextFileFormat utf8Plain = TextFileCodec::decode("\xC3\xA9\n").format;
    const TextFileFormat utf16Le = TextFileCodec::decode(std::string("\xFF\xFEz\0\r\0\n\0", 8)).format;
    const TextFileFormat utf16BeMixed = TextFileCodec::decode(std::string("\xFE\xFF\0\r\0\n\0\n\0\r", 10)).format;
    return {newDocument, latinCrLf, utf8Mixed, utf8Plain, utf16Le, utf16BeMixed};
}

// Splits the text at the given places, with an empty piece at the start and at each cut.
Utf16Source piecesOf(const std::u16string& text, std::vector<std::size_t> cuts) {
    // The source holds text by reference, so the string must outlive every call to it. The cuts
    // are copied. Cuts are used in order, each one from the previous: {2, 5} on 8 units gives "",
    // [0,2), "", [2,5), "", [5,8).
    return [&text, cuts](const Utf16Piece& piece) {
        std::size_t from = 0;
        piece({});
        for (std::size_t cut : cuts) {
            piece(std::u16string_view(text).substr(from, cut - from));
            piece({});
            from = cut;
        }
        piece(std::u16string_view(text).substr(from));
    };
}

// Each case and format is encoded whole once as the reference. It is then encoded in pieces split
// three ways: with no cut, with one cut at each unit position, and with a cut after every unit. A
// 3-unit text gets the splits {}, {1}, {2} and {1,2}. Single cuts also fall between the two halves
// of a surrogate pair.
TEST(TextFileCodec, TextInPiecesEncodesAsTheWholeTextDoes) {
    for (const PieceCase& textCase : pieceCases) {
        for (const TextFileFormat& format : pieceFormats()) {
            const EncodedText whole = TextFileCodec::encode(textCase.utf8, format);
            std::vector<std::vector<std::size_t>> splits{{}};
            std::vector<std::size_t> everyUnit;
            for (std::size_t cut = 1; cut < textCase.utf16.size(); ++cut) {
                splits.push_back({cut});
                everyUnit.push_back(cut);
            }
            splits.push_back(everyUnit);
            for (const auto& cuts : splits) {
                const EncodedText pieces =
                    TextFileCodec::encode(piecesOf(textCase.utf16, cuts), textCase.utf16.size(), format);
                const std::string where = std::string(textCase.name) + ", " + std::to_string(cuts.size()) + " cuts";
                EXPECT_EQ(pieces.bytes, whole.bytes) << where;
                EXPECT_EQ(pieces.format, whole.format) << where;
                EXPECT_EQ(pieces.switchedToUtf8, whole.switchedToUtf8) << where;
            }
        }
    }
}

// The length passed to the piece encoder is only an estimate. 0 units, 7 units and the true count
// all have to produce the full output. Each line has characters windows-1252 lacks, so the default
// format switches to UTF-8 with a mark.
TEST(TextFileCodec, TextInPiecesOfAnUnderstatedLengthStillEncodesWhole) {
    std::u16string text;
    for (int i = 0; i < 200; ++i) {
        text += u"line \u00e9\u20ac\U0001F600\n";
    }
    const std::string utf8 = "\xEF\xBB\xBF" + [] {
        std::string line;
        for (int i = 0; i < 200; ++i) {
            line += "line \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\n";
        }
        return line;
    }();
    for (std::size_t units : {std::size_t{0}, std::size_t{7}, text.size()}) {
        // Cuts at 7 and 500 put pieces both inside the stated length and far beyond it.
        const EncodedText encoded = TextFileCodec::encode(piecesOf(text, {7, 500}), units, TextFileFormat{});
        EXPECT_TRUE(encoded.switchedToUtf8);
        EXPECT_EQ(encoded.bytes, utf8) << units << " units";
    }
}

TEST(TextFileCodec, TextInPiecesWritesSplitPairsWholeAndLoneSurrogatesAsReplacement) {
    const std::u16string text = u"a\U0001F600b";
    const TextFileFormat utf8 = TextFileCodec::decode("\xC3\xA9").format;
    // The cut at 2 falls between the halves of the pair, yet the character is written as one
    // four-byte UTF-8 sequence.
    EXPECT_EQ(TextFileCodec::encode(piecesOf(text, {2}), text.size(), utf8).bytes,
              "a\xF0\x9F\x98\x80"
              "b");

    // A high half followed by 'b', a low half with no high half before it, and a high half at the
    // very end: all three are lone, and each becomes the replacement character. The cuts at 2 and
    // 5 place pieces right after two of them.
    const std::u16string lone{u'a', char16_t(0xD83D), u'b', char16_t(0xDE00), u'\n', char16_t(0xD83D)};
    EXPECT_EQ(TextFileCodec::encode(piecesOf(lone, {2, 5}), lone.size(), utf8).bytes,
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\n\xEF\xBF\xBD");
    // In windows-1252, lone surrogates cannot be held either, so the file switches to UTF-8 with a
    // mark, as for any unmappable character.
    const EncodedText latin = TextFileCodec::encode(piecesOf(lone, {}), lone.size(), TextFileFormat{});
    EXPECT_TRUE(latin.switchedToUtf8);
    EXPECT_EQ(latin.bytes,
              "\xEF\xBB\xBF"
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\n\xEF\xBF\xBD");
}

// Pages built at random from the pieces decoding treats apart: every line break, NUL, characters of two to
// four bytes (among them the ones the editor cannot hold and their neighbours), runs of ASCII, a byte order
// mark; sometimes a byte that is not UTF-8. Well-formed pages are checked against the plain rule (kept byte
// for byte but for the breaks), the others against windows-1252's round trip.
// A file with NUL bytes is refused: as binary data, or as the UTF-16 or UTF-32 its bytes read as.
bool refusedForNul(DecodeProblem problem) {
    return problem == DecodeProblem::NulByte || problem == DecodeProblem::Utf16WithoutMark ||
           problem == DecodeProblem::Utf32;
}

// Builds 3000 pages at random from the listed pieces. Any round that fails prints its number.
TEST(TextFileCodec, DecodesRandomPagesByThePlainRule) {
    const std::vector<std::string> pieces = {
        "a",
        "<p class=\"x\">",
        "\r",
        "\n",
        "\r\n",
        std::string(1, '\0'),
        "\xC3\xA9",
        "\xE2\x82\xAC",
        "\xE2\x80\xA8",
        "\xE2\x80\xA9",
        "\xE2\x80\xAA",
        "\xEF\xB7\x90",
        "\xEF\xB7\x91",
        "\xEF\xB7\x92",
        "\xEF\xBB\xBF",
        "\xF0\x9F\x98\x80",
        "\xE4\xB8\xAD",
        std::string(37, 'w'),
        std::string(9, 'z'),
    };
    const std::vector<std::string> notUtf8 = {"\xE9", "\xC3", "\xE2\x82", "\xFF", "\xED\xA0\x80"};
    // The fixed seed makes each round's page the same on every run, so a printed round number can
    // be reproduced.
    std::mt19937 random(20261215);
    for (int round = 0; round < 3000; ++round) {
        // One page in three starts with a byte order mark. One in four gets a byte sequence that
        // is not UTF-8, inserted anywhere, even inside the mark or inside a multi-byte piece.
        std::string bytes = random() % 3 == 0 ? "\xEF\xBB\xBF" : "";
        const bool wellFormed = random() % 4 != 0;
        const int count = static_cast<int>(random() % 60);
        for (int i = 0; i < count; ++i) {
            bytes += pieces[random() % pieces.size()];
        }
        if (!wellFormed) {
            bytes.insert(random() % (bytes.size() + 1), notUtf8[random() % notUtf8.size()]);
        }
        const DecodedText decoded = TextFileCodec::decode(bytes);
        const bool hasNul = bytes.find('\0') != std::string::npos;
        // A page that is not well formed must become windows-1252. NUL is refused exactly when
        // present, and the page must round-trip byte for byte.
        if (!wellFormed) {
            EXPECT_EQ(decoded.format.encoding, TextEncoding::Windows1252) << round;
            EXPECT_EQ(refusedForNul(decoded.problem), hasNul) << round;
            EXPECT_EQ(TextFileCodec::encode(decoded.text, decoded.format).bytes, bytes) << round;
            continue;
        }
        std::string_view rest(bytes);
        const bool bom = rest.starts_with("\xEF\xBB\xBF");
        if (bom) {
            rest.remove_prefix(3);
        }
        // The expected text by the plain rule: CR LF is one break, a lone CR or LF is one break
        // each, and every other byte is copied as it is.
        std::string text;
        std::vector<LineBreak> breaks;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == '\r' && i + 1 < rest.size() && rest[i + 1] == '\n') {
                breaks.push_back(LineBreak::CrLf);
                text += '\n';
                ++i;
            } else if (rest[i] == '\r' || rest[i] == '\n') {
                breaks.push_back(rest[i] == '\r' ? LineBreak::Cr : LineBreak::Lf);
                text += '\n';
            } else {
                text += rest[i];
            }
        }
        bool unsafe = false;
        // These are the sequences that the problem cases above show decode treats as unsafe for
        // the editor.
        for (const char* sequence : {"\xE2\x80\xA8", "\xE2\x80\xA9", "\xEF\xB7\x90", "\xEF\xB7\x91"}) {
            unsafe = unsafe || text.find(sequence) != std::string::npos;
        }
        const DecodeProblem problem = unsafe ? DecodeProblem::EditorUnsafe : DecodeProblem::None;
        bool mixed = false;
        for (const LineBreak lineBreak : breaks) {
            mixed = mixed || lineBreak != breaks.front();
        }
        EXPECT_EQ(decoded.text, text) << round;
        EXPECT_EQ(decoded.format.encoding, TextEncoding::Utf8) << round;
        EXPECT_EQ(decoded.format.byteOrderMark, bom) << round;
        // With NUL present, the problem may be any of the three refusals, since the bytes may also
        // read as UTF-16 or UTF-32.
        if (hasNul) {
            EXPECT_TRUE(refusedForNul(decoded.problem)) << round;
        } else {
            EXPECT_EQ(decoded.problem, problem) << round;
        }
        // A page without breaks keeps the default style, so the main style is checked only when a
        // break exists.
        if (!breaks.empty()) {
            EXPECT_EQ(decoded.format.lineBreak, breaks.front()) << round;
        }
        // Per-line breaks are recorded only when the styles differ. A file with one style leaves
        // the list empty.
        EXPECT_EQ(decoded.format.breaks, mixed ? breaks : std::vector<LineBreak>{}) << round;
    }
}

}  // namespace
}  // namespace tessalin::document
