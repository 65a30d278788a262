#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include <memory>

class QHelpEngine;
class QLineEdit;
class QTabWidget;
class QTextBrowser;

namespace tessalin::qt {

// The help window: the compiled help collection shown with its contents, its keyword index and a full-text
// search beside the page. One window, owned by the main window and kept open beside it.
class HelpWindow : public QDialog {
    Q_OBJECT

public:
    // The help collection the program was installed with, or in the build tree the one compiled there; when
    // neither exists, the installed path, so that a message names the file that should be there.
    static QString installedCollection();

    // Opens the collection. The search keeps its index beside the collection, so the collection and its
    // documentation are worked on from copies in workFolder (refreshed when the originals change); without a
    // usable work folder the originals are read in place and the search may find nothing. On failure returns
    // nullptr and sets error to a message naming the file that is missing or cannot be read.
    static std::unique_ptr<HelpWindow> open(const QString& collectionFile, const QString& workFolder, QWidget* owner,
                                            QString* error);

    ~HelpWindow() override;

    // Shows the contents tab and the first page of the contents.
    void showContents();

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
