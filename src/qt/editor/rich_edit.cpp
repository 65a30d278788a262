#include "qt/editor/rich_edit.h"
#include "qt/editor/soft_break.h"
#include "qt/editor/soft_break_caret.h"
#include "qt/strings.h"

#include <QAbstractUndoItem>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>
#include <vector>

#include "document/line_meter.h"

namespace tessalin::qt {

RichEdit::RichEdit(QWidget* parent)
    : QPlainTextEdit(parent),
      lines(
          *this, [this] { return formatted; }, [this] { emit lineCountsReady(); }) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Like the rich edit control it stands for, the scroll bar shows only while the text is longer than the
    // window; the narrower width it leaves reaches resizeEvent like any other.
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShadow(QFrame::Sunken);
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        ++edits;
        lines.contentsChanged(position, removed, added);
        if (!changingFormatOnly) {
            fitWrapAfterChange(position, added);
        }
        giveLayoutsToNewBlocks(position, added);
    });
}

std::string RichEdit::utf8Text() const {
    std::string text;
    text.reserve(static_cast<std::size_t>(document()->characterCount()));
    utf16Pieces([&text](std::u16string_view piece) {
        const QByteArray bytes = QStringView(piece.data(), static_cast<qsizetype>(piece.size())).toUtf8();
        text.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    });
    return text;
}

void RichEdit::utf16Pieces(const std::function<void(std::u16string_view)>& piece) const {
    // Block by block: toRawText would hold the whole text once more, and a big page twice over for its
    // separators replaced. The raw block text keeps no-break spaces (toPlainText turns them into plain
    // spaces); a line break inside a paragraph (a rich text \line) is a line break in a text file too.
    static constexpr char16_t lineBreak = u'\n';
    const QTextBlock first = document()->begin();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (block != first && !(softBreaks && runsOn(block))) {
            piece(std::u16string_view(&lineBreak, 1));
        }
        QString text = block.text();
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        piece(std::u16string_view(QStringView(text).utf16(), static_cast<std::size_t>(text.size())));
    }
}

void RichEdit::giveLayoutsToNewBlocks(int position, int added) {
    const int blocks = document()->blockCount();
    const bool many = blocks - blocksSeen >= manyNewBlocks;
    blocksSeen = blocks;
    if (!many || added <= 0) {
        return;
    }
    const QTextBlock last = document()->findBlock(position + added);
    for (QTextBlock block = document()->findBlock(position); block.isValid(); block = block.next()) {
        (void)block.layout();
        if (block == last) {
            break;
        }
    }
}

void RichEdit::setUtf8Text(std::string_view text) {
    formatted = false;
    softBreaks = false;
    lines.invalidateAll();
    document::LineMeter meter;
    meter.add(text);
    fitWrapTo(meter.longest());
    if (meter.longest() <= longLine) {
        setPlainText(toQString(text));
        return;
    }
    // Long lines go in as pieces joined by soft breaks, each piece a block of its own.
    const QString whole = toQString(text);
    QString pieced;
    pieced.reserve(whole.size() + whole.size() / static_cast<qsizetype>(document::linePiece) + 1);
    std::vector<int> pieceStarts;
    for (qsizetype lineStart = 0;;) {
        qsizetype lineEnd = whole.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0) {
            lineEnd = whole.size();
        }
        const QStringView line = QStringView(whole).mid(lineStart, lineEnd - lineStart);
        qsizetype done = 0;
        for (const std::size_t cut :
             document::linePieceCuts(std::u16string_view(line.utf16(), static_cast<std::size_t>(line.size())))) {
            pieced.append(line.mid(done, static_cast<qsizetype>(cut) - done));
            pieced.append(QChar::ParagraphSeparator);
            pieceStarts.push_back(static_cast<int>(pieced.size()));
            done = static_cast<qsizetype>(cut);
        }
        pieced.append(line.mid(done));
        if (lineEnd == whole.size()) {
            break;
        }
        pieced.append(QLatin1Char('\n'));
        lineStart = lineEnd + 1;
    }
    setPlainText(pieced);
    if (textLength() != pieced.size()) {
        // The control did not keep the text unit for unit, so the pieces' offsets mean nothing: the lines
        // go in whole rather than risk a soft break where none belongs.
        setPlainText(whole);
        return;
    }
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (const int start : pieceStarts) {
        setSoftBreak(cursor, start, true);
    }
    cursor.endEditBlock();
    document()->setUndoRedoEnabled(true);
    softBreaks = true;
}

QString RichEdit::selectedSourceText() const {
    const QTextCursor cursor = textCursor();
    if (!softBreaks) {
        return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QString text;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        if (block.position() > start && !runsOn(block)) {
            text.append(QLatin1Char('\n'));
        }
        const int from = std::max(start, block.position());
        const int to = std::min(end, block.position() + block.length() - 1);
        if (to > from) {
            text.append(QStringView(block.text()).mid(from - block.position(), to - from));
        }
    }
    return text;
}

void RichEdit::keepLineBreaks(int from, int to) {
    if (!softBreaks) {
        return;
    }
    // A new separator takes the character format at the caret, which may be that of a soft break.
    QTextCursor cursor(document());
    for (const int start : runOnStarts(*document(), from, to)) {
        setSoftBreak(cursor, start, false);
    }
}

void RichEdit::tidyInserted(int from, int to) {
    keepLineBreaks(from, to);
    QTextCursor cursor(document());
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;) {
        const QString text = block.text();
        const std::vector<std::size_t> cuts = document::linePieceCuts(
            std::u16string_view(QStringView(text).utf16(), static_cast<std::size_t>(text.size())));
        if (cuts.empty()) {
            block = block.next();
            continue;
        }
        const int start = block.position();
        const QTextBlockFormat format = block.blockFormat();
        // From the last cut back, so that the offsets of the others stay good.
        for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
            cursor.setPosition(start + static_cast<int>(*cut));
            cursor.insertBlock(format, withSoftBreak(cursor.charFormat(), true));
        }
        softBreaks = true;
        to += static_cast<int>(cuts.size());
        block = document()->findBlock(start + static_cast<int>(cuts.back() + cuts.size())).next();
    }
}

void RichEdit::fitWrapTo(std::size_t longest) {
    const auto mode = longest > longLine ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != mode) {
        setWordWrapMode(mode);
        lines.invalidateAll();
        emit lineCountsReady();  // every line number may have changed: the status asks again
    }
}

void RichEdit::fitWrapBeforeInserting(const QString& text) {
    if (wrapsAnywhere()) {
        return;
    }
    // The inserted lines' longest, plus the whole line it goes into: an upper bound, which is enough.
    document::LineMeter meter;
    meter.add(std::u16string_view(QStringView(text).utf16(), static_cast<std::size_t>(text.size())));
    const std::size_t longest = meter.longest() + static_cast<std::size_t>(textCursor().block().length() - 1);
    if (longest > longLine) {
        fitWrapTo(longest);
    }
}

// Typing, replacing and undoing can make a line long too. The block was laid out by the change already,
// so the switch waits for the change to finish; near the limit that one layout is still quick.
void RichEdit::fitWrapAfterChange(int position, int added) {
    if (wrapsAnywhere()) {
        return;
    }
    const QTextBlock last = document()->findBlock(position + std::max(added, 0));
    for (QTextBlock block = document()->findBlock(position); block.isValid(); block = block.next()) {
        if (static_cast<std::size_t>(block.length() - 1) > longLine) {
            QMetaObject::invokeMethod(
                this, [this] { fitWrapTo(longLine + 1); }, Qt::QueuedConnection);
            return;
        }
        if (block == last) {
            return;
        }
    }
}

document::LinePosition RichEdit::linePositionOf(int offset) {
    return lines.positionOf(offset);
}

std::optional<document::LinePosition> RichEdit::linePositionIfReady(int offset) {
    return lines.positionIfReady(offset);
}

long RichEdit::textLength() const {
    // Every block but the last ends in one separator character.
    return document()->characterCount() - 1;
}

SelectionAttributes RichEdit::selectionAttributes() const {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection() || !formatted) {
        const QTextCharFormat format = cursor.charFormat();
        return {format.fontWeight() >= QFont::Bold || format.font().bold(), format.fontItalic(),
                format.fontUnderline()};
    }
    // A selection reports an attribute only when every character of it carries the attribute. A big text
    // has few distinct formats but many fragments: each format is read once, by its index.
    SelectionAttributes all{true, true, true};
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    if (known.edits == edits && known.start == start && known.end == end) {
        return known.attributes;
    }
    known = {edits, start, end, all};
    const QTextDocument* document = this->document();
    std::vector<std::pair<int, SelectionAttributes>> seen;
    auto attributesOf = [&](int formatIndex) {
        for (const auto& [index, attributes] : seen) {
            if (index == formatIndex) {
                return attributes;
            }
        }
        const QTextCharFormat format = document->allFormats().value(formatIndex).toCharFormat();
        const SelectionAttributes attributes{format.fontWeight() >= QFont::Bold, format.fontItalic(),
                                             format.fontUnderline()};
        seen.emplace_back(formatIndex, attributes);
        return attributes;
    };
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end) {
                continue;
            }
            const SelectionAttributes attributes = attributesOf(fragment.charFormatIndex());
            all.bold = all.bold && attributes.bold;
            all.italic = all.italic && attributes.italic;
            all.underline = all.underline && attributes.underline;
            if (!all.bold && !all.italic && !all.underline) {
                known.attributes = all;
                return all;
            }
        }
    }
    known.attributes = all;
    return all;
}

void RichEdit::toggleAttribute(Attribute attribute) {
    const SelectionAttributes now = selectionAttributes();
    QTextCharFormat change;
    switch (attribute) {
        case Attribute::Bold: change.setFontWeight(now.bold ? QFont::Normal : QFont::Bold); break;
        case Attribute::Italic: change.setFontItalic(!now.italic); break;
        case Attribute::Underline: change.setFontUnderline(!now.underline); break;
    }
    formatted = true;
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        changingFormatOnly = true;
        cursor.mergeCharFormat(change);
        changingFormatOnly = false;
        // The whole selection now has the attribute or has it no more, and the others as they were.
        SelectionAttributes after = now;
        switch (attribute) {
            case Attribute::Bold: after.bold = !now.bold; break;
            case Attribute::Italic: after.italic = !now.italic; break;
            case Attribute::Underline: after.underline = !now.underline; break;
        }
        known = {edits, cursor.selectionStart(), cursor.selectionEnd(), after};
    } else {
        mergeCurrentCharFormat(change);
    }
}

void RichEdit::setSelectionFormat(const QTextCharFormat& format) {
    QTextCursor cursor = textCursor();
    const std::vector<int> soft =
        softBreaks ? runOnStarts(*document(), cursor.selectionStart(), cursor.selectionEnd()) : std::vector<int>();
    // The document reports the change when the edit block ends.
    changingFormatOnly = true;
    cursor.beginEditBlock();
    cursor.setCharFormat(format);
    // The new format stands in place of every other, the soft breaks' mark included: the mark goes back.
    QTextCursor separator(document());
    for (const int start : soft) {
        setSoftBreak(separator, start, true);
    }
    cursor.endEditBlock();
    changingFormatOnly = false;
}

void RichEdit::insertAtCaret(const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    fitWrapBeforeInserting(text);
    QTextCursor cursor = textCursor();
    document()->setUndoRedoEnabled(false);
    const int from = cursor.selectionStart();
    cursor.insertText(text);
    tidyInserted(from, cursor.position());
    document()->setUndoRedoEnabled(true);
    setTextCursor(cursor);
}

void RichEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && softBreaks && (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0) {
        // The new line break must not pass the block's soft break mark on to the block it starts.
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        const int from = cursor.selectionStart();
        cursor.insertText(QStringLiteral("\n"));
        keepLineBreaks(from, cursor.position());
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    // Shift+Enter would insert a line separator that the saved file cannot tell from a line break;
    // every Enter makes a plain line break.
    if (enter && (event->modifiers() & Qt::ShiftModifier)) {
        textCursor().insertText(QStringLiteral("\n"));
        ensureCursorVisible();
        return;
    }
    if (softBreaks) {
        dropSoftOnlySelection(*this);
        if (moveByWordAcrossSoftBreaks(*this, *event)) {
            return;
        }
        stepOverSoftBreaks(*this, *event);
    }
    QPlainTextEdit::keyPressEvent(event);
    if (softBreaks) {
        dropSoftOnlySelection(*this);
    }
}

bool RichEdit::event(QEvent* event) {
    const bool handled = QPlainTextEdit::event(event);
    // Qt shows or hides the scroll bar only in a queued call after a new size has changed its range. A
    // paint that comes first, such as the window's first one once the window manager has maximized it,
    // draws a bar that is gone a moment later. Once the resize has been handled, the scroll area lays the
    // bar out at once when asked to (not from within the resize: its own layout would then undo it).
    if (event->type() == QEvent::Resize && isVisible() && viewport()->isVisible()) {
        const QScrollBar* bar = verticalScrollBar();
        if (bar->isVisibleTo(this) != (bar->maximum() > bar->minimum())) {
            QEvent layout(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(this, &layout);
        }
    }
    return handled;
}

void RichEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    if (viewport()->width() != lastViewportWidth) {
        lastViewportWidth = viewport()->width();
        // Every line number may have changed: the status asks again, and is told again once the new
        // count has got to its line.
        lines.invalidateAll();
        emit lineCountsReady();
    }
}

namespace {

// Does nothing when undone or redone; it only stands between a paste and the typing after it, which the
// document would otherwise merge into one undo step.
class UndoBoundary : public QAbstractUndoItem {
public:
    void undo() override {}
    void redo() override {}
};

}  // namespace

void RichEdit::insertFromMimeData(const QMimeData* source) {
    // Paste takes the clipboard's text only, as an undo step of its own: an edit block keeps it apart
    // from the typing before it, the boundary from the typing after it.
    if (source != nullptr && source->hasText()) {
        const QString text = source->text();
        fitWrapBeforeInserting(text);
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        const int from = cursor.selectionStart();
        cursor.insertText(text);
        tidyInserted(from, cursor.position());
        document()->appendUndoItem(new UndoBoundary);
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
    }
}

// Dragging the selection out of the view runs the whole drag and drop inside the move that started it: the
// button's release goes to the drag, never to this control. Qt's control, back from the drag, then sees the
// move outside its view with the button held and starts scrolling towards it, a timer that only a release
// stops; with the pointer far away it fires without pause, at full processor load, until the next click.
// The release the drag took is given back here.
void RichEdit::mouseMoveEvent(QMouseEvent* event) {
    inMouseMove = true;
    draggedInMouseMove = false;
    QPlainTextEdit::mouseMoveEvent(event);
    inMouseMove = false;
    if (draggedInMouseMove) {
        draggedInMouseMove = false;
        QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->scenePosition(),
                            event->globalPosition(), Qt::LeftButton, Qt::NoButton, event->modifiers());
        QPlainTextEdit::mouseReleaseEvent(&release);
    }
}

QMimeData* RichEdit::createMimeDataFromSelection() const {
    // Only the start of a drag asks for the selection while a mouse move is handled.
    draggedInMouseMove = draggedInMouseMove || inMouseMove;
    const QTextCursor cursor = textCursor();
    if (!softBreaks || runOnStarts(*document(), cursor.selectionStart(), cursor.selectionEnd()).empty()) {
        return QPlainTextEdit::createMimeDataFromSelection();
    }
    // The text as other programs get it from this control, without the soft breaks.
    QString text = selectedSourceText();
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

}  // namespace tessalin::qt
