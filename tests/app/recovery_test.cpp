// Unsaved work survives a crash: a child editor (this test program in a child mode, with the real main
// window and recovery keeper) types real keys and is killed with SIGKILL once its recovery file is
// written; the next editor offers the work back and saves it byte for byte as the lost one would have.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <chrono>
#include <csignal>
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

// A recovery file that cannot be read, is cut short or was changed is never offered as the lost work and
// never deleted: it is set aside under a name no later start offers, its lock goes, and the user is told
// once where all of them are.
TEST_F(RecoveryTest, DamagedLeftoversAreSetAsideAndTheUserIsToldOnceWhere) {
    document::RecoveryRecord lost;
    lost.path = "/docs/page.htm";
    lost.untitled = false;
    lost.content = "<p>unsaved work</p>\n";
    const std::string whole = document::writeRecoveryRecord(lost);
    std::string changed = whole;
    changed[changed.find("unsaved")] = 'U';
    const std::pair<QString, QByteArray> damaged[] = {
        {"recovery-1-1", QByteArray::fromStdString(whole.substr(0, whole.size() / 2))},
        {"recovery-2-2", QByteArray::fromStdString(changed)},
        {"recovery-3-3", QByteArray()},
    };
    for (const auto& [stem, bytes] : damaged) {
        writeFile(state.filePath(stem + ".recovery"), bytes);
        writeFile(state.filePath(stem + ".lock"), {});
    }
    // A file of that name was already set aside by an earlier start: it stays as it is.
    writeFile(state.filePath("recovery-3-3.damaged"), "older");

    {
        Editor next(state.path());
        next.keeper->offerLeftovers();
        ASSERT_EQ(next.messages.shown.size(), 1u);
        const auto& told = next.messages.shown[0];
        EXPECT_EQ(told.icon, forms::MessageIcon::Warning);
        EXPECT_EQ(told.buttons, forms::MessageButtons::Ok);
        EXPECT_NE(told.text.find("could not be read"), std::string::npos) << told.text;
        for (const char* aside : {"recovery-1-1.damaged", "recovery-2-2.damaged", "recovery-3-3.damaged-2"}) {
            EXPECT_NE(told.text.find(state.filePath(aside).toStdString()), std::string::npos) << told.text;
        }
        for (const auto& [stem, bytes] : damaged) {
            const QString aside = state.filePath(stem + (stem == "recovery-3-3" ? ".damaged-2" : ".damaged"));
            EXPECT_EQ(readFile(aside), bytes) << aside.toStdString();
            EXPECT_TRUE(QFile::exists(aside)) << aside.toStdString();
        }
        EXPECT_EQ(readFile(state.filePath("recovery-3-3.damaged")), "older");
        EXPECT_FALSE(next.window->session().modified());
        EXPECT_EQ(filesIn(state.path(), "*.recovery"), QStringList());
        EXPECT_EQ(filesIn(state.path(), "*.lock"),
                  QStringList{QFileInfo(next.keeper->recoveryFilePath()).completeBaseName() + ".lock"});
    }
    Editor later(state.path());
    later.keeper->offerLeftovers();
    EXPECT_TRUE(later.messages.shown.empty());
    EXPECT_EQ(filesIn(state.path(), "*.damaged*").size(), 4);
}

// What editors that were killed leave besides their work: lock files without a recovery file beside them,
// and a recovery file they were still writing. A running editor's lock stays.
TEST_F(RecoveryTest, LocksAndHalfWrittenFilesOfEndedEditorsAreCleanedUp) {
    Editor running(state.path());
    const QString runningLock = QFileInfo(running.keeper->recoveryFilePath()).completeBaseName() + ".lock";
    writeFile(state.filePath("recovery-7-7.lock"), {});
    writeFile(state.filePath("recovery-8-8.recovery.part"), "half a rec");
    writeFile(state.filePath("recovery-9-9.lock"), {});
    writeFile(state.filePath("recovery-9-9.recovery.part"), "half a rec");
    const QString runningPart = running.keeper->recoveryFilePath() + ".part";
    writeFile(runningPart, "being written");

    Editor next(state.path());
    next.keeper->offerLeftovers();
    EXPECT_TRUE(next.messages.shown.empty());
    EXPECT_EQ(filesIn(state.path(), "*"),
              (QStringList{runningLock, QFileInfo(runningPart).fileName(),
                           QFileInfo(next.keeper->recoveryFilePath()).completeBaseName() + ".lock"}));
}

// A recovery folder that cannot be made (a file in its place) keeps nothing; the user is told once, when
// there is first unsaved work to keep, and editing goes on.
TEST_F(RecoveryTest, AFolderThatCannotBeWrittenIsReportedOnce) {
    const QString notAFolder = state.filePath("Tessalin");
    writeFile(notAFolder, "a file");
    Editor editor(notAFolder);
    editor.window->runCommand(Command::BlankPage);
    QTest::qWait(300);
    EXPECT_TRUE(editor.messages.shown.empty()) << "nothing to keep yet";
    editor.type("one");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.messages.shown.empty(); }, 5000));
    EXPECT_EQ(editor.messages.shown[0].text,
              "Unsaved changes could not be kept for recovery in \"" + notAFolder.toStdString() +
                  "\". If Tessalin closes unexpectedly, they will be lost. Check that the folder can be written and "
                  "that the disk is not full.");
    EXPECT_EQ(editor.messages.shown[0].icon, forms::MessageIcon::Warning);
    editor.type("two");
    QTest::qWait(400);
    EXPECT_EQ(editor.messages.shown.size(), 1u);
    EXPECT_EQ(editor.window->editor()->utf8Text(), "one\ntwo\n");
    EXPECT_EQ(readFile(notAFolder), "a file");
}

// While the disk is full, a write that cannot be finished leaves the last whole recovery file as it was
// (never an empty or a cut one in its place), and the user is told once. Space again, the next pause keeps
// the newest text. The full disk is a file size limit here: writes past it fail as on a full disk.
TEST_F(RecoveryTest, AFullDiskLeavesTheLastWholeRecoveryFile) {
    Editor editor(state.path());
    const QString recovery = editor.keeper->recoveryFilePath();
    editor.window->runCommand(Command::BlankPage);
    editor.type("one");
    ASSERT_TRUE(editor.waitForRecoveryFile());
    editor.keeper->waitForWrites();
    const QByteArray good = readFile(recovery);
    ASSERT_TRUE(document::readRecoveryRecord(good.toStdString()).has_value());

    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    full.rlim_cur = static_cast<rlim_t>(good.size() / 2);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    editor.type("two");
    const bool told = QTest::qWaitFor([&] { return !editor.messages.shown.empty(); }, 5000);
    editor.type("three");
    QTest::qWait(400);
    editor.keeper->waitForWrites();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldSignal);

    ASSERT_TRUE(told);
    EXPECT_EQ(editor.messages.shown.size(), 1u);
    EXPECT_NE(editor.messages.shown[0].text.find(state.path().toStdString()), std::string::npos);
    EXPECT_EQ(readFile(recovery), good);
    EXPECT_EQ(filesIn(state.path(), "*.part"), QStringList());

    editor.type("four");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto now = document::readRecoveryRecord(readFile(recovery).toStdString());
            return now && now->content == "one\ntwo\nthree\nfour\n";
        },
        10000));
    EXPECT_EQ(editor.messages.shown.size(), 1u);
}

// A big text is copied in slices between which keys are answered. A key typed while the copy is under way
// changes the text under it: that copy is dropped, and the file that appears holds the key too.
TEST_F(RecoveryTest, AKeyTypedWhileTheTextIsCopiedIsInTheFileThatAppears) {
    Editor editor(state.path());
    std::string page;
    while (page.size() < 8u << 20) {
        page += "<p>a line of a big page, long enough to wrap in a narrow window, or nearly</p>\n";
    }
    editor.window->setEditorText(page);
    editor.type("typed");
    bool sawCopy = false;
    for (int turn = 0; turn < 10000 && !sawCopy; ++turn) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        sawCopy = editor.keeper->copying();
        ASSERT_FALSE(QFile::exists(editor.keeper->recoveryFilePath())) << "the copy was never seen under way";
    }
    ASSERT_TRUE(sawCopy);
    QTest::keyClicks(editor.window->editor(), "more");
    EXPECT_FALSE(editor.keeper->copying());
    ASSERT_TRUE(editor.waitForRecoveryFile());
    editor.keeper->waitForWrites();
    const auto record = document::readRecoveryRecord(readFile(editor.keeper->recoveryFilePath()).toStdString());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->content, page + "typed\nmore");
}

}  // namespace
}  // namespace tessalin::testing
