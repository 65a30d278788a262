#pragma once

#include <cstddef>
#include <string_view>

namespace tessalin::document {

struct RtfToken {
    enum class Kind { End, GroupStart, GroupEnd, Word, Symbol, HexByte, Text };
    Kind kind = Kind::End;
    // Word: its name, empty for a name too long to be a control word. Text: bytes without braces,
    // backslashes or line ends.
    std::string_view text;
    bool hasParameter = false;
    int parameter = 0;       // clamped to plus or minus two thousand million
    char symbol = 0;         // Symbol: the character after the backslash
    unsigned char byte = 0;  // HexByte
};

// Splits rich text into tokens. Line ends are dropped (they are not text in this format), the data
// of \binN is stepped over, and a malformed \' yields nothing, so every call moves forward.
class RtfTokenizer {
public:
    explicit RtfTokenizer(std::string_view input) : in(input) {}

    // Steps over leading blanks and line ends; whether "{\rtf" follows.
    bool startsWithHeader();
    RtfToken next();

private:
    RtfToken control();
    RtfToken word();

    std::string_view in;
    std::size_t pos = 0;
};

}  // namespace tessalin::document
