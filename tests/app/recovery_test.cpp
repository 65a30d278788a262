// Unsaved work survives a crash: a child editor (this test program in a child mode, with the real main
// window and recovery keeper) types real keys and is killed with SIGKILL once its recovery file is
// written; the next editor offers the work back and saves it byte for byte as the lost one would have.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>

#include "app/recovery_keeper.h"
#include "app_fixture.h"
#include "document/document_session.h"
#include "document/recovery_record.h"
#include "document/rich_text.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::testing {
namespace {

using namespace std::chrono_literals;
using document::Command;
using forms::MessageAnswer;

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList filesIn(const QString& folder, const QString& pattern) {
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

// A main window with its recovery keeper, wired as the program wires them, with fakes for whatever
// would wait for a person.
struct Editor {
    explicit Editor(const QString& state) {
        window =
            std::make_unique<app::Form1>(app::AppServices{settings, messages, dialogs, launcher, files, clock, rtf});
        window->resize(800, 600);
        window->startUp();
        keeper = std::make_unique<app::RecoveryKeeper>(*window, messages, state, 100ms);
        window->show();
        QApplication::processEvents();
    }
    ~Editor() {
        keeper.reset();
        window.reset();
    }
    void type(const QString& text) {
        auto* editor = window->editor();
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    bool waitForRecoveryFile() const {
        return QTest::qWaitFor([&] { return QFile::exists(keeper->recoveryFilePath()); }, 10000);
    }

    document::MemorySettingsStore settings;
    FakeMessageBox messages;
    FakeFileDialogs dialogs;
    FakeLauncher launcher;
    qt::QtFileSystem files;
    document::SystemClock clock;
    document::RtfFileCodec rtf;
    std::unique_ptr<app::Form1> window;
    std::unique_ptr<app::RecoveryKeeper> keeper;
};

// The child: opens TESSALIN_TEST_FILE (if any) as the command line would, types TESSALIN_TEST_TYPE at the
// end, waits for its recovery file, writes what a save would have written to TESSALIN_TEST_REFERENCE,
// says READY, then waits to be killed, or (TESSALIN_TEST_END=close) closes cleanly answering No.
TEST(DISABLED_RecoveryChild, EditThenCrashOrClose) {
    Editor child(qEnvironmentVariable("TESSALIN_TEST_STATE"));
    const QString file = qEnvironmentVariable("TESSALIN_TEST_FILE");
    if (!file.isEmpty()) {
        child.window->session().startWithFile(file.toStdString());
    }
    child.type(qEnvironmentVariable("TESSALIN_TEST_TYPE"));
    ASSERT_TRUE(child.waitForRecoveryFile());
    auto& session = child.window->session();
    const std::string wouldSave =
        session.documentPath().ends_with(".rtf")
            ? child.rtf.write(*child.window->editorRichText())
            : document::TextFileCodec::encode(child.window->editorText(), session.textFormat()).bytes;
    writeFile(qEnvironmentVariable("TESSALIN_TEST_REFERENCE"), QByteArray::fromStdString(wouldSave));
    std::fputs("READY\n", stdout);
    std::fflush(stdout);
    if (qEnvironmentVariable("TESSALIN_TEST_END") == "close") {
        child.messages.answers = {MessageAnswer::No};
        ASSERT_TRUE(child.window->close());
        return;
    }
    QTest::qWait(60000);
    FAIL() << "the child was not killed";
}

class RecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(state.isValid());
        ASSERT_TRUE(files.isValid());
    }
    void TearDown() override {
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished();
        }
    }

    // Starts the child and waits until its work is in its recovery file.
    void startChild(const QString& file, const QString& typed, const QString& end) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("TESSALIN_TEST_STATE", state.path());
        environment.insert("TESSALIN_TEST_FILE", file);
        environment.insert("TESSALIN_TEST_TYPE", typed);
        environment.insert("TESSALIN_TEST_END", end);
        environment.insert("TESSALIN_TEST_REFERENCE", reference());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests", "--gtest_filter=DISABLED_RecoveryChild.*"});
        QByteArray output;
        while (!output.contains("READY\n") && child.waitForReadyRead(30000)) {
            output += child.readAllStandardOutput();
        }
        ASSERT_TRUE(output.contains("READY\n")) << output.toStdString() << child.readAllStandardError().toStdString();
    }
    void killChild() {
        child.kill();  // SIGKILL: nothing of the child's own runs any more
        ASSERT_TRUE(child.waitForFinished(10000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
    }
    QString reference() const { return files.filePath("would-save"); }

    QTemporaryDir state;
    QTemporaryDir files;
    QProcess child;
};

struct CrashCase {
    const char* name;
    QByteArray original;
    QString typed;
    std::string recoveredText;  // in the editor after Yes
    QByteArray saved;           // empty: compare with what the child would have saved
};

TEST_F(RecoveryTest, WorkLostInACrashIsOfferedBackAndSavesByteForByte) {
    const QByteArray formats = readFile(TESSALIN_FIXTURES "/rtf/formats.rtf");
    const std::string formatsText = readFile(TESSALIN_FIXTURES "/rtf/formats.txt").toStdString();
    const CrashCase cases[] = {
        {"page.htm", "<p>caf\xc3\xa9</p>\r\n<p>x</p>\r\n", "<i>new</i>", "<p>caf\u00e9</p>\n<p>x</p>\n<i>new</i>\n",
         "<p>caf\xc3\xa9</p>\r\n<p>x</p>\r\n<i>new</i>\r\n"},
        {"latin.htm", "caf\xe9 \x80\n", "ok", "caf\u00e9 \u20ac\nok\n", "caf\xe9 \x80\nok\n"},
        {"formats.rtf", formats, "more", formatsText + "more\n", {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const QString document = files.filePath(each.name);
        writeFile(document, each.original);
        startChild(document, each.typed, "crash");

        {
            // While the child runs its work is its own: another editor offers nothing.
            Editor meanwhile(state.path());
            meanwhile.keeper->offerLeftovers();
            EXPECT_TRUE(meanwhile.messages.shown.empty());
        }
        killChild();
        ASSERT_EQ(filesIn(state.path(), "*.recovery").size(), 1);

        Editor next(state.path());
        next.messages.answers = {MessageAnswer::Yes};
        next.keeper->offerLeftovers();
        ASSERT_EQ(next.messages.shown.size(), 1u);
        EXPECT_EQ(next.messages.shown[0].caption, "Tessalin 1.0 ");
        EXPECT_EQ(next.messages.shown[0].text,
                  "Tessalin closed without saving your changes to \"" + std::string(each.name) + "\". Recover them?");
        EXPECT_EQ(next.messages.shown[0].buttons, forms::MessageButtons::YesNo);
        EXPECT_EQ(next.window->editor()->utf8Text(), each.recoveredText);
        EXPECT_TRUE(next.window->session().modified());
        EXPECT_EQ(next.window->windowTitle().toStdString(), std::string(each.name) + " - Tessalin 1.0 ");
        EXPECT_EQ(readFile(document), each.original);  // recovering does not write the document
        // The crashed editor's files are gone; the work is in the new editor's own file.
        EXPECT_EQ(filesIn(state.path(), "*.recovery"),
                  QStringList{QFileInfo(next.keeper->recoveryFilePath()).fileName()});

        next.window->runCommand(Command::Save);
        const QByteArray expected = each.saved.isEmpty() ? readFile(reference()) : each.saved;
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(readFile(document), expected);
        EXPECT_FALSE(next.window->session().modified());
        EXPECT_TRUE(QTest::qWaitFor([&] { return filesIn(state.path(), "*.recovery").isEmpty(); }, 5000));
    }
}

TEST_F(RecoveryTest, NoDeletesTheCrashedWork) {
    startChild({}, "draft", "crash");
    killChild();
    {
        Editor next(state.path());
        next.messages.answers = {MessageAnswer::No};
        next.keeper->offerLeftovers();
        ASSERT_EQ(next.messages.shown.size(), 1u);
        EXPECT_EQ(next.messages.shown[0].text,
                  "Tessalin closed without saving your changes to \"Untitled\". Recover them?");
        EXPECT_FALSE(next.window->session().modified());
        EXPECT_EQ(next.window->windowTitle(), "Untitled - Tessalin 1.0 ");
    }
    EXPECT_TRUE(filesIn(state.path(), "*").isEmpty());
    Editor after(state.path());
    after.keeper->offerLeftovers();
    EXPECT_TRUE(after.messages.shown.empty());
}

TEST_F(RecoveryTest, NothingIsOfferedAfterACleanExit) {
    startChild({}, "draft", "close");
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    EXPECT_TRUE(filesIn(state.path(), "*").isEmpty());
    Editor next(state.path());
    next.keeper->offerLeftovers();
    EXPECT_TRUE(next.messages.shown.empty());
}

// Within one editor: the file follows the unsaved changes and goes once they are saved or dropped.
TEST_F(RecoveryTest, TheFileHoldsTheUnsavedTextUntilItIsSavedOrDropped) {
    Editor editor(state.path());
    const QString recovery = editor.keeper->recoveryFilePath();
    editor.window->runCommand(Command::BlankPage);
    editor.type("one");
    ASSERT_TRUE(editor.waitForRecoveryFile());
    auto record = document::readRecoveryRecord(readFile(recovery).toStdString());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->content, "one\n");
    EXPECT_TRUE(record->untitled);
    // Unsaved work is as private as the user's home: nobody else may read it.
    const auto others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(recovery) & others, QFileDevice::Permissions());
    EXPECT_TRUE(QFile::permissions(recovery) & QFileDevice::ReadOwner);

    struct Case {
        const char* name;
        std::function<void()> settle;
    };
    const Case cases[] = {
        {"save",
         [&] {
             editor.dialogs.answers.push_back(files.filePath("saved.htm").toStdString());
             editor.window->runCommand(Command::Save);
         }},
        {"No, then a new page",
         [&] {
             editor.messages.answers = {MessageAnswer::No};
             editor.window->runCommand(Command::NewHtml);
         }},
        {"No, then a cancelled open",
         [&] {
             editor.messages.answers = {MessageAnswer::No};
             editor.window->runCommand(Command::OpenHypertext);
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        editor.type("two");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto now = document::readRecoveryRecord(readFile(recovery).toStdString());
                return now && now->content.ends_with("two\n");
            },
            10000));
        each.settle();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(recovery); }, 5000));
        // A pause with nothing unsaved writes nothing.
        QTest::qWait(300);
        EXPECT_FALSE(QFile::exists(recovery));
    }
}

TEST_F(RecoveryTest, TwoRunningEditorsKeepSeparateFiles) {
    Editor first(state.path());
    Editor second(state.path());
    EXPECT_NE(first.keeper->recoveryFilePath(), second.keeper->recoveryFilePath());
    first.type("first");
    second.type("second");
    ASSERT_TRUE(first.waitForRecoveryFile());
    ASSERT_TRUE(second.waitForRecoveryFile());
    second.keeper->offerLeftovers();
    EXPECT_TRUE(second.messages.shown.empty());
}

TEST_F(RecoveryTest, AnUnreadableLeftoverIsDroppedWithoutAsking) {
    writeFile(state.filePath("recovery-1-1.recovery"), "Tessalin recovery 1\npath 40\ncut short");
    Editor next(state.path());
    next.keeper->offerLeftovers();
    EXPECT_TRUE(next.messages.shown.empty());
    EXPECT_TRUE(filesIn(state.path(), "recovery-1-1.*").isEmpty());
}

}  // namespace
}  // namespace tessalin::testing
