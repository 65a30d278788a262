#include <gtest/gtest.h>

#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>

#include "document/recent_file_list.h"
#include "qt/platform/qt_settings_store.h"
#include "support/fake_services.h"

namespace tessalin::qt {
namespace {

TEST(QtSettingsStore, LivesInTheUsersConfigFolder) {
    EXPECT_TRUE(QtSettingsStore::defaultFileName().endsWith("/Tessalin/Tessalin.conf"));
}

TEST(QtSettingsStore, FirstRunCreatesTheKeyAndEveryWriteIsOnDiskAtOnce) {
    QTemporaryDir folder;
    const QString path = folder.filePath("config/Tessalin/Tessalin.conf");
    QtSettingsStore store(path);
    EXPECT_FALSE(store.keyExists());
    EXPECT_EQ(store.value("Author"), "");
    store.createKey();
    EXPECT_TRUE(store.keyExists());
    EXPECT_TRUE(QFile::exists(path));

    store.setValue("Author", "Page Author");
    store.setDefaultValue("The default key value");
    // A second reader of the file sees both writes without any save.
    QtSettingsStore other(path);
    EXPECT_EQ(other.value("author"), "Page Author");
    EXPECT_EQ(other.defaultValue(), "The default key value");
    EXPECT_EQ(other.value("Company"), "");
}

TEST(QtSettingsStore, WriteToAMissingKeyCreatesIt) {
    QTemporaryDir folder;
    const QString path = folder.filePath("fresh/Tessalin.conf");
    QtSettingsStore store(path);
    store.setValue("Stamp", "no");
    EXPECT_TRUE(store.keyExists());
    EXPECT_EQ(QtSettingsStore(path).value("Stamp"), "no");
}

TEST(QtSettingsStore, NamesMatchWithoutRegardToCaseAndKeepTheWrittenSpelling) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Tessalin.conf");
    QtSettingsStore store(path);
    const document::RecentEntries entries =
        document::RecentFileList::record(store, "/home/user/site/index.htm", "Lastfile", {});
    EXPECT_EQ(entries[0], "/home/user/site/index.htm");
    EXPECT_EQ(store.value("LastFile1"), "/home/user/site/index.htm");
    store.setValue("LASTFILE1", "/home/user/other, with comma & space.htm");
    store.setValue("Lastfile", "C:\\old\\path.htm");

    QSettings raw(path, QSettings::IniFormat);
    const QStringList keys = raw.allKeys();
    EXPECT_TRUE(keys.contains("Lastfile1"));
    EXPECT_FALSE(keys.contains("LASTFILE1"));
    EXPECT_FALSE(keys.contains("LastFile1"));
    EXPECT_TRUE(keys.contains("Lastfile6"));
    EXPECT_TRUE(keys.contains(QtSettingsStore::unnamedValueName));
    EXPECT_EQ(QtSettingsStore(path).value("lastfile1"), "/home/user/other, with comma & space.htm");
    EXPECT_EQ(QtSettingsStore(path).value("LASTFILE"), "C:\\old\\path.htm");
    EXPECT_EQ(QtSettingsStore(path).defaultValue(), "The default key value");
    EXPECT_EQ(QtSettingsStore(path).value("Lastfile2"), "");
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(QtSettingsStore, ReadsAndWritesTheFilesQSettingsKeeps) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Tessalin.conf");
    const std::pair<QString, std::string> values[] = {
        {"Lastfile1", "/home/user/a, b; c=d.htm"},
        {"Lastfile2", " padded "},
        {"Author", "@home \"quoted\" back\\slash"},
        {"Company", "Caf\xC3\xA9 \xE4\xB8\xAD"},
        {"Stamp", ""},
    };
    {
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
    file.write("[General]\nLastfile1=/home/user/caf\xE9.htm\n");
    file.close();

    QtSettingsStore store(path);
    EXPECT_EQ(store.value("LastFile1"), "/home/user/caf\xE9.htm");
    store.setValue("Author", "Page Author");
    store.setValue("Lastfile2", "/home/user/na\xEFve.htm");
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
    firstList = document::RecentFileList::read(first);
    EXPECT_EQ(firstList[0], "/b.htm");
    EXPECT_EQ(firstList[1], "/a.htm");
    EXPECT_EQ(first.value("Lastfile"), "/b.htm");
}

TEST(QtSettingsStore, ABatchWritesOnceAtItsEnd) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Tessalin.conf");
    QtSettingsStore store(path);
    store.setValue("Author", "before");
    {
        forms::SettingsBatch batch(store);
        store.setDefaultValue("The default key value");
        store.setValue("Author", "during");
        {
            forms::SettingsBatch inner(store);
            store.setValue("Company", "nested");
        }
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
    const QString path = folder.filePath("config/Tessalin/Tessalin.conf");
    tessalin::testing::FakeMessageBox messages;
    QtSettingsStore store(path);
    store.reportFailuresTo(&messages);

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
    EXPECT_EQ(store.value("Author"), "");
}

TEST(QtSettingsStore, ALockHeldByAnotherProgramDoesNotHoldUpAWrite) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Tessalin.conf");
    QLockFile lock(path + ".lock");  // what QSettings in a running older instance holds while it writes
    lock.setStaleLockTime(0);
    ASSERT_TRUE(lock.tryLock());
    QtSettingsStore store(path);
    store.setValue("Lastfile", "/a.htm");
    EXPECT_EQ(QtSettingsStore(path).value("Lastfile"), "/a.htm");
}

}  // namespace
}  // namespace tessalin::qt
