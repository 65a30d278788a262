#include "qt/help/help_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tessalin::qt {

namespace {

// Shows pages and pictures straight from the help engine.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(QHelpEngine* engine, QWidget* parent) : QTextBrowser(parent), engine(engine) {}

    QVariant loadResource(int type, const QUrl& name) override {
        if (name.scheme() == QLatin1String("qthelp")) {
            return engine->fileData(name);
        }
        return QTextBrowser::loadResource(type, name);
    }

private:
    QHelpEngine* engine;
};

QString missingText(const QString& file) {
    return HelpWindow::tr("Help is not available: the help file \"%1\" is missing.")
        .arg(QDir::toNativeSeparators(file));
}

QString unreadableText(const QString& file, const QString& reason) {
    QString text = HelpWindow::tr("Help is not available: the help file \"%1\" cannot be read.")
                       .arg(QDir::toNativeSeparators(file));
    if (!reason.isEmpty()) {
        text += QLatin1Char('\n') + reason;
    }
    return text;
}

// Whether a file is missing or cannot be read; sets the message naming it.
bool usable(const QString& file, QString* error) {
    const QFileInfo info(file);
    if (!info.exists()) {
        *error = missingText(file);
        return false;
    }
    QFile probe(file);
    if (info.isDir() || !probe.open(QIODevice::ReadOnly)) {
        *error = unreadableText(file, {});
        return false;
    }
    return true;
}

// Puts a copy of source at target unless an equal one is there already; whether target is now up to date.
bool refreshCopy(const QString& source, const QString& target, bool* copied) {
    const QFileInfo from(source);
    const QFileInfo to(target);
    if (to.exists() && to.size() == from.size() && to.lastModified() >= from.lastModified()) {
        return true;
    }
    QFile in(source);
    if (!QDir().mkpath(to.absolutePath()) || !in.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Written whole or not at all: another copy of the program may be reading the old one.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) != from.size() || !out.commit()) {
        return false;
    }
    *copied = true;
    return true;
}

// Copies the collection and its documentation into workFolder, keeping where each file lies beside the
// collection; returns the copy's collection, or an empty text when the originals must be used in place.
QString workingCopy(const QString& collection, const QStringList& documentation, const QString& workFolder) {
    if (workFolder.isEmpty()) {
        return {};
    }
    const QDir home = QFileInfo(collection).absoluteDir();
    const QDir work(workFolder);
    bool copied = false;
    for (const QString& file : documentation) {
        const QString relative = home.relativeFilePath(file);
        if (relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative) ||
            !refreshCopy(file, work.filePath(relative), &copied)) {
            return {};
        }
    }
    const QString copy = work.filePath(QFileInfo(collection).fileName());
    if (!refreshCopy(collection, copy, &copied)) {
        return {};
    }
    if (copied) {
        // The search index of older pages would find words that are no longer there.
        QDir(work.filePath(QLatin1Char('.') + QFileInfo(copy).completeBaseName())).removeRecursively();
    }
    return copy;
}

}  // namespace

std::unique_ptr<HelpWindow> HelpWindow::open(const QString& collectionFile, const QString& workFolder, QWidget* owner,
                                             QString* error) {
    if (!usable(collectionFile, error)) {
        return nullptr;
    }
    QStringList documentation;
    {
        QHelpEngineCore original(collectionFile);
        original.setReadOnly(true);
        if (!original.setupData()) {
            *error = unreadableText(collectionFile, original.error());
            return nullptr;
        }
        const QStringList namespaces = original.registeredDocumentations();
        if (namespaces.isEmpty()) {
            *error = unreadableText(collectionFile, tr("It holds no help pages."));
            return nullptr;
        }
        for (const QString& name : namespaces) {
            const QString file = original.documentationFileName(name);
            if (!usable(file, error)) {
                return nullptr;
            }
            documentation << file;
        }
    }
    const QString copy = workingCopy(collectionFile, documentation, workFolder);
    auto* engine = new QHelpEngine(copy.isEmpty() ? collectionFile : copy);
    engine->setReadOnly(copy.isEmpty());
    // The window's search engine must exist before the set-up ends: the end of the set-up is what starts the
    // indexing, as it starts reading the contents and the index.
    std::unique_ptr<HelpWindow> window(new HelpWindow(engine, owner));
    if (!engine->setupData()) {
        *error = unreadableText(collectionFile, engine->error());
        return nullptr;
    }
    return window;
}

HelpWindow::HelpWindow(QHelpEngine* engine, QWidget* owner) : QDialog(owner), help(engine) {
    engine->setParent(this);
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(tr("Tessalin Help"));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMinMaxButtonsHint);

    auto* splitter = new QSplitter(this);
    tabs = new QTabWidget(splitter);
    tabs->setObjectName(QStringLiteral("helpTabs"));

    QHelpContentWidget* contents = help->contentWidget();
    contents->setObjectName(QStringLiteral("helpContents"));
    tabs->addTab(contents, tr("&Contents"));

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    auto* lookFor = new QLabel(tr("&Look for:"), indexPage);
    indexFilter = new QLineEdit(indexPage);
    indexFilter->setObjectName(QStringLiteral("helpIndexFilter"));
    lookFor->setBuddy(indexFilter);
    QHelpIndexWidget* index = help->indexWidget();
    index->setObjectName(QStringLiteral("helpIndex"));
    indexLayout->addWidget(lookFor);
    indexLayout->addWidget(indexFilter);
    indexLayout->addWidget(index);
    tabs->addTab(indexPage, tr("&Index"));

    QHelpSearchEngine* search = help->searchEngine();
    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    QHelpSearchQueryWidget* query = search->queryWidget();
    query->setObjectName(QStringLiteral("helpSearchQuery"));
    QHelpSearchResultWidget* results = search->resultWidget();
    results->setObjectName(QStringLiteral("helpSearchResults"));
    searchLayout->addWidget(query);
    searchLayout->addWidget(results, 1);
    tabs->addTab(searchPage, tr("&Search"));

    browser = new HelpBrowser(help, splitter);
    browser->setObjectName(QStringLiteral("helpPage"));
    splitter->addWidget(tabs);
    splitter->addWidget(browser);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(880, 600);
    splitter->setSizes({260, 620});

    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::showPage);
    // The contents open a page at a single click, as the pages' own links do.
    connect(contents, &QHelpContentWidget::clicked, this, [this](const QModelIndex& entry) {
        if (QHelpContentItem* item = help->contentModel()->contentItemAt(entry)) {
            showPage(item->url());
        }
    });
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& document, const QString&) { showPage(document.url); });
    // A keyword on several pages opens the first of them, the page that treats it in full.
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& documents, const QString&) {
                if (!documents.isEmpty()) {
                    showPage(documents.constFirst().url);
                }
            });
    connect(indexFilter, &QLineEdit::textChanged, index, [index](const QString& text) { index->filterIndices(text); });
    connect(indexFilter, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(query, &QHelpSearchQueryWidget::search, search, [search, query] { search->search(query->searchInput()); });
    connect(results, &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::showPage);
    connect(help->contentModel(), &QHelpContentModel::contentsCreated, this, [this] {
        if (contentsPending) {
            showContents();
        }
    });
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::showContents() {
    QHelpContentWidget* contents = help->contentWidget();
    tabs->setCurrentWidget(contents);
    QHelpContentModel* model = help->contentModel();
    const QModelIndex first = model->index(0, 0);
    contentsPending = model->isCreatingContents() || !first.isValid();
    if (contentsPending) {
        return;  // the contents are still being read; they open at their first page when they are there
    }
    contents->expand(first);
    contents->setCurrentIndex(first);
    showPage(model->contentItemAt(first)->url());
}

void HelpWindow::showPage(const QUrl& url) {
    browser->setSource(url);
}

QUrl HelpWindow::currentPage() const {
    return browser->source();
}

}  // namespace tessalin::qt
