/*
 * Copies the editor's document a block at a time, either as plain pieces or through a
 * formatted-text reader chosen at construction. The constructor starts at the first block,
 * reserves room for the whole character count, and connects to contentsChange so that any edit
 * marks the copy spoiled; the destructor drops that connection. Once spoiled, copyFor refuses to
 * go on.
 */
#include "qt/editor/text_copy.h"

#include <QElapsedTimer>
#include <QTextDocument>

#include <algorithm>

#include "qt/editor/rich_edit.h"

namespace tessalin::qt {

TextCopy::TextCopy(const RichEdit& editor, bool withFormats) : editor(editor), next(editor.document()->begin()) {
    const QTextDocument& document = *editor.document();
    watch = QObject::connect(&document, &QTextDocument::contentsChange, [this] { changed = true; });
    const auto units = static_cast<std::size_t>(std::max(0, document.characterCount()));
    if (withFormats) {
        formatted.emplace(document);
        formatted->reserve(units);
    } else {
        text.reserve(units);
    }
}

TextCopy::~TextCopy() {
    QObject::disconnect(watch);
}

bool TextCopy::copyFor(std::chrono::nanoseconds budget) {
    if (changed) {
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // The clock is read every few blocks: most blocks take far less time to copy than to ask it.
    int sinceLook = 0;
    while (next.isValid()) {
        if (formatted) {
            formatted->add(next);
        } else {
            editor.blockPieces(next, [this](std::u16string_view piece) { text.append(piece); });
        }
        next = next.next();
        if (++sinceLook == 16) {
            sinceLook = 0;
            if (std::chrono::nanoseconds(clock.nsecsElapsed()) >= budget) {
                break;
            }
        }
    }
    // True only when every block has been copied; a spoiled copy answers false even if it had
    // reached the end.
    return !next.isValid();
}

}  // namespace tessalin::qt
