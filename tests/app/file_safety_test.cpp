/*
 * Tests that a named pipe used as the document path is refused by each way of opening: File >
 * Open, the recent-file entry, a drop on the editor and the start-up path. Each route must give
 * the same error, leave the editor alone and never open the pipe to read. PipeWatch runs a
 * background thread that keeps trying to open the pipe to write without waiting. A success means a
 * reader is present: it is recorded, and closing the writer releases that reader. The second test
 * catches the next modal dialog to check that the message box puts details under the text, as
 * plain text, with the window as its parent.
 */
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app_fixture.h"
#include "document/document_session.h"
#include "qt/editor/rich_edit.h"
#include "qt/platform/qt_message_box.h"

namespace tessalin::testing {
namespace {

using document::Command;

// Watches a named pipe for a reader waiting on it, and ends the wait as a writer would: a program that
// opened the pipe to read would otherwise hold up the test for ever. Opening a pipe to write without
// waiting succeeds only while something has it open to read.
class PipeWatch {
public:
    // Members are built in declaration order, and the thread is declared last. So path and both
    // flags exist before watch() starts reading them.
    explicit PipeWatch(std::string path) : path(std::move(path)), watcher([this] { watch(); }) {}
    // Setting done makes the loop end after its current 20 ms sleep. Joining here keeps the thread
    // from outliving the members it reads.
    ~PipeWatch() {
        done = true;
        watcher.join();
    }
    bool sawAReader() const { return readerSeen; }

private:
    void watch() {
        while (!done) {
            // O_CLOEXEC keeps the descriptor out of any child process started while it is open.
            const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                readerSeen = true;
                ::close(writer);  // the reader gets the end of the file and goes on
            }
            // Polls every 20 ms; a reader that opens and gives up between two polls would not be
            // seen.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::string path;
    std::atomic<bool> done = false;
    std::atomic<bool> readerSeen = false;
    std::thread watcher;
};

TEST_F(AppTest, ANamedPipeIsRefusedByEveryWayOfOpeningAndNothingWaitsOnIt) {
    const std::string pipe = path("pipe.htm").toStdString();
    // Creates the pipe with mode 0644. The test stops at once if it cannot be made.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Known editor text, so the checks at the end can show that no refused open replaced it.
    window->setEditorText("kept\n");
    // The watch starts before the first attempt, so a reader at any step is caught.
    PipeWatch watch(pipe);
    const std::string refused = "Error loading \"" + pipe + "\" | It is a named pipe, not a regular file.";
    // Returns the latest message as "text | details", or an empty string when none was shown. It
    // clears the record, so each later check sees only what its own step produced.
    auto lastMessage = [this] {
        const std::string shown =
            messages.shown.empty() ? "" : messages.shown.back().text + " | " + messages.shown.back().details;
        messages.shown.clear();
        return shown;
    };

    // The queued answer is what the file dialog of File > Open returns: the pipe's path.
    dialogs.answers.push_back(pipe);
    window->runCommand(Command::OpenHypertext);
    EXPECT_EQ(lastMessage(), refused) << "File > Open";
    // The refused path still enters the recent list, and the next step opens it from there.
    EXPECT_EQ(window->action(Command::Recent1)->text().toStdString(), pipe);
    window->runCommand(Command::Recent1);
    EXPECT_EQ(lastMessage(), refused) << "File > Recent 1";

    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(QString::fromStdString(pipe))});
    // Unlike a full drag, only enter and drop are sent; the drop is refused by the error, not by
    // the drag handling.
    QDragEnterEvent enter({40, 40}, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->editor()->viewport(), &enter);
    QDropEvent drop(QPointF(40, 40), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->editor()->viewport(), &drop);
    QApplication::processEvents();
    EXPECT_EQ(lastMessage(), refused) << "a drop";

    // The path as given when the program starts with a file.
    window->session().startWithFile(pipe);
    EXPECT_EQ(lastMessage(), refused) << "the command line";

    EXPECT_FALSE(watch.sawAReader()) << "the pipe was opened and read";
    EXPECT_EQ(window->editor()->utf8Text(), "kept\n");
    EXPECT_EQ(window->windowTitle(), "Untitled - Tessalin 1.0 ");
}

TEST_F(AppTest, AnErrorBoxShowsWhyUnderTheMessage) {
    qt::QtMessageBox box(window.get());
    QString title;
    QString text;
    QString details;
    // Starts as RichText, so the check below passes only if the details label really reports plain
    // text.
    Qt::TextFormat detailsFormat = Qt::RichText;
    QWidget* owner = nullptr;
    // showWithDetails blocks while the box is modal. The callback reads the box's parts and then
    // presses Return, which closes it with the Ok answer. A failed ASSERT here only ends the
    // callback.
    onNextModal([&](QWidget* modal) {
        auto* shown = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(shown, nullptr);
        title = shown->windowTitle();
        text = shown->text();
        details = shown->informativeText();
        owner = shown->parentWidget();
        // QMessageBox gives the label for the informative text this object name. If no such label
        // is found, the format keeps its RichText start value and the check fails.
        if (auto* label = shown->findChild<QLabel*>("qt_msgbox_informativelabel")) {
            detailsFormat = label->textFormat();
        }
        QTest::keyClick(shown, Qt::Key_Return);
    });
    // The angle brackets in the text must come back unchanged, and the details must be shown as
    // plain text.
    const auto answer = box.showWithDetails("Tessalin 1.0 ", "Error saving \"/site/<b>.htm\"",
                                            "It is a named pipe, not a regular file.", forms::MessageIcon::Error,
                                            forms::MessageButtons::Ok);
    EXPECT_EQ(answer, forms::MessageAnswer::Ok);
    EXPECT_EQ(title, "Tessalin 1.0 ");
    EXPECT_EQ(text, "Error saving \"/site/<b>.htm\"");
    EXPECT_EQ(details, "It is a named pipe, not a regular file.");
    EXPECT_EQ(detailsFormat, Qt::PlainText);
    EXPECT_EQ(owner, window.get());
}

}  // namespace
}  // namespace tessalin::testing
