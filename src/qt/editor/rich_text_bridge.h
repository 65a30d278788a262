#pragma once

#include <QTextDocument>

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

}  // namespace tessalin::qt
