#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/form_template.h"

namespace tessalin::document {

// The character formats a rich text document keeps. Sizes are in half-points, as rich text files
// count them; a run without a colour shows in the editor's default text colour.
struct CharFormat {
    std::string face;  // empty: the default font of whoever shows the text
    int size = 24;     // 1 to 3276 half-points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    std::optional<forms::Rgb> colour;
    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// Text of one format, UTF-8. '\n' ends a paragraph, U+2028 breaks a line inside one, '\t' is a tab.
struct TextRun {
    std::string utf8Text;
    CharFormat format;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// A formatted document: its runs in order. Readers merge neighbours of equal format, so two
// documents with the same text and formats compare equal.
struct RichText {
    std::vector<TextRun> runs;
    // What the file held that a document cannot keep, in the words of a message and in a fixed order
    // ("pictures", "tables", ...): shown to no one and gone after a save. Empty for our own files.
    std::vector<std::string> unkept;

    // Appends text, joining it to the last run when the formats are equal; empty text adds nothing.
    void append(std::string_view utf8Text, const CharFormat& format);
    std::string plainText() const;
    friend bool operator==(const RichText&, const RichText&) = default;
};

}  // namespace tessalin::document
