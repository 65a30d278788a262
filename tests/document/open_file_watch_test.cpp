/*
 * Tests the watch on the open document's file through the session fixture, with a fake watcher
 * that records every watched path and a message double whose shown list and queued answers the
 * tests read and set. Each test loads or starts a document, changes the file through
 * files.writtenOutside or erase, calls outsideActivity, and checks the message shown, the editor
 * text, the modified flag and the file's bytes. A change is told once until the file changes
 * again, and a document kept against a change asks before its next save overwrites the file. The
 * editor's own saves and reloads count as the known file, and a removed file is told once and is
 * written again by the next save.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/open_file_watch.h"
#include "session_fixture.h"

namespace tessalin::testing {
namespace {

using forms::MessageAnswer;
using forms::MessageButtons;
using forms::MessageIcon;

// Records each path passed to watch, in order, including the empty path a new blank document
// gives.
class FakeWatcher : public document::FileWatcher {
public:
    void watch(const std::string& path) override { watched.push_back(path); }
    std::vector<std::string> watched;
};

class OpenFileWatchTest : public SessionTest {
protected:
    // Checks that every shown message carries the caption, then returns the texts and clears the
    // list, so later checks see only new messages.
    std::vector<std::string> messageTexts() {
        std::vector<std::string> texts;
        for (const auto& shown : messages.shown) {
            EXPECT_EQ(shown.caption, "Tessalin 1.0 ");
            texts.push_back(shown.text);
        }
        messages.shown.clear();
        return texts;
    }

    FakeWatcher watcher;
    // Declared after watcher, so watcher is constructed before it is handed to watch.
    document::OpenFileWatch watch{session, files, messages, watcher};
};

using Texts = std::vector<std::string>;

const std::string changedClean = "\"a.htm\" was changed by another program. Reload it?";
const std::string changedModified =
    "\"a.htm\" was changed by another program. Reload it and lose your changes? No keeps your changes.";
const std::string changedBeforeSave =
    "\"a.htm\" was changed by another program since it was opened or saved. Save over those changes?";

TEST_F(OpenFileWatchTest, TheWatchFollowsTheDocumentsFile) {
    loadClean("/d/a.htm", "one");
    ASSERT_TRUE(saveAs("/d/b.htm"));
    session.NewBlankDocument();
    // A load watches the loaded path, saveAs moves the watch to the new path, and a new blank
    // document watches "".
    EXPECT_EQ(watcher.watched, (std::vector<std::string>{"/d/a.htm", "/d/b.htm", ""}));
}

TEST_F(OpenFileWatchTest, AnUnmodifiedDocumentIsOfferedAReload) {
    loadClean("/d/a.htm", "one");
    watch.outsideActivity();
    EXPECT_TRUE(messages.shown.empty()) << "nothing changed";

    files.writtenOutside("/d/a.htm", "two");
    messages.answers = {MessageAnswer::Yes};
    watch.outsideActivity();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(messageTexts(), Texts{changedClean});
    EXPECT_EQ(host.text, "two");
    EXPECT_FALSE(session.modified());
    EXPECT_EQ(session.documentPath(), "/d/a.htm");

    watch.outsideActivity();
    // After a reload, the file read becomes the known one, so the same bytes do not prompt again,
    // and a save does not ask either.
    EXPECT_TRUE(messages.shown.empty()) << "the reloaded file is the known one";
    ASSERT_TRUE(session.SaveDocument());
    EXPECT_TRUE(messages.shown.empty()) << "nor does a save ask";
}

TEST_F(OpenFileWatchTest, KeepingTheTextAsksOnceAndTheSaveAsksAgain) {
    loadClean("/d/a.htm", "one");
    files.writtenOutside("/d/a.htm", "two");
    messages.answers = {MessageAnswer::No};
    watch.outsideActivity();
    // Only one answer is queued; the second call sees no new change and shows nothing.
    watch.outsideActivity();
    EXPECT_EQ(messageTexts(), Texts{changedClean}) << "the same change is told once";
    EXPECT_EQ(host.text, "one");

    files.writtenOutside("/d/a.htm", "three");
    messages.answers = {MessageAnswer::No};
    watch.outsideActivity();
    EXPECT_EQ(messageTexts(), Texts{changedClean}) << "a further change is told again";

    // Saving would write over the other program's text: asked first, and No leaves the file alone.
    messages.answers = {MessageAnswer::No};
    // Answering No to the save warning makes SaveDocument return false and leaves "three" in the
    // file.
    EXPECT_FALSE(session.SaveDocument());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(messageTexts(), Texts{changedBeforeSave});
    EXPECT_EQ(files.files["/d/a.htm"], "three");

    messages.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(session.SaveDocument());
    EXPECT_EQ(messageTexts(), Texts{changedBeforeSave});
    EXPECT_EQ(files.files["/d/a.htm"], "one");
    EXPECT_FALSE(session.modified());
    // After the confirmed save, the written bytes are known, so the watch stays quiet.
    watch.outsideActivity();
    EXPECT_TRUE(messages.shown.empty()) << "the editor's own save is not another program's change";
}

TEST_F(OpenFileWatchTest, AModifiedDocumentChoosesBetweenReloadingAndKeepingItsEdits) {
    loadClean("/d/a.htm", "one");
    edit("one, edited");
    files.writtenOutside("/d/a.htm", "two");
    messages.answers = {MessageAnswer::No};
    watch.outsideActivity();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(messageTexts(), Texts{changedModified});
    EXPECT_EQ(host.text, "one, edited");
    EXPECT_TRUE(session.modified());

    files.writtenOutside("/d/a.htm", "three");
    messages.answers = {MessageAnswer::Yes};
    watch.outsideActivity();
    EXPECT_EQ(messageTexts(), Texts{changedModified});
    EXPECT_EQ(host.text, "three");
    EXPECT_FALSE(session.modified());
}

TEST_F(OpenFileWatchTest, ARemovedFileStaysOpenAndTheNextSaveWritesItAgain) {
    loadClean("/d/a.htm", "one");
    files.files.erase("/d/a.htm");
    // A removal is told with an Information icon and Ok only, and the document is marked modified
    // instead of being closed.
    watch.outsideActivity();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(messageTexts(),
              Texts{"\"a.htm\" was removed by another program. It stays open here, and saving writes it again."});
    EXPECT_EQ(host.text, "one");
    EXPECT_TRUE(session.modified()) << "closing now offers to save the text no file holds";
    watch.outsideActivity();
    EXPECT_TRUE(messages.shown.empty());

    EXPECT_TRUE(session.SaveDocument());
    EXPECT_TRUE(messages.shown.empty()) << "writing a removed file again asks nothing";
    EXPECT_EQ(files.files["/d/a.htm"], "one");
}

TEST_F(OpenFileWatchTest, AFileMadeUnderANewDocumentsNameIsNoticed) {
    // A file that does not exist yet is still watched, and its later appearance counts as an
    // outside change.
    session.startWithFile("/d/a.htm");
    EXPECT_EQ(watcher.watched.back(), "/d/a.htm");
    watch.outsideActivity();
    EXPECT_TRUE(messages.shown.empty());
    files.writtenOutside("/d/a.htm", "made elsewhere");
    messages.answers = {MessageAnswer::No};
    watch.outsideActivity();
    EXPECT_EQ(messageTexts(), Texts{changedClean});
    messages.answers = {MessageAnswer::No};
    // The file made elsewhere was never read, so saving over it asks first.
    EXPECT_FALSE(session.SaveDocument());
    EXPECT_EQ(messageTexts(), Texts{changedBeforeSave});
    EXPECT_EQ(files.files["/d/a.htm"], "made elsewhere");
}

}  // namespace
}  // namespace tessalin::testing
