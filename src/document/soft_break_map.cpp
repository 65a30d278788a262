/*
 * Translates offsets between the editor's text, which holds one soft break unit at each ascending
 * offset in softBreaks, and the text without those units, by counting the soft breaks that stand
 * before an offset. read rebuilds the list, and both translations binary-search it.
 */
#include "document/soft_break_map.h"

#include <algorithm>

namespace tessalin::document {

void SoftBreakMap::read(std::u16string_view marked, char16_t mark, std::u16string& text) {
    text.clear();
    softBreaks.clear();
    for (std::size_t at = 0;;) {
        const std::size_t soft = marked.find(mark, at);
        text.append(marked.substr(at, soft == std::u16string_view::npos ? marked.npos : soft - at));
        if (soft == std::u16string_view::npos) {
            return;
        }
        softBreaks.push_back(static_cast<long>(soft));
        at = soft + 1;
    }
}

long SoftBreakMap::textOffsetOf(long editorOffset) const {
    // With breaks at 3 and 7, editor offset 8 is text offset 6; offset 3, on a break itself, stays
    // 3.
    return editorOffset - (std::lower_bound(softBreaks.begin(), softBreaks.end(), editorOffset) - softBreaks.begin());
}

long SoftBreakMap::editorOffsetOf(long textOffset, bool startsRange) const {
    // The i-th soft break stands at offset softBreaks[i] - i of the text.
    long before = 0;
    long after = static_cast<long>(softBreaks.size());
    while (before < after) {
        const long middle = (before + after) / 2;
        const long at = softBreaks[static_cast<std::size_t>(middle)] - middle;
        // One break at editor 3 stands at text 3: text 3 starting a range maps to editor 4, ending
        // one to editor 3.
        if (at < textOffset || (startsRange && at == textOffset)) {
            before = middle + 1;
        } else {
            after = middle;
        }
    }
    return textOffset + before;
}

TextRange SoftBreakMap::editorRangeOf(TextRange range) const {
    const long end = editorOffsetOf(range.end, false);
    // min keeps an empty range at a break from ending before it starts: text 3..3 maps to editor
    // 3..3, not 4..3.
    return {std::min(editorOffsetOf(range.start, true), end), end};
}

}  // namespace tessalin::document
