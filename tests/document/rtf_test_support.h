#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "document/rich_text.h"

namespace tessalin::document {

// Readable failure messages for the rich text model.
inline void PrintTo(const CharFormat& f, std::ostream* out) {
    *out << "{\"" << f.face << "\" " << f.size << (f.bold ? " bold" : "") << (f.italic ? " italic" : "")
         << (f.underline ? " underline" : "") << (f.strikeout ? " strikeout" : "");
    if (f.colour) {
        *out << " rgb(" << int{f.colour->red} << "," << int{f.colour->green} << "," << int{f.colour->blue} << ")";
    }
    *out << "}";
}

inline void PrintTo(const TextRun& run, std::ostream* out) {
    *out << "\"" << run.utf8Text << "\" ";
    PrintTo(run.format, out);
}

inline void PrintTo(const RichText& text, std::ostream* out) {
    for (const TextRun& run : text.runs) {
        PrintTo(run, out);
        *out << "; ";
    }
}

}  // namespace tessalin::document

namespace tessalin::document::testing {

// A document of one paragraph body, so a case shows only what it is about.
inline std::string rtfBody(std::string_view body) {
    return "{\\rtf1\\ansi " + std::string(body) + "}";
}

inline CharFormat plainFormat(std::string face, int size = 24) {
    CharFormat format;
    format.face = std::move(face);
    format.size = size;
    return format;
}

}  // namespace tessalin::document::testing
