/*
 * Builds and converts a FormattedText. numberOf keeps each distinct CharFormat once, in the
 * numbers map and in the known list, at the same number. append grows the UTF-16 content and
 * merges neighbouring runs of one number. of and toRichText convert between the two forms by
 * slicing the content with the run lengths, which always add up to its size.
 */
#include "document/formatted_text.h"

#include <functional>

#include "document/utf8.h"

namespace tessalin::document {

std::size_t CharFormatHash::operator()(const CharFormat& format) const {
    // The size and the four flags are packed together: size 12 with only bold set gives 12, 25,
    // 50, 100 and then 200.
    std::size_t bits = static_cast<std::size_t>(format.size);
    for (bool flag : {format.bold, format.italic, format.underline, format.strikeout}) {
        bits = bits * 2 + (flag ? 1 : 0);
    }
    if (format.colour) {
        // Bit 24 is always set, so a black colour hashes differently from having no colour.
        bits = bits * 0x1000193 ^ ((std::size_t{format.colour->red} << 16) | (std::size_t{format.colour->green} << 8) |
                                   format.colour->blue | 1u << 24);
    }
    return std::hash<std::string>{}(format.face) ^ (bits * 0x9E3779B97F4A7C15ull);
}

std::uint32_t FormattedText::numberOf(const CharFormat& format) {
    // A format that is new gets known.size() as its number, so known[n] is always the format
    // numbered n.
    const auto [found, added] = numbers.try_emplace(format, static_cast<std::uint32_t>(known.size()));
    if (added) {
        known.push_back(format);
    }
    return found->second;
}

void FormattedText::append(std::u16string_view text, std::uint32_t format) {
    if (text.empty()) {
        return;
    }
    content.append(text);
    if (!stretches.empty() && stretches.back().format == format) {
        stretches.back().length += text.size();
    } else {
        stretches.push_back({text.size(), format});
    }
}

FormattedText FormattedText::of(const RichText& rich) {
    FormattedText text;
    for (const TextRun& run : rich.runs) {
        // The format is numbered even when the run's text is empty, so formats() can hold formats
        // that no run uses.
        text.append(utf16Of(run.utf8Text), text.numberOf(run.format));
    }
    return text;
}

RichText FormattedText::toRichText() const {
    RichText rich;
    rich.runs.reserve(stretches.size());
    std::size_t at = 0;
    for (const Run& run : stretches) {
        TextRun converted{{}, known[run.format]};
        appendUtf8(converted.utf8Text, std::u16string_view(content).substr(at, run.length));
        at += run.length;
        rich.runs.push_back(std::move(converted));
    }
    return rich;
}

}  // namespace tessalin::document
