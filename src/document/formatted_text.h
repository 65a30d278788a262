#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/rich_text.h"

namespace tessalin::document {

struct CharFormatHash {
    std::size_t operator()(const CharFormat& format) const;
};

// A rich text document as an editor holds it, ready to be written out: the whole text in UTF-16 and, for
// every stretch of one format, its length and the number of its format. Each distinct format is kept once,
// so whatever writes the document converts a format once, however many stretches use it. Text is
// `RichText`'s: '\n' ends a paragraph, U+2028 breaks a line inside one.
class FormattedText {
public:
    struct Run {
        std::size_t length = 0;  // UTF-16 units
        std::uint32_t format = 0;
        friend bool operator==(const Run&, const Run&) = default;
    };

    // The number of `format`, given the next free one when it is new.
    std::uint32_t numberOf(const CharFormat& format);
    // Appends text in the format numbered `format`, joining the last run when that has the same number;
    // empty text adds nothing.
    void append(std::u16string_view text, std::uint32_t format);
    void reserve(std::size_t units) { content.reserve(units); }

    const std::u16string& text() const { return content; }
    const std::vector<Run>& runs() const { return stretches; }
    const std::vector<CharFormat>& formats() const { return known; }

    static FormattedText of(const RichText& rich);
    // The same document as runs of UTF-8 text. A lone surrogate becomes U+FFFD.
    RichText toRichText() const;

private:
    std::u16string content;
    std::vector<Run> stretches;
    std::vector<CharFormat> known;
    std::unordered_map<CharFormat, std::uint32_t, CharFormatHash> numbers;
};

}  // namespace tessalin::document
