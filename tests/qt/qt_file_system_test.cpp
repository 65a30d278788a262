#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dirent.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <set>

#include "document/document_fakes.h"
#include "document/document_session.h"
#include "document/memory_settings_store.h"
#include "qt/platform/qt_file_system.h"
#include "support/fake_services.h"

namespace tessalin::qt {
namespace {

std::string readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<unreadable>");
}

void writeBytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The session on real files; only the window, the messages, the settings and the clock are stand-ins.
class RealFilesTest : public ::testing::Test {
protected:
    RealFilesTest() { host.session = &session; }

    std::string pathOf(const char* name) const { return folder.filePath(QString::fromUtf8(name)).toStdString(); }

    QTemporaryDir folder;
    QtFileSystem files;
    tessalin::testing::FakeDocumentHost host;
    tessalin::testing::FakeMessageBox messages;
    document::MemorySettingsStore settings;
    tessalin::testing::FixedClock clock;
    tessalin::testing::FakeRtfCodec rtf;
    document::DocumentSession session{{host, messages, files, settings, clock, rtf}};
};

struct RoundTrip {
    const char* name;
    std::string bytes;
};

class RoundTripTest : public RealFilesTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(RoundTripTest, OpenAndSaveWithoutEditsGivesTheSameBytes) {
    const std::string path = pathOf("page.htm");
    writeBytes(QString::fromStdString(path), GetParam().bytes);
    ASSERT_TRUE(session.LoadDocument(path));
    host.setEditorText(std::string(host.text));  // the editor hands back what it was given
    ASSERT_TRUE(session.SaveDocument());
    EXPECT_EQ(readBytes(QString::fromStdString(path)), GetParam().bytes);
    EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, RoundTripTest,
                         ::testing::Values(RoundTrip{"Empty", ""}, RoundTrip{"Utf8Lf", "<p>caf\xC3\xA9</p>\n"},
                                           RoundTrip{"Utf8BomCrLf", "\xEF\xBB\xBF<p>\r\n</p>\r\n"},
                                           RoundTrip{"Cr", "a\rb\rc"},
                                           RoundTrip{"Windows1252CrLf", "caf\xE9 \x80\xA0\x81\x8D\x8F\x90\x9D\r\nend"},
                                           RoundTrip{"MixedBreaks", "a\r\nb\nc\rd\r\n\n"},
                                           RoundTrip{"NoFinalBreak", "<html>\n</html>"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RealFilesTest, FailedSaveLeavesTheOldFileWholeAndTheDocumentModified) {
    // A name so long that no temporary file can stand beside it: the save fails before the old file is touched.
    const std::string longName = std::string(245, 'n') + ".htm";
    const std::string path = folder.filePath(QString::fromStdString(longName)).toStdString();
    writeBytes(QString::fromStdString(path), "old contents\n");
    ASSERT_TRUE(session.LoadDocument(path));
    host.setEditorText("new contents\n");

    EXPECT_FALSE(session.SaveDocument());
    EXPECT_EQ(readBytes(QString::fromStdString(path)), "old contents\n");
    EXPECT_TRUE(session.modified());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Error saving \"" + path + "\"");

    // A folder standing where the file should be.
    ASSERT_TRUE(QDir(folder.path()).mkdir("taken.htm"));
    host.saveAnswers.push_back({true, pathOf("taken.htm")});
    EXPECT_FALSE(session.SaveDocumentAs());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(pathOf("taken.htm"))).isDir());
    EXPECT_EQ(session.documentPath(), path);
    EXPECT_TRUE(session.modified());
}

// A document saved where the disk has no room left: every byte that cannot be written must be noticed
// before the old file is replaced, however small the document.
class FullDiskTest : public RealFilesTest {
protected:
    void expectFailedSaveKeepsTheOldFile(const std::string& path) {
        ASSERT_TRUE(session.LoadDocument(path));
        host.setEditorText("<p>new and longer contents</p>\n");
        EXPECT_FALSE(session.SaveDocument());
        EXPECT_EQ(readBytes(QString::fromStdString(path)), "old contents\n");
        EXPECT_TRUE(session.modified());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Error saving \"" + path + "\"");
        EXPECT_EQ(messages.shown[0].caption, "Tessalin 1.0 ");
        EXPECT_EQ(messages.shown[0].icon, forms::MessageIcon::Error);
    }
};

TEST_F(FullDiskTest, SmallSaveOnAFullFileSystem) {
    const QString mountPoint = folder.filePath("tiny");
    ASSERT_TRUE(QDir(folder.path()).mkdir("tiny"));
    if (::mount("tmpfs", mountPoint.toLocal8Bit().constData(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    const std::string path = (mountPoint + "/page.htm").toStdString();
    writeBytes(QString::fromStdString(path), "old contents\n");
    {
        // Fill every block that is left.
        QFile filler(mountPoint + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    expectFailedSaveKeepsTheOldFile(path);
    EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "page.htm"}));
    ::umount(mountPoint.toLocal8Bit().constData());
}

TEST_F(FullDiskTest, SmallSaveBeyondTheFileSizeLimit) {
    // The same failure without root: the process may write no file longer than a few bytes.
    const std::string path = pathOf("page.htm");
    writeBytes(QString::fromStdString(path), "old contents\n");
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    tight.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    expectFailedSaveKeepsTheOldFile(path);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"page.htm"}));
}

TEST_F(RealFilesTest, FileNamesThatAreNotUtf8ReachTheirFile) {
    const std::string folderBytes = folder.path().toStdString();
    const std::string latin1 = folderBytes + "/caf\xE9.htm";
    EXPECT_TRUE(files.writeAtomic(latin1, "bytes\n"));
    std::set<std::string> names;
    if (DIR* listing = ::opendir(folderBytes.c_str())) {
        while (const dirent* entry = ::readdir(listing)) {
            names.insert(entry->d_name);
        }
        ::closedir(listing);
    }
    EXPECT_EQ(names, (std::set<std::string>{".", "..", "caf\xE9.htm"}));
    EXPECT_TRUE(files.exists(latin1));
    EXPECT_EQ(files.fileSize(latin1), 6u);
    EXPECT_EQ(files.readAll(latin1), "bytes\n");

    ASSERT_TRUE(session.LoadDocument(latin1));
    EXPECT_EQ(host.text, "bytes\n");
    host.setEditorText("changed\n");
    EXPECT_TRUE(session.SaveDocument());
    EXPECT_EQ(files.readAll(latin1), "changed\n");
}

TEST_F(RealFilesTest, SaveThroughASymbolicLinkWritesTheFileItNames) {
    const QString target = folder.filePath("real.htm");
    const QString link = folder.filePath("link.htm");
    const QString linkToLink = folder.filePath("link2.htm");
    writeBytes(target, "old\n");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(QFile::link(link, linkToLink));

    EXPECT_TRUE(files.writeAtomic(link.toStdString(), "first\n"));
    EXPECT_TRUE(files.writeAtomic(linkToLink.toStdString(), "second\n"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(linkToLink).isSymLink());
    EXPECT_EQ(readBytes(target), "second\n");
}

TEST_F(RealFilesTest, SaveKeepsTheFilePermissions) {
    const QString path = folder.filePath("script.htm");
    writeBytes(path, "old\n");
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                             QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    EXPECT_TRUE(files.writeAtomic(path.toStdString(), "new\n"));
    EXPECT_EQ(readBytes(path), "new\n");
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              permissions);

    // A new file is as open as the user's umask allows, not private to the temporary file it was written to.
    const mode_t oldMask = ::umask(022);
    EXPECT_TRUE(files.writeAtomic(folder.filePath("new.htm").toStdString(), "new\n"));
    ::umask(oldMask);
    struct stat info {};
    ASSERT_EQ(::stat(folder.filePath("new.htm").toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(RealFilesTest, FileBeyondTheTextLimitIsRefusedUnread) {
    const QString path = folder.filePath("huge.htm");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(static_cast<qint64>(document::DocumentSession::textLimit) + 1));
    }
    host.text = "kept\n";
    EXPECT_FALSE(session.LoadDocument(path.toStdString()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "This file is too big to be opened by Tessalin 1.0 ");
    EXPECT_EQ(host.text, "kept\n");
}

TEST_F(RealFilesTest, ReadingAnswersNothingForWhatIsNotAFile) {
    EXPECT_FALSE(files.readAll(pathOf("missing.htm")));
    EXPECT_FALSE(files.readAll(folder.path().toStdString()));
    EXPECT_FALSE(files.readAll(""));
    EXPECT_FALSE(files.fileSize(folder.path().toStdString()));
    EXPECT_FALSE(files.exists(pathOf("missing.htm")));
    writeBytes(folder.filePath("bytes.bin"), std::string("\0\xFF\r\n", 4));
    EXPECT_EQ(files.readAll(pathOf("bytes.bin")), std::string("\0\xFF\r\n", 4));
    EXPECT_EQ(files.fileSize(pathOf("bytes.bin")), 4u);
}

}  // namespace
}  // namespace tessalin::qt
