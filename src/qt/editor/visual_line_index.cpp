#include "qt/editor/visual_line_index.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <climits>
#include <utility>

namespace tessalin::qt {

// ---------------------------------------------------------------------------------------------------------
// Layout settings and the counter

bool LineLayoutSettings::sameAs(const LineLayoutSettings& other) const {
    return width == other.width && font == other.font && option.wrapMode() == other.option.wrapMode() &&
           option.flags() == other.option.flags() && option.tabStopDistance() == other.option.tabStopDistance() &&
           option.alignment() == other.option.alignment() && option.textDirection() == other.option.textDirection();
}

LineCounter::Measure::Measure(const QFont& font, double width)
    : font(font),
      metrics(font),
      // Kerning, rounding and the room a line keeps at its end never add up to four wide letters: a text
      // that stays that far inside the line fits.
      limit(width - 4.0 * metrics.horizontalAdvance(QLatin1Char('W')) - 4.0) {}

LineCounter::LineCounter(LineLayoutSettings settings) : settings(std::move(settings)) {
    measures.push_back(std::make_unique<Measure>(this->settings.font, this->settings.width));
}

LineCounter::Measure* LineCounter::measureFor(const QTextCharFormat& format) {
    QFont font = settings.font;
    const auto properties = format.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        switch (it.key()) {
            case QTextFormat::FontWeight: font.setWeight(static_cast<QFont::Weight>(format.fontWeight())); break;
            case QTextFormat::FontItalic: font.setItalic(format.fontItalic()); break;
            case QTextFormat::FontUnderline:
            case QTextFormat::TextUnderlineStyle:
            case QTextFormat::ForegroundBrush: break;
            default: return nullptr;
        }
    }
    for (const auto& measure : measures) {
        if (measure->font == font) {
            return measure.get();
        }
    }
    if (measures.size() >= 8) {
        return nullptr;
    }
    measures.push_back(std::make_unique<Measure>(font, settings.width));
    return measures.back().get();
}

namespace {

// Scripts whose characters are drawn one glyph each, at their own advance, whatever stands next to them.
// Everything else (joining and reordering scripts, marks, controls, separators, invisible formatting
// characters, surrogates) is left to the layout.
bool standsAlone(char16_t code) {
    const QChar c(code);
    if (c.isSurrogate() || c.isMark() || c.category() == QChar::Other_Format || c.category() == QChar::Other_Control ||
        c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph) {
        return false;
    }
    return (code >= 0x20 && code < 0x0590) || (code >= 0x1E00 && code < 0x2000) || (code >= 0x2010 && code < 0x2028) ||
           (code >= 0x2030 && code < 0x2060) || (code >= 0x2070 && code < 0x2C00) ||
           (code >= 0x3000 && code < 0xA000) || (code >= 0xAC00 && code < 0xD7A4) || (code >= 0xFF01 && code < 0xFFEF);
}

}  // namespace

float LineCounter::Measure::advanceOf(char16_t code) {
    std::unique_ptr<AdvancePage>& page = advancePages[code >> 8];
    if (page == nullptr) {
        page = std::make_unique<AdvancePage>();
        page->fill(-1.0F);
    }
    float& advance = (*page)[code & 0xFF];
    if (advance < 0) {
        advance = 0;
        // A character the font lacks is drawn from a fallback font whose advance this font cannot tell.
        if (standsAlone(code) && metrics.inFont(QChar(code))) {
            advance = static_cast<float>(std::max(0.0, metrics.horizontalAdvance(QChar(code))));
        }
    }
    return advance;
}

bool LineCounter::Measure::surelyOneLine(const QString& text) {
    double width = 0;
    for (const QChar c : text) {
        const float advance = advanceOf(c.unicode());
        if (advance <= 0) {
            return false;
        }
        width += advance;
        if (width > limit) {
            return false;
        }
    }
    return true;
}

bool LineCounter::surelyOneLine(const QString& text) {
    return measures.front()->surelyOneLine(text);
}

void LineCounter::layOut(QTextLayout& layout, const QString& text,
                         const QList<QTextLayout::FormatRange>& formats) const {
    layout.setText(text);
    layout.setFont(settings.font);
    layout.setTextOption(settings.option);
    if (!formats.isEmpty()) {
        layout.setFormats(formats);
    }
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(settings.width);
    }
    layout.endLayout();
}

int LineCounter::count(const QString& text, const QList<QTextLayout::FormatRange>& formats) {
    if (formats.isEmpty() && surelyOneLine(text)) {
        return 1;
    }
    // A block all in one format (bold over everything) may still skip the layout.
    if (formats.size() == 1 && formats.front().start == 0 && formats.front().length >= text.size()) {
        if (Measure* measure = measureFor(formats.front().format); measure != nullptr && measure->surelyOneLine(text)) {
            return 1;
        }
    }
    QTextLayout layout;
    layOut(layout, text, formats);
    return std::max(1, layout.lineCount());
}

std::pair<int, int> LineCounter::lineAt(const QString& text, const QList<QTextLayout::FormatRange>& formats,
                                        int position) {
    QTextLayout layout;
    layOut(layout, text, formats);
    const QTextLine line = layout.lineForTextPosition(position);
    return line.isValid() ? std::pair{line.lineNumber(), line.textStart()} : std::pair{0, 0};
}

// ---------------------------------------------------------------------------------------------------------
// The index

// One background count: how the blocks are laid out, and whether it is still wanted.
struct VisualLineIndex::Job {
    std::uint64_t generation = 0;
    LineLayoutSettings settings;
    std::atomic<bool> cancelled{false};
};

// Copies of the texts (and the formats) of some uncounted blocks, numbered as the document stood after the
// first `editIndex` edits since the count started.
struct VisualLineIndex::Slice {
    std::shared_ptr<Job> job;
    std::size_t editIndex = 0;
    std::vector<int> blocks;
    std::vector<QString> texts;
    // The stretches of the blocks' texts with a format of their own, in order: the block's place in `blocks`,
    // the start in the block, the length, and the number the document gives the format.
    struct Span {
        int block;
        int start;
        int length;
        int format;
    };
    std::vector<Span> spans;
    std::vector<std::pair<int, QTextCharFormat>> newFormats;  // formats the worker is handed for the first time
    bool last = false;
};

struct VisualLineIndex::Batch {
    std::uint64_t generation = 0;
    std::size_t editIndex = 0;
    std::vector<std::pair<int, int>> counts;  // block, its lines
    bool done = false;
};

namespace {

QList<QTextLayout::FormatRange> formatsOf(const QTextBlock& block) {
    QList<QTextLayout::FormatRange> formats;
    int start = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (format.propertyCount() > 0) {
            formats.append({start, fragment.length(), format});
        }
        start += fragment.length();
    }
    return formats;
}

}  // namespace

VisualLineIndex::VisualLineIndex(QPlainTextEdit& editor, std::function<bool()> formatted,
                                 std::function<void()> countsReady)
    : editor(editor), formatted(std::move(formatted)), countsReady(std::move(countsReady)) {
    worker = std::thread([this] { workerLoop(); });
}

VisualLineIndex::~VisualLineIndex() {
    stopJob();
    {
        const std::lock_guard lock(mutex);
        quitting = true;
        slices.clear();
    }
    wake.notify_all();
    worker.join();
}

LineLayoutSettings VisualLineIndex::currentSettings() const {
    const QTextDocument* document = editor.document();
    LineLayoutSettings current;
    current.font = document->defaultFont();
    current.option = document->defaultTextOption();
    // The plain-text edit gives its layout the viewport's width, and the layout lays every line out that
    // wide less the document's margins.
    double width = editor.viewport()->width();
    if (width <= 0) {
        width = INT_MAX;
    }
    width -= 2 * document->documentMargin();
    if (current.option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators) {
        width -= QFontMetrics(current.font).horizontalAdvance(QChar(0x21B5));
    }
    current.width = width;
    return current;
}

bool VisualLineIndex::checkSettings() {
    LineLayoutSettings current = currentSettings();
    if (counter != nullptr && current.sameAs(settings)) {
        return true;
    }
    settings = std::move(current);
    counter = std::make_unique<LineCounter>(settings);
    counts.reset(editor.document()->blockCount());
    stopJob();
    scheduleJobUnlessFew();
    return false;
}

void VisualLineIndex::prepare() {
    checkSettings();
    const int blocks = editor.document()->blockCount();
    if (counts.size() != blocks) {
        counts.reset(blocks);
        stopJob();
        scheduleJobUnlessFew();
    }
}

void VisualLineIndex::invalidateAll() {
    counter.reset();
    counts.reset(0);
    prepare();
}

void VisualLineIndex::contentsChanged(int position, int removed, int added) {
    (void)removed;  // the document reports it loosely; the change of the block count tells what went
    const QTextDocument* document = editor.document();
    const int blocks = document->blockCount();
    if (counter == nullptr || counts.size() == 0) {
        prepare();
        return;
    }
    const QTextBlock firstBlock = document->findBlock(position);
    const int first = firstBlock.isValid() ? firstBlock.blockNumber() : blocks - 1;
    const QTextBlock lastBlock = document->findBlock(position + std::max(added, 0));
    int newLast = lastBlock.isValid() ? lastBlock.blockNumber() : blocks - 1;
    const int delta = blocks - counts.size();
    newLast = std::max(newLast, first + std::max(delta, 0));
    const int oldLast = newLast - delta;
    if (first < 0 || oldLast >= counts.size() || newLast >= blocks) {
        counts.reset(blocks);
        stopJob();
        scheduleJobUnlessFew();
        return;
    }
    counts.replace(first, oldLast - first + 1, newLast - first + 1);
    if (job != nullptr) {
        // The running count goes on; what it says about blocks moved since is moved, about blocks changed
        // since is dropped. Past a point that bookkeeping costs more than counting again.
        // Typing changes one block again and again: the same change twice moves nothing more, unless a
        // slice was handed over between the two.
        const Edit edit{first, oldLast + 1, newLast + 1};
        const bool repeated = editsSinceJob.size() > editsAtLastSlice && edit.oldEnd == edit.newEnd &&
                              editsSinceJob.back().first == edit.first && editsSinceJob.back().oldEnd == edit.oldEnd &&
                              editsSinceJob.back().newEnd == edit.newEnd;
        if (!repeated) {
            editsSinceJob.push_back(edit);
        }
        if (nextToHand >= edit.oldEnd) {
            nextToHand += edit.newEnd - edit.oldEnd;
        } else if (nextToHand > edit.first) {
            nextToHand = edit.first;
        }
        if (editsSinceJob.size() > 64) {
            stopJob();
        }
    }
    if (counts.unknown() > fewBlocks) {
        scheduleJob();
    }
}

int VisualLineIndex::countBlock(const QTextBlock& block) {
    // A block the editor has laid out for showing it tells its count for free.
    if (const QTextLayout* layout = block.layout(); layout != nullptr && layout->lineCount() > 0) {
        return layout->lineCount();
    }
    return counter->count(block.text(), formatted() ? formatsOf(block) : QList<QTextLayout::FormatRange>{});
}

// Counts the uncounted blocks before `to`; with `onlyIfFew`, only when they are few and short enough to
// count without keeping the window waiting.
bool VisualLineIndex::countBefore(int to, bool onlyIfFew) {
    const QTextDocument* document = editor.document();
    if (onlyIfFew && counts.before(to).second > fewBlocks) {
        return false;
    }
    const auto runs = counts.unknownRuns(0, INT_MAX, to);
    if (onlyIfFew) {
        long characters = 0;
        for (const auto& [first, last] : runs) {
            for (QTextBlock block = document->findBlockByNumber(first); block.isValid() && block.blockNumber() < last;
                 block = block.next()) {
                characters += block.length();
            }
            if (characters > fewCharacters) {
                return false;
            }
        }
    }
    for (const auto& [first, last] : runs) {
        for (QTextBlock block = document->findBlockByNumber(first); block.isValid() && block.blockNumber() < last;
             block = block.next()) {
            counts.set(block.blockNumber(), countBlock(block));
        }
    }
    return true;
}

document::LinePosition VisualLineIndex::positionIn(const QTextBlock& block, int offset, long linesBefore) {
    const int inBlock = offset - block.position();
    int lineNumber = 0;
    int lineStart = 0;
    if (const QTextLayout* layout = block.layout(); layout != nullptr && layout->lineCount() > 0) {
        const QTextLine line = layout->lineForTextPosition(inBlock);
        lineNumber = line.isValid() ? line.lineNumber() : 0;
        lineStart = line.isValid() ? line.textStart() : 0;
    } else if (counts.at(block.blockNumber()) != 1) {
        const QString text = block.text();
        const auto formats = formatted() ? formatsOf(block) : QList<QTextLayout::FormatRange>{};
        if (!formats.isEmpty() || !counter->surelyOneLine(text)) {
            std::tie(lineNumber, lineStart) = counter->lineAt(text, formats, inBlock);
        }
    }
    return {linesBefore + lineNumber, block.position() + lineStart};
}

namespace {

QTextBlock blockAt(const QTextDocument& document, int& offset) {
    // An offset from before an edit may lie past the new end: answer for the nearest position instead of
    // reading outside the document.
    offset = std::clamp(offset, 0, std::max(0, document.characterCount() - 1));
    return document.findBlock(offset);
}

}  // namespace

document::LinePosition VisualLineIndex::positionOf(int offset) {
    prepare();
    const QTextBlock block = blockAt(*editor.document(), offset);
    countBefore(block.blockNumber(), false);
    return positionIn(block, offset, counts.before(block.blockNumber()).first);
}

std::optional<document::LinePosition> VisualLineIndex::positionIfReady(int offset) {
    prepare();
    const QTextBlock block = blockAt(*editor.document(), offset);
    const int number = block.blockNumber();
    if (counts.before(number).second > 0 && !countBefore(number, true)) {
        wantedBlock = std::max(wantedBlock, number);
        if (job == nullptr && !jobScheduled) {
            startJob();
        }
        return std::nullopt;
    }
    return positionIn(block, offset, counts.before(number).first);
}

// ---------------------------------------------------------------------------------------------------------
// The background count

void VisualLineIndex::scheduleJob() {
    if (jobScheduled) {
        return;
    }
    jobScheduled = true;
    // A load or a resize comes with more events of its kind; the count starts once they have settled.
    QTimer::singleShot(20, &context, [this] {
        jobScheduled = false;
        if (job == nullptr) {
            startJob();
        }
    });
}

// A few short blocks are counted when the status asks, in less time than the background count takes to get
// going; it would also load the font a second time, for its own thread. Called when no block is counted, so
// the document's size is the size of what is uncounted (after an edit only the changed blocks are, and the
// check there is on their number alone).
void VisualLineIndex::scheduleJobUnlessFew() {
    if (counts.unknown() > fewBlocks || editor.document()->characterCount() > fewCharacters) {
        scheduleJob();
    }
}

void VisualLineIndex::stopJob() {
    if (job != nullptr) {
        job->cancelled = true;
        job.reset();
    }
    ++generation;
    editsSinceJob.clear();
    editsAtLastSlice = 0;
    const std::lock_guard lock(mutex);
    slices.clear();
}

void VisualLineIndex::startJob() {
    stopJob();
    checkSettings();
    if (counts.unknown() == 0) {
        return;
    }
    job = std::make_shared<Job>();
    job->generation = generation;
    job->settings = settings;
    nextToHand = 0;
    formatsHanded.clear();
    produce();
}

// Hands the worker the next slice of uncounted blocks, and comes back for more from the event loop. A slice
// stops after a few milliseconds, or at a number of blocks or characters, whichever comes first.
void VisualLineIndex::produce() {
    if (job == nullptr) {
        return;
    }
    const std::shared_ptr<Job> current = job;
    auto again = [this, current](int delay) {
        QTimer::singleShot(delay, &context, [this, current] {
            if (job == current) {
                produce();
            }
        });
    };
    {
        const std::lock_guard lock(mutex);
        if (slices.size() >= 4) {
            again(2);  // the worker is behind: no point in copying more yet
            return;
        }
    }
    constexpr int sliceBlocks = 2048;
    constexpr long sliceCharacters = 128 * 1024;
    constexpr qint64 sliceNanoseconds = 1500 * 1000;
    QElapsedTimer clock;
    clock.start();
    auto slice = std::make_shared<Slice>();
    slice->job = current;
    slice->editIndex = editsSinceJob.size();
    editsAtLastSlice = editsSinceJob.size();
    const QTextDocument* document = editor.document();
    const bool withFormats = formatted();
    long characters = 0;
    bool timeUp = false;
    // A block's text is copied as it stands (QTextBlock::text): a cursor's selection would copy a run of blocks
    // at once, but placing a cursor lays out the block it is in, which grows the editor's scroll bar and has
    // the window painted again.
    const auto runs = counts.unknownRuns(nextToHand, sliceBlocks);
    for (const auto& [first, last] : runs) {
        if (timeUp || characters >= sliceCharacters) {
            break;
        }
        for (QTextBlock block = document->findBlockByNumber(first);
             block.isValid() && block.blockNumber() < last && characters < sliceCharacters; block = block.next()) {
            const auto place = static_cast<int>(slice->blocks.size());
            slice->blocks.push_back(block.blockNumber());
            slice->texts.push_back(block.text());
            if (withFormats) {
                addFormats(block, place, *slice);
            }
            characters += block.length();
            if (slice->blocks.size() % 16 == 0 && clock.nsecsElapsed() > sliceNanoseconds) {
                timeUp = true;
                break;
            }
        }
    }
    nextToHand = slice->blocks.empty() ? counts.size() : slice->blocks.back() + 1;
    slice->last = slice->blocks.empty() || counts.unknownRuns(nextToHand, 1).empty();
    {
        const std::lock_guard lock(mutex);
        slices.push_back(slice);
    }
    wake.notify_one();
    if (!slice->last) {
        again(0);
    }
}

// The formats of a block's fragments for the worker, by the number the document gives each format: a format
// is looked at once in a count, and handed over the first time it has any property.
void VisualLineIndex::addFormats(const QTextBlock& block, int place, Slice& slice) {
    int start = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int index = fragment.charFormatIndex();
        const int length = fragment.length();
        if (index >= 0) {
            const auto slot = static_cast<std::size_t>(index);
            if (slot >= formatsHanded.size()) {
                formatsHanded.resize(slot + 1, FormatHanded::NotYet);
            }
            if (formatsHanded[slot] == FormatHanded::NotYet) {
                const QTextCharFormat format = fragment.charFormat();
                formatsHanded[slot] = format.propertyCount() > 0 ? FormatHanded::Yes : FormatHanded::NoProperty;
                if (formatsHanded[slot] == FormatHanded::Yes) {
                    slice.newFormats.emplace_back(index, format);
                }
            }
            if (formatsHanded[slot] == FormatHanded::Yes) {
                slice.spans.push_back({place, start, length, index});
            }
        }
        start += length;
    }
}

void VisualLineIndex::workerLoop() {
    std::shared_ptr<Job> counted;
    std::unique_ptr<LineCounter> counter;
    std::vector<QTextCharFormat> formats;  // by the document's number for them, as the slices hand them over
    for (;;) {
        std::shared_ptr<Slice> slice;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return quitting || !slices.empty(); });
            if (quitting) {
                return;
            }
            slice = std::move(slices.front());
            slices.pop_front();
        }
        const Job& current = *slice->job;
        if (counted != slice->job) {
            counted = slice->job;
            counter = std::make_unique<LineCounter>(current.settings);
            formats.clear();
        }
        for (const auto& [index, format] : slice->newFormats) {
            if (static_cast<std::size_t>(index) >= formats.size()) {
                formats.resize(static_cast<std::size_t>(index) + 1);
            }
            formats[static_cast<std::size_t>(index)] = format;
        }
        Batch batch;
        batch.generation = current.generation;
        batch.editIndex = slice->editIndex;
        batch.done = slice->last;
        auto span = slice->spans.cbegin();
        QList<QTextLayout::FormatRange> ranges;
        for (std::size_t i = 0; i < slice->blocks.size() && !current.cancelled; ++i) {
            ranges.clear();
            for (; span != slice->spans.cend() && span->block == static_cast<int>(i); ++span) {
                ranges.append({span->start, span->length, formats[static_cast<std::size_t>(span->format)]});
            }
            batch.counts.emplace_back(slice->blocks[i], counter->count(slice->texts[i], ranges));
        }
        if (!current.cancelled) {
            QMetaObject::invokeMethod(
                &context, [this, result = std::move(batch)] { apply(result); }, Qt::QueuedConnection);
        }
    }
}

void VisualLineIndex::apply(const Batch& batch) {
    if (batch.generation != generation) {
        return;
    }
    const auto laterEdits = editsSinceJob.begin() + static_cast<std::ptrdiff_t>(batch.editIndex);
    for (auto [block, lines] : batch.counts) {
        bool dropped = false;
        for (auto edit = laterEdits; edit != editsSinceJob.end(); ++edit) {
            if (block >= edit->oldEnd) {
                block += edit->newEnd - edit->oldEnd;
            } else if (block >= edit->first) {
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            counts.fill(block, lines);
        }
    }
    if (batch.done) {
        job.reset();
        editsSinceJob.clear();
        editsAtLastSlice = 0;
    }
    if (wantedBlock >= 0 && (batch.done || counts.before(std::min(wantedBlock, counts.size())).second == 0)) {
        wantedBlock = -1;
        countsReady();
    }
}

}  // namespace tessalin::qt
