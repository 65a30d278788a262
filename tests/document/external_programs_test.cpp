/*
 * Tests the launching of outside programs (browser, image editor, FTP program and a fixed-name
 * editor), whose paths are read from settings. The fixture wires ExternalPrograms to the session
 * fakes, a fake launcher that records each start, and a set-up callback that logs the set-up
 * command and then runs a scripted action. The cases cover an unset program running its set-up
 * before starting, a cancelled set-up, reading the path afresh on each launch, the save prompt
 * before preview and FTP, failure reports, and which commands run accepts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/external_programs.h"
#include "session_fixture.h"

namespace tessalin::testing {
namespace {

using document::Command;
using forms::MessageAnswer;

// Only the file name of /web/page.htm is quoted, not its directory.
const std::string launchPrompt = "You have made changes to \"page.htm\".\nWould you like to save the changes now?";

// The launches over a session of fakes. The set-up dialog is a script: what it stores when it runs.
class ExternalProgramsTest : public SessionTest {
protected:
    // Makes the set-up dialog store value under name when it runs, as if a program were picked.
    // Without this call the default script stores nothing, which acts as a cancelled set-up.
    void setUpStores(const std::string& name, const std::string& value) {
        setUp = [this, name, value](Command) { settings.setValue(name, value); };
    }
    // A named page on disk with an unsaved edit.
    void modifiedPage() {
        // Leaves "old" on disk, "new" in the editor and the session marked modified.
        loadClean("/web/page.htm", "old");
        edit("new");
    }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& shown : messages.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    FakeLauncher launcher;
    std::vector<Command> setUpsRun;
    std::function<void(Command)> setUp = [](Command) {};
    // Declared after launcher, setUpsRun and setUp, so they exist before programs is built. The
    // callback logs the command before running the script, so set-ups show up even when they store
    // nothing, and setUp is read at call time, so later changes to it take effect.
    document::ExternalPrograms programs{{settings, launcher, messages, session, [this](Command command) {
                                             setUpsRun.push_back(command);
                                             setUp(command);
                                         }}};
};

using Starts = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Flattens the launcher's records to program and argument pairs so a whole sequence of starts
// compares in one expectation.
Starts startsOf(const FakeLauncher& launcher) {
    Starts starts;
    for (const auto& start : launcher.starts) {
        starts.emplace_back(start.program, start.arguments);
    }
    return starts;
}

TEST_F(ExternalProgramsTest, AnUnsetToolAsksForItsProgramAndStartsIt) {
    struct Case {
        Command command;
        const char* value;
        Command setUpCommand;
        std::vector<std::string> arguments;
    };
    // The three web commands share the browser key and its set-up. Preview of an untitled session
    // passes "Untitled", the two web pages pass their fixed addresses, and the image editor and
    // FTP program get no arguments.
    const Case cases[] = {
        {Command::PreviewWithBrowser, "browserrun", Command::SetUpBrowser, {"Untitled"}},
        {Command::ContactVelloran, "browserrun", Command::SetUpBrowser, {"http://www.velloran.com/"}},
        {Command::JavaScriptGuide,
         "browserrun",
         Command::SetUpBrowser,
         {"https://developer.mozilla.org/en-US/docs/Web/JavaScript/Guide"}},
        {Command::ImageEditor, "imagerun", Command::SetUpImageEditor, {}},
        {Command::FtpSoftware, "FTPrun", Command::SetUpFtp, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value + std::string(" ") + std::to_string(static_cast<int>(c.command)));
        // All three keys are emptied each round, so a program stored by an earlier case never
        // carries over; an empty value counts as unset.
        settings.setValue("browserrun", "");
        settings.setValue("imagerun", "");
        settings.setValue("FTPrun", "");
        setUpsRun.clear();
        launcher.starts.clear();
        setUpStores(c.value, "/opt/picked program");
        // run reports the command as handled even though set-up came first.
        ASSERT_TRUE(programs.run(c.command));
        EXPECT_EQ(setUpsRun, std::vector<Command>{c.setUpCommand});
        EXPECT_EQ(startsOf(launcher), (Starts{{"/opt/picked program", c.arguments}}));
        // Stored now: the next launch asks no more.
        ASSERT_TRUE(programs.run(c.command));
        EXPECT_EQ(setUpsRun.size(), 1u);
        EXPECT_EQ(launcher.starts.size(), 2u);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ExternalProgramsTest, ACancelledSetUpStartsNothingAndAsksNothing) {
    // The page is modified, yet no save question appears: with no program set, set-up comes first
    // and its cancellation stops the launch before preview or FTP would ask.
    modifiedPage();
    for (Command command :
         {Command::PreviewWithBrowser, Command::ContactVelloran, Command::ImageEditor, Command::FtpSoftware}) {
        programs.run(command);
    }
    EXPECT_EQ(setUpsRun, (std::vector<Command>{Command::SetUpBrowser, Command::SetUpBrowser, Command::SetUpImageEditor,
                                               Command::SetUpFtp}));
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(session.modified());
}

// A setting changed between launches is used by the next launch, so the path is not cached.
TEST_F(ExternalProgramsTest, EachLaunchReadsItsProgramAfresh) {
    settings.setValue("browserrun", "/usr/bin/first");
    programs.previewWithBrowser();
    settings.setValue("browserrun", "/usr/bin/second");
    programs.previewWithBrowser();
    EXPECT_EQ(startsOf(launcher), (Starts{{"/usr/bin/first", {"Untitled"}}, {"/usr/bin/second", {"Untitled"}}}));
    EXPECT_TRUE(setUpsRun.empty());
}

TEST_F(ExternalProgramsTest, PreviewAndFtpAskToSaveAModifiedPage) {
    struct Case {
        Command command;
        MessageAnswer answer;
        bool starts;
        const char* onDisk;
    };
    const Case cases[] = {
        {Command::PreviewWithBrowser, MessageAnswer::Yes, true, "new"},
        {Command::PreviewWithBrowser, MessageAnswer::No, true, "old"},
        {Command::PreviewWithBrowser, MessageAnswer::Cancel, false, "old"},
        {Command::FtpSoftware, MessageAnswer::Yes, true, "new"},
        {Command::FtpSoftware, MessageAnswer::No, true, "old"},
        {Command::FtpSoftware, MessageAnswer::Cancel, false, "old"},
    };
    settings.setValue("browserrun", "/usr/bin/browser");
    settings.setValue("FTPrun", "/usr/bin/ftp");
    // Each round reloads the modified page. Yes saves "new" and clears modified, No keeps "old"
    // but still starts, Cancel starts nothing. Preview passes the page's path, FTP passes none.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        modifiedPage();
        launcher.starts.clear();
        messages.answers = {c.answer};
        programs.run(c.command);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].caption, "Tessalin 1.0 ");
        EXPECT_EQ(messages.shown[0].text, launchPrompt);
        EXPECT_EQ(messages.shown[0].icon, forms::MessageIcon::Warning);
        EXPECT_EQ(messages.shown[0].buttons, forms::MessageButtons::YesNoCancel);
        EXPECT_EQ(files.files["/web/page.htm"], c.onDisk);
        EXPECT_EQ(session.modified(), c.answer != MessageAnswer::Yes);
        Starts expected;
        if (c.starts) {
            expected = c.command == Command::FtpSoftware ? Starts{{"/usr/bin/ftp", {}}}
                                                         : Starts{{"/usr/bin/browser", {"/web/page.htm"}}};
        }
        EXPECT_EQ(startsOf(launcher), expected);
    }
}

// These four start without a save prompt although the page is modified. The cut-and-paste editor's
// program name is fixed and not read from settings.
TEST_F(ExternalProgramsTest, TheOtherLaunchesNeverAskToSave) {
    modifiedPage();
    settings.setValue("browserrun", "/usr/bin/browser");
    settings.setValue("imagerun", "/usr/bin/paint");
    for (Command command :
         {Command::ContactVelloran, Command::JavaScriptGuide, Command::ImageEditor, Command::CutAndPasteEditor}) {
        programs.run(command);
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(startsOf(launcher),
              (Starts{{"/usr/bin/browser", {"http://www.velloran.com/"}},
                      {"/usr/bin/browser", {"https://developer.mozilla.org/en-US/docs/Web/JavaScript/Guide"}},
                      {"/usr/bin/paint", {}},
                      {"clipmason", {}}}));
    EXPECT_TRUE(setUpsRun.empty());
}

// Yes on an untitled page goes through Save As, whose queued answer accepts a new path, and the
// preview then opens that path.
TEST_F(ExternalProgramsTest, AnUntitledPageSavedAtThePromptIsPreviewedUnderItsNewName) {
    settings.setValue("browserrun", "/usr/bin/browser");
    edit("<p>draft</p>");
    host.saveAnswers.push_back({true, "/web/fresh.htm"});
    messages.answers = {MessageAnswer::Yes};
    programs.previewWithBrowser();
    EXPECT_EQ(messages.shown.at(0).text,
              "You have made changes to \"Untitled\".\nWould you like to save the changes now?");
    EXPECT_EQ(files.files["/web/fresh.htm"], "<p>draft</p>");
    EXPECT_EQ(startsOf(launcher), (Starts{{"/usr/bin/browser", {"/web/fresh.htm"}}}));
}

TEST_F(ExternalProgramsTest, ACancelledSaveAsCancelsThePreview) {
    settings.setValue("browserrun", "/usr/bin/browser");
    edit("<p>draft</p>");
    messages.answers = {MessageAnswer::Yes};
    programs.previewWithBrowser();  // no answer queued: Save As is cancelled
    // Save As was asked once, and cancelling it keeps the session untitled and starts nothing.
    EXPECT_EQ(host.saveRequests.size(), 1u);
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_TRUE(session.untitled());
}

TEST_F(ExternalProgramsTest, ADocumentPathArrivesAsOneArgumentWhateverItHolds) {
    settings.setValue("browserrun", "/opt/my browser/run it");
    // A path full of blanks, quotes and shell characters must reach the launcher as one unchanged
    // list element, and the program path with blanks stays whole too.
    const std::string path = "-x my page 'one' \"two\"; $(touch owned) `id` & | > *.htm";
    loadClean(path, "text");
    programs.previewWithBrowser();
    EXPECT_EQ(startsOf(launcher), (Starts{{"/opt/my browser/run it", {path}}}));
}

TEST_F(ExternalProgramsTest, AFailedStartIsReportedWithTheProgramAndTheReason) {
    struct Case {
        forms::LaunchResult result;
        const char* text;
    };
    // Each launch result maps to its own reason, and the message quotes the program path.
    const Case cases[] = {
        {forms::LaunchResult::NotFound, "Could not start \"/usr/bin/gone\": there is no such program."},
        {forms::LaunchResult::NotExecutable,
         "Could not start \"/usr/bin/gone\": the file is not a program that may be run."},
        {forms::LaunchResult::FailedToStart, "Could not start \"/usr/bin/gone\": the system could not start it."},
    };
    settings.setValue("imagerun", "/usr/bin/gone");
    for (const auto& c : cases) {
        // Cleared each round so only that start's report is checked.
        messages.shown.clear();
        launcher.result = c.result;
        programs.startImageEditor();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].caption, "Tessalin 1.0 ");
        EXPECT_EQ(messages.shown[0].text, c.text);
        EXPECT_EQ(messages.shown[0].icon, forms::MessageIcon::Warning);
        EXPECT_EQ(messages.shown[0].buttons, forms::MessageButtons::Ok);
    }
    messages.shown.clear();
    launcher.result = forms::LaunchResult::NotFound;
    // A failure of the fixed-name editor is reported under that name.
    programs.startCutAndPasteEditor();
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Could not start \"clipmason\": there is no such program."});
}

TEST_F(ExternalProgramsTest, OnlyTheLaunchCommandsAreCarried) {
    for (Command command : {Command::PreviewWithBrowser, Command::ContactVelloran, Command::JavaScriptGuide,
                            Command::ImageEditor, Command::FtpSoftware, Command::CutAndPasteEditor}) {
        EXPECT_TRUE(document::ExternalPrograms::carries(command));
    }
    // Set-up, help, save and about are not launch commands: run returns false for them and starts
    // nothing.
    for (Command command : {Command::HelpTopics, Command::SetUpBrowser, Command::Save, Command::AboutTessalin}) {
        EXPECT_FALSE(document::ExternalPrograms::carries(command));
        EXPECT_FALSE(programs.run(command));
    }
    EXPECT_TRUE(launcher.starts.empty());
}

}  // namespace
}  // namespace tessalin::testing
