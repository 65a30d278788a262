/*
 * Checks parseCommandLine against a table of argument lists (resulting action, file, text to print
 * and exit status) and the index of the argument that named the file. It then runs the built
 * program as a child process on the offscreen platform, with home and config folders inside a
 * temporary folder. Those runs check that a named file is opened and recorded in the settings
 * file, and that a missing one is not. They also cover a name that is not UTF-8, a name after "--"
 * that looks like a toolkit option, a settings file that is a named pipe, a refused second file,
 * and --version with no display.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdio>

#include "app/command_line.h"
#include "qt/platform/qt_settings_store.h"

namespace tessalin::app {
namespace {

using Action = CommandLine::Action;

// Expected output for -h, --help and -help, including when a file follows the option.
const char* const help =
    "Usage: tessalin [FILE]\n"
    "Tessalin 1.0: an editor for writing web pages by hand.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Show this help.\n"
    "  -v, --version  Show the version.\n"
    "\n"
    "Arguments:\n"
    "  FILE           The document to open. A file that does not exist yet is\n"
    "                 created when the document is first saved.\n";

// One parse expectation. output is the text the parse gives back to print, and exitStatus is
// compared only for actions other than Run.
struct Case {
    QStringList arguments;  // after the program's name
    Action action;
    QString file;
    QString output;
    int exitStatus;
};

// The table shows that a leading dash makes an option unless "--" came first, that "-help" counts
// as help, and that an empty argument is refused with status 2.
TEST(CommandLine, Cases) {
    const Case cases[] = {
        {{}, Action::Run, "", "", 0},
        {{"page.htm"}, Action::Run, "page.htm", "", 0},
        {{"/tmp/with space/\xc3\xa9t\xc3\xa9.html"}, Action::Run, "/tmp/with space/\xc3\xa9t\xc3\xa9.html", "", 0},
        {{"--", "-dash.htm"}, Action::Run, "-dash.htm", "", 0},
        {{"--version"}, Action::Version, "", "Tessalin 1.0\n", 0},
        {{"-v"}, Action::Version, "", "Tessalin 1.0\n", 0},
        {{"--help"}, Action::Help, "", help, 0},
        {{"-h", "page.htm"}, Action::Help, "", help, 0},
        {{"a.htm", "b.htm"},
         Action::Error,
         "",
         "tessalin: one FILE at most: the editor holds one document at a time\n"
         "Try 'tessalin --help' for more information.\n",
         2},
        {{"--bogus"},
         Action::Error,
         "",
         "tessalin: Unknown option 'bogus'.\nTry 'tessalin --help' for more information.\n",
         2},
        {{""}, Action::Error, "", "tessalin: the FILE name is empty\nTry 'tessalin --help' for more information.\n", 2},
        // One unknown option, not one for each letter.
        {{"-dash.htm"},
         Action::Error,
         "",
         "tessalin: Unknown option 'dash.htm'.\nTry 'tessalin --help' for more information.\n",
         2},
        {{"-help"}, Action::Help, "", help, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.arguments.join(' ').toStdString());
        const CommandLine parsed = parseCommandLine(QStringList{"tessalin"} + each.arguments);
        EXPECT_EQ(parsed.action, each.action);
        EXPECT_EQ(parsed.file.toStdString(), each.file.toStdString());
        EXPECT_EQ(parsed.output.toStdString(), each.output.toStdString());
        // A Run result has no status compared; the table's 0 there is not checked.
        if (parsed.action != Action::Run) {
            EXPECT_EQ(parsed.exitStatus, each.exitStatus);
        }
    }
}

// The program name counts as argument 0. "page.htm" gives 1; "-- -dash.htm" gives 2; "-- --" gives
// 2, since the second "--" is the file; no file gives -1.
TEST(CommandLine, TellsWhichArgumentNamedTheFile) {
    const std::pair<QStringList, int> cases[] = {
        {{"page.htm"}, 1}, {{"--", "-dash.htm"}, 2}, {{"--", "--"}, 2}, {{"page.htm", "--"}, 1}, {{}, -1},
    };
    for (const auto& [arguments, index] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_EQ(parseCommandLine(QStringList{"tessalin"} + arguments).fileArgument, index);
    }
}

// The real program, started as a file manager would start it.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    // Leaves once the window is up, or with a quitting variable given, as that one asks.
    QProcess& start(const QStringList& arguments, const QString& quitting = "TESSALIN_QUIT_AFTER_SHOW",
                    const QString& quittingValue = "1", const QString& through = TESSALIN_PROGRAM) {
        // Offscreen platform, and HOME and the XDG folders inside the temporary folder, so the
        // settings file lands at home/config/Tessalin/Tessalin.conf. Both quit variables are
        // removed before the chosen one is set, so only one applies. The wait allows 30 seconds.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_STATE_HOME", home.filePath("state"));
        environment.remove("TESSALIN_QUIT_AFTER_SHOW");
        environment.remove("TESSALIN_QUIT_AFTER_PAINT");
        environment.insert(quitting, quittingValue);
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(home.path());
        program.start(through, arguments);
        EXPECT_TRUE(program.waitForFinished(30000));
        return program;
    }
    // Reads the settings file as INI and matches the key without regard to case. A missing key
    // gives an empty string.
    QString setting(const QString& name) const {
        QSettings settings(home.filePath("config/Tessalin/Tessalin.conf"), QSettings::IniFormat);
        for (const QString& key : settings.allKeys()) {
            if (key.compare(name, Qt::CaseInsensitive) == 0) {
                return settings.value(key).toString();
            }
        }
        return {};
    }

    QTemporaryDir home;
    QProcess program;
};

// The quit-after-paint variable carries the stamp file's path. The file must hold "<number>
// <width>x<height>". The number is divided by 1,000,000 and compared with milliseconds since the
// epoch, so 5,000,000,000 reads as 5,000 ms. It must fall between launch and exit.
TEST_F(ProgramTest, ForStartUpFiguresLeavesAfterTheEditorsFirstPaintAndNotesItsTimeAndWindowSize) {
    const QString stamp = home.filePath("painted");
    const qint64 launched = QDateTime::currentMSecsSinceEpoch();
    QProcess& run = start({}, "TESSALIN_QUIT_AFTER_PAINT", stamp);
    const qint64 ended = QDateTime::currentMSecsSinceEpoch();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    QFile painted(stamp);
    ASSERT_TRUE(painted.open(QIODevice::ReadOnly));
    const QList<QByteArray> fields = painted.readAll().split(' ');
    ASSERT_EQ(fields.size(), 2);
    bool number = false;
    const qint64 paintedAt = fields[0].toLongLong(&number) / 1000000;
    EXPECT_TRUE(number);
    EXPECT_GE(paintedAt, launched);
    EXPECT_LE(paintedAt, ended);
    const QList<QByteArray> size = fields[1].split('x');
    ASSERT_EQ(size.size(), 2) << fields[1].toStdString();
    EXPECT_GT(size[0].toInt(), 0);
    EXPECT_GT(size[1].toInt(), 0);
}

// The program runs in the temporary folder, so the relative name must be recorded as its absolute
// path under both keys.
TEST_F(ProgramTest, OpensTheNamedFileAndRecordsItAsRecent) {
    QFile page(home.filePath("page.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p>hello</p>\n");
    page.close();
    // A name relative to the folder it was started in.
    QProcess& run = start({"page.htm"});
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_EQ(setting("LastFile1").toStdString(), home.filePath("page.htm").toStdString());
    EXPECT_EQ(setting("Lastfile").toStdString(), home.filePath("page.htm").toStdString());
}

TEST_F(ProgramTest, ANameThatIsNotUtf8ReachesItsFile) {
    // The file is created with exactly these bytes, and the settings must later hold the same
    // bytes.
    const std::string name = "caf\xE9.htm";  // windows-1252, as old pages are often named
    const std::string named = (home.path() + "/").toStdString() + name;
    {
        std::FILE* page = std::fopen(named.c_str(), "wb");
        ASSERT_NE(page, nullptr);
        std::fputs("<p>old</p>\n", page);
        std::fclose(page);
    }
    // The name's own bytes, as a shell passes them: QProcess would turn them into UTF-8 first.
    QProcess& run = start({"-c", "exec \"$0\" \"$(printf 'caf\\351.htm')\"", TESSALIN_PROGRAM},
                          "TESSALIN_QUIT_AFTER_SHOW", "1", "/bin/sh");
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const std::string config = home.filePath("config/Tessalin/Tessalin.conf").toStdString();
    EXPECT_EQ(qt::QtSettingsStore(QString::fromStdString(config)).value("LastFile1"), named);
    EXPECT_EQ(qt::QtSettingsStore(QString::fromStdString(config)).value("Lastfile"), named);
}

TEST_F(ProgramTest, ANameLikeAnOptionOfTheToolkitsAfterTwoDashesIsAFile) {
    QFile page(home.filePath("-widgetcount"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p>hello</p>\n");
    page.close();
    QProcess& run = start({"--", "-widgetcount"});
    EXPECT_EQ(run.exitCode(), 0);
    // Qt takes -widgetcount as its own and counts the widgets left at the end.
    const QByteArray output = run.readAllStandardOutput() + run.readAllStandardError();
    EXPECT_FALSE(output.contains("Widgets left")) << output.toStdString();
    EXPECT_EQ(setting("LastFile1").toStdString(), home.filePath("-widgetcount").toStdString());
}

// mkfifo creates the settings file as a named pipe. With nothing writing to it, a start that read
// it would block, and waitForFinished would give up after 30 seconds.
TEST_F(ProgramTest, ASettingsFileThatIsANamedPipeDoesNotHoldUpTheStart) {
    ASSERT_TRUE(QDir(home.path()).mkpath("config/Tessalin"));
    ASSERT_EQ(::mkfifo(home.filePath("config/Tessalin/Tessalin.conf").toLocal8Bit().constData(), 0644), 0);
    QProcess& run = start({});
    // NotRunning here means the program finished within the wait.
    EXPECT_EQ(run.state(), QProcess::NotRunning) << "start-up waits on the named pipe";
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
}

// The named file does not exist. After a normal start and quit, it must still not exist and the
// recent-file key must be empty.
TEST_F(ProgramTest, AMissingFileIsNeitherCreatedNorRecordedUntilSaved) {
    QProcess& run = start({"new.htm"});
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(home.filePath("new.htm")));
    EXPECT_EQ(setting("LastFile1"), "");
}

// A refused argument list prints nothing on standard output and exits with status 2.
TEST_F(ProgramTest, RefusesASecondFileOnStandardError) {
    QProcess& run = start({"a.htm", "b.htm"});
    EXPECT_EQ(run.exitCode(), 2);
    EXPECT_EQ(run.readAllStandardOutput().toStdString(), "");
    EXPECT_EQ(run.readAllStandardError().toStdString(),
              "tessalin: one FILE at most: the editor holds one document at a time\n"
              "Try 'tessalin --help' for more information.\n");
}

// All display variables are removed, and start is not used, so QT_QPA_PLATFORM stays unset. The
// version must print without any GUI platform.
TEST_F(ProgramTest, PrintsItsVersionWithoutADisplay) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    program.setProcessEnvironment(environment);
    program.start(TESSALIN_PROGRAM, {"--version"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), "Tessalin 1.0\n");
}

}  // namespace
}  // namespace tessalin::app
