#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

#include "qt/platform/qt_launcher.h"
#include "qt/strings.h"

namespace tessalin::qt {
namespace {

// A stand-in program that writes the arguments it received, each ended by a NUL byte, to <itself>.args; the
// file appears whole, under its final name, once the program has run.
QString writeRecorder(const QString& path) {
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$0.part\" && mv \"$0.part\" \"$0.args\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path + QStringLiteral(".args");
}

// The arguments a recorder wrote, once it has written them (waiting up to ten seconds).
std::vector<std::string> recorded(const QString& argsFile) {
    for (int waited = 0; !QFileInfo::exists(argsFile) && waited < 10000; waited += 20) {
        QTest::qWait(20);
    }
    QFile file(argsFile);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the program did not run: " << argsFile.toStdString();
        return {};
    }
    std::vector<std::string> arguments;
    const QByteArray bytes = file.readAll();
    for (const QByteArray& argument : bytes.split('\0').mid(0, bytes.count('\0'))) {
        arguments.emplace_back(argument.constData(), static_cast<std::size_t>(argument.size()));
    }
    return arguments;
}

TEST(QtLauncher, ArgumentsReachTheProgramOneByOneAndNoShellReadsThem) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath(QStringLiteral("my browser"));
    const QString args = writeRecorder(program);
    const std::string tricky =
        "-x " + toUtf8(folder.filePath(QStringLiteral("a 'b' \"c\"; $(touch owned) `touch owned2` & | > *.htm")));
    QtLauncher launcher;
    // A shell that read the argument would create its files in the folder the program starts in.
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const auto result = launcher.start(toUtf8(program), {tricky, "", "second"});
    QDir::setCurrent(before);
    ASSERT_EQ(result, forms::LaunchResult::Started);
    EXPECT_EQ(recorded(args), (std::vector<std::string>{tricky, "", "second"}));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("owned"))));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("owned2"))));
}

TEST(QtLauncher, AProgramWithoutAFolderIsLookedForOnThePath) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString args = writeRecorder(folder.filePath(QStringLiteral("clipmason")));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", folder.path().toUtf8() + ":" + path);
    QtLauncher launcher;
    const auto result = launcher.start("clipmason", {});
    qputenv("PATH", path);
    ASSERT_EQ(result, forms::LaunchResult::Started);
    EXPECT_EQ(recorded(args), std::vector<std::string>{});
}

TEST(QtLauncher, SaysWhyAProgramCannotStart) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile plain(folder.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("not a program");
    plain.close();
    // Executable, but no program the system can load: neither a script line nor a binary format.
    QFile broken(folder.filePath(QStringLiteral("broken")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(
        QByteArray("\x7f"
                   "ELF garbage",
                   12));
    broken.close();
    broken.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    struct Case {
        std::string program;
        forms::LaunchResult result;
    };
    const Case cases[] = {
        {toUtf8(folder.filePath(QStringLiteral("missing"))), forms::LaunchResult::NotFound},
        {"tessalin-no-such-program-anywhere", forms::LaunchResult::NotFound},
        {"", forms::LaunchResult::NotFound},
        {toUtf8(plain.fileName()), forms::LaunchResult::NotExecutable},
        {toUtf8(folder.path()), forms::LaunchResult::NotExecutable},
        {toUtf8(broken.fileName()), forms::LaunchResult::FailedToStart},
    };
    QtLauncher launcher;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(launcher.start(c.program, {"x"}), c.result);
    }
}

}  // namespace
}  // namespace tessalin::qt
