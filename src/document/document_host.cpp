/*
 * Defaults made from editorText() and editorRichText(). Each call converts the whole text again
 * and hands it over as a single piece, and an absent rich text gives nullopt.
 */
#include "document/document_host.h"

#include "document/formatted_text.h"
#include "document/utf8.h"

namespace tessalin::document {

void DocumentHost::editorTextPieces(const std::function<void(std::u16string_view)>& piece) const {
    piece(utf16Of(editorText()));
}

std::size_t DocumentHost::editorTextUnits() const {
    return utf16Of(editorText()).size();
}

std::optional<FormattedText> DocumentHost::editorFormattedText() const {
    const auto rich = editorRichText();
    if (!rich) {
        return std::nullopt;
    }
    return FormattedText::of(*rich);
}

}  // namespace tessalin::document
