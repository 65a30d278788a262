#pragma once

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdint>
#include <vector>

#include "document/formatted_text.h"
#include "document/rich_text.h"

namespace tessalin::qt {

// Moves a rich text document between the model the file codec reads and writes and the editor's
// QTextDocument; the file format itself stays in the core.

// Replaces the document's content with the runs in one edit block. The undo history is cleared, as
// after any load. A run without a face or colour takes the document's default font or text colour.
void loadRichText(QTextDocument& document, const document::RichText& text);

// The document's text and character formats, paragraph ends as '\n'. Attributes a character does
// not set come from the document's default font; a character without a foreground has no colour.
document::RichText richTextOf(const QTextDocument& document);
// The same, as it is written out: the text and its formats read in one pass, each format converted once.
document::FormattedText formattedTextOf(const QTextDocument& document);

// Reads a document into a FormattedText a block at a time, as formattedTextOf does all at once; for a copy
// taken in slices. The document must not change in between.
class FormattedTextReader {
public:
    explicit FormattedTextReader(const QTextDocument& document);
    void add(const QTextBlock& block);
    void reserve(std::size_t units) { text.reserve(units); }
    document::FormattedText take() { return std::move(text); }

private:
    template <typename Format>
    std::uint32_t numberOf(int index, const Format& format);

    QFont defaultFont;
    document::FormattedText text;
    std::vector<std::int64_t> numbers;  // by the document's format index; -1 while not yet converted
};

}  // namespace tessalin::qt
