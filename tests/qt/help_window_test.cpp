/*
 * Tests the help window against the compiled help collection, and its messages for broken
 * collections. HelpCollectionTest opens the window over the collection with a temporary work
 * folder and waits for the engine's contents and index models to finish loading. contentItems
 * walks the contents tree, and resolves checks that a URL's page exists and, for a fragment, holds
 * a matching id. With these, the tests check that contents entries open and expected titles are
 * present, that index keywords lead to pages that resolve, that a word search returns its page,
 * and that links stay inside the collection and reach their targets.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <memory>
#include <set>

#include "qt/help/help_window.h"

namespace tessalin::qt {
namespace {

// Path of the built collection, given to the test at compile time as a macro.
const QString collection = QStringLiteral(TESSALIN_HELP_COLLECTION);

// The help window over the compiled collection, worked on in a folder of its own.
class HelpCollectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(work.isValid());
        QString error;
        // open returns null and fills error on failure, and the message is printed if it does.
        help = HelpWindow::open(collection, work.path(), nullptr, &error);
        ASSERT_NE(help, nullptr) << error.toStdString();
        // The spy is made now so that indexing which finishes before a test starts is still
        // recorded.
        indexed = std::make_unique<QSignalSpy>(help->engine().searchEngine(), &QHelpSearchEngine::indexingFinished);
        // The contents and the index are read on threads of the engine's own.
        const auto ready = [this] {
            QHelpContentModel* contents = help->engine().contentModel();
            QHelpIndexModel* index = help->engine().indexModel();
            return contents->rowCount() > 0 && !contents->isCreatingContents() && index->rowCount() > 0 &&
                   !index->isCreatingIndex();
        };
        // Polls every 10 ms for up to 10 seconds, then goes on whether or not the models are
        // ready.
        for (int waited = 0; !ready() && waited < 10000; waited += 10) {
            QTest::qWait(10);
        }
    }

    // Every entry of the contents, depth first.
    std::vector<QHelpContentItem*> contentItems() const {
        std::vector<QHelpContentItem*> items;
        // Holding the walk in a std::function lets the lambda call itself through the captured
        // reference.
        std::function<void(QHelpContentItem*)> walk = [&](QHelpContentItem* item) {
            items.push_back(item);
            for (int i = 0; i < item->childCount(); ++i) {
                walk(item->child(i));
            }
        };
        QHelpContentModel* model = help->engine().contentModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            // Top-level rows of the model are the roots; their children are reached through the
            // items, not the model.
            walk(model->contentItemAt(model->index(row, 0)));
        }
        return items;
    }

    // Whether the page behind url exists and, for a url with a fragment, holds that anchor.
    bool resolves(const QUrl& url) const {
        QUrl page = url;
        // The fragment is removed to fetch the file, then looked for as an id attribute in the raw
        // text.
        page.setFragment({});
        const QByteArray text = help->engine().fileData(page);
        // An empty or missing file counts as not resolving.
        if (text.isEmpty()) {
            return false;
        }
        return !url.hasFragment() || text.contains("id=\"" + url.fragment().toUtf8() + "\"");
    }

    QTemporaryDir work;
    std::unique_ptr<HelpWindow> help;
    std::unique_ptr<QSignalSpy> indexed;
};

TEST_F(HelpCollectionTest, EveryPageOfTheContentsOpens) {
    const auto items = contentItems();
    // At least 30 entries, so a nearly empty contents cannot pass.
    ASSERT_GE(items.size(), 30u);
    for (QHelpContentItem* item : items) {
        SCOPED_TRACE(item->title().toStdString() + " " + item->url().toString().toStdString());
        EXPECT_TRUE(resolves(item->url()));
        // Loading the page in the browser must also make it the current page.
        help->page()->setSource(item->url());
        EXPECT_EQ(help->currentPage(), item->url());
        EXPECT_FALSE(help->page()->toPlainText().trimmed().isEmpty());
    }
    const QStringList titles = [&] {
        QStringList all;
        for (QHelpContentItem* item : items) {
            all << item->title();
        }
        return all;
    }();
    for (const char* expected :
         {"The main window", "The menus", "The HTML tag list", "The snippet tree", "Message dialogs",
          "Status bar effects", "Information mail form", "Documents and encodings", "Very long lines",
          "Getting work back after a crash", "Preferences and tool paths"}) {
        EXPECT_TRUE(titles.contains(QString::fromUtf8(expected))) << expected;
    }
}

TEST_F(HelpCollectionTest, IndexKeywordsLeadToTheirPages) {
    // The keyword leads to exactly one place: the tool-paths anchor in preferences.html.
    const auto links = help->engine().documentsForKeyword(QStringLiteral("tool paths"));
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].url.fileName(), QStringLiteral("preferences.html"));
    EXPECT_EQ(links[0].url.fragment(), QStringLiteral("tool-paths"));
    EXPECT_TRUE(resolves(links[0].url));
    QHelpIndexModel* index = help->engine().indexModel();
    EXPECT_GE(index->rowCount(), 60);
    for (int row = 0; row < index->rowCount(); ++row) {
        const QString keyword = index->data(index->index(row, 0), Qt::DisplayRole).toString();
        for (const QHelpLink& link : help->engine().documentsForKeyword(keyword)) {
            EXPECT_TRUE(resolves(link.url)) << keyword.toStdString();
        }
    }
}

TEST_F(HelpCollectionTest, AWordIsFoundOnThePagesThatUseIt) {
    QHelpSearchEngine* search = help->engine().searchEngine();
    // Indexing may already have finished during SetUp, so the spy's count is checked before
    // waiting up to 20 seconds.
    ASSERT_TRUE(indexed->count() > 0 || indexed->wait(20000));
    QSignalSpy finished(search, &QHelpSearchEngine::searchingFinished);
    search->search(QStringLiteral("clipmason"));
    ASSERT_TRUE(finished.wait(10000));
    std::set<QString> pages;
    // File names go into a set, so a page matched more than once counts once.
    for (const auto& result : search->searchResults(0, search->searchResultCount())) {
        pages.insert(result.url().fileName());
    }
    EXPECT_EQ(pages, (std::set<QString>{QStringLiteral("programs.html")}));
}

TEST_F(HelpCollectionTest, NoPageLinksToAMissingPageOrPicture) {
    // The first registered documentation is taken, with all its files and no filter.
    const QString name = help->engine().registeredDocumentations().value(0);
    const QList<QUrl> files = help->engine().files(name, QString());
    int pages = 0;
    int links = 0;
    // Links and pictures of the page itself; the examples of inserted text are escaped and hold no tags.
    static const QRegularExpression reference(QStringLiteral("<(?:a|img|link)\\b[^>]*?\\b(?:href|src)=\"([^\"]*)\""));
    for (const QUrl& file : files) {
        if (!file.fileName().endsWith(QLatin1String(".html"))) {
            continue;
        }
        ++pages;
        const QString text = QString::fromUtf8(help->engine().fileData(file));
        for (auto match = reference.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(1);
            ++links;
            // The pages stand on their own: nothing outside the collection is linked.
            EXPECT_TRUE(QUrl(target).isRelative()) << file.fileName().toStdString() << " -> " << target.toStdString();
            // Each target is resolved against the page's own URL, so relative paths are checked as
            // the browser would follow them.
            EXPECT_TRUE(resolves(file.resolved(QUrl(target))))
                << file.fileName().toStdString() << " -> " << target.toStdString();
        }
    }
    // Lower bounds, so a collection that lost most pages or links cannot pass.
    EXPECT_GE(pages, 25);
    EXPECT_GE(links, 100);
}

TEST(HelpWindow, AMissingOrUnreadableCollectionIsNamedInTheMessage) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("gone/tessalin.qhc"));
    const QString garbage = folder.filePath(QStringLiteral("garbage.qhc"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no help collection");
    file.close();
    const QString locked = folder.filePath(QStringLiteral("locked.qhc"));
    ASSERT_TRUE(QFile::copy(collection, locked));
    // Removing every permission makes the copy unreadable, except for a user who can open it
    // anyway, in which case that case is left out.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    const bool rootReadsAnyway = QFile(locked).open(QIODevice::ReadOnly);
    // A collection whose compiled pages are not beside it.
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("alone"))));
    // This copy has no compiled pages beside it, so the message names the missing .qch file rather
    // than the .qhc.
    const QString alone = folder.filePath(QStringLiteral("alone/tessalin.qhc"));
    ASSERT_TRUE(QFile::copy(collection, alone));

    struct Case {
        QString file;
        QString start;
    };
    std::vector<Case> cases = {
        {missing, QStringLiteral("Help is not available: the help file \"%1\" is missing.").arg(missing)},
        {garbage, QStringLiteral("Help is not available: the help file \"%1\" cannot be read.").arg(garbage)},
        {folder.path(),
         QStringLiteral("Help is not available: the help file \"%1\" cannot be read.").arg(folder.path())},
        {alone, QStringLiteral("Help is not available: the help file \"%1\" is missing.")
                    .arg(folder.filePath(QStringLiteral("alone/tessalin.qch")))},
    };
    if (!rootReadsAnyway) {
        cases.push_back(
            {locked, QStringLiteral("Help is not available: the help file \"%1\" cannot be read.").arg(locked)});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QString error;
        EXPECT_EQ(HelpWindow::open(c.file, folder.filePath(QStringLiteral("work")), nullptr, &error), nullptr);
        // Only the start of the message is compared.
        EXPECT_TRUE(error.startsWith(c.start)) << error.toStdString();
    }
}

}  // namespace
}  // namespace tessalin::qt
