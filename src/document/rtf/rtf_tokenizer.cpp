/*
 * Splits rich text bytes into tokens on demand, keeping a single read position into the input.
 * next returns braces and runs of plain text bytes, and after a backslash calls control, which
 * reads a symbol, an \'hh byte, or through word a control word with an optional signed number.
 * Line ends between tokens are skipped, and a backslash at the very end of the input ends the
 * stream.
 */
#include "document/rtf/rtf_tokenizer.h"

#include <algorithm>

namespace tessalin::document {

namespace {

// Control words are at most 32 letters; a longer run of letters cannot be a word we know.
constexpr std::size_t maxWordLength = 32;
// Parameters stop growing at this limit while their digits are read, so \fs99999999999 gives
// 2000000000 and never overflows int.
constexpr long long parameterLimit = 2'000'000'000;

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isTextByte(char c) {
    return c != '{' && c != '}' && c != '\\' && c != '\r' && c != '\n';
}

RtfToken tokenOf(RtfToken::Kind kind) {
    RtfToken token;
    token.kind = kind;
    return token;
}

int hexValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

bool RtfTokenizer::startsWithHeader() {
    // Only spaces, tabs and line ends are skipped; any other leading byte makes the header check
    // fail.
    while (pos < in.size() && (in[pos] == ' ' || in[pos] == '\t' || in[pos] == '\r' || in[pos] == '\n')) {
        ++pos;
    }
    return in.substr(pos).starts_with("{\\rtf");
}

RtfToken RtfTokenizer::next() {
    while (pos < in.size()) {
        const char c = in[pos];
        if (c == '{' || c == '}') {
            ++pos;
            return tokenOf(c == '{' ? RtfToken::Kind::GroupStart : RtfToken::Kind::GroupEnd);
        }
        if (c == '\\') {
            ++pos;
            if (pos >= in.size()) {
                // A lone backslash at the end of the input ends the stream.
                break;
            }
            RtfToken token = control();
            // A malformed \' has already consumed the backslash and the quote, so reading goes on
            // after them: "\'zz" yields the text "zz".
            if (token.kind != RtfToken::Kind::End) {
                return token;
            }
        } else if (c == '\r' || c == '\n') {
            // Line ends outside control words are not text in this format.
            ++pos;
        } else {
            const std::size_t start = pos;
            while (pos < in.size() && isTextByte(in[pos])) {
                ++pos;
            }
            RtfToken token = tokenOf(RtfToken::Kind::Text);
            token.text = in.substr(start, pos - start);
            return token;
        }
    }
    return RtfToken{};
}

// After a backslash. End stands for a malformed \' that yields nothing.
RtfToken RtfTokenizer::control() {
    const char c = in[pos];
    if (isLetter(c)) {
        return word();
    }
    ++pos;
    if (c != '\'') {
        RtfToken token = tokenOf(RtfToken::Kind::Symbol);
        token.symbol = c;
        return token;
    }
    // Both hex digits must be present: "\'4" at the end of the input yields nothing.
    if (pos + 2 > in.size() || hexValue(in[pos]) < 0 || hexValue(in[pos + 1]) < 0) {
        return RtfToken{};
    }
    RtfToken token = tokenOf(RtfToken::Kind::HexByte);
    token.byte = static_cast<unsigned char>(hexValue(in[pos]) * 16 + hexValue(in[pos + 1]));
    pos += 2;
    return token;
}

RtfToken RtfTokenizer::word() {
    RtfToken token = tokenOf(RtfToken::Kind::Word);
    const std::size_t start = pos;
    while (pos < in.size() && isLetter(in[pos])) {
        ++pos;
    }
    // A longer run of letters is still consumed, but its name stays empty.
    if (pos - start <= maxWordLength) {
        token.text = in.substr(start, pos - start);
    }
    bool negative = false;
    // A "-" counts only when a digit follows it; otherwise it is left to be read as text.
    if (pos + 1 < in.size() && in[pos] == '-' && isDigit(in[pos + 1])) {
        negative = true;
        ++pos;
    }
    long long value = 0;
    while (pos < in.size() && isDigit(in[pos])) {
        token.hasParameter = true;
        value = std::min(value * 10 + (in[pos] - '0'), parameterLimit);
        ++pos;
    }
    token.parameter = static_cast<int>(negative ? -value : value);
    // A single space ends the word and is not text; any further spaces are.
    if (pos < in.size() && in[pos] == ' ') {
        ++pos;
    }
    // Binary data may hold any byte, braces included, and is never text.
    if (token.text == "bin" && token.parameter > 0) {
        // Steps over as many bytes as the parameter says, but never past the end: \bin4 with two
        // bytes left skips those two.
        pos += std::min(static_cast<std::size_t>(token.parameter), in.size() - pos);
    }
    return token;
}

}  // namespace tessalin::document
