#pragma once

#include <string>

#include "document/formatted_text.h"
#include "document/rich_text.h"

namespace tessalin::document {

// Writes a document as standard rich text that word processors open with the same text and
// formats: windows-1252 characters as \'hh, every other character as \uN with a "?" fallback
// (astral ones as surrogate pairs), '\n' as \par, U+2028 as \line, '\t' as \tab. Invalid UTF-8 in
// a run is written as U+FFFD. Sizes outside 1 to 3276 half-points are written as the nearest one.
std::string writeRtf(const RichText& text);
// The same document as an editor hands it over: the same bytes as its `toRichText()` would give, written
// in one pass over the text with each format's words made once.
std::string writeRtf(const FormattedText& text);

}  // namespace tessalin::document
