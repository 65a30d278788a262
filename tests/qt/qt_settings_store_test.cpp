/*
 * Exercises QtSettingsStore against real files in temporary folders: creating the key and its
 * folders, names matched without regard to case, byte-for-byte agreement with QSettings' INI
 * files, one file shared by several instances, writes deferred by a SettingsBatch, and write
 * failures reported once per run. Failure cases put a plain file, a folder, a named pipe, a
 * read-only file or a held lock where the store writes. A fresh store on the same path then shows
 * what reached disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "document/recent_file_list.h"
#include "qt/platform/qt_settings_store.h"
#include "support/child_process.h"
#include "support/fake_services.h"

namespace tessalin::qt {
namespace {

TEST(QtSettingsStore, LivesInTheUsersConfigFolder) {
    // Only the ending is compared, so the test holds for whatever config folder the user has.
    EXPECT_TRUE(QtSettingsStore::defaultFileName().endsWith("/Tessalin/Tessalin.conf"));
}

TEST(QtSettingsStore, FirstRunCreatesTheKeyAndEveryWriteIsOnDiskAtOnce) {
    QTemporaryDir folder;
    // Neither folder exists yet, so createKey has to make them along with the file.
    const QString path = folder.filePath("config/Tessalin/Tessalin.conf");
    QtSettingsStore store(path);
    EXPECT_FALSE(store.keyExists());
    // A missing file reads as empty rather than failing.
    EXPECT_EQ(store.value("Author"), "");
    store.createKey();
    EXPECT_TRUE(store.keyExists());
    EXPECT_TRUE(QFile::exists(path));

    store.setValue("Author", "Page Author");
    store.setDefaultValue("The default key value");
    // A second reader of the file sees both writes without any save.
    QtSettingsStore other(path);
    // Asked as "author" though written as "Author": names match without regard to case.
    EXPECT_EQ(other.value("author"), "Page Author");
    EXPECT_EQ(other.defaultValue(), "The default key value");
    EXPECT_EQ(other.value("Company"), "");
}

TEST(QtSettingsStore, WriteToAMissingKeyCreatesIt) {
    QTemporaryDir folder;
    const QString path = folder.filePath("fresh/Tessalin.conf");
    QtSettingsStore store(path);
    // No createKey first: the write itself makes the folder and the file, as keyExists then shows.
    store.setValue("Stamp", "no");
    EXPECT_TRUE(store.keyExists());
    EXPECT_EQ(QtSettingsStore(path).value("Stamp"), "no");
}

TEST(QtSettingsStore, NamesMatchWithoutRegardToCaseAndKeepTheWrittenSpelling) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Tessalin.conf");
    QtSettingsStore store(path);
    // record writes the numbered names from Lastfile1; the lookup below spells it LastFile1 and
    // still finds it.
    const document::RecentEntries entries =
        document::RecentFileList::record(store, "/home/user/site/index.htm", "Lastfile", {});
    EXPECT_EQ(entries[0], "/home/user/site/index.htm");
    EXPECT_EQ(store.value("LastFile1"), "/home/user/site/index.htm");
    // Overwrites the entry it finds without regard to case instead of adding a second one, so the
    // file keeps the spelling first written, Lastfile1, as the key checks below show.
    store.setValue("LASTFILE1", "/home/user/other, with comma & space.htm");
    // The unnumbered name is an entry of its own, apart from Lastfile1.
    store.setValue("Lastfile", "C:\\old\\path.htm");

    QSettings raw(path, QSettings::IniFormat);
    const QStringList keys = raw.allKeys();
    EXPECT_TRUE(keys.contains("Lastfile1"));
    EXPECT_FALSE(keys.contains("LASTFILE1"));
    EXPECT_FALSE(keys.contains("LastFile1"));
    // record fills the numbered names at least through Lastfile6, leaving unused ones empty, as
    // the read of Lastfile2 shows.
    EXPECT_TRUE(keys.contains("Lastfile6"));
    // This test never sets the default value, so record itself writes it under unnamedValueName.
    EXPECT_TRUE(keys.contains(QtSettingsStore::unnamedValueName));
    // The comma, ampersand and spaces come back whole through a fresh store reading the file.
    EXPECT_EQ(QtSettingsStore(path).value("lastfile1"), "/home/user/other, with comma & space.htm");
    EXPECT_EQ(QtSettingsStore(path).value("LASTFILE"), "C:\\old\\path.htm");
    EXPECT_EQ(QtSettingsStore(path).defaultValue(), "The default key value");
    EXPECT_EQ(QtSettingsStore(path).value("Lastfile2"), "");
}

// A file that cannot be read gives a marker that no expected content equals, rather than an empty
// array.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(QtSettingsStore, ReadsAndWritesTheFilesQSettingsKeeps) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Tessalin.conf");
    // Values an INI file must quote or escape: a comma, semicolon and equals sign, edge spaces, a
    // leading @, quotes, a backslash, multi-byte UTF-8, and the empty string.
    const std::pair<QString, std::string> values[] = {
        {"Lastfile1", "/home/user/a, b; c=d.htm"},
        {"Lastfile2", " padded "},
        {"Author", "@home \"quoted\" back\\slash"},
        {"Company", "Caf\xC3\xA9 \xE4\xB8\xAD"},
        {"Stamp", ""},
    };
    {
        // Scoped so QSettings is destroyed, syncing its values to disk, before the store opens the
        // file.
        QSettings raw(path, QSettings::IniFormat);
        for (const auto& [name, value] : values) {
            raw.setValue(name, QString::fromStdString(value));
        }
    }
    QtSettingsStore store(path);
    for (const auto& [name, value] : values) {
        EXPECT_EQ(store.value(name.toStdString()), value) << name.toStdString();
    }

    const QString ours = folder.filePath("ours.conf");
    QtSettingsStore writer(ours);
    for (const auto& [name, value] : values) {
        writer.setValue(name.toStdString(), value);
    }
    // The other direction: QSettings must read back what the store wrote.
    QSettings raw(ours, QSettings::IniFormat);
    for (const auto& [name, value] : values) {
        EXPECT_EQ(raw.value(name).toString().toStdString(), value) << name.toStdString();
    }
}

TEST(QtSettingsStore, BytesThatAreNotUtf8SurviveOtherWrites) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Tessalin.conf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written by hand, with a value whose bytes are not valid UTF-8.
    file.write("[General]\nLastfile1=/home/user/caf\xE9.htm\n");
    file.close();

    QtSettingsStore store(path);
    EXPECT_EQ(store.value("LastFile1"), "/home/user/caf\xE9.htm");
    store.setValue("Author", "Page Author");
    store.setValue("Lastfile2", "/home/user/na\xEFve.htm");
    // The existing line stays byte for byte and new names follow in the order written, so nothing
    // is re-encoded or reordered.
    EXPECT_EQ(fileBytes(path),
              QByteArray("[General]\nLastfile1=/home/user/caf\xE9.htm\nAuthor=Page Author\nLastfile2=/home/user/na\xEF"
                         "ve.htm\n"));
    EXPECT_EQ(QtSettingsStore(path).value("lastfile2"), "/home/user/na\xEFve.htm");
}

TEST(QtSettingsStore, SecondInstanceSeesTheFirstOnesWrites) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Tessalin.conf");
    QtSettingsStore first(path);
    QtSettingsStore second(path);
    EXPECT_EQ(first.value("Lastfile1"), "");

    document::RecentEntries firstList = document::RecentFileList::record(first, "/a.htm", "Lastfile", {});
    // The second instance opens a file: it reads the list afresh and keeps the first one's entry.
    const document::RecentEntries secondList =
        document::RecentFileList::record(second, "/b.htm", "Lastfile", document::RecentFileList::read(second));
    EXPECT_EQ(secondList[0], "/b.htm");
    EXPECT_EQ(secondList[1], "/a.htm");
    // The first store reads again and sees the second one's entry ahead of its own.
    firstList = document::RecentFileList::read(first);
    EXPECT_EQ(firstList[0], "/b.htm");
    EXPECT_EQ(firstList[1], "/a.htm");
    // record also keeps the newest file under the unnumbered base name.
    EXPECT_EQ(first.value("Lastfile"), "/b.htm");
}

TEST(QtSettingsStore, ABatchWritesOnceAtItsEnd) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Tessalin.conf");
    QtSettingsStore store(path);
    store.setValue("Author", "before");
    {
        // Writes inside a batch stay in the store until the outermost batch ends.
        forms::SettingsBatch batch(store);
        store.setDefaultValue("The default key value");
        store.setValue("Author", "during");
        {
            // The end of a nested batch writes nothing: Company is still absent on disk below.
            forms::SettingsBatch inner(store);
            store.setValue("Company", "nested");
        }
        // The store's own reads see the pending value while a fresh store on the path still reads
        // what the file holds.
        EXPECT_EQ(store.value("author"), "during");
        EXPECT_EQ(QtSettingsStore(path).value("Author"), "before");
        EXPECT_EQ(QtSettingsStore(path).value("Company"), "");
    }
    EXPECT_EQ(QtSettingsStore(path).value("Author"), "during");
    EXPECT_EQ(QtSettingsStore(path).value("Company"), "nested");
    EXPECT_EQ(QtSettingsStore(path).defaultValue(), "The default key value");
}

TEST(QtSettingsStore, AFailedWriteIsReportedOncePerRun) {
    QTemporaryDir folder;
    // ~/.config is a plain file: the settings folder cannot be made.
    QFile plain(folder.filePath("config"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Making the config folder fails because a plain file holds its name.
    const QString path = folder.filePath("config/Tessalin/Tessalin.conf");
    tessalin::testing::FakeMessageBox messages;
    QtSettingsStore store(path);
    store.reportFailuresTo(&messages);

    // Three failing writes of different kinds yield a single message.
    store.setValue("Author", "lost");
    document::RecentFileList::record(store, "/a.htm", "Lastfile", {});
    store.createKey();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, "Tessalin 1.0 ");
    EXPECT_EQ(messages.shown[0].icon, forms::MessageIcon::Error);
    EXPECT_EQ(messages.shown[0].buttons, forms::MessageButtons::Ok);
    EXPECT_EQ(messages.shown[0].text,
              "The settings could not be saved to \"" + path.toStdString() +
                  "\". Recent files, the last file opened and other settings changed in this session will not be "
                  "kept. Check that the file and its folder can be written.");
    // The reason is given apart from the main text.
    EXPECT_EQ(messages.shown[0].details, "Not a directory.");
    // The lost value is not kept in memory either: the store reads back empty.
    EXPECT_EQ(store.value("Author"), "");
}

TEST(QtSettingsStore, AFailureBeforeTheWindowIsUpIsReportedOnceItIs) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("Tessalin.conf"));  // a folder where the file should be
    const QString path = folder.filePath("Tessalin.conf");
    QtSettingsStore store(path);
    store.createKey();  // start-up, before there is a window to own a message
    store.setValue("Author", "lost");
    tessalin::testing::FakeMessageBox messages;
    // Attaching the reporter shows the failure remembered from before it existed.
    store.reportFailuresTo(&messages);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "The settings could not be saved to \"" + path.toStdString() +
                  "\". Recent files, the last file opened and other settings changed in this session will not be "
                  "kept. Check that the file and its folder can be written.");
    EXPECT_EQ(messages.shown[0].details, "It is a folder, not a file.");
    // A later failure after the one report adds no message.
    store.setValue("Author", "lost again");
    EXPECT_EQ(messages.shown.size(), 1u);
}

// What a store on `path` reads and reports when it writes.
std::string readAndWrite(const QString& path) {
    tessalin::testing::FakeMessageBox messages;
    QtSettingsStore store(path);
    store.reportFailuresTo(&messages);
    // Builds "Author=<read> | <each reported reason> | Author=<read after writing>", the shape the
    // callers compare.
    std::string out = "Author=" + store.value("Author");
    store.setValue("Author", "new");
    store.setValue("Company", "new");
    for (const auto& shown : messages.shown) {
        out += " | " + shown.details;
    }
    return out + " | Author=" + store.value("Author");
}

TEST(QtSettingsStore, ANamedPipeInPlaceOfTheFileIsNeitherWaitedOnNorReplaced) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Tessalin.conf");
    // A FIFO in place of the settings file; opening it to read blocks until some writer opens it.
    ASSERT_EQ(::mkfifo(path.toLocal8Bit().constData(), 0644), 0);
    // In a child that the alarm ends: start-up would otherwise wait for a writer, and the tests with it.
    const auto answer = tessalin::testing::answerFromChild([&] { return readAndWrite(path); }, std::nullopt, 5);
    // No answer means the child was ended by the five-second alarm.
    ASSERT_TRUE(answer) << "the named pipe was opened and waited on";
    EXPECT_EQ(*answer, "Author= | It is a named pipe, not a regular file. | Author=");
    struct stat info {};
    // The path is still a FIFO: the store did not swap a regular file in for it.
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(QtSettingsStore, AReadOnlySettingsFileIsReportedAndKept) {
    QTemporaryDir folder;
    // Run as root, the tests switch to an ordinary user for this: root may write any file.
    const auto user = tessalin::testing::otherUser();
    const QString config = folder.filePath("config");
    ASSERT_TRUE(QDir().mkdir(config));
    const QString path = config + "/Tessalin.conf";
    QtSettingsStore(path).setValue("Author", "kept");
    // Lets the other user enter the temporary folder.
    ASSERT_EQ(::chmod(folder.path().toLocal8Bit().constData(), 0755), 0);
    for (const QString& each : {config, path}) {
        // Only when there is another user, as under root, are the folder and file handed to it.
        if (user) {
            ASSERT_EQ(::chown(each.toLocal8Bit().constData(), user->uid, user->gid), 0);
        }
    }
    // Only the file becomes read-only; its folder stays as it was made.
    ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), 0444), 0);
    const auto answer = tessalin::testing::answerFromChild([&] { return readAndWrite(path); }, user);
    ASSERT_TRUE(answer);
    // The read sees the old value, one reason is reported for the two writes, and the file still
    // holds the old value.
    EXPECT_EQ(*answer, "Author=kept | Permission denied. | Author=kept");
}

TEST(QtSettingsStore, ALockHeldByAnotherProgramDoesNotHoldUpAWrite) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Tessalin.conf");
    QLockFile lock(path + ".lock");  // what QSettings in a running older instance holds while it writes
    // A stale time of zero means the lock is never taken as stale, so it stays held for the whole
    // test.
    lock.setStaleLockTime(0);
    ASSERT_TRUE(lock.tryLock());
    QtSettingsStore store(path);
    // The write finishes and is readable without waiting for the lock to be released.
    store.setValue("Lastfile", "/a.htm");
    EXPECT_EQ(QtSettingsStore(path).value("Lastfile"), "/a.htm");
}

}  // namespace
}  // namespace tessalin::qt
