/*
 * Drives the six-entry recent-file list through a session fixture's open, template, save, save-as
 * and reopen steps. It then checks that the session's list, the host's menu labels and the list
 * read back from settings all agree, along with the Lastfile and LastTemplate values. Further
 * tests show that reopening writes nothing, the exact order of writes that RecentFileList::record
 * makes, and how MemorySettingsStore matches key names.
 */
#include <gtest/gtest.h>

#include "document/recent_file_list.h"
#include "session_fixture.h"

namespace tessalin::testing {
namespace {

using Entries = std::array<std::string, 6>;

// A step of a user's session: open a document, open a template, save, save as, or reopen entry n.
struct Step {
    // Reopen takes its entry from n, counted from 1. Save and reopen steps leave path empty.
    char kind;  // 'o' open, 't' template, 's' save, 'a' save as, 'r' reopen
    std::string path;
    int n = 0;
};

// stored seeds Lastfile1 to Lastfile6 before start-up. expected is the list all three views must
// show afterwards, and lastFile and lastTemplate are those keys' values, empty when never written.
struct SequenceCase {
    const char* name;
    Entries stored;
    std::vector<Step> steps;
    Entries expected;
    std::string lastFile;
    std::string lastTemplate;
};

class RecentSequenceTest : public SessionTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(RecentSequenceTest, EntriesLabelsAndLastValues) {
    const SequenceCase& param = GetParam();
    // Entry n lives under Lastfile<n> and at stored[n - 1]. Each stored path also gets a file so
    // that a reopen step can load it.
    for (int n = 1; n <= 6; ++n) {
        settings.setValue("Lastfile" + std::to_string(n), param.stored[n - 1]);
        files.files[param.stored[n - 1]] = "stored\n";
    }
    host.notifyChanges = false;  // start clean so that no step is held up by the save prompt
    session.startUp();
    for (const Step& step : param.steps) {
        // try_emplace leaves a seeded file's content in place when a step names that path again.
        if (!step.path.empty()) {
            files.files.try_emplace(step.path, "text\n");
        }
        switch (step.kind) {
            case 'o': openFile(step.path); break;
            case 't': openTemplate(step.path); break;
            case 's': session.SaveDocument(); break;
            case 'a': saveAs(step.path); break;
            case 'r': session.reopenRecentFile(step.n); break;
        }
    }
    // Each of the three views must match the expected list.
    EXPECT_EQ(session.recentFiles(), param.expected);
    EXPECT_EQ(host.labels, param.expected);
    EXPECT_EQ(document::RecentFileList::read(settings), param.expected);
    EXPECT_EQ(settings.value("Lastfile"), param.lastFile);
    EXPECT_EQ(settings.value("LastTemplate"), param.lastTemplate);
    // A write of either key comes with the store's default value, as the write log in the record
    // test shows.
    if (!param.lastFile.empty() || !param.lastTemplate.empty()) {
        EXPECT_EQ(settings.defaultValue(), "The default key value");
    }
    EXPECT_TRUE(messages.shown.empty());
}

const Entries full = {"/1.htm", "/2.htm", "/3.htm", "/4.htm", "/5.htm", "/6.htm"};

// The cases show the rules. Only a path equal to the first entry leaves the list alone
// (OpenEntryOneAgain). Any other path is pushed to the front even when it is already further down,
// so duplicates stay (OpenABA, EntryTwoIsNotMovedUp), and the sixth entry drops off. Reopening
// neither reorders the list nor sets Lastfile, while a later save does. A template enters the list
// and LastTemplate but reaches Lastfile only when saved. The lambda names each case after its name
// field.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RecentSequenceTest,
    ::testing::Values(SequenceCase{"FirstRun", {}, {}, {}, "", ""},
                      SequenceCase{"OpenOne", {}, {{'o', "/a.htm"}}, {"/a.htm", "", "", "", "", ""}, "/a.htm", ""},
                      SequenceCase{"OpenABA",
                                   {},
                                   {{'o', "/a.htm"}, {'o', "/b.htm"}, {'o', "/a.htm"}},
                                   {"/a.htm", "/b.htm", "/a.htm", "", "", ""},
                                   "/a.htm",
                                   ""},
                      SequenceCase{"OpenEntryOneAgain", full, {{'o', "/1.htm"}}, full, "/1.htm", ""},
                      SequenceCase{"SeventhPushesOutTheOldest",
                                   full,
                                   {{'o', "/7.htm"}},
                                   {"/7.htm", "/1.htm", "/2.htm", "/3.htm", "/4.htm", "/5.htm"},
                                   "/7.htm",
                                   ""},
                      SequenceCase{"EntryTwoIsNotMovedUp",
                                   full,
                                   {{'o', "/2.htm"}},
                                   {"/2.htm", "/1.htm", "/2.htm", "/3.htm", "/4.htm", "/5.htm"},
                                   "/2.htm",
                                   ""},
                      SequenceCase{"SaveAsPutsTheNewNameFirst",
                                   full,
                                   {{'o', "/1.htm"}, {'a', "/new.htm"}},
                                   {"/new.htm", "/1.htm", "/2.htm", "/3.htm", "/4.htm", "/5.htm"},
                                   "/new.htm",
                                   ""},
                      SequenceCase{"SaveChangesOnlyLastfile", full, {{'r', "", 3}, {'s', ""}}, full, "/3.htm", ""},
                      SequenceCase{"ReopenDoesNotReorder", full, {{'r', "", 4}}, full, "", ""},
                      SequenceCase{"TemplateGoesToLastTemplate",
                                   full,
                                   {{'t', "/t.tmpl"}},
                                   {"/t.tmpl", "/1.htm", "/2.htm", "/3.htm", "/4.htm", "/5.htm"},
                                   "",
                                   "/t.tmpl"},
                      SequenceCase{"SaveAfterTemplateWritesLastfile",
                                   {},
                                   {{'t', "/t.tmpl"}, {'s', ""}},
                                   {"/t.tmpl", "", "", "", "", ""},
                                   "/t.tmpl",
                                   "/t.tmpl"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, ReopenLoadsTheEntryWithoutWritingAnything) {
    settings.setValue("Lastfile4", "/docs/four.htm");
    files.files["/docs/four.htm"] = "four\n";
    session.startUp();
    const auto before = settings.spelledValues();
    const int relabels = host.relabels;
    messages.answers = {forms::MessageAnswer::No};

    session.reopenRecentFile(4);
    EXPECT_EQ(host.text, "four\n");
    EXPECT_EQ(session.documentPath(), "/docs/four.htm");
    EXPECT_EQ(session.dialogPath(), "/docs/four.htm");
    // The unchanged stored values and relabel count show that the reopen wrote no setting and did
    // not relabel the menu.
    EXPECT_EQ(settings.spelledValues(), before);
    EXPECT_EQ(host.relabels, relabels);
    EXPECT_TRUE(host.openRequests.empty());

    // An empty entry ends in the load error.
    session.reopenRecentFile(5);
    // Two messages are shown by the end. The second is the load error, quoting the empty path of
    // entry 5.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "Error loading \"\"");
}

TEST(RecentFileList, WritesInTheOrderGivenAndKeepsTheWrittenSpelling) {
    document::MemorySettingsStore settings;

    const Entries previous = {"/1", "/2", "/3", "/4", "/5", "/6"};
    // record returns the new list. The log shows the order: the default value, the named key,
    // Lastfile1, then the shifted entries from Lastfile6 down to Lastfile2, and a single save at
    // the end.
    const Entries after = document::RecentFileList::record(settings, "/new", "Lastfile", previous);
    EXPECT_EQ(after, (Entries{"/new", "/1", "/2", "/3", "/4", "/5"}));
    EXPECT_EQ(settings.writeLog(),
              (std::vector<std::string>{"=The default key value", "Lastfile=/new", "Lastfile1=/new", "Lastfile6=/5",
                                        "Lastfile5=/4", "Lastfile4=/3", "Lastfile3=/2", "Lastfile2=/1", "<save>"}));

    settings.clearWriteLog();
    // With /new already first nothing is shifted, so only LastTemplate and Lastfile1 are written.
    document::RecentFileList::record(settings, "/new", "LastTemplate", after);
    EXPECT_EQ(settings.writeLog(),
              (std::vector<std::string>{"=The default key value", "LastTemplate=/new", "Lastfile1=/new", "<save>"}));
}

TEST(MemorySettingsStore, NamesMatchWithoutRegardToCaseAndKeepTheirFirstSpelling) {
    document::MemorySettingsStore store;
    EXPECT_FALSE(store.keyExists());
    EXPECT_EQ(store.value("Author"), "");
    // The second write to the same name in another letter case replaces the value, but
    // spelledValues keeps the first spelling, Lastfile1. keyExists is false on the fresh store and
    // true once values and the default value are set.
    store.setValue("Lastfile1", "/a");
    store.setValue("LASTFILE1", "/b");
    store.setValue("Lastfile", "/c");
    store.setDefaultValue("The default key value");
    EXPECT_TRUE(store.keyExists());
    EXPECT_EQ(store.value("LastFile1"), "/b");
    EXPECT_EQ(store.value("lastfile"), "/c");
    EXPECT_EQ(store.defaultValue(), "The default key value");
    EXPECT_EQ(store.spelledValues(), (std::map<std::string, std::string>{{"Lastfile", "/c"}, {"Lastfile1", "/b"}}));
}

}  // namespace
}  // namespace tessalin::testing
