/*
 * Builds a document's runs one append at a time, so appends never leave two neighbouring runs of
 * one format, and joins every run's text into plain text.
 */
#include "document/rich_text.h"

namespace tessalin::document {

void RichText::append(std::string_view utf8Text, const CharFormat& format) {
    if (utf8Text.empty()) {
        return;
    }
    if (runs.empty() || runs.back().format != format) {
        runs.push_back(TextRun{std::string(utf8Text), format});
    } else {
        runs.back().utf8Text.append(utf8Text);
    }
}

std::string RichText::plainText() const {
    std::string text;
    for (const TextRun& run : runs) {
        text += run.utf8Text;
    }
    return text;
}

}  // namespace tessalin::document
