#pragma once

#include <QPlainTextEdit>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "document/line_meter.h"
#include "document/status_line.h"
#include "qt/editor/visual_line_index.h"

namespace tessalin::qt {

// Bold, italic and underline as the editor reports them for a selection as a whole.
struct SelectionAttributes {
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The document editor `rtb_Edit`: a wrapping plain-text edit control that keeps character formats,
// answers the status line's questions cheaply on big documents, and hands its text out byte-exact.
class RichEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit RichEdit(QWidget* parent = nullptr);

    // The text as UTF-8 with '\n' between lines; every other character as it stands.
    std::string utf8Text() const;
    // The same text in UTF-16 pieces, a block or less at a time, without a copy of the whole.
    void utf16Pieces(const std::function<void(std::u16string_view)>& piece) const;
    // Replaces the text and clears the undo history.
    void setUtf8Text(std::string_view text);
    // Documents holding a line longer than this wrap anywhere (see document::longLineLimit).
    static constexpr std::size_t longLine = document::longLineLimit;
    // Chooses the wrap for a document whose longest line is `longest` UTF-16 code units long.
    void fitWrapTo(std::size_t longest);
    bool wrapsAnywhere() const { return wordWrapMode() == QTextOption::WrapAnywhere; }

    // Always exact, counting what it must; for tests and tools.
    document::LinePosition linePositionOf(int offset);
    // Exact, or nothing while the lines before the offset are still being counted in the background;
    // lineCountsReady() follows once they are.
    std::optional<document::LinePosition> linePositionIfReady(int offset);
    bool countingLines() const { return lines.counting(); }
    long textLength() const;

    SelectionAttributes selectionAttributes() const;
    // Inverts one attribute over the selection (or at the caret for the text typed next), leaving the
    // others as they are.
    enum class Attribute { Bold, Italic, Underline };
    void toggleAttribute(Attribute attribute);

    // Whether the text may hold soft breaks (see soft_break.h); until it does, every separator is a line
    // break.
    bool mayHaveSoftBreaks() const { return softBreaks; }
    // The selected text as a file holds it: '\n' between lines, no soft breaks, every other unit as it is.
    QString selectedSourceText() const;
    // Text has just gone in between `from` and `to`, inside an edit block: the separators it put there are
    // line breaks, even in a block that ran on from the one before.
    void keepLineBreaks(int from, int to);

    // Gives the selection `format` in place of the formats it has (the font and colour command).
    void setSelectionFormat(const QTextCharFormat& format);

    // Puts generated text in place of the selection without an undo step; the history is emptied so that
    // an undo can never land on text that no longer matches it.
    void insertAtCaret(const QString& text);

    // Whether any character carries a format other than the default one: until then the attributes of a
    // selection are those of the default format and need no walk over the text.
    bool hasCharacterFormats() const { return formatted; }
    void noteCharacterFormats() { formatted = true; }

signals:
    // The displayed-line count has reached a position the status asked for in vain, or it must be asked
    // again (the width changed).
    void lineCountsReady();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // An edit that brings many blocks (a load, an undone delete, a big paste) gives them the layout objects
    // Qt would otherwise create one by one later: in the relayout after the next change of width (tens of
    // milliseconds for a 10 MiB page), or in the first paint after a change of format. When the edit makes
    // the scroll bar appear, Qt's relayout finds them made; when the bar was already there (a big paste
    // into a long page), nothing else would make them before the user's next resize or format.
    static constexpr int manyNewBlocks = 256;
    void giveLayoutsToNewBlocks(int position, int added);
    // Switches to wrapping anywhere before `text` goes in at the caret if it would make a long line.
    void fitWrapBeforeInserting(const QString& text);
    void fitWrapAfterChange(int position, int added);
    // keepLineBreaks, and a line the insertion made long is held in pieces.
    void tidyInserted(int from, int to);

    VisualLineIndex lines;
    bool formatted = false;
    // Set while a format goes over text: the text stays as it was, so no line can have grown long.
    bool changingFormatOnly = false;
    // The block count after the last change, to tell an edit that brought many blocks.
    int blocksSeen = 1;
    bool softBreaks = false;
    // The attributes of a big formatted selection cost a walk over it; the status asks for them after
    // every change of the selection and the format commands know them without one.
    struct KnownAttributes {
        long edits = -1;
        int start = 0;
        int end = 0;
        SelectionAttributes attributes;
    };
    long edits = 0;  // changes of the text or its formats so far
    mutable KnownAttributes known;
    int lastViewportWidth = -1;
    // A mouse move is being handled, and a drag of the selection was started inside it.
    bool inMouseMove = false;
    mutable bool draggedInMouseMove = false;
};

}  // namespace tessalin::qt
