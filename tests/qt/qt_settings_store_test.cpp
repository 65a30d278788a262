#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "document/recent_file_list.h"
#include "qt/platform/qt_settings_store.h"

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

}  // namespace
}  // namespace tessalin::qt
