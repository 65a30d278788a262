#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "document/search_text.h"

namespace tessalin::document {

// A copy of the editor's text for searching, kept from one search to the next. The editor's change
// notices only narrow down what still matches at the start and at the end of the copy, so typing costs
// nothing here; the next search reads back just the stretch in between, in place. Owned by whoever
// searches the editor, which passes on every change notice of the editor.
class TextMirror {
public:
    // Writes the editor's text from offset `from` to `to` into `out` (room for exactly to - from units),
    // a line break as '\n'.
    using Reader = std::function<void(long from, long to, char16_t* out)>;

    // The editor's notice that at `position`, `removed` units gave way to `added`, leaving a text of
    // `length` units. A notice may claim more than really changed, never less.
    void changed(long position, long removed, long added, long length);

    // The editor's text, `length` units long. Valid until the next call of any member.
    std::u16string_view text(long length, const Reader& read);

    // The editor has just put `with` in place of every range (ascending, disjoint) of the text last read,
    // as one edit, and stored `with` unit for unit: the copy does the same instead of reading the changed
    // stretch back. When anything else may have changed too (another notice, one reaching outside the
    // ranges, an unexpected length), or when `with` is longer than some matches and shorter than others,
    // it changes nothing and returns false: the next read catches up.
    bool replaced(std::span<const TextRange> ranges, std::u16string_view with, long length);

private:
    void resizeCopy(long size);

    std::u16string copy;
    long keptFront = 0;         // units at the start of `copy` that are still the editor's
    long keptBack = 0;          // units at the end of `copy` that are still the editor's
    long knownLength = -1;      // the editor's length after the last notice or read; -1 while unknown
    int noticesSinceRead = -1;  // -1 before the first read
};

}  // namespace tessalin::document
