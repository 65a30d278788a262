/*
 * Runs HTML Tidy's check of the editor's text on a worker thread and lists what it finds. start()
 * records the text, the starts of soft-break blocks and a generation number; the worker posts
 * present() back to the window's thread. There each offset is moved past the soft breaks and
 * through the edits made since, then pinned as a cursor. refreshPlaces() turns the pins into
 * present lines and columns, again 200 ms after edits stop while the panel shows.
 */
#include "app/page_check_panel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>

#include "qt/editor/rich_edit.h"
#include "qt/editor/soft_break.h"
#include "qt/strings.h"

namespace tessalin::app {

namespace {

// A line or column as the list shows it; a problem of the whole page has neither.
QString placeText(int number) {
    // Zero or less means no place; refreshPlaces() skips rows whose line cell is empty.
    return number > 0 ? QString::number(number) : QString();
}

// Characters as a person counts them: a pair of surrogates is one.
int charactersIn(QStringView text) {
    // Example: "a" followed by one emoji is three UTF-16 units with one low surrogate, so it
    // counts as 2.
    return static_cast<int>(text.size() -
                            std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); }));
}

}  // namespace

PageCheckPanel::PageCheckPanel(qt::RichEdit& editor, QWidget* parent)
    : QDockWidget(QStringLiteral("Page Check"), parent), editor(editor) {
    setObjectName(QStringLiteral("checkPanel"));
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* contents = new QWidget(this);
    auto* layout = new QVBoxLayout(contents);
    layout->setContentsMargins(2, 2, 2, 2);
    summary = new QLabel(contents);
    summary->setObjectName(QStringLiteral("checkSummary"));
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    problems = new QTreeWidget(contents);
    problems->setObjectName(QStringLiteral("checkList"));
    problems->setColumnCount(4);
    problems->setHeaderLabels(
        {QStringLiteral("Line"), QStringLiteral("Column"), QStringLiteral("Kind"), QStringLiteral("Message")});
    problems->setRootIsDecorated(false);
    problems->setUniformRowHeights(true);
    problems->setAllColumnsShowFocus(true);
    problems->header()->setStretchLastSection(true);
    layout->addWidget(summary);
    layout->addWidget(problems);
    setWidget(contents);
    // Double-click and Enter both activate a row.
    connect(problems, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { jumpTo(item); });

    // Each edit restarts the timer, so places are refreshed once 200 ms pass without a change.
    placesLater.setSingleShot(true);
    placesLater.setInterval(200);
    connect(&placesLater, &QTimer::timeout, this, &PageCheckPanel::refreshPlaces);
    connect(editor.document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        // Edits are kept only while a check runs; present() replays them on offsets found in the
        // older text.
        if (running) {
            editsSince.push_back({position, removed, added});
        }
        if (!pins.empty() && isVisible()) {
            placesLater.start();
        }
    });
}

PageCheckPanel::~PageCheckPanel() {
    // Joined so the thread never outlives the panel it posts to.
    if (worker.joinable()) {
        worker.join();
    }
}

void PageCheckPanel::check() {
    QDockWidget::show();
    raise();
    summary->setText(QStringLiteral("Checking the page with HTML Tidy..."));
    // A request during a run only marks `again`; present() then starts over on the current text
    // instead of showing the old result.
    if (running) {
        again = true;
        return;
    }
    start();
}

void PageCheckPanel::start() {
    if (worker.joinable()) {
        worker.join();  // it has handed its result over already
    }
    running = true;
    again = false;
    editsSince.clear();
    softBreakStarts.clear();
    if (editor.mayHaveSoftBreaks()) {
        // The checked text has no unit for a soft break, so these starts let present() map Tidy's
        // offsets back into editor positions.
        softBreakStarts = qt::runOnStarts(*editor.document(), 0, editor.document()->characterCount());
    }
    // forget() bumps the generation, so a result tagged with an older one is dropped.
    const std::uint64_t ofCheck = ++generation;
    // The text is captured by value; the worker never touches the editor.
    worker = std::thread([this, ofCheck, text = editor.utf8Text()] {
        auto result = std::make_shared<const document::PageCheck>(document::checkPage(text));
        QMetaObject::invokeMethod(
            this, [this, ofCheck, result] { present(ofCheck, *result); }, Qt::QueuedConnection);
    });
}

void PageCheckPanel::forget() {
    ++generation;
    again = false;
    // `running` stays true until the worker's result arrives, so a later check() waits for it.
    pins.clear();
    problems->clear();
    summary->clear();
    hide();
}

void PageCheckPanel::present(std::uint64_t ofCheck, const document::PageCheck& result) {
    running = false;
    if (again) {
        start();  // the text has changed since this check began
        return;
    }
    if (ofCheck != generation) {
        return;  // forgotten
    }
    // The places found in the checked text, in the editor's units then (a soft break is a unit there), and
    // then moved along with every edit made while the check ran.
    QTextDocument* document = editor.document();
    // characterCount() includes the final paragraph separator, so this is the last position a
    // cursor can take.
    const int end = std::max(0, document->characterCount() - 1);
    pins.clear();
    problems->clear();
    QList<QTreeWidgetItem*> rows;
    std::size_t softBreaksBefore = 0;
    for (const document::PageProblem& problem : result.problems) {
        auto offset = problem.offset;
        // The count carries over from the previous problem. Example: breaks starting at 5 and 20,
        // offset 10: 5 <= 11 counts one, 20 <= 12 fails, so the editor offset is 11.
        while (softBreaksBefore < softBreakStarts.size() &&
               static_cast<std::size_t>(softBreakStarts[softBreaksBefore]) <= offset + softBreaksBefore + 1) {
            ++softBreaksBefore;
        }
        offset += softBreaksBefore;
        // Replayed in the order made, each edit moving the offset into the text that followed it.
        for (const Edit& edit : editsSince) {
            offset =
                document::offsetAfterEdit(offset, static_cast<std::size_t>(edit.position),
                                          static_cast<std::size_t>(edit.removed), static_cast<std::size_t>(edit.added));
        }
        QTextCursor pin(document);
        // Clamped because the text may have shrunk below the offset.
        pin.setPosition(std::min(static_cast<int>(offset), end));
        pins.push_back(pin);
        rows.append(new QTreeWidgetItem(QStringList{placeText(problem.line), placeText(problem.column),
                                                    qt::toQString(document::problemKindText(problem.kind)),
                                                    qt::toQString(problem.message)}));
    }
    editsSince.clear();
    problems->addTopLevelItems(rows);
    // The message column is left out; it stretches as the last section.
    for (int column = 0; column < 3; ++column) {
        problems->resizeColumnToContents(column);
    }
    if (!rows.isEmpty()) {
        problems->setCurrentItem(rows.front());
    }
    summary->setText(qt::toQString(document::checkSummary(result)));
    // The rows hold Tidy's line and column in the checked text until this replaces them with
    // present ones.
    refreshPlaces();
    emit checked();
}

void PageCheckPanel::jumpTo(QTreeWidgetItem* item) {
    const int row = problems->indexOfTopLevelItem(item);
    // Rows and pins share indices; a row without a pin does nothing.
    if (row < 0 || static_cast<std::size_t>(row) >= pins.size()) {
        return;
    }
    QTextCursor caret = editor.textCursor();
    caret.setPosition(pins[static_cast<std::size_t>(row)].position());
    editor.setTextCursor(caret);
    editor.ensureCursorVisible();
    editor.setFocus();
}

void PageCheckPanel::refreshPlaces() {
    // Rows are visited by position so a single forward walk over the blocks serves them all; the
    // stable sort keeps equal places in list order.
    std::vector<std::size_t> order(pins.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return pins[a].position() < pins[b].position(); });
    // One walk down the blocks: a line is a block and the blocks that run on from it, its columns counted
    // in characters across them.
    const bool pieces = editor.mayHaveSoftBreaks();
    QTextBlock block = editor.document()->begin();
    int line = 1;
    int columnsBefore = 0;  // characters of the line in the blocks before this one
    for (const std::size_t row : order) {
        QTreeWidgetItem* item = problems->topLevelItem(static_cast<int>(row));
        if (item == nullptr || item->text(0).isEmpty()) {
            continue;  // a problem of the whole page
        }
        const int position = pins[row].position();
        // Moves on until the block holds the position; the last block ends the walk even if the
        // position lies beyond it.
        while (position >= block.position() + block.length() && block.next().isValid()) {
            const QTextBlock next = block.next();
            // A block that runs on continues the same line, so the characters of the block before
            // add to the column; otherwise a new line begins.
            if (pieces && qt::runsOn(next)) {
                columnsBefore += charactersIn(block.text());
            } else {
                ++line;
                columnsBefore = 0;
            }
            block = next;
        }
        // Example: a line made of blocks "abc" and "de", position on "e": columnsBefore 3, one
        // character before it in its block, column 5.
        const int column =
            columnsBefore + charactersIn(QStringView(block.text()).left(position - block.position())) + 1;
        item->setText(0, QString::number(line));
        item->setText(1, QString::number(column));
    }
}

}  // namespace tessalin::app
