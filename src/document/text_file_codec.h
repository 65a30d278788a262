#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessalin::document {

enum class TextEncoding { Utf8, Windows1252, Utf16Le, Utf16Be };
enum class LineBreak : std::uint8_t { Lf, CrLf, Cr };

// How a plain-text file was written, so that saving it again gives the same bytes. As constructed it is
// the format of a new document: windows-1252, which browsers assume for a page that declares no
// character set, with LF breaks.
struct TextFileFormat {
    TextEncoding encoding = TextEncoding::Windows1252;
    bool byteOrderMark = false;
    // The break written for every '\n' that has no recorded break of its own.
    LineBreak lineBreak = LineBreak::Lf;
    // A file with mixed breaks keeps each one, in order; empty when the file's breaks are all alike.
    std::vector<LineBreak> breaks;
    friend bool operator==(const TextFileFormat&, const TextFileFormat&) = default;
};

// Why a file's text cannot go into the editor without being changed.
enum class DecodeProblem {
    None,
    NulByte,       // binary content: the editor cannot hold U+0000
    EditorUnsafe,  // U+2028, U+2029, U+FDD0 or U+FDD1, which the editor turns into paragraph breaks
    // Text in an encoding this codec does not write, which read byte for byte would be full of NULs.
    Utf16WithoutMark,
    Utf32,
};

struct DecodedText {
    std::string text;  // UTF-8, '\n' for every line break
    TextFileFormat format;
    DecodeProblem problem = DecodeProblem::None;
};

struct EncodedText {
    std::string bytes;
    TextFileFormat format;        // the format actually written (UTF-8 after a switch)
    bool switchedToUtf8 = false;  // the text held characters windows-1252 has no byte for: written as
                                  // UTF-8 with a byte order mark, so that browsers still read it right
};

// One piece of a text handed over in pieces: UTF-16, '\n' for every line break. A surrogate pair may be
// split between two pieces.
using Utf16Piece = std::function<void(std::u16string_view)>;
// Hands the whole text to the piece callback, piece by piece, in order; it may be asked more than once.
using Utf16Source = std::function<void(const Utf16Piece&)>;

// Plain-text files that never lose a byte: UTF-16 when a byte order mark says so and the rest is
// well-formed UTF-16, UTF-8 when the bytes are valid UTF-8 (a BOM kept), windows-1252 otherwise with
// its five unassigned bytes read as the C1 controls, so every byte maps to one character and back;
// line breaks as the file had them.
class TextFileCodec {
public:
    static DecodedText decode(std::string_view bytes);
    static EncodedText encode(std::string_view text, const TextFileFormat& format);
    // The same file from a text held elsewhere, written in one walk over it without a copy of it. `units`
    // is how many UTF-16 units the pieces hold in all: room for the longest file they could make is
    // reserved once, and only the part written is ever touched. Only a switch to UTF-8 walks the text a
    // second time. A lone surrogate, which no file encoding can hold, is written as U+FFFD.
    static EncodedText encode(const Utf16Source& text, std::size_t units, const TextFileFormat& format);
    static bool isValidUtf8(std::string_view bytes);
};

}  // namespace tessalin::document
