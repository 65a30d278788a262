#pragma once

#include <QMetaObject>
#include <QTextBlock>

#include <chrono>
#include <optional>
#include <string>

#include "document/formatted_text.h"
#include "qt/editor/rich_text_bridge.h"

namespace tessalin::qt {

class RichEdit;

// A copy of the editor's text taken a slice at a time, so that copying a big document never keeps a key
// waiting for longer than a slice. Plain text comes out as RichEdit::utf16Pieces gives it, rich text as
// formattedTextOf reads it. Any change to the document before the copy is whole spoils it.
class TextCopy {
public:
    TextCopy(const RichEdit& editor, bool withFormats);
    ~TextCopy();
    TextCopy(const TextCopy&) = delete;
    TextCopy& operator=(const TextCopy&) = delete;

    // Copies on for about `budget` (at least one block); true once the copy is whole.
    bool copyFor(std::chrono::nanoseconds budget);
    // The document changed since the copy began: what was copied is no longer its text.
    bool spoiled() const { return changed; }

    // The whole copy, once copyFor has said so: the text, or with formats the formatted text.
    std::u16string takeText() { return std::move(text); }
    document::FormattedText takeFormatted() { return formatted->take(); }

private:
    const RichEdit& editor;
    QTextBlock next;
    bool changed = false;
    QMetaObject::Connection watch;
    std::u16string text;
    std::optional<FormattedTextReader> formatted;
};

}  // namespace tessalin::qt
