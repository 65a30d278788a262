#pragma once

#include <optional>
#include <string_view>

#include "document/rich_text.h"

namespace tessalin::document {

// Reads a rich text file into text and character formats: the font and colour tables, code pages
// (\ansicpg, \fcharset), \u with its \uc fallback, \'hh, paragraphs, line breaks and tabs, the
// character formats of CharFormat and the result text of fields. Every destination it does not
// use (\*, style sheet, document information, pictures, headers, footers, lists, field codes,
// binary data) is skipped.
//
// The answer is nullopt, and the file counts as unreadable, exactly when
//   - the bytes, after any leading blanks and line breaks, do not begin with "{\rtf", or
//   - groups nest deeper than rtfMaxNesting.
// Everything else gives text: a truncated file gives what came before the cut, text after the
// document's closing brace is ignored, a lone surrogate reads as U+FFFD, and U+0000 is dropped.
// Numbers are clamped, \bin data never reaches past the end, and the work is linear in the input.
std::optional<RichText> readRtf(std::string_view bytes);

inline constexpr int rtfMaxNesting = 1000;

}  // namespace tessalin::document
