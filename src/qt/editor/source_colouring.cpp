#include "qt/editor/source_colouring.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPalette>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

#include "qt/editor/soft_break.h"

namespace tessalin::qt {

namespace {

using document::HtmlLexer;
using document::HtmlLexState;
using document::HtmlSpan;
using Kind = document::HtmlTokenKind;

// What is kept of a block: the lexer's state at its end, and whether its layout carries the colours of its
// present text and state; `unknown` where it has not been lexed.
constexpr std::int32_t stateBits = 0xFFFF;
constexpr std::int32_t colouredBit = 1 << 16;
constexpr std::int32_t unknown = -1;

bool coloured(std::int32_t kept) {
    return kept >= 0 && (kept & colouredBit) != 0;
}

std::u16string_view unitsOf(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// The colours by kind, in the order of HtmlTokenKind (plain text has the palette's own). Each keeps a
// contrast of at least 4.5 to 1 with the backgrounds of common light (white to #F0F0F0) and dark (#1E1E1E to
// #353535) palettes.
constexpr std::array<QRgb, SourceColours::kinds> onLight{0,          0xFF1C4DA1, 0xFF9A4A00, 0xFF0F6E1F, 0xFF5E5E5E,
                                                         0xFF8E1F8E, 0xFF5B3F99, 0xFF005F6B, 0xFFA31515, 0xFF566926};
constexpr std::array<QRgb, SourceColours::kinds> onDark{0,          0xFF7FB2FF, 0xFFFFB070, 0xFF8FE39A, 0xFFB0B0B0,
                                                        0xFFF29CF2, 0xFFC6A8FF, 0xFF6ED8E8, 0xFFFF9E8A, 0xFFB5CC8A};

// The editor's document layout, told apart from Qt's own by how it takes new colours of a block. Setting
// formats on a block's layout notes a change of the whole block, and Qt's plain text layout reads such a note
// as text removed and put back, reaching twice the block's length on: the layouts of the blocks after it
// would be thrown away and made again at the next paint, a long line's colours costing a screenful of
// layouts. Here the note leaves them alone; the block itself lost its lines with its formats and is laid out
// again when it is next shown or measured.
class ColouredTextLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    void setBlockFormats(const QTextBlock& block, const QList<QTextLayout::FormatRange>& ranges) {
        block.layout()->setFormats(ranges);
        // Handing the note over now keeps it from being added to the next edit, which it would make look as
        // if everything between the two had changed.
        settingFormats = true;
        document()->markContentsDirty(block.position(), 1);
        settingFormats = false;
    }

    // The same while the document reports an edit of the block (`position`, `removed`, `added`) and has yet
    // to lay it out: the note joins the edit, which is then laid out as the edit alone, with the new colours
    // (once, where setting them after the edit would lay the block out twice).
    void setBlockFormatsInEdit(const QTextBlock& block, const QList<QTextLayout::FormatRange>& ranges, int position,
                               int removed, int added) {
        // The block's lines, still those from before the edit, go with the formats; Qt's layout measures the
        // block before laying the edit out, to know whether the lines below it move.
        const QRectF before = blockBoundingRect(block);
        block.layout()->setFormats(ranges);
        edit = Edit{block.position(), block.length(), position, removed, added, before};
    }

    QRectF blockBoundingRect(const QTextBlock& block) const override {
        if (layingOutEdit && block.position() == edit->blockStart && block.layout()->lineCount() == 0) {
            return edit->before;
        }
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }

protected:
    void documentChanged(int from, int removed, int added) override {
        if (settingFormats) {
            return;
        }
        // The edit and the note joined: the block's units, with those the edit took away and put in.
        if (edit && from == edit->blockStart && added == edit->blockLength &&
            removed - edit->removed == added - edit->added) {
            layingOutEdit = true;
            QPlainTextDocumentLayout::documentChanged(edit->position, edit->removed, edit->added);
            layingOutEdit = false;
            edit.reset();
            return;
        }
        edit.reset();
        QPlainTextDocumentLayout::documentChanged(from, removed, added);
    }

private:
    struct Edit {
        int blockStart, blockLength, position, removed, added;
        QRectF before;
    };
    bool settingFormats = false;
    bool layingOutEdit = false;
    std::optional<Edit> edit;
};

// The relative luminance of a colour, 0 for black to 1 for white.
double luminance(const QColor& colour) {
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

}  // namespace

SourceColours::SourceColours(const QPalette& palette) {
    // Past this luminance black text shows better than white, so the background counts as light.
    constexpr double lightFrom = 0.18;
    const auto& table = luminance(palette.color(QPalette::Base)) >= lightFrom ? onLight : onDark;
    for (std::size_t kind = 0; kind < kinds; ++kind) {
        colours[kind] = kind == 0 ? palette.color(QPalette::Text) : QColor::fromRgb(table[kind]);
        if (kind != 0) {
            // The colour alone: the font, weight and slant stay the document's, so no line wraps otherwise.
            formats[kind].setForeground(colours[kind]);
        }
    }
}

SourceColouring::SourceColouring(QPlainTextEdit& editor, std::function<bool()> mayHaveSoftBreaks)
    : editor(editor), mayHaveSoftBreaks(std::move(mayHaveSoftBreaks)), palette(editor.palette()) {
    // Before anything follows the editor's document: the empty one it was made with gives way to one with
    // the layout above.
    auto* document = new QTextDocument(&editor);
    document->setDocumentLayout(new ColouredTextLayout(document));
    editor.setDocument(document);
    blocksSeen = editor.document()->blockCount();
    connect(editor.document(), &QTextDocument::contentsChange, this, &SourceColouring::contentsChanged);
    idle.setSingleShot(true);
    idle.setInterval(0);
    connect(&idle, &QTimer::timeout, this, &SourceColouring::continueInIdle);
}

void SourceColouring::setEnabled(bool enable) {
    if (enable == on) {
        return;
    }
    if (!enable) {
        idle.stop();
        dropColoursOutside(0, -1);
    }
    on = enable;
    // What was lexed before is not known to follow from the text any longer: edits went unseen.
    trusted = 0;
    ends.clear();
    ends.shrink_to_fit();
    shownFirst = 0;
    shownLast = -1;
    blocksSeen = editor.document()->blockCount();
    editor.viewport()->update();
}

void SourceColouring::paletteChanged() {
    palette = SourceColours(editor.palette());
    for (const auto& [first, last] : kept.ranges()) {
        for (int k = first; k <= last && k < static_cast<int>(ends.size()); ++k) {
            ends[static_cast<std::size_t>(k)] = keptEnd(k) & ~colouredBit;
        }
    }
    editor.viewport()->update();
}

std::int32_t SourceColouring::keptEnd(int block) const {
    return block >= 0 && block < static_cast<int>(ends.size()) ? ends[static_cast<std::size_t>(block)] : unknown;
}

void SourceColouring::keepEnd(int block, HtmlLexState end, bool withColours) {
    if (block >= static_cast<int>(ends.size())) {
        ends.resize(static_cast<std::size_t>(block) + 1, unknown);
    }
    ends[static_cast<std::size_t>(block)] = end.toNumber() | (withColours ? colouredBit : 0);
}

HtmlLexState SourceColouring::stateBefore(int block) const {
    const std::int32_t kept = keptEnd(block - 1);
    return kept >= 0 ? HtmlLexState::fromNumber(kept & stateBits) : HtmlLexState();
}

HtmlLexState SourceColouring::lexBlock(const QTextBlock& block, HtmlLexState state,
                                       std::vector<HtmlSpan>* spans) const {
    const QString text = block.text();
    // A line held in pieces goes on in the next block: the lexer sees the start of what follows.
    QString following;
    bool lineEnds = true;
    if (mayHaveSoftBreaks()) {
        for (QTextBlock next = block.next(); next.isValid() && runsOn(next); next = next.next()) {
            lineEnds = false;
            const qsizetype wanted = static_cast<qsizetype>(HtmlLexer::lookahead) - following.size();
            if (wanted <= 0) {
                break;
            }
            following += next.text().left(wanted);
        }
    }
    return HtmlLexer::lex(unitsOf(text), unitsOf(following), lineEnds, state, spans);
}

bool SourceColouring::lexUpTo(int until, int budget) {
    QTextBlock block = editor.document()->findBlockByNumber(trusted);
    HtmlLexState state = stateBefore(trusted);
    int done = 0;
    while (trusted < until && block.isValid()) {
        if (done >= budget) {
            return false;
        }
        state = lexBlock(block, state, nullptr);
        keepEnd(trusted, state, false);
        done += block.length();
        ++trusted;
        block = block.next();
    }
    return true;
}

void SourceColouring::colourShown(const QTextBlock& first, double firstTop) {
    if (!on || !first.isValid()) {
        return;
    }
    // The blocks down to half a screen below the window, from what is known of their lines without laying
    // them out: the lines Qt found when it last laid a block out, or as many as its characters would fill.
    const QFontMetricsF metrics(editor.document()->defaultFont());
    const double lineHeight = std::max(1.0, metrics.lineSpacing());
    const double charactersPerLine =
        std::max(1.0, editor.viewport()->width() / std::max(1.0, metrics.averageCharWidth()));
    const double reach = editor.viewport()->height() * 1.5;
    const int from = first.blockNumber();
    int to = from;
    double y = firstTop;
    for (QTextBlock block = first; block.isValid(); block = block.next(), ++to) {
        int lines = block.layout()->lineCount();
        if (lines == 0) {
            lines = std::max(block.lineCount(), static_cast<int>(std::ceil(block.length() / charactersPerLine)));
        }
        y += lines * lineHeight;
        if (y >= reach || !block.next().isValid()) {
            break;
        }
    }
    shownFirst = from;
    shownLast = to;

    if (trusted < from && !lexUpTo(from, paintBudget)) {
        idle.start();
        return;
    }
    std::vector<HtmlSpan> spans;
    QTextBlock block = first;
    for (int k = from; k <= to && block.isValid(); ++k, block = block.next()) {
        const std::int32_t kept = keptEnd(k);
        if (k < trusted && coloured(kept)) {
            continue;
        }
        spans.clear();
        const HtmlLexState end = lexBlock(block, stateBefore(k), &spans);
        if (k >= trusted || (kept & stateBits) != end.toNumber()) {
            // Lexed for the first time, or its end differs from what the blocks after it were lexed from.
            trusted = k + 1;
        }
        keepEnd(k, end, true);
        setBlockFormats(block, spans);
    }
    kept.add(from, to);
    if (kept.count() > keptBlocks) {
        idle.start();
    }
}

void SourceColouring::setBlockFormats(const QTextBlock& block, const std::vector<HtmlSpan>& spans,
                                      const EditSeen* edit) {
    QTextLayout* layout = block.layout();
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(static_cast<qsizetype>(spans.size()));
    for (const HtmlSpan& span : spans) {
        ranges.append({span.start, span.length, palette.format(span.kind)});
    }
    if (ranges == layout->formats()) {
        return;
    }
    QTextDocument* document = editor.document();
    if (auto* own = dynamic_cast<ColouredTextLayout*>(document->documentLayout())) {
        if (edit != nullptr) {
            own->setBlockFormatsInEdit(block, ranges, edit->position, edit->removed, edit->added);
        } else {
            own->setBlockFormats(block, ranges);
        }
        return;
    }
    // Another document was put in the editor since: its layout gets the note at once, and lays out again
    // the block and those after it in its reach; nothing else listens, and no repaint is asked for.
    layout->setFormats(ranges);
    const QSignalBlocker quiet(document->documentLayout());
    document->markContentsDirty(block.position(), 1);
}

void SourceColouring::dropColoursOutside(int from, int to) {
    for (const auto& [first, last] : kept.keepOnly(from, to)) {
        QTextBlock block = editor.document()->findBlockByNumber(first);
        for (int k = first; k <= last && block.isValid(); ++k, block = block.next()) {
            if (coloured(keptEnd(k))) {
                ends[static_cast<std::size_t>(k)] &= ~colouredBit;
            }
            if (!block.layout()->formats().isEmpty()) {
                setBlockFormats(block, {});
            }
        }
    }
}

void SourceColouring::continueInIdle() {
    if (!on) {
        return;
    }
    if (trusted < shownFirst) {
        if (!lexUpTo(shownFirst, sliceBudget)) {
            idle.start();
            return;
        }
        editor.viewport()->update();
    }
    if (kept.count() > keptBlocks) {
        dropColoursOutside(shownFirst, shownLast);
    }
}

void SourceColouring::contentsChanged(int position, int removed, int added) {
    QTextDocument* document = editor.document();
    const int blocks = document->blockCount();
    const int delta = blocks - blocksSeen;
    blocksSeen = blocks;
    if (!on) {
        return;
    }
    QTextBlock firstBlock = document->findBlock(position);
    QTextBlock lastBlock = document->findBlock(position + added);
    if (!firstBlock.isValid()) {
        firstBlock = document->lastBlock();
    }
    if (!lastBlock.isValid()) {
        lastBlock = document->lastBlock();
    }
    const int first = firstBlock.blockNumber();
    const int last = lastBlock.blockNumber();
    const int oldLast = last - delta;  // the number the last changed block had before the change
    kept.edited(first, oldLast, last);
    // The ends kept move with their blocks; the first block's stays for comparing, and the other blocks the
    // change made are not known.
    if (first < static_cast<int>(ends.size())) {
        const auto at = ends.begin() + first + 1;
        if (oldLast >= static_cast<int>(ends.size())) {
            ends.erase(at, ends.end());
        } else if (delta > 0) {
            ends.insert(at, static_cast<std::size_t>(delta), unknown);
        } else {
            ends.erase(at, at - delta);
        }
    }
    // Lexed again are at most the blocks down to the last shown one, or as many as were shown from the
    // changed ones on; nothing after a change below them.
    const int shownCount = shownLast - shownFirst + 1;
    int lexBefore = first;
    if (shownCount > 0 && oldLast < shownFirst) {
        lexBefore = shownLast + delta + 1;
    } else if (shownCount > 0 && first <= shownLast) {
        lexBefore = std::max(first, shownFirst) + shownCount;
    }
    if (oldLast < shownFirst) {
        shownFirst += delta;
        shownLast += delta;
    } else if (first <= shownLast) {
        shownFirst = std::min(shownFirst, first);
        shownLast = shownFirst + std::max(0, shownCount - 1);
    }

    // The piece before a piece that runs on from it looked into its start.
    QTextBlock from = firstBlock;
    int fromNumber = first;
    if (mayHaveSoftBreaks()) {
        for (int reach = position - from.position(); reach < static_cast<int>(HtmlLexer::lookahead) && runsOn(from);) {
            from = from.previous();
            --fromNumber;
            reach += from.length();
        }
    }
    if (fromNumber >= trusted) {
        return;
    }
    trusted = oldLast >= trusted ? fromNumber : trusted + delta;

    // Lexed again until a block after the change ends as it ended before, or the shown blocks are passed;
    // the rest is lexed when it is shown. A block that kept its place in the change may be compared at once.
    const int settleFrom = first == last && delta == 0 ? last : last + 1;
    // A line edited in place that was coloured and is shown gets its colours with the edit, before Qt lays
    // it out for the edit: laid out once, not again at the paint.
    const bool colourInEdit = first == last && delta == 0 && coloured(keptEnd(first)) && first >= shownFirst &&
                              first <= shownLast && dynamic_cast<ColouredTextLayout*>(document->documentLayout());
    std::vector<HtmlSpan> spans;
    HtmlLexState state = stateBefore(fromNumber);
    int done = 0;
    int k = fromNumber;
    for (QTextBlock block = from; block.isValid() && k < trusted; block = block.next(), ++k) {
        if (k >= lexBefore || done >= editBudget) {
            trusted = k;
            break;
        }
        const std::int32_t kept = keptEnd(k);
        const bool colourNow = colourInEdit && k == first;
        state = lexBlock(block, state, colourNow ? &spans : nullptr);
        keepEnd(k, state, colourNow);
        if (colourNow) {
            const EditSeen edit{position, removed, added};
            setBlockFormats(block, spans, &edit);
        }
        done += block.length();
        if (k >= settleFrom && kept >= 0 && (kept & stateBits) == state.toNumber()) {
            break;
        }
    }
    if (k > last) {
        // Blocks the edit did not touch change colour: they are repainted with the edited one.
        editor.viewport()->update();
    }
}

}  // namespace tessalin::qt
