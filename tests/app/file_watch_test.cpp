/*
 * Tests how the editor reacts when its open file is changed outside it. The cases are a write in
 * place, a new file renamed over it, a write through a hard link, a removal followed by a new
 * file, and a write to the target of a symlink. Several quick writes must give one question, and
 * the editor's own saves must ask nothing. After a declined reload, a save asks before writing
 * over the outside text. A removed file stays open and is written again on save. Files are changed
 * with plain standard-library writes, and the fixture's open loads a file, checks the editor
 * against it, puts the caret at the end and clears the recorded messages. questionsAfter runs the
 * event loop and collects and clears the questions asked, checking each caption.
 */
#include <QTest>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <unistd.h>

#include "app_fixture.h"
#include "document/document_session.h"
#include "qt/editor/rich_edit.h"
#include "qt/platform/inotify_file_watcher.h"

namespace tessalin::testing {
namespace {

using forms::MessageAnswer;
using Texts = std::vector<std::string>;

// Another program's hand on the files: plain writes, without Qt.
void writeFile(const std::string& path, const std::string& bytes) {
    // trunc empties the file before the write. The stream flushes and closes when the function
    // returns, so the change is on disk before the caller goes on.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

class FileWatchTest : public AppTest {
protected:
    std::string file(const char* name) const { return path(name).toStdString(); }

    void open(const std::string& filePath) {
        window->session().openFile(filePath);
        QApplication::processEvents();
        ASSERT_EQ(window->editor()->utf8Text(), readFile(filePath));
        // Ctrl+End puts the caret at the end, so typed text is added after the loaded text: "one"
        // then "abc" gives "oneabc".
        QTest::keyClick(window->editor(), Qt::Key_End, Qt::ControlModifier);
        messages.shown.clear();
    }

    // Runs the event loop until a question has been asked, or for `patience`; then for as long as a
    // burst would take to be told again, so that a second question would have come too.
    Texts questionsAfter(std::chrono::milliseconds patience = std::chrono::seconds(5)) {
        const auto until = std::chrono::steady_clock::now() + patience;
        while (messages.shown.empty() && std::chrono::steady_clock::now() < until) {
            QTest::qWait(10);
        }
        // Waits three times the watcher's quiet time after the first question (or after patience
        // runs out), so a second question caused by the same burst would already be recorded.
        QTest::qWait(static_cast<int>(3 * qt::InotifyFileWatcher::quietTime.count()));
        Texts texts;
        for (const auto& shown : messages.shown) {
            EXPECT_EQ(shown.caption, "Tessalin 1.0 ");
            texts.push_back(shown.text);
        }
        messages.shown.clear();
        return texts;
    }
    // Zero patience skips the first wait but still waits the quiet time. It also collects
    // questions that a save asks at once, as in the overwrite test.
    Texts nothingAsked() { return questionsAfter(std::chrono::milliseconds(0)); }

    void ctrlS() {
        QTest::keyClick(window->editor(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
    }
};

const std::string changedClean = "\"page.htm\" was changed by another program. Reload it?";

TEST_F(FileWatchTest, AnOutsideChangeIsNoticedHoweverItIsMade) {
    const struct {
        const char* name;
        std::function<void(const std::string& page, const std::string& folder)> change;
    } cases[] = {
        {"written in place", [](const std::string& page, const std::string&) { writeFile(page, "two"); }},
        {"a new file renamed over it",
         [](const std::string& page, const std::string& folder) {
             // Written under another name in the same folder and then renamed over the page, so
             // the path ends up on a new file.
             writeFile(folder + "/.page.htm.new", "two");
             std::filesystem::rename(folder + "/.page.htm.new", page);
         }},
        {"written through another name (a hard link)",
         [](const std::string&, const std::string& folder) { writeFile(folder + "/other/link.htm", "two"); }},
        {"removed and made again",
         [](const std::string& page, const std::string&) {
             std::filesystem::remove(page);
             writeFile(page, "two");
         }},
    };
    const std::string folder = this->folder.path().toStdString();
    // The hard link lives in another folder, so this write reaches the page's file through a
    // different folder and name.
    std::filesystem::create_directory(folder + "/other");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string page = file("page.htm");
        writeFile(page, "one");
        // create_hard_link fails when the link name exists. Removing a missing path only returns
        // false, and the link is made again each round because the removal case leaves the page as
        // a new file.
        std::filesystem::remove(folder + "/other/link.htm");
        std::filesystem::create_hard_link(page, folder + "/other/link.htm");
        open(page);
        EXPECT_EQ(nothingAsked(), Texts{}) << "opening is not a change";

        c.change(page, folder);
        // Yes reloads, so the editor shows the outside text and is unmodified.
        messages.answers = {MessageAnswer::Yes};
        EXPECT_EQ(questionsAfter(), Texts{changedClean});
        EXPECT_EQ(window->editor()->utf8Text(), "two") << "reloaded";
        EXPECT_FALSE(window->session().modified());
    }
}

TEST_F(FileWatchTest, AFileOpenedThroughALinkIsWatchedWhereItIs) {
    const std::string target = file("target.htm");
    writeFile(target, "one");
    // page.htm is a symlink. The write goes to the target, so the watch must follow the link to
    // the real file.
    std::filesystem::create_symlink(target, file("page.htm"));
    open(file("page.htm"));
    writeFile(target, "two");
    // No keeps the editor's text even though the file changed.
    messages.answers = {MessageAnswer::No};
    EXPECT_EQ(questionsAfter(), Texts{changedClean});
    EXPECT_EQ(window->editor()->utf8Text(), "one") << "kept";
}

TEST_F(FileWatchTest, ABurstOfOutsideWritesGivesOneQuestion) {
    const std::string page = file("page.htm");
    writeFile(page, "one");
    open(page);
    // Forty writes about 2 ms apart give one question, and a reload shows the last write, "version
    // 39".
    for (int i = 0; i < 40; ++i) {
        writeFile(page, "version " + std::to_string(i));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    messages.answers = {MessageAnswer::Yes};
    EXPECT_EQ(questionsAfter(), Texts{changedClean});
    EXPECT_EQ(window->editor()->utf8Text(), "version 39");
}

TEST_F(FileWatchTest, TheEditorsOwnSavesAskNothing) {
    const std::string page = file("page.htm");
    writeFile(page, "one");
    open(page);
    for (const char* typed : {"a", "b", "c"}) {
        QTest::keyClicks(window->editor(), typed);
        ctrlS();
        EXPECT_EQ(nothingAsked(), Texts{});
    }
    EXPECT_EQ(readFile(page), "oneabc");
    EXPECT_FALSE(window->session().modified());
}

TEST_F(FileWatchTest, ChangesKeptThenSavedAskBeforeWritingOverTheOtherProgramsText) {
    const std::string page = file("page.htm");
    writeFile(page, "one");
    open(page);
    // The typed X leaves unsaved changes, so the question warns that a reload would lose them.
    QTest::keyClicks(window->editor(), "X");
    writeFile(page, "two");
    messages.answers = {MessageAnswer::No};
    EXPECT_EQ(questionsAfter(), Texts{"\"page.htm\" was changed by another program. Reload it and lose your "
                                      "changes? No keeps your changes."});
    EXPECT_EQ(window->editor()->utf8Text(), "oneX");

    const std::string overwrite =
        "\"page.htm\" was changed by another program since it was opened or saved. Save over those changes?";
    // Declining the overwrite leaves the outside text in the file and the document still modified.
    messages.answers = {MessageAnswer::No};
    ctrlS();
    EXPECT_EQ(nothingAsked(), Texts{overwrite});
    EXPECT_EQ(readFile(page), "two") << "not saved";
    EXPECT_TRUE(window->session().modified());

    // nothingAsked collects exactly the one overwrite question: the editor's own write after it
    // asks nothing more.
    messages.answers = {MessageAnswer::Yes};
    ctrlS();
    EXPECT_EQ(nothingAsked(), Texts{overwrite}) << "and the save that follows asks nothing more";
    EXPECT_EQ(readFile(page), "oneX");
    EXPECT_FALSE(window->session().modified());
}

TEST_F(FileWatchTest, ARemovedFileStaysOpenAndIsWrittenAgain) {
    const std::string page = file("page.htm");
    writeFile(page, "one");
    open(page);
    // After the removal the document counts as modified, so it can be saved. The save that follows
    // writes the file again without a question.
    std::filesystem::remove(page);
    EXPECT_EQ(questionsAfter(),
              Texts{"\"page.htm\" was removed by another program. It stays open here, and saving writes it again."});
    EXPECT_EQ(window->editor()->utf8Text(), "one");
    EXPECT_TRUE(window->session().modified());
    ctrlS();
    EXPECT_EQ(nothingAsked(), Texts{});
    EXPECT_EQ(readFile(page), "one");
}

}  // namespace
}  // namespace tessalin::testing
