// The session's paths for files named outside its own dialogs (the command line, a drop) and for
// recovering unsaved work.
#include "session_fixture.h"

namespace tessalin::testing {
namespace {

using document::LineBreak;
using document::RecoveryRecord;
using document::TextEncoding;
using forms::MessageAnswer;

// Counts calls to the changes-settled listener, so each case can check how often an end of unsaved
// changes was reported.
class SessionOutsideTest : public SessionTest {
protected:
    SessionOutsideTest() {
        session.setChangesSettledListener([this] { ++settled; });
    }
    int settled = 0;
};

// Opening from outside the dialogs turns CRLF breaks into LF in the editor, records the path as
// Lastfile and as the first recent file, and asks the host for no Open dialog.
TEST_F(SessionOutsideTest, OpenFileLoadsAndRecordsLikeTheOpenDialog) {
    files.files["/docs/a.htm"] = "one\r\ntwo\r\n";
    session.openFile("/docs/a.htm");
    EXPECT_EQ(host.text, "one\ntwo\n");
    EXPECT_EQ(host.caption, "a.htm - Tessalin 1.0 ");
    EXPECT_FALSE(session.modified());
    EXPECT_FALSE(session.untitled());
    EXPECT_EQ(settings.value("Lastfile"), "/docs/a.htm");
    EXPECT_EQ(settings.value("LastFile1"), "/docs/a.htm");
    EXPECT_EQ(host.labels[0], "/docs/a.htm");
    EXPECT_EQ(session.dialogPath(), "/docs/a.htm");
    EXPECT_TRUE(host.openRequests.empty());
    EXPECT_EQ(settled, 1);
}

TEST_F(SessionOutsideTest, OpenFileAsksFirstWhenModified) {
    loadClean("/docs/old.htm", "old\n");
    files.files["/docs/new.htm"] = "new\n";
    edit("changed\n");
    // Cancel in the save prompt leaves the edited text and the old path in place; No then discards
    // the edits without writing old.htm.
    messages.answers = {MessageAnswer::Cancel};
    session.openFile("/docs/new.htm");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Save changes to \"old.htm\"?");
    EXPECT_EQ(host.text, "changed\n");
    EXPECT_EQ(session.documentPath(), "/docs/old.htm");
    EXPECT_TRUE(session.modified());

    messages.answers = {MessageAnswer::No};
    session.openFile("/docs/new.htm");
    EXPECT_EQ(host.text, "new\n");
    EXPECT_EQ(files.files["/docs/old.htm"], "old\n");
}

TEST_F(SessionOutsideTest, OpenFileReportsAFileThatCannotBeRead) {
    session.openFile("/docs/gone.htm");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Error loading \"/docs/gone.htm\"");
    // The path enters the recent list even though the file could not be read.
    EXPECT_EQ(settings.value("LastFile1"), "/docs/gone.htm");
}

// The window's edit control does not count the start-up text as a change.
void startUpLikeTheWindow(FakeDocumentHost& host, document::DocumentSession& session) {
    // Change notices are muted only around startUp, so edits made afterwards are counted.
    host.notifyChanges = false;
    session.startUp();
    host.notifyChanges = true;
}

TEST_F(SessionOutsideTest, StartWithAMissingFileNamesAnEmptyDocumentThatTheFirstSaveCreates) {
    startUpLikeTheWindow(host, session);
    session.startWithFile("/docs/fresh.html");
    EXPECT_EQ(host.text, "");
    EXPECT_EQ(host.caption, "fresh.html - Tessalin 1.0 ");
    EXPECT_FALSE(session.untitled());
    EXPECT_FALSE(session.modified());
    EXPECT_TRUE(messages.shown.empty());
    // A missing file opens as an empty, unmodified document under that name, and nothing is
    // written until the first save.
    EXPECT_FALSE(files.files.contains("/docs/fresh.html"));

    // The é entered as the two UTF-8 bytes C3 A9 is saved as the single byte E9.
    edit("<p>\xC3\xA9</p>\n");
    ASSERT_TRUE(session.SaveDocument());
    EXPECT_TRUE(host.saveRequests.empty());                       // no Save As dialog: the document has its name
    EXPECT_EQ(files.files["/docs/fresh.html"], "<p>\xE9</p>\n");  // as a new document is written
}

TEST_F(SessionOutsideTest, StartWithAnExistingFileOpensIt) {
    startUpLikeTheWindow(host, session);
    files.files["/docs/page.htm"] = "page\n";
    session.startWithFile("/docs/page.htm");
    EXPECT_EQ(host.text, "page\n");
    EXPECT_EQ(settings.value("LastFile1"), "/docs/page.htm");
}

TEST_F(SessionOutsideTest, TheListenerHearsEveryEndOfUnsavedChanges) {
    struct Case {
        const char* name;
        std::function<void()> action;
        int heard;
    };
    files.files["/docs/b.htm"] = "b\n";
    const Case cases[] = {
        {"save", [&] { EXPECT_TRUE(session.SaveDocument()); }, 1},
        {"save as", [&] { EXPECT_TRUE(saveAs("/docs/c.htm")); }, 1},
        {"No in the prompt, then new",
         [&] {
             messages.answers = {MessageAnswer::No};
             session.NewBlankDocument();
         },
         2},
        {"Cancel in the prompt",
         [&] {
             messages.answers = {MessageAnswer::Cancel};
             session.NewHtmlDocument();
         },
         0},
        {"load", [&] { session.LoadDocument("/docs/b.htm"); }, 1},
        {"failed load", [&] { session.LoadDocument("/docs/none.htm"); }, 0},
        {"text changed", [&] { edit("more\n"); }, 0},
    };
    // Each case starts from a clean load and an edit, then resets the count, so only the action's
    // own notices are counted. Cancel, a failed load and a further edit report nothing, while No
    // followed by a new document reports twice.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        loadClean("/docs/a.htm", "a\n");
        edit("changed\n");
        settled = 0;
        each.action();
        EXPECT_EQ(settled, each.heard);
    }
}

// The record keeps the content as UTF-8 and, apart from it, the file's encoding and one break per
// line as read (CRLF, LF, CRLF), so the added line d has none.
TEST_F(SessionOutsideTest, RecoveryRecordKeepsTheTextAndHowItIsWritten) {
    loadClean("/docs/mixed.htm", "caf\xE9\r\nb\nc\r\n");
    edit("caf\xC3\xA9\nb\nc\nd");
    const RecoveryRecord record = session.recoveryRecord();
    EXPECT_EQ(record.path, "/docs/mixed.htm");
    EXPECT_FALSE(record.untitled);
    EXPECT_FALSE(record.richText);
    EXPECT_EQ(record.content, "caf\xC3\xA9\nb\nc\nd");
    EXPECT_EQ(record.format.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(record.format.breaks, (std::vector<LineBreak>{LineBreak::CrLf, LineBreak::Lf, LineBreak::CrLf}));
}

TEST_F(SessionOutsideTest, ARestoredDocumentIsModifiedUnderItsOldNameAndSavesAsTheLostOneWould) {
    loadClean("/docs/mixed.htm", "caf\xE9\r\nb\nc\r\n");
    edit("caf\xC3\xA9\nb\nc\nd");
    const RecoveryRecord record = session.recoveryRecord();

    // A fresh editor after the crash.
    FakeDocumentHost otherHost;
    FakeMessageBox otherMessages;
    // A second session with its own host and message box, but the same files, settings, clock and
    // codec, stands for the editor started again.
    document::DocumentSession other{{otherHost, otherMessages, files, settings, clock, rtf}};
    otherHost.session = &other;
    other.startUp();
    ASSERT_TRUE(other.restoreRecovered(record));
    EXPECT_EQ(otherHost.text, "caf\xC3\xA9\nb\nc\nd");
    EXPECT_TRUE(other.modified());
    EXPECT_FALSE(other.untitled());
    EXPECT_EQ(otherHost.caption, "mixed.htm - Tessalin 1.0 ");
    ASSERT_TRUE(other.SaveDocument());
    // Saving brings back the Windows-1252 byte for é and each line's own break, and d is written
    // without one.
    EXPECT_EQ(files.files["/docs/mixed.htm"], "caf\xE9\r\nb\nc\r\nd");
}

TEST_F(SessionOutsideTest, RichTextIsRecoveredThroughItsCodec) {
    files.files["/docs/r.rtf"] = "{\\rtf old}";
    ASSERT_TRUE(session.LoadDocument("/docs/r.rtf"));
    // The record stores the codec's output for the editor's current rich text, not the text first
    // read from the file.
    host.setEditorRichText(*rtf.read("{\\rtf new}"));
    const RecoveryRecord record = session.recoveryRecord();
    EXPECT_TRUE(record.richText);
    EXPECT_EQ(record.content, "{\\rtf new}");

    session.NewBlankDocument();
    ASSERT_TRUE(session.restoreRecovered(record));
    EXPECT_EQ(host.richText, "new");
    ASSERT_TRUE(session.SaveDocument());
    EXPECT_EQ(files.files["/docs/r.rtf"], "{\\rtf new}");

    // Content the codec cannot read makes restoreRecovered fail and leaves the blank Untitled
    // document in place.
    RecoveryRecord broken = record;
    broken.content = "not rich text";
    session.NewBlankDocument();
    EXPECT_FALSE(session.restoreRecovered(broken));
    EXPECT_EQ(session.documentPath(), "Untitled");
}

TEST_F(SessionOutsideTest, AnUntitledDocumentIsRecoveredUntitled) {
    session.startUp();
    edit("draft\n");
    const RecoveryRecord record = session.recoveryRecord();
    EXPECT_TRUE(record.untitled);
    session.NewBlankDocument();
    ASSERT_TRUE(session.restoreRecovered(record));
    EXPECT_TRUE(session.untitled());
    EXPECT_EQ(host.caption, "Untitled - Tessalin 1.0 ");
    // An untitled document still needs a name on save: the Save As answer gives /docs/draft, and
    // the file is written as /docs/draft.htm.
    host.saveAnswers.push_back({true, "/docs/draft"});
    ASSERT_TRUE(session.SaveDocument());
    EXPECT_EQ(files.files["/docs/draft.htm"], "draft\n");
}

}  // namespace
}  // namespace tessalin::testing
