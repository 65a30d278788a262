#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/search_text.h"

namespace tessalin::document {

// The editor holds a very long line as several pieces joined by soft breaks, one unit each, which are not
// part of the text. The search sees the text as the file holds it, without them; this map translates
// offsets between the editor's text and that text. Owned by whoever searches the editor.
class SoftBreakMap {
public:
    // Reads the editor's text, in which `mark` stands for each soft break (a unit the text itself never
    // holds), and puts it into `text` without them.
    void read(std::u16string_view marked, char16_t mark, std::u16string& text);
    // The editor's text has no soft breaks: every offset is the same in both.
    void clear() { softBreaks.clear(); }

    long textOffsetOf(long editorOffset) const;
    // An offset of the text just at a soft break lies after it when it starts a range, before it when it
    // ends one, so that a range never takes in a soft break at either end.
    long editorOffsetOf(long textOffset, bool startsRange) const;
    TextRange editorRangeOf(TextRange range) const;
    bool empty() const { return softBreaks.empty(); }

private:
    std::vector<long> softBreaks;  // the editor's offsets of the soft breaks, ascending
};

}  // namespace tessalin::document
