/*
 * Tests QtFileSystem on real files, both directly and through a DocumentSession whose window,
 * message box, settings, clock and RTF codec come from the test support fakes. The cases cover
 * byte-exact round trips, saves that fail without touching the old file (over-long names, full
 * disks, file size limits, read-only files), file names that are not UTF-8, symbolic and hard
 * links, permissions, ownership and special files. Work that must run as another user, or that
 * could block on a named pipe, runs in answerFromChild and reports back as a string that the
 * parent compares.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dirent.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <set>

#include "document/document_fakes.h"
#include "document/document_session.h"
#include "document/memory_settings_store.h"
#include "qt/platform/qt_file_system.h"
#include "support/child_process.h"
#include "support/fake_services.h"

namespace tessalin::qt {
namespace {

// Returns "<unreadable>" rather than an empty string, so a missing file is told apart from an
// empty one.
std::string readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<unreadable>");
}

// The QFile closes when it goes out of scope on return, so the bytes are on disk before a later
// read.
void writeBytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The session on real files; only the window, the messages, the settings and the clock are stand-ins.
class RealFilesTest : public ::testing::Test {
protected:
    // The host must point at the session before any test loads a document.
    RealFilesTest() { host.session = &session; }

    std::string pathOf(const char* name) const { return folder.filePath(QString::fromUtf8(name)).toStdString(); }

    QTemporaryDir folder;
    QtFileSystem files;
    tessalin::testing::FakeDocumentHost host;
    tessalin::testing::FakeMessageBox messages;
    document::MemorySettingsStore settings;
    tessalin::testing::FixedClock clock;
    tessalin::testing::FakeRtfCodec rtf;
    // Declared last so every member it is given is already constructed; moving it earlier would
    // hand it unbuilt objects.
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

// The lambda names each instance after its param, e.g.
// Files/RoundTripTest.OpenAndSaveWithoutEditsGivesTheSameBytes/Cr.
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
    // 245 n's plus ".htm" is 249 bytes, under the common 255-byte name limit, so the old file
    // itself can still be created.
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
    // Queued as the host's answer to the Save As prompt: confirmed, with the path of the folder.
    host.saveAnswers.push_back({true, pathOf("taken.htm")});
    EXPECT_FALSE(session.SaveDocumentAs());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(pathOf("taken.htm"))).isDir());
    // The document keeps its old path, since the save to taken.htm failed.
    EXPECT_EQ(session.documentPath(), path);
    EXPECT_TRUE(session.modified());
}

// A document saved where the disk has no room left: every byte that cannot be written must be noticed
// before the old file is replaced, however small the document.
class FullDiskTest : public RealFilesTest {
protected:
    // Loads the file, changes the text and expects the save to fail with exactly one error
    // message, the old contents intact and the document still modified.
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
    // A 16k tmpfs gives a file system that fills quickly; mounting it needs root, so the test is
    // skipped otherwise.
    if (::mount("tmpfs", mountPoint.toLocal8Bit().constData(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    const std::string path = (mountPoint + "/page.htm").toStdString();
    writeBytes(QString::fromStdString(path), "old contents\n");
    {
        // Fill every block that is left.
        QFile filler(mountPoint + "/filler");
        // Unbuffered, so each 512-byte write reaches the file system and the loop stops at the
        // first short or failed write.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    expectFailedSaveKeepsTheOldFile(path);
    // Hidden is included so a dot-named leftover copy beside page.htm would also be caught.
    EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "page.htm"}));
    ::umount(mountPoint.toLocal8Bit().constData());
}

TEST_F(FullDiskTest, SmallSaveBeyondTheFileSizeLimit) {
    // The same failure without root: the process may write no file longer than a few bytes.
    const std::string path = pathOf("page.htm");
    writeBytes(QString::fromStdString(path), "old contents\n");
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Past the size limit the default action of SIGXFSZ ends the process; ignoring it makes the
    // write fail instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // 16 bytes admits the 13-byte old contents but not the 31-byte new text.
    tight.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    expectFailedSaveKeepsTheOldFile(path);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    // Only page.htm remains, so no partial copy is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"page.htm"}));
}

TEST_F(RealFilesTest, FileNamesThatAreNotUtf8ReachTheirFile) {
    const std::string folderBytes = folder.path().toStdString();
    // Built from raw bytes and not through QString, so the name reaches the file system exactly as
    // written.
    const std::string latin1 = folderBytes + "/caf\xE9.htm";
    EXPECT_TRUE(files.writeAtomic(latin1, "bytes\n"));
    std::set<std::string> names;
    // readdir shows the names as stored, without any QString conversion.
    if (DIR* listing = ::opendir(folderBytes.c_str())) {
        while (const dirent* entry = ::readdir(listing)) {
            names.insert(entry->d_name);
        }
        ::closedir(listing);
    }
    // Exactly the one new name beside "." and "..", so no temporary copy stays behind.
    EXPECT_EQ(names, (std::set<std::string>{".", "..", "caf\xE9.htm"}));
    EXPECT_TRUE(files.exists(latin1));
    // "bytes\n" is 6 bytes.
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

    // Both saves go through links, one of them two deep; each link must remain a link and the
    // target must hold the last write.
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
    // The User flags describe the running user, here the owner, so they are masked out and only
    // owner, group and other bits are compared.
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
        // resize sets the length to textLimit + 1 bytes without writing them, so the refusal has
        // to come from the size check, not from a read.
        ASSERT_TRUE(file.resize(static_cast<qint64>(document::DocumentSession::textLimit) + 1));
    }
    // Preset so the test can show that a refused load leaves the editor text as it was.
    host.text = "kept\n";
    EXPECT_FALSE(session.LoadDocument(path.toStdString()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "This file is too big to be opened by Tessalin 1.0 ");
    EXPECT_EQ(host.text, "kept\n");
}

TEST_F(RealFilesTest, ReadingAnswersNothingForWhatIsNotAFile) {
    // Each failing call sets failureReason to the cause of that call.
    EXPECT_FALSE(files.readAll(pathOf("missing.htm")));
    EXPECT_EQ(files.failureReason(), "No such file or directory.");
    EXPECT_FALSE(files.readAll(folder.path().toStdString()));
    EXPECT_EQ(files.failureReason(), "It is a folder, not a file.");
    EXPECT_FALSE(files.readAll("/dev/zero"));  // would never end
    EXPECT_EQ(files.failureReason(), "It is a device, not a regular file.");
    // An empty path also reads as nothing; its reason is not checked.
    EXPECT_FALSE(files.readAll(""));
    EXPECT_FALSE(files.fileSize(folder.path().toStdString()));
    EXPECT_FALSE(files.exists(pathOf("missing.htm")));
    writeBytes(folder.filePath("bytes.bin"), std::string("\0\xFF\r\n", 4));
    EXPECT_EQ(files.readAll(pathOf("bytes.bin")), std::string("\0\xFF\r\n", 4));
    // A successful read resets the reason to an empty string.
    EXPECT_EQ(files.failureReason(), "");
    EXPECT_EQ(files.fileSize(pathOf("bytes.bin")), 4u);
}

// Whether the session did what it was asked, and the messages it showed, each with its details.
std::string outcome(bool succeeded, tessalin::testing::FakeMessageBox& messages) {
    std::string out = succeeded ? "done" : "failed";
    for (const auto& shown : messages.shown) {
        out += " | " + shown.text + " | " + shown.details;
    }
    messages.shown.clear();
    return out;
}

std::string holds(const std::string& path) {
    return " | holds: " + readBytes(QString::fromStdString(path));
}

TEST_F(RealFilesTest, ANamedPipeIsNeitherWaitedOnNorReplaced) {
    const std::string pipe = pathOf("pipe.htm");
    // Opening a FIFO for reading waits until a writer appears.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // In a child that the alarm ends: a read that waits for a writer would otherwise hold up the tests.
    const auto answer = tessalin::testing::answerFromChild(
        [&] {
            std::string out = outcome(session.LoadDocument(pipe), messages);
            host.saveAnswers.push_back({true, pipe});
            out += " / " + outcome(session.SaveDocumentAs(), messages);
            out += files.readAll(pipe) ? " / read" : " / not read: " + files.failureReason();
            return out;
        },
        std::nullopt, 5);
    // An empty answer means the child never reported back, which here means it blocked on the
    // pipe.
    ASSERT_TRUE(answer) << "the named pipe was opened and waited on";
    EXPECT_EQ(*answer, "failed | Error loading \"" + pipe +
                           "\" | It is a named pipe, not a regular file. / failed | "
                           "Error saving \"" +
                           pipe +
                           "\" | It is a named pipe, not a regular file. / not read: It is a "
                           "named pipe, not a regular file.");
    struct stat info {};
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    // Still a FIFO after Save As, so it was not replaced by a regular file.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Files of an ordinary user: the tests run as root switch to another user for them, since root may write
// any file; run as an ordinary user, they are that user's own.
class UserFilesTest : public RealFilesTest {
protected:
    // user stays empty when no other user is available; the files are then the current user's.
    void SetUp() override {
        user = tessalin::testing::otherUser();
        // The other user must reach the files through the temporary folder.
        ASSERT_TRUE(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                             QFileDevice::ExeOther));
    }
    // Makes the file or folder the test's user's own, with `mode`.
    void own(const std::string& path, mode_t mode) const {
        // chown runs only when there is another user; chmod runs in both cases.
        if (user) {
            ASSERT_EQ(::chown(path.c_str(), user->uid, user->gid), 0);
        }
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    }
    std::optional<tessalin::testing::OtherUser> user;
};

TEST_F(UserFilesTest, AReadOnlyFileIsNotReplacedAndTheDocumentStaysModified) {
    const QString subfolder = folder.filePath("mine");
    ASSERT_TRUE(QDir().mkdir(subfolder));
    // 0755 lets the owner write the folder, so only the file's 0444 stands in the way.
    own(subfolder.toStdString(), 0755);  // the user may write the folder, but not the file
    const std::string path = (subfolder + "/page.htm").toStdString();
    writeBytes(QString::fromStdString(path), "old\n");
    own(path, 0444);
    ASSERT_TRUE(session.LoadDocument(path));
    host.setEditorText("new\n");
    const auto answer = tessalin::testing::answerFromChild(
        [&] {
            // Checks run inside the child, and their results come back in the answer string.
            const bool saved = session.SaveDocument();
            return outcome(saved, messages) + holds(path) + (session.modified() ? " | modified" : " | not modified");
        },
        user);
    ASSERT_TRUE(answer);
    // The save fails with the folder's write access available, keeps the old bytes and leaves the
    // document modified.
    EXPECT_EQ(*answer, "failed | Error saving \"" + path + "\" | Permission denied. | holds: old\n | modified");
}

TEST_F(UserFilesTest, AFileInAFolderTheUserMayNotWriteIsSavedInPlace) {
    const QString subfolder = folder.filePath("site");
    ASSERT_TRUE(QDir().mkdir(subfolder));
    const std::string path = (subfolder + "/page.htm").toStdString();
    writeBytes(QString::fromStdString(path), "old\n");
    own(path, 0644);
    // As a web server's folder: root's when the tests can switch users, else closed to its owner too.
    ASSERT_EQ(::chmod(subfolder.toLocal8Bit().constData(), user ? 0755 : 0555), 0);
    // The inode is recorded to show later that the file was rewritten in place, not replaced.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ASSERT_TRUE(session.LoadDocument(path));
    host.setEditorText("new and longer\n");
    const std::string newName = (subfolder + "/new.htm").toStdString();
    const auto answer = tessalin::testing::answerFromChild(
        [&] {
            std::string out = outcome(session.SaveDocument(), messages);
            out += holds(path);
            host.saveAnswers.push_back({true, newName});
            out += " / " + outcome(session.SaveDocumentAs(), messages);
            return out + holds(newName);
        },
        user);
    ::chmod(subfolder.toLocal8Bit().constData(), 0755);
    ASSERT_TRUE(answer);
    // The in-place save succeeds, but Save As to a new name fails because a file cannot be created
    // there, so new.htm reads as "<unreadable>".
    EXPECT_EQ(*answer, "done | holds: new and longer\n / failed | Error saving \"" + newName +
                           "\" | Permission denied. | holds: <unreadable>");
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // Same inode, so the name still points at the original file.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(QDir(subfolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"page.htm"});
}

TEST_F(UserFilesTest, SavingAnotherUsersFileKeepsItsOwnerGroupAndMode) {
    if (!user) {
        GTEST_SKIP() << "only root can give a file to another user; run as root to test it";
    }
    // Root saves a user's page: the new copy is given to the user.
    const std::string page = pathOf("page.htm");
    writeBytes(QString::fromStdString(page), "old\n");
    own(page, 0640);
    EXPECT_TRUE(files.writeAtomic(page, "new\n"));
    struct stat info {};
    ASSERT_EQ(::stat(page.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, user->uid);
    EXPECT_EQ(info.st_gid, user->gid);
    // 07777 also keeps the set-id and sticky bits, which must match 0640 exactly.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(readBytes(QString::fromStdString(page)), "new\n");

    // The user saves root's page, open to everyone, in a folder open to everyone: the user cannot give
    // a new copy to root, so the page is written in place and stays root's.
    const QString shared = folder.filePath("shared");
    ASSERT_TRUE(QDir().mkdir(shared));
    // 0777 lets the other user create files in shared.
    ASSERT_EQ(::chmod(shared.toLocal8Bit().constData(), 0777), 0);
    const std::string rootsPage = (shared + "/page.htm").toStdString();
    writeBytes(QString::fromStdString(rootsPage), "old\n");
    ASSERT_EQ(::chmod(rootsPage.c_str(), 0666), 0);
    const auto answer = tessalin::testing::answerFromChild(
        [&] { return files.writeAtomic(rootsPage, "the user's\n") ? std::string("saved") : files.failureReason(); },
        user);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, "saved");
    ASSERT_EQ(::stat(rootsPage.c_str(), &info), 0);
    // uid and gid 0 show the page still belongs to root.
    EXPECT_EQ(info.st_uid, 0u);
    EXPECT_EQ(info.st_gid, 0u);
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    EXPECT_EQ(readBytes(QString::fromStdString(rootsPage)), "the user's\n");
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"page.htm"});
}

TEST_F(RealFilesTest, SavingAFileWithSeveralNamesChangesItUnderEveryName) {
    const QString first = folder.filePath("page.htm");
    const QString second = folder.filePath("copy.htm");
    writeBytes(first, "old contents\n");
    // A hard link gives the same file a second name.
    ASSERT_EQ(::link(first.toLocal8Bit().constData(), second.toLocal8Bit().constData()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(first.toLocal8Bit().constData(), &before), 0);

    ASSERT_TRUE(session.LoadDocument(first.toStdString()));
    host.setEditorText("new\n");
    EXPECT_TRUE(session.SaveDocument());
    EXPECT_EQ(readBytes(first), "new\n");
    EXPECT_EQ(readBytes(second), "new\n");
    struct stat after {};
    ASSERT_EQ(::stat(second.toLocal8Bit().constData(), &after), 0);
    // Same inode and two links, so both names still share one file after the save.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);

    // A write that fails half-way (the file may grow no longer than 16 bytes) puts the old contents back,
    // under both names, and leaves no copy behind.
    const QString copies = folder.filePath("copies");
    ASSERT_TRUE(QDir().mkdir(copies));
    const auto answer = tessalin::testing::answerFromChild([&] {
        ::setenv("TMPDIR", copies.toLocal8Bit().constData(), 1);
        ::signal(SIGXFSZ, SIG_IGN);
        // 16 bytes admits the 4-byte "new\n" but not the 30-byte new text.
        rlimit tight{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &tight);
        return files.writeAtomic(first.toStdString(), "far longer than sixteen bytes\n") ? std::string("saved")
                                                                                         : files.failureReason();
    });
    ASSERT_TRUE(answer);
    // The reason reported for a write stopped by the size limit.
    EXPECT_EQ(*answer, "File too large.");
    EXPECT_EQ(readBytes(first), "new\n");
    EXPECT_EQ(readBytes(second), "new\n");
    EXPECT_EQ(QDir(copies).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    // Only the two names remain in the test folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"copy.htm", "page.htm"}));
}

}  // namespace
}  // namespace tessalin::qt
