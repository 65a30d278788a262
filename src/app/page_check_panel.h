#pragma once

#include <QDockWidget>
#include <QTextCursor>
#include <QTimer>

#include <cstdint>
#include <thread>
#include <vector>

#include "document/page_check.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessalin::qt {
class RichEdit;
}

namespace tessalin::app {

// The page check's panel below the editor (the product's own extension): HTML Tidy checks the editor's text
// on a worker thread, and the panel lists the problems it finds with their line, column, kind and message.
// Double-click or Enter on one puts the caret at its place. Each problem stays pinned to its text while the
// page is edited, and its line and column follow. Made by the main window on the first check and kept.
class PageCheckPanel : public QDockWidget {
    Q_OBJECT

public:
    PageCheckPanel(qt::RichEdit& editor, QWidget* parent);
    // Waits for a check still running: Tidy cannot be stopped halfway.
    ~PageCheckPanel() override;

    // Checks the text as it is now and shows the panel. Asked again while a check runs, it checks the text
    // as it is once that one is done.
    void check();
    // The document was replaced: its problems are gone, and a check still running is of no use.
    void forget();
    bool checking() const { return running; }

signals:
    // The problems of a check are listed.
    void checked();

private:
    struct Edit {
        int position;
        int removed;
        int added;
    };
    void start();
    void present(std::uint64_t ofCheck, const document::PageCheck& result);
    void jumpTo(QTreeWidgetItem* item);
    // Writes each listed problem's present line and column into the list.
    void refreshPlaces();

    qt::RichEdit& editor;
    QLabel* summary;
    QTreeWidget* problems;
    std::vector<QTextCursor> pins;  // a problem's place, by row
    std::thread worker;
    bool running = false;
    bool again = false;
    std::uint64_t generation = 0;
    // While a check runs: where the lines in pieces joined (the starts of the blocks that run on), and the
    // edits since, to bring the places found in the checked text to the text of the moment.
    std::vector<int> softBreakStarts;
    std::vector<Edit> editsSince;
    QTimer placesLater;
};

}  // namespace tessalin::app
