#include "qt/editor/editor_search.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

#include "qt/editor/find_replace_dialog.h"
#include "qt/editor/rich_edit.h"
#include "qt/editor/soft_break.h"
#include "qt/strings.h"

namespace tessalin::qt {

namespace {

// A replacement takes on the look of the first character it replaces, as typing over a selection would.
QTextCharFormat formatOfCharacterAt(QTextDocument& document, long position) {
    QTextCursor probe(&document);
    probe.setPosition(static_cast<int>(position) + 1);
    return probe.charFormat();
}

// Stands for a soft break in the copy of the editor's text: a unit the edit control never holds (it makes
// frames of it), so that the copy keeps the editor's offsets and the search can still leave it out.
constexpr char16_t softBreakUnit = 0xFDD0;

// The document's text from `from` to `to` as the search sees it, block by block: the blocks' own texts are
// small, where taking a big document's text out in one piece first costs a fresh buffer of its size.
void readText(const QTextDocument& document, long from, long to, char16_t* out, bool softBreaks) {
    for (QTextBlock block = document.findBlock(static_cast<int>(from)); block.isValid() && block.position() < to;
         block = block.next()) {
        const long start = block.position();
        const QString text = block.text();
        const long textEnd = start + text.size();
        const long first = std::max(from, start);
        const long last = std::min(to, textEnd);
        if (last > first) {
            const QStringView part = QStringView(text).mid(first - start, last - first);
            out = std::copy(part.utf16(), part.utf16() + part.size(), out);
        }
        // Each block but the last ends in a separator, one unit, that the search sees as a line break.
        if (textEnd >= from && textEnd < to) {
            *out++ = softBreaks && runsOn(block.next()) ? softBreakUnit : u'\n';
        }
    }
}

// Whether the edit control keeps every unit of `text` as it is; line breaks become block separators.
bool keptAsTyped(std::u16string_view text) {
    return std::none_of(text.begin(), text.end(), [](char16_t unit) {
        return unit == u'\n' || unit == u'\r' || unit == 0x2029 || unit == 0xFDD0 || unit == 0xFDD1;
    });
}

}  // namespace

EditorSearch::EditorSearch(RichEdit& editor, QWidget* owner, forms::MessageBox& messages)
    : editor(editor), findDialog(new FindReplaceDialog(owner)), search(*this, messages) {
    QObject::connect(findDialog, &FindReplaceDialog::requested, findDialog,
                     [this](document::SearchKind kind) { search.request(findDialog->request(kind)); });
    // Taking a big document's text out costs more than searching it, so the search keeps a copy and
    // reads back only what changed since.
    notices = QObject::connect(editor.document(), &QTextDocument::contentsChange, findDialog,
                               [this](int position, int removed, int added) {
                                   ++changes;
                                   mirror.changed(position, removed, added, this->editor.textLength());
                               });
}

EditorSearch::~EditorSearch() {
    // The editor and the dialog outlive this object inside the main window.
    QObject::disconnect(notices);
}

std::u16string_view EditorSearch::editorText() {
    const QTextDocument& document = *editor.document();
    const bool marked = editor.mayHaveSoftBreaks();
    const std::u16string_view text = mirror.text(
        editor.textLength(),
        [&document, marked](long from, long to, char16_t* out) { readText(document, from, to, out, marked); });
    if (!marked) {
        softBreaks.clear();
        return text;
    }
    // The search sees the text without its soft breaks; the map translates offsets between the two.
    if (textWithoutSoftBreaksAt != changes) {
        softBreaks.read(text, softBreakUnit, textWithoutSoftBreaks);
        textWithoutSoftBreaksAt = changes;
    }
    return textWithoutSoftBreaks;
}

document::TextRange EditorSearch::editorSelection() const {
    const QTextCursor cursor = editor.textCursor();
    if (!editor.mayHaveSoftBreaks()) {
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    // The offsets of the soft breaks are those of the text last read: read it up to date first.
    const_cast<EditorSearch*>(this)->editorText();
    return {softBreaks.textOffsetOf(cursor.selectionStart()), softBreaks.textOffsetOf(cursor.selectionEnd())};
}

void EditorSearch::selectInEditor(document::TextRange searched) {
    const document::TextRange range = softBreaks.editorRangeOf(searched);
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
    const int from = cursor.position();
    cursor.insertText(toQString(with), format);
    editor.keepLineBreaks(from, cursor.position());
    cursor.endEditBlock();
    editor.setTextCursor(cursor);
}

void EditorSearch::replaceRanges(std::span<const document::TextRange> searched,
                                 const document::ReplacementTexts& with) {
    if (searched.empty()) {
        return;
    }
    std::vector<document::TextRange> editorRanges;
    if (!softBreaks.empty()) {
        editorRanges.reserve(searched.size());
        for (const document::TextRange& range : searched) {
            editorRanges.push_back(softBreaks.editorRangeOf(range));
        }
    }
    const std::span<const document::TextRange> ranges =
        softBreaks.empty() ? searched : std::span<const document::TextRange>(editorRanges);
    QTextDocument& document = *editor.document();
    const std::optional<std::u16string_view> common = with.common();
    const QString commonReplacement = common ? toQString(*common) : QString();
    // Without character formats every replacement looks the same: the look is asked for once, not for
    // each match and again by each insertion.
    const bool formatted = editor.hasCharacterFormats();
    const QTextCharFormat commonFormat =
        formatted ? QTextCharFormat() : formatOfCharacterAt(document, ranges.front().start);
    long caret = ranges.back().end;
    bool breaksLines = common && !keptAsTyped(*common);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        caret += static_cast<long>(with[i].size()) - (ranges[i].end - ranges[i].start);
        breaksLines = breaksLines || (!common && !keptAsTyped(with[i]));
    }
    // One cursor, one edit block: one undo step, and the layout catches up once at the end. Working from
    // the last match back keeps the offsets of the others valid.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (std::size_t i = ranges.size(); i-- > 0;) {
        const document::TextRange& range = ranges[i];
        const QString replacement = common ? commonReplacement : toQString(with[i]);
        cursor.setPosition(static_cast<int>(range.start));
        cursor.setPosition(static_cast<int>(range.end), QTextCursor::KeepAnchor);
        if (formatted) {
            const QTextCharFormat format = formatOfCharacterAt(document, range.start);
            cursor.removeSelectedText();
            cursor.insertText(replacement, format);
        } else if (replacement.isEmpty()) {
            cursor.removeSelectedText();
        } else {
            cursor.insertText(replacement, commonFormat);
        }
        if (breaksLines) {
            editor.keepLineBreaks(static_cast<int>(range.start), cursor.position());
        }
    }
    cursor.endEditBlock();
    if (common && !breaksLines) {
        mirror.replaced(ranges, *common, editor.textLength());
    }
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

void EditorSearch::showPatternProblem(const std::optional<document::PatternProblem>& problem) {
    if (problem) {
        findDialog->showPatternProblem(QString::fromStdString(problem->text), static_cast<int>(problem->offset));
    } else {
        findDialog->showPatternProblem(QString(), -1);
    }
}

}  // namespace tessalin::qt
