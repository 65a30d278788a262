/*
 * Tests what the main window does with a drag and drop. A dropped local file opens as File > Open
 * would, and goes through the save prompt when the current document has changes. Dropped text is
 * put in at the drop point, and folders and web links are turned down. dragAndDrop replays Qt's
 * enter, move and drop events on a widget and reports whether the drop was accepted. The fixture
 * writes files into the test folder and wraps URL lists in mime data. Each test reads the outcome
 * from the editor text, the window title, the session's modified flag, the first recent-file entry
 * and the recorded message boxes.
 */
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "app_fixture.h"
#include "document/document_session.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::testing {
namespace {

using document::Command;

// What a file manager or another program hands over in a drag and drop, delivered to `target` as Qt
// delivers it: enter, move, then the drop. Answers whether the drop was taken.
bool dragAndDrop(QWidget* target, const QMimeData& data, QPoint at) {
    // The enter event must be accepted before Qt sends a move or a drop, so a refused enter
    // returns at once without sending the other two.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // Lets anything the drop handler queued on the event loop run before the caller looks at the
    // window.
    QApplication::processEvents();
    return drop.isAccepted();
}

class FileDropTest : public AppTest {
protected:
    // The QFile closes when it goes out of scope, so the bytes are on disk when the name comes
    // back. A failed open is recorded as a failure, but the name is still returned.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // The caller owns the returned mime data; dragAndDrop only borrows it while the events are
    // sent.
    static std::unique_ptr<QMimeData> urls(const QList<QUrl>& list) {
        auto data = std::make_unique<QMimeData>();
        data->setUrls(list);
        return data;
    }
};

TEST_F(FileDropTest, AFileDroppedOnTheEditorOpensAsFileOpenWould) {
    // The file holds a byte outside ASCII and a CR LF line end. The expectation below shows the
    // text as opening converts it: the UTF-8 character and a bare newline.
    const QString page = writeFile("dropped.htm", "<b>caf\xe9</b>\r\n");
    auto data = urls({QUrl::fromLocalFile(page)});
    // A file manager also offers the path as text: the file wins.
    data->setText(page);
    // Sent to the viewport, the widget inside the editor that receives the editor's drag events.
    ASSERT_TRUE(dragAndDrop(window->editor()->viewport(), *data, {40, 40}));
    EXPECT_EQ(window->editor()->utf8Text(), "<b>caf\u00e9</b>\n");
    EXPECT_EQ(window->windowTitle(), "dropped.htm - Tessalin 1.0 ");
    // A freshly opened file is unmodified, and its full path becomes the first recent-file entry.
    EXPECT_FALSE(window->session().modified());
    EXPECT_EQ(window->action(Command::Recent1)->text(), page);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FileDropTest, AFileDroppedOnTheWindowGoesThroughTheSavePrompt) {
    const QString first = writeFile("first.htm", "first\n");
    const QString second = writeFile("second.htm", "second\n");
    // Loading and then typing leaves the session modified, so the drop must ask before it replaces
    // the document.
    window->session().LoadDocument(first.toStdString());
    QTest::keyClicks(window->editor(), "typed ");

    // Over the snippet tree, which takes no drops of its own: the window does.
    auto* tree = window->findChild<QTreeWidget*>("tv_1");
    // The events go to the window itself, so the point inside the tree is mapped into window
    // coordinates.
    const QPoint overTree = tree->mapTo(window.get(), QPoint(10, 10));
    auto data = urls({QUrl::fromLocalFile(second)});
    // Cancel: the drop still counts as accepted, but the typed text stays and the document stays
    // modified.
    messages.answers = {forms::MessageAnswer::Cancel};
    ASSERT_TRUE(dragAndDrop(window.get(), *data, overTree));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Save changes to \"first.htm\"?");
    EXPECT_EQ(window->editor()->utf8Text(), "typed first\n");
    EXPECT_TRUE(window->session().modified());

    // Yes saves first.htm with the typed text, then opens the dropped file.
    messages.answers = {forms::MessageAnswer::Yes};
    ASSERT_TRUE(dragAndDrop(window.get(), *data, overTree));
    EXPECT_EQ(window->editor()->utf8Text(), "second\n");
    EXPECT_EQ(window->windowTitle(), "second.htm - Tessalin 1.0 ");
    QFile saved(first);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("typed first\n"));
}

TEST_F(FileDropTest, DroppedTextIsInsertedWhereItFalls) {
    // A blank page with the caret after the typed tags, so only the drop position can put the link
    // in front of them.
    window->runCommand(Command::BlankPage);
    QTest::keyClicks(window->editor(), "<p></p>");
    QMimeData data;
    data.setText("<a href=\"x.htm\">x</a>");
    // Dropped at the very start of the document.
    const QPoint start = window->editor()->cursorRect(QTextCursor(window->editor()->document())).center();
    ASSERT_TRUE(dragAndDrop(window->editor()->viewport(), data, start));
    EXPECT_EQ(window->editor()->utf8Text(), "<a href=\"x.htm\">x</a><p></p>");
    // Dropped text is an edit: the document becomes modified but keeps its untitled name.
    EXPECT_TRUE(window->session().modified());
    EXPECT_EQ(window->windowTitle(), "Untitled - Tessalin 1.0 ");
}

TEST_F(FileDropTest, FoldersAndWebLinksAreNotTaken) {
    const std::string before = window->editor()->utf8Text();
    // One folder and one web link, each dropped in turn on the window.
    for (const QUrl& url : {QUrl::fromLocalFile(folder.path()), QUrl("https://example.org/page.htm")}) {
        SCOPED_TRACE(url.toString().toStdString());
        auto data = urls({url});
        EXPECT_FALSE(dragAndDrop(window.get(), *data, {5, 5}));
        // Runs anything a refused drop might have queued, so the checks below see its effect.
        QApplication::processEvents();
        EXPECT_EQ(window->editor()->utf8Text(), before);
        EXPECT_TRUE(messages.shown.empty());
    }
}

}  // namespace
}  // namespace tessalin::testing
