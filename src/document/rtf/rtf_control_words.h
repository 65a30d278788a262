#pragma once

#include <cstdint>
#include <string_view>

namespace tessalin::document {

// What the rich text reader does with a control word. Words not listed are ignored, as readers of
// the format must ignore what they do not know.
enum class RtfWord {
    Unknown,
    // document
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    Unicode,
    UnicodeSkip,
    Binary,
    // destinations
    FontTable,
    ColourTable,
    SkippedDestination,
    // font and colour tables
    Font,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    // character formats
    Plain,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Hidden,
    ColourIndex,
    // characters
    Paragraph,
    LineBreak,
    Tab,
    Character,
};

// Content that a control word announces and that our documents cannot keep.
enum class RtfLoss : std::uint8_t { None, Pictures, Tables, Fields, Alignment, Lists };

struct RtfWordMeaning {
    RtfWord word = RtfWord::Unknown;
    char32_t character = 0;  // for RtfWord::Character
    RtfLoss loss = RtfLoss::None;
};

RtfWordMeaning rtfWordOf(std::string_view name);

}  // namespace tessalin::document
