#include "qt/editor/editor_search.h"

#include <QTextCursor>
#include <QTextDocument>

#include "qt/editor/find_replace_dialog.h"
#include "qt/editor/rich_edit.h"
#include "qt/strings.h"

namespace tessalin::qt {

namespace {

// A replacement takes on the look of the first character it replaces, as typing over a selection would.
QTextCharFormat formatOfCharacterAt(QTextDocument& document, long position) {
    QTextCursor probe(&document);
    probe.setPosition(static_cast<int>(position) + 1);
    return probe.charFormat();
}

}  // namespace

EditorSearch::EditorSearch(RichEdit& editor, QWidget* owner, forms::MessageBox& messages)
    : editor(editor), findDialog(new FindReplaceDialog(owner)), search(*this, messages) {
    QObject::connect(findDialog, &FindReplaceDialog::requested, findDialog,
                     [this](document::SearchKind kind) { search.request(findDialog->request(kind)); });
    // Taking a big document's text out costs more than searching it, so the copy is kept until the
    // document changes: Find Next after Find Next searches at once.
    QObject::connect(editor.document(), &QTextDocument::contentsChange, findDialog, [this] { textCurrent = false; });
}

std::u16string_view EditorSearch::editorText() {
    if (!textCurrent) {
        // The raw text ends each block but the last with a paragraph separator, one unit like the '\n'
        // that the search expects, so offsets stay the editor's.
        text = editor.document()->toRawText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        textCurrent = true;
    }
    return toU16View(text);
}

document::TextRange EditorSearch::editorSelection() const {
    const QTextCursor cursor = editor.textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

void EditorSearch::selectInEditor(document::TextRange range) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(static_cast<int>(range.start));
    cursor.setPosition(static_cast<int>(range.end), QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

void EditorSearch::replaceSelection(std::u16string_view with) {
    editor.setFocus();
    QTextCursor cursor = editor.textCursor();
    const QTextCharFormat format = formatOfCharacterAt(*editor.document(), cursor.selectionStart());
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertText(toQString(with), format);
    cursor.endEditBlock();
    editor.setTextCursor(cursor);
}

void EditorSearch::replaceRanges(std::span<const document::TextRange> ranges, std::u16string_view with) {
    if (ranges.empty()) {
        return;
    }
    QTextDocument& document = *editor.document();
    const QString replacement = toQString(with);
    // Without character formats every replacement looks the same; asking each match for its look is
    // then wasted time on big documents.
    const bool formatted = editor.hasCharacterFormats();
    long caret = ranges.back().end;
    for (const document::TextRange& range : ranges) {
        caret += static_cast<long>(with.size()) - (range.end - range.start);
    }
    // One cursor, one edit block: one undo step, and the layout catches up once at the end. Working from
    // the last match back keeps the offsets of the others valid.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        cursor.setPosition(static_cast<int>(range->start));
        cursor.setPosition(static_cast<int>(range->end), QTextCursor::KeepAnchor);
        if (formatted) {
            const QTextCharFormat format = formatOfCharacterAt(document, range->start);
            cursor.removeSelectedText();
            cursor.insertText(replacement, format);
        } else if (replacement.isEmpty()) {
            cursor.removeSelectedText();
        } else {
            cursor.insertText(replacement);
        }
    }
    cursor.endEditBlock();
    cursor.setPosition(static_cast<int>(caret));
    editor.setTextCursor(cursor);
}

void EditorSearch::setDialogFindText(std::u16string_view findText) {
    findDialog->setFindText(toQString(findText));
}

void EditorSearch::showDialog(document::SearchMode mode) {
    findDialog->showMode(mode);
}

void EditorSearch::hideDialog() {
    findDialog->hide();
}

}  // namespace tessalin::qt
