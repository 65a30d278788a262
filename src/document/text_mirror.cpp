#include "document/text_mirror.h"

#include <algorithm>

namespace tessalin::document {

namespace {

using Units = std::char_traits<char16_t>;

}  // namespace

void TextMirror::changed(long position, long removed, long added, long length) {
    if (knownLength >= 0 && knownLength != length + removed - added) {
        // The lengths disagree: some change went by without a notice.
        keptFront = 0;
        keptBack = 0;
    }
    keptFront = std::min(keptFront, std::max(0L, position));
    keptBack = std::min(keptBack, std::max(0L, length - position - added));
    knownLength = length;
    if (noticesSinceRead >= 0) {
        ++noticesSinceRead;
    }
}

void TextMirror::resizeCopy(long size) {
    const auto wanted = static_cast<std::size_t>(size);
    if (wanted > copy.capacity()) {
        // Some room to grow: taking fresh memory for a big text costs more than reading it.
        copy.reserve(wanted + wanted / 8);
    }
    copy.resize(wanted);
}

std::u16string_view TextMirror::text(long length, const Reader& read) {
    if (length != knownLength) {
        // A change went by without a notice: nothing of the copy can be trusted.
        keptFront = 0;
        keptBack = 0;
    }
    const auto size = static_cast<long>(copy.size());
    const long front = std::min({keptFront, size, length});
    const long back = std::min({keptBack, size - front, length - front});
    const long oldMiddle = size - front - back;
    const long newMiddle = length - front - back;
    if (length > size) {
        resizeCopy(length);
    }
    if (back > 0 && oldMiddle != newMiddle) {
        Units::move(copy.data() + front + newMiddle, copy.data() + front + oldMiddle, static_cast<std::size_t>(back));
    }
    if (length < size) {
        resizeCopy(length);
    }
    if (newMiddle > 0) {
        read(front, front + newMiddle, copy.data() + front);
    }
    keptFront = length;
    keptBack = length;
    knownLength = length;
    noticesSinceRead = 0;
    return copy;
}

bool TextMirror::replaced(std::span<const TextRange> ranges, std::u16string_view with, long length) {
    if (ranges.empty()) {
        return noticesSinceRead == 0;
    }
    const auto size = static_cast<long>(copy.size());
    const auto withSize = static_cast<long>(with.size());
    long newSize = size;
    bool neverLonger = true;
    bool neverShorter = true;
    for (const TextRange& range : ranges) {
        const long matched = range.end - range.start;
        newSize += withSize - matched;
        neverLonger = neverLonger && withSize <= matched;
        neverShorter = neverShorter && withSize >= matched;
    }
    // The one notice since the read must be the edit of these ranges and nothing else.
    const bool onlyThisEdit = noticesSinceRead == 1 && knownLength == length && newSize == length &&
                              keptFront >= ranges.front().start && keptBack >= size - ranges.back().end &&
                              ranges.back().end <= size;
    if (!onlyThisEdit || (!neverLonger && !neverShorter)) {
        return false;
    }
    char16_t* data = copy.data();
    if (neverLonger) {
        // Shrinking: from the front, each piece moves towards the start.
        long to = ranges.front().start;
        long from = to;
        for (const TextRange& range : ranges) {
            Units::move(data + to, data + from, static_cast<std::size_t>(range.start - from));
            to += range.start - from;
            Units::copy(data + to, with.data(), with.size());
            to += withSize;
            from = range.end;
        }
        Units::move(data + to, data + from, static_cast<std::size_t>(size - from));
        resizeCopy(newSize);
    } else {
        // Growing: from the back, each piece moves towards the end.
        resizeCopy(newSize);
        data = copy.data();
        long to = newSize;
        long from = size;
        for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
            const long tail = from - range->end;
            to -= tail;
            Units::move(data + to, data + range->end, static_cast<std::size_t>(tail));
            to -= withSize;
            Units::copy(data + to, with.data(), with.size());
            from = range->start;
        }
    }
    keptFront = newSize;
    keptBack = newSize;
    noticesSinceRead = 0;
    return true;
}

}  // namespace tessalin::document
