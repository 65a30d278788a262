/*
 * Tests DocumentSession against the fakes of the SessionTest fixture. It covers start-up, the
 * document states with their caption, untitled and modified flags, and the save prompt in front of
 * every operation that drops text. It also covers refused loads, Save As naming, templates, rich
 * text chosen by extension, the encoding a save picks, and batched settings writes. Results are
 * read from the host fake, the file fake and the messages the session showed. One test builds its
 * own session so it can use the real rich text codec.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "document/rtf/rtf_file_codec.h"
#include "session_fixture.h"

namespace tessalin::testing {
namespace {

using forms::MessageAnswer;
using forms::MessageButtons;
using forms::MessageIcon;

// Starts with a store that has no key yet: start-up must create it, relabel the menu exactly once
// with six empty entries, and show no message.
TEST_F(SessionTest, StartUpOnAFirstRunCreatesTheKeyAndShowsAnUntitledDocument) {
    document::MemorySettingsStore fresh;
    document::DocumentSession first({host, messages, files, fresh, clock, rtf});
    host.session = &first;
    first.startUp();

    EXPECT_TRUE(fresh.keyExists());
    EXPECT_EQ(host.caption, "Untitled - Tessalin 1.0 ");
    EXPECT_EQ(host.labels, (std::array<std::string, 6>{}));
    EXPECT_EQ(host.relabels, 1);
    EXPECT_TRUE(first.untitled());
    EXPECT_EQ(first.documentPath(), "Untitled");
    // The skeleton went in through the editor, whose change notification counts it as an edit.
    EXPECT_TRUE(first.modified());
    EXPECT_TRUE(messages.shown.empty());
}

// The key names differ only in case and still reach slots 1, 3 and 6; slots with no value are
// labelled empty.
TEST_F(SessionTest, StartUpLabelsTheMenuWithTheStoredEntries) {
    settings.setValue("lastfile1", "/a.htm");
    settings.setValue("LASTFILE3", "/c.htm");
    settings.setValue("Lastfile6", "/f.htm");
    session.startUp();
    EXPECT_EQ(host.labels, (std::array<std::string, 6>{"/a.htm", "", "/c.htm", "", "", "/f.htm"}));
}

// Every state the document can be in, with its caption, untitled and modified.
TEST_F(SessionTest, StateTable) {
    struct Row {
        const char* state;
        std::function<void()> reach;
        std::string caption;
        bool untitled;
        bool modified;
    };
    files.files["/docs/page.htm"] = "<p>\n";
    // Rows run in order, each starting from the state the row before left. For example, "saved"
    // writes the text typed in "changed" into page.htm, and "new again" answers No to the prompt
    // raised by the skeleton, dropping it.
    const Row rows[] = {
        {"new", [&] { session.NewBlankDocument(); }, "Untitled - Tessalin 1.0 ", true, false},
        {"loaded", [&] { session.LoadDocument("/docs/page.htm"); }, "page.htm - Tessalin 1.0 ", false, false},
        {"changed", [&] { edit("<p>typed\n"); }, "page.htm - Tessalin 1.0 ", false, true},
        {"saved", [&] { session.SaveDocument(); }, "page.htm - Tessalin 1.0 ", false, false},
        {"changed again", [&] { edit("more\n"); }, "page.htm - Tessalin 1.0 ", false, true},
        {"saved as", [&] { saveAs("/docs/other.html"); }, "other.html - Tessalin 1.0 ", false, false},
        {"new from skeleton", [&] { session.NewHtmlDocument(); }, "Untitled - Tessalin 1.0 ", true, true},
        {"new again",
         [&] {
             messages.answers = {MessageAnswer::No};
             session.NewBlankDocument();
         },
         "Untitled - Tessalin 1.0 ", true, false},
    };
    for (const Row& row : rows) {
        // Every step must refresh the status at least once.
        const int updates = host.statusUpdates;
        row.reach();
        SCOPED_TRACE(row.state);
        EXPECT_EQ(host.caption, row.caption);
        EXPECT_EQ(session.caption(), row.caption);
        EXPECT_EQ(session.untitled(), row.untitled);
        EXPECT_EQ(session.modified(), row.modified);
        EXPECT_GT(host.statusUpdates, updates);
    }
    // After all rows the editor holds the blank document, and each file holds the text last saved
    // into it.
    EXPECT_EQ(host.text, "");
    EXPECT_EQ(files.files["/docs/page.htm"], "<p>typed\n");
    EXPECT_EQ(files.files["/docs/other.html"], "more\n");
}

// The modified flag follows the editor's notification alone: with notifications off, putting in
// the skeleton leaves the document unmodified.
TEST_F(SessionTest, NewHtmlCountsAsUnchangedWhenTheEditorRaisesNoChangeForIt) {
    host.notifyChanges = false;
    session.NewHtmlDocument();
    EXPECT_FALSE(session.modified());
    EXPECT_TRUE(session.untitled());
}

// The save prompt guards every operation that drops the text, and closing.
struct PromptCase {
    const char* name;
    std::vector<MessageAnswer> answers;
    std::deque<forms::FileDialogAnswer> saveDialog;  // shown only when the document is untitled
    // An untitled document needs the save dialog before a Yes can write.
    bool untitledDocument;
    // Whether the guarded operation went ahead after the prompt.
    bool proceeds;
    bool written;  // the edited text reached the file
};

class PromptTest : public SessionTest, public ::testing::WithParamInterface<PromptCase> {
protected:
    // Start-up runs with notifications off so its skeleton is no edit. A blank or freshly loaded
    // document then gets one edit, which is what makes the prompt appear. The scripted answers are
    // queued only after that.
    void prepare() {
        const PromptCase& param = GetParam();
        // Entries 5 and 6 both name recent.htm, which ReopenRecentFile relies on.
        settings.setValue("Lastfile5", "/docs/recent.htm");
        settings.setValue("Lastfile6", "/docs/recent.htm");
        host.notifyChanges = false;
        session.startUp();
        host.notifyChanges = true;
        if (param.untitledDocument) {
            session.NewBlankDocument();
        } else {
            loadClean("/docs/page.htm", "old\n");
        }
        edit("edited\n");
        messages.answers = {param.answers.begin(), param.answers.end()};
        host.saveAnswers = param.saveDialog;
    }
    void expectOutcome(bool proceeded) {
        const PromptCase& param = GetParam();
        ASSERT_FALSE(messages.shown.empty());
        // The first message shown must be the prompt, named after the document's file name.
        const auto& prompt = messages.shown.front();
        EXPECT_EQ(prompt.caption, "Tessalin 1.0 ");
        EXPECT_EQ(prompt.text,
                  param.untitledDocument ? "Save changes to \"Untitled\"?" : "Save changes to \"page.htm\"?");
        EXPECT_EQ(prompt.icon, MessageIcon::Warning);
        EXPECT_EQ(prompt.buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(proceeded, param.proceeds);
        // An untitled Yes saves through the dialog's "/docs/new", which gains ".htm".
        const std::string target = param.untitledDocument ? "/docs/new.htm" : "/docs/page.htm";
        EXPECT_EQ(files.files.contains(target) && files.files[target] == "edited\n", param.written);
    }
};

TEST_P(PromptTest, ClosingTheWindow) {
    prepare();
    // A refused close must leave the edit in place and still marked modified.
    const bool mayClose = session.requestClose();
    expectOutcome(mayClose);
    if (!mayClose) {
        EXPECT_TRUE(session.modified());
        EXPECT_EQ(host.text, "edited\n");
    }
}

TEST_P(PromptTest, NewHtmlDocument) {
    prepare();
    const std::string captionBefore = host.caption;
    session.NewHtmlDocument();
    // A change in the editor text away from the edit shows that the operation went ahead.
    const bool proceeded = host.text != "edited\n";
    expectOutcome(proceeded);
    if (!proceeded) {
        EXPECT_TRUE(session.modified());
        EXPECT_EQ(host.caption, captionBefore);
    } else {
        EXPECT_TRUE(host.text.starts_with("<!-- This document was generated"));
    }
}

TEST_P(PromptTest, ReopenRecentFile) {
    prepare();
    files.files["/docs/recent.htm"] = "recent\n";
    // Entry 6 names this file whether or not a Save As in the prompt shifted the list.
    session.reopenRecentFile(6);
    expectOutcome(host.text == "recent\n");
}

TEST_P(PromptTest, OpenDocument) {
    prepare();
    files.files["/docs/next.htm"] = "next\n";
    host.openAnswers.push_back({true, "/docs/next.htm"});
    session.OpenDocument();
    expectOutcome(host.text == "next\n");
    // A stopped open shows no dialog at all.
    EXPECT_EQ(host.openRequests.size(), GetParam().proceeds ? 1u : 0u);
}

// Cancel stops everything, No goes on without writing, and Yes writes in place. An untitled Yes
// writes through the save dialog, and cancelling that dialog stops the operation as Cancel would.
// Each case is named after its name field in the test output.
INSTANTIATE_TEST_SUITE_P(
    Answers, PromptTest,
    ::testing::Values(PromptCase{"Cancel", {MessageAnswer::Cancel}, {}, false, false, false},
                      PromptCase{"No", {MessageAnswer::No}, {}, false, true, false},
                      PromptCase{"Yes", {MessageAnswer::Yes}, {}, false, true, true},
                      PromptCase{"YesUntitled", {MessageAnswer::Yes}, {{true, "/docs/new"}}, true, true, true},
                      PromptCase{"YesThenDialogCancelled", {MessageAnswer::Yes}, {}, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// After Yes, the write fails: the close is refused, an error with the file system's reason follows
// the prompt, and the path, file and modified flag stay as they were.
TEST_F(SessionTest, YesWithAFailedSaveStopsAndReportsTheError) {
    loadClean("/docs/page.htm", "old\n");
    edit("edited\n");
    files.unwritable.insert("/docs/page.htm");
    messages.answers = {MessageAnswer::Yes, MessageAnswer::Ok};

    EXPECT_FALSE(session.requestClose());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "Error saving \"/docs/page.htm\"");
    EXPECT_EQ(messages.shown[1].details, "Permission denied.");
    EXPECT_EQ(messages.shown[1].icon, MessageIcon::Error);
    EXPECT_EQ(messages.shown[1].buttons, MessageButtons::Ok);
    EXPECT_EQ(messages.shown[1].caption, "Tessalin 1.0 ");
    EXPECT_TRUE(session.modified());
    EXPECT_EQ(files.files["/docs/page.htm"], "old\n");
    EXPECT_EQ(session.documentPath(), "/docs/page.htm");
}

// With nothing modified, neither closing nor a new document asks anything.
TEST_F(SessionTest, CleanDocumentClosesAndReplacesWithoutAsking) {
    loadClean("/docs/page.htm", "old\n");
    EXPECT_TRUE(session.requestClose());
    session.NewBlankDocument();
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SessionTest, LoadFailuresLeaveTheDocumentAsItWas) {
    loadClean("/docs/page.htm", "old\n");
    edit("edited\n");
    // textLimit + 1 is 67,108,865 bytes, as the message reports; a file of exactly textLimit must
    // still load, which the last lines check.
    files.reportedSizes["/docs/huge.htm"] = document::DocumentSession::textLimit + 1;
    files.reportedSizes["/docs/limit.htm"] = document::DocumentSession::textLimit;
    files.files["/docs/limit.htm"] = "fits\n";
    // The next four files hold content the session must refuse, each with the reason given in its
    // row below.
    files.files["/docs/binary.htm"] = std::string("GIF89a\0\x01", 8);
    files.files["/docs/separator.htm"] = "line\xE2\x80\xA8same line\n";
    files.files["/docs/utf16.htm"] = std::string("<\0p\0>\0\xE9\0\n\0", 10);
    files.files["/docs/utf32.htm"] = std::string("\xFF\xFE\0\0<\0\0\0p\0\0\0", 12);

    // This ends each refusal that is made after reading the content; the size and missing-file
    // refusals lack it.
    const std::string unchanged = " The file was not opened, so that saving cannot change it.";
    struct Failure {
        std::string path;
        std::string text;
        std::string details;
    };
    const Failure failures[] = {
        {"/docs/huge.htm", "This file is too big to be opened by Tessalin 1.0 ",
         "It holds 67,108,865 bytes; the editor opens files of up to 67,108,864 bytes (64 MiB)."},
        {"/docs/missing.htm", "Error loading \"/docs/missing.htm\"", "No such file or directory."},
        {"", "Error loading \"\"", "No such file or directory."},
        {"/docs/binary.htm", "Error loading \"/docs/binary.htm\"",
         "It holds binary data (NUL bytes), which this editor cannot keep." + unchanged},
        {"/docs/separator.htm", "Error loading \"/docs/separator.htm\"",
         "It holds Unicode line or paragraph separators (or U+FDD0, U+FDD1), which this editor cannot keep." +
             unchanged},
        {"/docs/utf16.htm", "Error loading \"/docs/utf16.htm\"",
         "It is UTF-16 text without a byte order mark, which this editor cannot keep (it keeps UTF-16 files that "
         "begin with one)." +
             unchanged},
        {"/docs/utf32.htm", "Error loading \"/docs/utf32.htm\"",
         "It is UTF-32 text, which this editor cannot keep." + unchanged},
    };
    // Each failure shows one error and leaves the edited text, path, caption and modified flag
    // untouched; an empty path fails like a missing file.
    for (const auto& [path, message, details] : failures) {
        SCOPED_TRACE(path);
        messages.shown.clear();
        EXPECT_FALSE(session.LoadDocument(path));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, message);
        EXPECT_EQ(messages.shown[0].details, details);
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
        EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(host.text, "edited\n");
        EXPECT_EQ(session.documentPath(), "/docs/page.htm");
        EXPECT_EQ(host.caption, "page.htm - Tessalin 1.0 ");
        EXPECT_TRUE(session.modified());
    }
    // The size alone refuses huge.htm, so it is never read.
    EXPECT_EQ(std::count(files.reads.begin(), files.reads.end(), "/docs/huge.htm"), 0);

    // limit.htm reports exactly textLimit while holding a few bytes, so the bound is inclusive.
    EXPECT_TRUE(session.LoadDocument("/docs/limit.htm"));
    EXPECT_EQ(host.text, "fits\n");
}

// A refused open still puts the path first in the recent list and under "Lastfile", while the
// document stays untitled.
TEST_F(SessionTest, TooBigFileIsStillRecordedAsRecentFileOne) {
    files.reportedSizes["/docs/huge.htm"] = document::DocumentSession::textLimit + 1;
    openFile("/docs/huge.htm");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "This file is too big to be opened by Tessalin 1.0 ");
    EXPECT_EQ(host.labels[0], "/docs/huge.htm");
    EXPECT_EQ(settings.value("Lastfile"), "/docs/huge.htm");
    EXPECT_TRUE(session.untitled());
}

// An extension is looked for only in the file name: the dot in "v1.0" belongs to a folder, so
// ".htm" is still added, while ".html" and ".txt" are kept. The document and dialog paths follow
// the written name.
TEST_F(SessionTest, SaveAsAppendsHtmOnlyWhenTheNameHasNoExtension) {
    const std::pair<std::string, std::string> cases[] = {
        {"/docs/plain", "/docs/plain.htm"},
        {"/docs/v1.0/plain", "/docs/v1.0/plain.htm"},
        {"/docs/page.html", "/docs/page.html"},
        {"/docs/notes.txt", "/docs/notes.txt"},
    };
    for (const auto& [chosen, written] : cases) {
        edit("text\n");
        ASSERT_TRUE(saveAs(chosen));
        EXPECT_EQ(files.files[written], "text\n");
        EXPECT_EQ(session.documentPath(), written);
        EXPECT_EQ(session.dialogPath(), written);
        EXPECT_EQ(host.caption, std::filesystem::path(written).filename().string() + " - Tessalin 1.0 ");
    }
    // The name exactly as chosen is never written.
    EXPECT_FALSE(files.files.contains("/docs/plain"));
}

// Save of an untitled document goes through Save As with three filters in this order. With the
// dialog queue empty it is cancelled, and nothing changes or is shown.
TEST_F(SessionTest, SaveOfAnUntitledDocumentShowsSaveAsAndCancelChangesNothing) {
    session.NewBlankDocument();
    edit("draft\n");
    EXPECT_FALSE(session.SaveDocument());
    ASSERT_EQ(host.saveRequests.size(), 1u);
    const auto& request = host.saveRequests[0];
    ASSERT_EQ(request.filters.size(), 3u);
    EXPECT_EQ(request.filters[0].description, "HTM Files (*.htm)");
    EXPECT_EQ(request.filters[0].pattern, "*.htm");
    EXPECT_EQ(request.filters[1].description, "HTML Files (*.html)");
    EXPECT_EQ(request.filters[1].pattern, "*.html");
    EXPECT_EQ(request.filters[2].description, "Text Files (*.txt)");
    EXPECT_EQ(request.filters[2].pattern, "*.txt");
    EXPECT_TRUE(session.untitled());
    EXPECT_TRUE(session.modified());
    EXPECT_TRUE(files.files.empty());
    EXPECT_TRUE(messages.shown.empty());
}

// The failure names "/docs/folder.htm", so ".htm" is added before the write is tried. Nothing of
// the document or the recent list changes, and relabels stays 0.
TEST_F(SessionTest, FailedSaveAsKeepsPathCaptionAndModified) {
    loadClean("/docs/page.htm", "old\n");
    edit("edited\n");
    files.unwritable.insert("/docs/folder.htm");
    messages.answers = {MessageAnswer::Ok};
    EXPECT_FALSE(saveAs("/docs/folder"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Error saving \"/docs/folder.htm\"");
    EXPECT_EQ(session.documentPath(), "/docs/page.htm");
    EXPECT_EQ(host.caption, "page.htm - Tessalin 1.0 ");
    EXPECT_TRUE(session.modified());
    EXPECT_EQ(host.relabels, 0);
}

// A template opens through a dialog filtered to *.tmpl and becomes a titled document under its own
// path, so Save writes back into the template without asking.
TEST_F(SessionTest, TemplateOpensUnderItsOwnPathAndSavesBackIntoIt) {
    files.files["/tmpl/base.tmpl"] = "<template>\n";
    openTemplate("/tmpl/base.tmpl");
    ASSERT_EQ(host.openRequests.size(), 1u);
    ASSERT_EQ(host.openRequests[0].filters.size(), 1u);
    EXPECT_EQ(host.openRequests[0].filters[0].description, "Templates (*.tmpl)");
    EXPECT_EQ(host.openRequests[0].filters[0].pattern, "*.tmpl");
    EXPECT_FALSE(session.untitled());
    EXPECT_EQ(host.caption, "base.tmpl - Tessalin 1.0 ");

    edit("<template>changed\n");
    EXPECT_TRUE(session.SaveDocument());
    EXPECT_EQ(files.files["/tmpl/base.tmpl"], "<template>changed\n");
    EXPECT_TRUE(host.saveRequests.empty());
}

// Both dialogs are cancelled because the answer queue is empty. Each starts at the last path
// stored for its kind, dialogPath ends at the last one shown, and the recent list is not
// relabelled.
TEST_F(SessionTest, OpenDialogStartsOnTheLastFileOfItsKind) {
    settings.setValue("Lastfile", "/docs/last.htm");
    settings.setValue("LastTemplate", "/tmpl/last.tmpl");
    session.OpenDocument();
    session.OpenTemplate();
    ASSERT_EQ(host.openRequests.size(), 2u);
    EXPECT_EQ(host.openRequests[0].initialPath, "/docs/last.htm");
    EXPECT_EQ(host.openRequests[1].initialPath, "/tmpl/last.tmpl");
    EXPECT_EQ(session.dialogPath(), "/tmpl/last.tmpl");
    EXPECT_EQ(host.relabels, 0);
}

// Only a name ending in lower-case ".rtf" goes through the codec, so "STYLED.RTF" loads as its raw
// bytes and saves as typed. Save As into a ".rtf" name writes through the codec, and a ".rtf" file
// the codec cannot read is refused with the reason shown.
TEST_F(SessionTest, RichTextOnlyForTheExactLowerCaseExtension) {
    files.files["/docs/styled.rtf"] = "{\\rtf bold}";
    files.files["/docs/STYLED.RTF"] = "{\\rtf bold}";

    ASSERT_TRUE(session.LoadDocument("/docs/styled.rtf"));
    EXPECT_EQ(host.richText, "bold");
    host.richText = "bolder";
    EXPECT_TRUE(session.SaveDocument());
    EXPECT_EQ(files.files["/docs/styled.rtf"], "{\\rtf bolder}");

    ASSERT_TRUE(session.LoadDocument("/docs/STYLED.RTF"));
    EXPECT_EQ(host.text, "{\\rtf bold}");
    edit("{\\rtf plain}\n");
    EXPECT_TRUE(session.SaveDocument());
    EXPECT_EQ(files.files["/docs/STYLED.RTF"], "{\\rtf plain}\n");

    host.richText = "kept";
    EXPECT_TRUE(saveAs("/docs/copy.rtf"));
    EXPECT_EQ(files.files["/docs/copy.rtf"], "{\\rtf kept}");

    files.files["/docs/broken.rtf"] = "not rich text";
    messages.answers = {MessageAnswer::Ok};
    EXPECT_FALSE(session.LoadDocument("/docs/broken.rtf"));
    EXPECT_EQ(messages.shown.back().text, "Error loading \"/docs/broken.rtf\"");
    EXPECT_EQ(messages.shown.back().details,
              "Its name ends in \".rtf\", but it is not rich text that this editor can read.");
}

// The file loads with a single non-ASCII byte and CRLF ends. After a character windows-1252 lacks
// is typed, the save writes the shown prefix and UTF-8 text, keeps the CRLF ends, says so once and
// leaves the document unmodified.
TEST_F(SessionTest, TypedCharacterOutsideWindows1252SwitchesThatFileToUtf8AndSaysSo) {
    loadClean("/docs/latin.htm", "caf\xE9\r\n");
    edit("caf\xC3\xA9 \xE4\xB8\xAD\n");
    EXPECT_TRUE(session.SaveDocument());
    EXPECT_EQ(files.files["/docs/latin.htm"],
              "\xEF\xBB\xBF"
              "caf\xC3\xA9 \xE4\xB8\xAD\r\n");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "\"/docs/latin.htm\" holds characters that windows-1252 cannot store, so it was saved as UTF-8 and "
              "nothing was lost");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
    EXPECT_FALSE(session.modified());

    // The file is UTF-8 from now on: the next save says nothing more.
    edit("caf\xC3\xA9\n");
    EXPECT_TRUE(session.SaveDocument());
    EXPECT_EQ(files.files["/docs/latin.htm"],
              "\xEF\xBB\xBF"
              "caf\xC3\xA9\r\n");
    EXPECT_EQ(messages.shown.size(), 1u);
}

// A new document whose characters windows-1252 holds is written in it, one byte for the two-byte
// UTF-8 sequence in the editor, and reads back as the same editor text. One with a character
// outside it is written as UTF-8 behind the prefix, with a note.
TEST_F(SessionTest, NewDocumentIsSavedAsWindows1252WhileItCanBe) {
    session.NewBlankDocument();
    edit("<p>caf\xC3\xA9</p>\n");
    EXPECT_TRUE(saveAs("/docs/new"));
    EXPECT_EQ(files.files["/docs/new.htm"], "<p>caf\xE9</p>\n");
    EXPECT_TRUE(messages.shown.empty());

    // Opened again, it reads back as the same text.
    session.NewBlankDocument();
    ASSERT_TRUE(session.LoadDocument("/docs/new.htm"));
    EXPECT_EQ(host.text, "<p>caf\xC3\xA9</p>\n");

    session.NewBlankDocument();
    edit("\xE4\xB8\xAD\n");
    EXPECT_TRUE(saveAs("/docs/wide.htm"));
    EXPECT_EQ(files.files["/docs/wide.htm"], "\xEF\xBB\xBF\xE4\xB8\xAD\n");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "\"/docs/wide.htm\" holds characters that windows-1252 cannot store, so it was saved as UTF-8 and "
              "nothing was lost");
    EXPECT_EQ(messages.shown[0].caption, "Tessalin 1.0 ");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
}

// Setting the same text raises a change notification, yet the save must give back the loaded bytes
// exactly: the prefix, the mixed CR, LF and CRLF breaks and the missing final break, with no
// message.
TEST_F(SessionTest, UneditedDocumentSavesTheBytesItWasLoadedFrom) {
    const std::string bytes = "\xEF\xBB\xBFmixed\r\nbreaks\rand\nno final break";
    loadClean("/docs/mixed.txt", bytes);
    host.setEditorText(host.text);
    EXPECT_TRUE(session.SaveDocument());
    EXPECT_EQ(files.files["/docs/mixed.txt"], bytes);
    EXPECT_TRUE(messages.shown.empty());
}

// Every operation groups its settings writes into one store write, and a successful open also
// makes the path recent entry 1.
TEST_F(SessionTest, EachOperationWritesTheSettingsStoreOnce) {
    files.files["/docs/a.htm"] = "a\n";
    int before = settings.storeWrites();
    openFile("/docs/a.htm");  // nine values: the unnamed one, "Lastfile" and seven list entries
    EXPECT_EQ(settings.storeWrites(), before + 1);
    EXPECT_EQ(settings.value("Lastfile1"), "/docs/a.htm");

    edit("b\n");
    before = settings.storeWrites();
    EXPECT_TRUE(session.SaveDocument());
    EXPECT_EQ(settings.storeWrites(), before + 1);

    before = settings.storeWrites();
    EXPECT_TRUE(saveAs("/docs/c.htm"));
    EXPECT_EQ(settings.storeWrites(), before + 1);
    EXPECT_FALSE(settings.inBatch());

    // A cancelled Open reads but writes nothing, and leaves no batch open.
    before = settings.storeWrites();
    session.OpenDocument();
    EXPECT_EQ(settings.storeWrites(), before);
    EXPECT_FALSE(settings.inBatch());
}

// Uses the real RtfFileCodec on a file with pictures, a table and paragraph alignment. Loading
// tells once what a save would drop, saving adds no message, and the saved file reloads with
// nothing left to warn about.
TEST(SessionRichText, SaysOnceWhenItOpensWhatASaveWouldDrop) {
    FakeDocumentHost host;
    FakeMessageBox messages;
    FakeFileSystem files;
    document::MemorySettingsStore settings;
    FixedClock clock;
    document::RtfFileCodec rtf;
    document::DocumentSession session{{host, messages, files, settings, clock, rtf}};
    host.session = &session;

    files.files["/docs/report.rtf"] =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\qc Title\\par\\ql{\\pict\\pngblip 89}\\trowd a\\cell\\row}";
    ASSERT_TRUE(session.LoadDocument("/docs/report.rtf"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "\"/docs/report.rtf\" holds pictures, tables and paragraph alignment that this editor cannot show or "
              "keep. Saving the file will remove them; use Save As to keep the original.");
    EXPECT_EQ(messages.shown[0].caption, "Tessalin 1.0 ");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);

    // Saving tells nothing more, and the saved file has nothing more to tell.
    host.richText = "Title\na\t\n";
    EXPECT_TRUE(session.SaveDocument());
    EXPECT_EQ(messages.shown.size(), 1u);
    ASSERT_TRUE(session.LoadDocument("/docs/report.rtf"));
    EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
}  // namespace tessalin::testing
