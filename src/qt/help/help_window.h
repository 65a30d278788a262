#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include <memory>

#include "qt/late/help_panel.h"

class QHelpEngine;
class QLineEdit;
class QTabWidget;
class QTextBrowser;

namespace tessalin::qt {

// The help window: the compiled help collection shown with its contents, its keyword index and a full-text
// search beside the page. One window, owned by the main window and kept open beside it. The help module
// makes it; the program knows it as a HelpPanel.
class HelpWindow : public QDialog, public HelpPanel {
    Q_OBJECT

public:
    // Opens the collection. The search keeps its index beside the collection, so the collection and its
    // documentation are worked on from copies in workFolder (refreshed when the originals change); without a
    // usable work folder the originals are read in place and the search may find nothing. On failure returns
    // nullptr and sets error to a message naming the file that is missing or cannot be read.
    static std::unique_ptr<HelpWindow> open(const QString& collectionFile, const QString& workFolder, QWidget* owner,
                                            QString* error);

    ~HelpWindow() override;

    QDialog& window() override { return *this; }
    void showContents() override;

    QHelpEngine& engine() const { return *help; }
    QTextBrowser* page() const { return browser; }
    QUrl currentPage() const;

private:
    HelpWindow(QHelpEngine* engine, QWidget* owner);
    void showPage(const QUrl& url);

    QHelpEngine* help;
    QTabWidget* tabs = nullptr;
    QLineEdit* indexFilter = nullptr;
    QTextBrowser* browser = nullptr;
    bool contentsPending = false;
};

}  // namespace tessalin::qt
