#pragma once

#include <string>

#include "document/rich_text.h"

namespace tessalin::document {

// Writes a document as standard rich text that word processors open with the same text and
// formats: windows-1252 characters as \'hh, every other character as \uN with a "?" fallback
// (astral ones as surrogate pairs), '\n' as \par, U+2028 as \line, '\t' as \tab. Invalid UTF-8 in
// a run is written as U+FFFD. Sizes outside 1 to 3276 half-points are written as the nearest one.
std::string writeRtf(const RichText& text);

}  // namespace tessalin::document
