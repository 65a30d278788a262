#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QObject>
#include <QTextLayout>
#include <QTextOption>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "document/block_line_counts.h"
#include "document/status_line.h"

class QPlainTextEdit;
class QTextBlock;

namespace tessalin::qt {

// How the editor lays out every block: with this font and text option, this many pixels wide.
struct LineLayoutSettings {
    QFont font;
    QTextOption option;
    double width = 0;

    bool sameAs(const LineLayoutSettings& other) const;
};

// Counts the displayed lines of a block's text exactly as the editor would lay it out, on a standalone
// layout that is dropped as soon as it has been counted. One per thread: it remembers the advance of every
// character it has measured.
class LineCounter {
public:
    explicit LineCounter(LineLayoutSettings settings);

    // `formats` are the block's character formats relative to its start; empty for default text.
    int count(const QString& text, const QList<QTextLayout::FormatRange>& formats);
    // Lays the text out and answers the line holding `position` and where that line starts.
    std::pair<int, int> lineAt(const QString& text, const QList<QTextLayout::FormatRange>& formats, int position);
    // True when the text in the default format cannot wrap, so it is one line without laying it out.
    bool surelyOneLine(const QString& text);

    const LineLayoutSettings& layoutSettings() const { return settings; }

private:
    // The advances of the characters in one font: negative while unmeasured, 0 for a character the shortcut
    // must leave to the layout (no glyph of its own, a mark, a surrogate, a tab, a control). They are kept
    // in pages of 256 characters, each made when first needed: most text needs one or two.
    struct Measure {
        explicit Measure(const QFont& font, double width);
        QFont font;
        QFontMetricsF metrics;
        double limit;
        using AdvancePage = std::array<float, 256>;
        std::array<std::unique_ptr<AdvancePage>, 256> advancePages;
        float advanceOf(char16_t code);
        bool surelyOneLine(const QString& text);
    };
    // The measure for text all in `format`, or none when the format does more than change the weight, the
    // slant, the underline or the colour.
    Measure* measureFor(const QTextCharFormat& format);
    void layOut(QTextLayout& layout, const QString& text, const QList<QTextLayout::FormatRange>& formats) const;

    LineLayoutSettings settings;
    std::vector<std::unique_ptr<Measure>> measures;  // the default font's first
};

// Answers "which displayed line holds this offset" for a wrapping QPlainTextEdit. The line counts of the
// blocks are kept per block; an edit forgets only the blocks it touched. After a load, a change of width or
// a big edit a background thread counts the uncounted blocks on copies of their texts, so the editor's own
// blocks are never laid out just to be counted.
class VisualLineIndex {
public:
    // `formatted` answers whether any character may carry a format other than the default; `countsReady` is
    // called on the editor's thread when the background count has reached a position asked for in vain.
    VisualLineIndex(QPlainTextEdit& editor, std::function<bool()> formatted, std::function<void()> countsReady);
    ~VisualLineIndex();
    VisualLineIndex(const VisualLineIndex&) = delete;
    VisualLineIndex& operator=(const VisualLineIndex&) = delete;

    // Always exact: uncounted blocks before the offset are counted here and now.
    document::LinePosition positionOf(int offset);
    // Exact when the blocks before the offset are counted or few; otherwise nothing, and `countsReady` is
    // called once the background count has got there.
    std::optional<document::LinePosition> positionIfReady(int offset);

    // The editor's contentsChange(position, removed, added).
    void contentsChanged(int position, int removed, int added);
    // Forgets every count (a new text, a new width) and counts again in the background.
    void invalidateAll();
    // Whether a background count runs or is about to start.
    bool counting() const { return job != nullptr || jobScheduled; }

    // At most this many uncounted blocks, or characters in them, are counted on the editor's thread.
    static constexpr int fewBlocks = 4096;
    static constexpr int fewCharacters = 64 * 1024;

private:
    struct Job;
    struct Slice;
    struct Batch;
    struct Edit {
        int first;
        int oldEnd;
        int newEnd;
    };

    LineLayoutSettings currentSettings() const;
    bool checkSettings();
    void prepare();
    int countBlock(const QTextBlock& block);
    bool countBefore(int to, bool onlyIfFew);
    document::LinePosition positionIn(const QTextBlock& block, int offset, long linesBefore);
    void scheduleJob();
    void scheduleJobUnlessFew();
    void startJob();
    void stopJob();
    void produce();
    void addFormats(const QTextBlock& block, int place, Slice& slice);
    void workerLoop();
    void apply(const Batch& batch);

    QPlainTextEdit& editor;
    std::function<bool()> formatted;
    std::function<void()> countsReady;
    LineLayoutSettings settings;
    std::unique_ptr<LineCounter> counter;
    document::BlockLineCounts counts;

    // The background count. `generation` changes whenever what runs is no longer wanted. The editor's thread
    // hands the worker the texts of the uncounted blocks a slice at a time, so that neither waits long
    // and no copy of the whole document is ever made.
    QObject context;  // results come back through it on the editor's thread; gone with the index
    std::uint64_t generation = 0;
    std::shared_ptr<Job> job;
    int nextToHand = 0;  // the first block not yet handed to the worker
    std::vector<Edit> editsSinceJob;
    std::size_t editsAtLastSlice = 0;  // how many of them the last slice handed over already knew
    enum class FormatHanded : unsigned char { NotYet, NoProperty, Yes };
    std::vector<FormatHanded> formatsHanded;  // by the document's number for a format, in the running count
    bool jobScheduled = false;
    int wantedBlock = -1;  // the block a refresh waits for; -1 when none waits
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<Slice>> slices;  // handed over, not yet taken by the worker
    bool quitting = false;
    std::thread worker;
};

}  // namespace tessalin::qt
