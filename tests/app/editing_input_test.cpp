#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

#include "app_fixture.h"
#include "document/document_session.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::testing {
namespace {

// Real key presses on the real editor: the faults these catch came from signals that fire in the middle
// of an edit, which no direct call to the editor's API reproduces.
class EditingInputTest : public AppTest {
protected:
    qt::RichEdit* edit() const { return window->editor(); }
    QString text() const { return QString::fromStdString(edit()->utf8Text()); }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(edit(), static_cast<Qt::Key>(k), modifiers);
        QApplication::processEvents();
    }
};

struct RemovalCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* expected;  // the text after select all and the key
    const char* position;
};

class SelectAllThen : public EditingInputTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(SelectAllThen, FreshPageAfterTagAndAfterOpenSurvive) {
    const RemovalCase c = GetParam();
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QFile file(path("page.htm"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<p>one</p>\n<p>two</p>\n");
    file.close();

    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        edit()->setFocus();
        key(Qt::Key_A, Qt::ControlModifier);
        key(c.key, c.modifiers);
        EXPECT_EQ(text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(statusPane(0), QString::fromUtf8(c.position));
        EXPECT_EQ(statusPane(1), "Modified");
    };
    check("fresh page");

    messages.answers.push_back(forms::MessageAnswer::No);  // do not save the changed page
    window->runCommand(document::Command::NewHtml);
    edit()->setFocus();
    key(Qt::Key_End, Qt::ControlModifier);
    auto* tags = window->findChild<QComboBox*>("doctagbox");
    pickFromList(tags, 3);  // inserts an empty element: the undo history is empty again
    ASSERT_NE(text().indexOf("</"), -1) << "the pick inserted no tag";
    check("after a tag");

    messages.answers.push_back(forms::MessageAnswer::No);
    dialogs.answers.push_back(path("page.htm").toStdString());
    window->runCommand(document::Command::OpenHypertext);
    check("after open");
}

INSTANTIATE_TEST_SUITE_P(Keys, SelectAllThen,
                         ::testing::Values(RemovalCase{"Typing", Qt::Key_X, Qt::NoModifier, "x", "Ln 1 Col 2"},
                                           RemovalCase{"Delete", Qt::Key_Delete, Qt::NoModifier, "", "Ln 1 Col 1"},
                                           RemovalCase{"Backspace", Qt::Key_Backspace, Qt::NoModifier, "",
                                                       "Ln 1 Col 1"},
                                           RemovalCase{"Cut", Qt::Key_X, Qt::ControlModifier, "", "Ln 1 Col 1"},
                                           RemovalCase{"Paste", Qt::Key_V, Qt::ControlModifier, "pasted", "Ln 1 Col 7"},
                                           RemovalCase{"Enter", Qt::Key_Return, Qt::NoModifier, "\n", "Ln 2 Col 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditingInputTest, TagListInsertsOnEachNewPickOnlyAndIgnoresTheWheelWithoutFocus) {
    window->runCommand(document::Command::BlankPage);
    auto* tags = window->findChild<QComboBox*>("doctagbox");
    const int bold = tags->findText("Bold");
    ASSERT_GE(bold, 0);
    pickFromList(tags, bold);
    EXPECT_EQ(text(), "<b></b>");
    pickFromList(tags, bold);  // the entry already shown: no change of selection
    EXPECT_EQ(text(), "<b></b>");

    edit()->setFocus();
    ASSERT_FALSE(tags->hasFocus());
    const QPoint centre = tags->rect().center();
    QWheelEvent wheel(centre, tags->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(tags, &wheel);
    QApplication::processEvents();
    EXPECT_EQ(tags->currentIndex(), bold);
    EXPECT_EQ(text(), "<b></b>");

    // The open list is about as tall as the template's drop-down area, not the screen.
    QTest::mouseClick(tags, Qt::LeftButton);
    QApplication::processEvents();
    QWidget* popup = tags->view()->window();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_LT(popup->height(), 200);
    EXPECT_GT(popup->height(), 3 * tags->fontMetrics().height());
    QTest::keyClick(tags->view(), Qt::Key_Escape);
}

}  // namespace
}  // namespace tessalin::testing
