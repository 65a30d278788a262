/*
 * Exercises the Preferences dialogs that store external program paths, the Browse and Preview
 * paths that use them, and the help window with its contents, index and search, all driven by
 * mouse clicks and keys as a user would. The helpers pick menu items by their visible text, find
 * dialog widgets by object name and type over line edits. ProgramsTest uses the shared app fixture
 * with its fake settings, dialogs, messages and launcher. RealLaunchTest builds the window with
 * the real launcher and file system, so an actual process is started and its arguments can be
 * checked on disk.
 */
#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "app_fixture.h"
#include "document/document_session.h"
#include "module_faults.h"
#include "qt/editor/rich_edit.h"
#include "qt/platform/qt_launcher.h"
#include "qt/strings.h"

namespace tessalin::testing {
namespace {

// Menu > item with the mouse, as a user picks it.
void chooseFromMenu(app::Form1& window, const QString& menuTitle, const QString& itemText) {
    // When several top-level actions share the title, the last one found is used, because the loop
    // does not stop at a match.
    QMenuBar* bar = window.menuBar();
    QAction* top = nullptr;
    for (QAction* action : bar->actions()) {
        if (action->text() == menuTitle) {
            top = action;
        }
    }
    ASSERT_NE(top, nullptr) << menuTitle.toStdString();
    // Clicking the bar at the action's centre opens its menu, which must be visible before its
    // items can be clicked.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    QMenu* menu = top->menu();
    ASSERT_TRUE(menu->isVisible());
    for (QAction* item : menu->actions()) {
        if (item->text() == itemText) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            QApplication::processEvents();
            return;
        }
    }
    // Reached only when no item's text matched, so the test fails instead of silently doing
    // nothing.
    FAIL() << "no item " << itemText.toStdString();
}

template <typename Widget>
Widget* part(QWidget* dialog, const char* name) {
    // Records a failure and returns null when no child has that type and name, so the test names
    // the widget that is missing.
    auto* found = dialog->findChild<Widget*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Keys go to the active window. The offscreen platform leaves the main window active when a dialog opens
// from its menu, where a desktop would activate the dialog.
void activate(QWidget* dialog) {
    QApplication::setActiveWindow(dialog);
    EXPECT_EQ(QApplication::activeWindow(), dialog);
}

// Clicks into a box, selects what it holds and types over it, key by key.
void typeInto(QWidget* dialog, const char* box, const QString& text) {
    activate(dialog);
    auto* edit = part<QLineEdit>(dialog, box);
    QTest::mouseClick(edit, Qt::LeftButton);
    // Ctrl+A selects the old contents so the typed text replaces them instead of being added.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

using ProgramsTest = AppTest;

TEST_F(ProgramsTest, EachSetUpDialogStoresWhatItsBoxHoldsAtOk) {
    // One row per Preferences item: the menu text, the expected window title, the line edit, the
    // OK button's object name and the settings key it writes.
    struct Case {
        const char* item;
        const char* caption;
        const char* box;
        const char* ok;
        const char* value;
    };
    const Case cases[] = {
        {"&Set up Browser", "Set up Browsers for previewing", "textb_prm", "cb_2", "browserrun"},
        {"Set up &Image Editor", "Set up Image Editor", "textb_img", "cb_2", "imagerun"},
        {"Set up &FTP software", "Set up your FTP software", "textb_1", "cb_1", "FTPrun"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // A known old value shows that the dialog opens holding what is stored.
        settings.setValue(c.value, "/usr/bin/old one");
        QString shownCaption;
        QString shownPath;
        bool openAfterEnter = false;
        onNextModal([&](QWidget* dialog) {
            shownCaption = dialog->windowTitle();
            shownPath = part<QLineEdit>(dialog, c.box)->text();
            // A path with spaces and quote marks checks that the text is stored exactly as typed,
            // with no splitting or quoting.
            typeInto(dialog, c.box, QStringLiteral("/opt/my tools/run \"it\""));
            // No button is the default: Enter in the box presses nothing.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Read after Enter and before OK, to prove Enter alone left the dialog open.
            openAfterEnter = dialog->isVisible();
            QTest::mouseClick(part<QAbstractButton>(dialog, c.ok), Qt::LeftButton);
        });
        chooseFromMenu(*window, QStringLiteral("&Preferences"), QString::fromUtf8(c.item));
        EXPECT_EQ(shownCaption, QString::fromUtf8(c.caption));
        EXPECT_EQ(shownPath, QStringLiteral("/usr/bin/old one"));
        EXPECT_TRUE(openAfterEnter);
        EXPECT_EQ(settings.value(c.value), "/opt/my tools/run \"it\"");
        // After OK no modal dialog may remain, so the next case's dialog is the only one open.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(ProgramsTest, BrowseFillsTheBoxAndEscapeStoresNothing) {
    settings.setValue("FTPrun", "/usr/bin/old");
    // The fake file dialog will answer the Browse request with this path.
    dialogs.answers = {"/usr/bin/lftp"};
    QString afterBrowse;
    onNextModal([&](QWidget* dialog) {
        activate(dialog);
        QTest::mouseClick(part<QAbstractButton>(dialog, "cb_browse"), Qt::LeftButton);
        afterBrowse = part<QLineEdit>(dialog, "textb_1")->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    chooseFromMenu(*window, QStringLiteral("&Preferences"), QStringLiteral("Set up &FTP software"));
    EXPECT_EQ(afterBrowse, QStringLiteral("/usr/bin/lftp"));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    // The request must be for choosing a program, not a document.
    EXPECT_TRUE(dialogs.requests[0].programs);
    // Escape discards the browsed path, so the stored value stays as it was.
    EXPECT_EQ(settings.value("FTPrun"), "/usr/bin/old");
}

TEST_F(ProgramsTest, AFirstPreviewAsksForTheBrowserThenPreviewsAtOnce) {
    const std::string page = qt::toUtf8(path(QStringLiteral("my page.htm")));
    // The same answer serves the Save As dialog, so the document has a file name before it is
    // previewed.
    dialogs.answers = {page};
    window->runCommand(document::Command::SaveAs);
    // With no browser stored, the first preview opens the browser set-up dialog; this callback
    // fills it and presses OK.
    onNextModal([](QWidget* dialog) {
        typeInto(dialog, "textb_prm", QStringLiteral("/usr/bin/firefox"));
        QTest::mouseClick(part<QAbstractButton>(dialog, "cb_2"), Qt::LeftButton);
    });
    QTest::mouseClick(window->findChild<QToolButton*>("pictbttn_browse"), Qt::LeftButton);
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, "/usr/bin/firefox");
    // The saved page is passed as the only argument, without quoting or splitting.
    EXPECT_EQ(launcher.starts[0].arguments, std::vector<std::string>{page});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProgramsTest, TheHelpWindowShowsItsContentsIndexAndSearch) {
    window->setHelpFiles(QStringLiteral(TESSALIN_HELP_COLLECTION), path(QStringLiteral("help work")));
    chooseFromMenu(*window, QStringLiteral("&Help"), QStringLiteral("&Help topics"));
    QDialog* help = window->helpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    auto* engine = help->findChild<QHelpEngine*>();
    ASSERT_NE(engine, nullptr);
    auto* page = part<QTextBrowser>(help, "helpPage");
    QSignalSpy indexed(engine->searchEngine(), &QHelpSearchEngine::indexingFinished);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->parentWidget(), window.get());
    auto* tabs = part<QTabWidget>(help, "helpTabs");
    EXPECT_EQ(tabs->currentIndex(), 0);
    // The start page loads after the window shows, so the test polls for up to 10 seconds in 10 ms
    // steps.
    for (int waited = 0; page->source().isEmpty() && waited < 10000; waited += 10) {
        QTest::qWait(10);
    }
    EXPECT_EQ(page->source().fileName(), QStringLiteral("index.html"));
    EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("Tessalin Help")));

    // Contents: one click on an entry opens its page.
    auto* contents = part<QHelpContentWidget>(help, "helpContents");
    const QModelIndex top = contents->model()->index(0, 0);
    contents->expandAll();
    // The first child of the first top-level entry, which expandAll has made visible so its
    // rectangle can be clicked.
    const QModelIndex entry = contents->model()->index(0, 0, top);
    ASSERT_TRUE(entry.isValid());
    const QUrl wanted = engine->contentModel()->contentItemAt(entry)->url();
    // The entry must lead somewhere other than the start page, or the click check below would pass
    // without any navigation.
    ASSERT_NE(wanted.fileName(), QStringLiteral("index.html"));
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualRect(entry).center());
    EXPECT_EQ(page->source(), wanted);

    // Index: type the start of a keyword, Enter opens its page.
    QTest::keyClick(tabs, Qt::Key_I, Qt::AltModifier);
    auto* filter = part<QLineEdit>(help, "helpIndexFilter");
    EXPECT_EQ(tabs->currentIndex(), 1);
    filter->setFocus();
    // The keyword index is read on a thread of the help engine's once the window opens.
    QHelpIndexModel* keywords = engine->indexModel();
    // Waits up to 10 seconds until the index is built and has rows; typing earlier would filter an
    // empty list.
    for (int waited = 0; (keywords->isCreatingIndex() || keywords->rowCount() == 0) && waited < 10000; waited += 10) {
        QTest::qWait(10);
    }
    QTest::keyClicks(filter, QStringLiteral("tool paths"));
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_EQ(page->source().fileName(), QStringLiteral("preferences.html"));
    EXPECT_EQ(page->source().fragment(), QStringLiteral("tool-paths"));

    // Search: a word, Enter, and the page that uses it is listed.
    QTest::keyClick(tabs, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(tabs->currentIndex(), 2);
    // The spy was set up when the window opened, so indexing that already finished is seen in its
    // count; otherwise the test waits up to 20 seconds.
    ASSERT_TRUE(indexed.count() > 0 || indexed.wait(20000));
    auto* query = part<QHelpSearchQueryWidget>(help, "helpSearchQuery");
    // The query widget's first line edit is the one words are typed into.
    auto* words = query->findChild<QLineEdit*>();
    ASSERT_NE(words, nullptr);
    QSignalSpy searched(engine->searchEngine(), &QHelpSearchEngine::searchingFinished);
    words->setFocus();
    QTest::keyClicks(words, QStringLiteral("clipmason"));
    QTest::keyClick(words, Qt::Key_Return);
    ASSERT_TRUE(searched.wait(10000));
    auto* results = part<QHelpSearchResultWidget>(help, "helpSearchResults");
    auto* list = results->findChild<QTextBrowser*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->toHtml().contains(QStringLiteral("programs.html")));

    // Choosing Help topics again shows the same window at its contents.
    chooseFromMenu(*window, QStringLiteral("&Help"), QStringLiteral("&Help topics"));
    EXPECT_EQ(window->helpWindow(), help);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(page->source().fileName(), QStringLiteral("index.html"));
}

TEST_F(ProgramsTest, AMissingHelpCollectionIsNamedInAMessage) {
    const QString missing = path(QStringLiteral("nowhere/tessalin.qhc"));
    // The collection path does not exist, so the window is never created and only an error message
    // appears.
    window->setHelpFiles(missing, path(QStringLiteral("help work")));
    chooseFromMenu(*window, QStringLiteral("&Help"), QStringLiteral("&Help topics"));
    EXPECT_EQ(window->helpWindow(), nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, "Tessalin 1.0 ");
    EXPECT_EQ(messages.shown[0].text,
              "Help is not available: the help file \"" + qt::toUtf8(missing) + "\" is missing.");
    EXPECT_EQ(messages.shown[0].icon, forms::MessageIcon::Error);
}

// The real program starter, with a script standing in for the browser.
class RealLaunchTest : public ::testing::Test {
protected:
    // The fake settings, messages and file dialogs are kept, but launching and file access are
    // real, so a process actually starts.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        window =
            std::make_unique<app::Form1>(app::AppServices{settings, messages, dialogs, launcher, files, clock, rtf});
        window->resize(1000, 700);
        window->startUp();
        window->show();
        QApplication::processEvents();
    }

    QTemporaryDir folder;
    document::MemorySettingsStore settings;
    FakeMessageBox messages;
    FakeFileDialogs dialogs;
    qt::QtLauncher launcher;
    qt::QtFileSystem files;
    document::SystemClock clock;
    document::RtfFileCodec rtf;
    std::unique_ptr<app::Form1> window;
};

TEST_F(RealLaunchTest, PreviewStartsTheNamedBrowserWithTheSavedPageAsOneArgument) {
    const QString browser = folder.filePath(QStringLiteral("web browser"));
    QFile script(browser);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes each argument followed by a NUL byte to a ".part" file, then renames it to
    // ".args". The rename means the test never reads a half-written file, and NULs show exactly
    // where one argument ends.
    script.write(
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$0.part\" && mv \"$0.part\" \"$0.args\"\n");
    script.close();
    // Only the owner may run it, which is enough for the test's own process.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    settings.setValue("browserrun", qt::toUtf8(browser));

    // A name that starts with "-" and holds spaces, quote marks and "$(...)" checks that the file
    // reaches the browser as one argument, byte for byte, with nothing in it interpreted.
    const std::string page = qt::toUtf8(folder.filePath(QStringLiteral("-a page; $(touch owned) 'q' \"d\".htm")));
    window->editor()->setFocus();
    // Typing marks the document changed, so Preview first asks to save; the Yes answer and the
    // file-dialog answer make it save under `page`.
    QTest::keyClicks(window->editor(), QStringLiteral("<p>hello</p>"));
    dialogs.answers = {page};
    messages.answers = {forms::MessageAnswer::Yes};
    chooseFromMenu(*window, QStringLiteral("&Tools"), QStringLiteral("&Preview with Browser"));

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "You have made changes to \"Untitled\".\nWould you like to save the changes now?");
    const QString args = browser + QStringLiteral(".args");
    // The program starts asynchronously, so the test polls for the ".args" file for up to 10
    // seconds.
    for (int waited = 0; !QFileInfo::exists(args) && waited < 10000; waited += 20) {
        QTest::qWait(20);
    }
    QFile received(args);
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    // One argument exactly: the page path and a single NUL byte.
    EXPECT_EQ(received.readAll(), QByteArray::fromStdString(page) + '\0');
    QFile saved(QString::fromStdString(page));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The page was saved before the browser started, with the typed text in it.
    EXPECT_TRUE(saved.readAll().contains("<p>hello</p>"));
}

TEST_F(RealLaunchTest, AMissingProgramGivesAWarningNamingIt) {
    const std::string missing = qt::toUtf8(folder.filePath(QStringLiteral("no such editor")));
    // The stored path names no file, so starting it must fail and be reported as a warning.
    settings.setValue("imagerun", missing);
    QTest::mouseClick(window->findChild<QToolButton*>("pictbttn_imgEdit"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, "Tessalin 1.0 ");
    EXPECT_EQ(messages.shown[0].text, "Could not start \"" + missing + "\": there is no such program.");
    EXPECT_EQ(messages.shown[0].icon, forms::MessageIcon::Warning);
}

// The help window is a module loaded on the first Help topics. Where it is missing or broken, the user is
// told which file and why; once it is back, Help topics opens the window.
TEST_F(ProgramsTest, AHelpModuleThatCannotBeLoadedIsNamedWithTheReason) {
    window->setHelpFiles(QStringLiteral(TESSALIN_HELP_COLLECTION), path(QStringLiteral("help work")));
    // Each fault gets its own folder and ModuleFolder, which lives only for that pass of the loop;
    // the names are swapped from the print test, so here the help module is the broken one.
    for (const ModuleFault& fault : moduleFaults()) {
        SCOPED_TRACE(fault.what);
        const QString folder = path(QString::fromLatin1(fault.what));
        const QString file = makeModuleFault(fault, folder, "tessalin_help", "tessalin_print");
        const ModuleFolder broken(folder);
        messages.shown.clear();
        chooseFromMenu(*window, QStringLiteral("&Help"), QStringLiteral("&Help topics"));
        EXPECT_EQ(window->helpWindow(), nullptr);
        expectModuleMessage(messages, "Help", file, fault);
    }
    // Once no ModuleFolder is in scope, Help topics must open and show the window with no message.
    messages.shown.clear();
    chooseFromMenu(*window, QStringLiteral("&Help"), QStringLiteral("&Help topics"));
    ASSERT_NE(window->helpWindow(), nullptr);
    EXPECT_TRUE(window->helpWindow()->isVisible());
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace tessalin::testing
