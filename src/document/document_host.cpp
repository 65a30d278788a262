#include "document/document_host.h"

#include "document/utf8.h"

namespace tessalin::document {

namespace {

std::u16string utf16Of(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = nextUtf8(text, pos);
        if (c >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    return units;
}

}  // namespace

void DocumentHost::editorTextPieces(const std::function<void(std::u16string_view)>& piece) const {
    piece(utf16Of(editorText()));
}

std::size_t DocumentHost::editorTextUnits() const {
    return utf16Of(editorText()).size();
}

}  // namespace tessalin::document
