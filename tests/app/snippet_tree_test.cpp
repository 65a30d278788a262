/*
 * Tests the main window's snippet tree, the tree widget named "tv_1", through real mouse and key
 * events. The first test compares the tree, in depth-first order, with the insert::snippetTree()
 * table. The others double-click headings to open and close them, and double-click or press Enter
 * on leaves to put text into the editor, with some leaves going through a modal wizard first.
 * Every entry starts closed, so a test must open each parent, and scroll it into view, before it
 * can click anything beneath it. The fixture looks entries up by exact label anywhere in the tree,
 * sets the editor's text and selection before each action, and reads the text back as UTF-8.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "insert/snippet_tree.h"
#include "qt/editor/rich_edit.h"

namespace tessalin::testing {
namespace {

class SnippetTreeTest : public AppTest {
protected:
    // The window is activated and awaited first because the focus checks (hasFocus, focusWidget)
    // and the keyboard tests depend on an active window. An ASSERT here stops the test before any
    // test body runs.
    void SetUp() override {
        AppTest::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The tree is found by its object name, so renaming the widget fails every test at this
        // assertion.
        tree = window->findChild<QTreeWidget*>("tv_1");
        ASSERT_NE(tree, nullptr);
    }

    // Searches the whole tree, including entries under closed groups, by exact text. Exactly one
    // match is expected, so a duplicate label fails with the label printed. found.value(0) returns
    // null when nothing matched, which is why callers assert on the result.
    QTreeWidgetItem* item(const char* label) const {
        const auto found = tree->findItems(QString::fromLatin1(label), Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << label;
        return found.value(0);
    }

    // A double-click on the entry, which must be showing, as the mouse makes it: press and release, then the
    // second press that the system reports as a double-click, and its release.
    void doubleClick(const char* label) const {
        QTreeWidgetItem* entry = item(label);
        ASSERT_NE(entry, nullptr);
        // visualItemRect is invalid for an entry under a closed group. Requiring the rectangle's
        // centre inside the viewport makes the test fail here rather than click whatever entry
        // happens to be at that spot.
        const QRect place = tree->visualItemRect(entry);
        ASSERT_TRUE(place.isValid() && tree->viewport()->rect().contains(place.center())) << label << " is not showing";
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, place.center());
        // Lets any queued work from the double-click finish before the caller checks the text or
        // the expansion.
        QApplication::processEvents();
    }

    // Replaces the whole text and then selects from start (the anchor) to end. Equal values leave
    // just a caret. Positions count editor characters: setText("say Hello!", 4, 9) selects
    // "Hello".
    void setText(const std::string& text, int start, int end) const {
        auto* editor = window->editor();
        editor->setUtf8Text(text);
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    }
    std::string text() const { return window->editor()->utf8Text(); }

    // After an action the entry is still the tree's selected one and the editor has the focus.
    void expectEntrySelectedAndEditorFocused(const char* label) const {
        EXPECT_EQ(tree->currentItem(), item(label));
        EXPECT_TRUE(item(label)->isSelected()) << label;
        // After a wizard the offscreen platform leaves the window inactive; the window's focus widget is the one
        // that gets the keys once it is active again.
        EXPECT_EQ(window->focusWidget(), window->editor()) << label;
    }

    QTreeWidget* tree = nullptr;
};

// Walks the tree depth-first, each parent before its children, which must be the order in which
// the table lists its entries, headings included.
TEST_F(SnippetTreeTest, ShowsEveryEntryUnderItsGroupWithItsPictureAllClosed) {
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    std::vector<QTreeWidgetItem*> shown;
    std::vector<int> depths;
    // Held in a std::function so that the lambda can call itself for each child.
    const std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* entry, int depth) {
        shown.push_back(entry);
        depths.push_back(depth);
        for (int i = 0; i < entry->childCount(); ++i) {
            walk(entry->child(i), depth + 1);
        }
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        walk(tree->topLevelItem(i), 0);
    }
    const auto table = insert::snippetTree();
    // Equal counts mean the tree shows every table entry and nothing else. The loop below then
    // pairs them by position.
    ASSERT_EQ(shown.size(), table.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QString label = shown[i]->text(0);
        EXPECT_EQ(label.toStdString(), table[i].label);
        EXPECT_EQ(depths[i], table[i].level) << label.toStdString();
        EXPECT_FALSE(shown[i]->isExpanded()) << label.toStdString();
        // Every entry, headings too, must have an icon that renders at 16 by 16.
        EXPECT_FALSE(shown[i]->icon(0).pixmap(16, 16).isNull()) << label.toStdString();
    }
    // Nothing below the three groups shows until the user opens one.
    EXPECT_FALSE(tree->visualItemRect(item("Colors")).isValid());
}

TEST_F(SnippetTreeTest, DoubleClickedHeadingsOpenAndCloseAndFixedTextsGoInAtTheCaret) {
    // The caret sits between "a" and "b", at position 1, so anything inserted lands between them.
    setText("ab", 1, 1);
    doubleClick("JavaScript");
    EXPECT_TRUE(item("JavaScript")->isExpanded());
    doubleClick("Build your own");
    EXPECT_TRUE(item("Build your own")->isExpanded());
    // Both headings only opened, so the text is still "ab".
    EXPECT_EQ(text(), "ab") << "a heading inserts nothing";

    doubleClick("Comment");
    // The comment snippet went in at position 1, leaving "b" after it.
    EXPECT_EQ(text(), "a      // comment goes hereb");
    expectEntrySelectedAndEditorFocused("Comment");

    // Over a selection the text replaces it.
    setText("x[old]y", 1, 6);
    doubleClick("Start script");
    // Positions 1 to 6 select "[old]", which the script block replaces, leaving "x" before it and
    // "y" after it.
    EXPECT_EQ(text(), "x<SCRIPT LANGUAGE=\"JavaScript\">\n<!--Hide\n\n\n\n//-->\n</script>y");
    expectEntrySelectedAndEditorFocused("Start script");

    // A second double-click on an open heading closes it.
    doubleClick("Build your own");
    EXPECT_FALSE(item("Build your own")->isExpanded());
}

// Every entry shown keeps its whole label: the column widens as groups open, and the tree scrolls sideways
// once an entry is wider than the tree.
TEST_F(SnippetTreeTest, OpenGroupsWidenTheColumnSoThatLongEntriesScrollSidewaysWhole) {
    // Checks every entry that has a place on screen. Scrolled-out entries still have a non-empty
    // rectangle, so they are checked too.
    auto shownEntriesFitTheColumn = [this] {
        for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
            QTreeWidgetItem* entry = *it;
            const QRect place = tree->visualItemRect(entry);
            if (place.isEmpty()) {
                continue;  // under a closed group
            }
            // The minimum width is the icon's width plus the label's advance in the tree's font.
            const int needed = tree->iconSize().width() + tree->fontMetrics().horizontalAdvance(entry->text(0));
            EXPECT_GE(place.width(), needed) << entry->text(0).toStdString() << " is cut short";
        }
    };
    // Width of the column while every group is closed, compared again after everything is closed
    // at the end.
    const int closedWidth = tree->header()->sectionSize(0);
    shownEntriesFitTheColumn();

    // Open every heading with the mouse, scrolling it into view first as a user would.
    std::vector<QTreeWidgetItem*> headings;
    // The iterator visits every item, shown or not, parents before children. So each nested
    // heading has become visible by the time its parent has been opened.
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
        if ((*it)->childCount() > 0) {
            tree->scrollToItem(*it);
            // doubleClick looks the entry up again by its Latin-1 label, so this relies on
            // headings having unique labels.
            doubleClick((*it)->text(0).toLatin1().constData());
            ASSERT_TRUE((*it)->isExpanded()) << (*it)->text(0).toStdString();
            headings.push_back(*it);
        }
    }
    tree->scrollToTop();
    shownEntriesFitTheColumn();
    const int openWidth = tree->header()->sectionSize(0);
    EXPECT_GT(openWidth, closedWidth) << "entries under the groups are longer than the groups' names";
    // The horizontal scroll bar has a range exactly when the column is wider than the viewport.
    EXPECT_EQ(tree->horizontalScrollBar()->maximum() > 0, openWidth > tree->viewport()->width());

    // Closed again, innermost first, the column goes back to the groups' width.
    for (auto heading = headings.rbegin(); heading != headings.rend(); ++heading) {
        // Going through the headings in reverse closes children before their parents, so each
        // heading is still visible when it is clicked.
        tree->scrollToItem(*heading);
        doubleClick((*heading)->text(0).toLatin1().constData());
        ASSERT_FALSE((*heading)->isExpanded()) << (*heading)->text(0).toStdString();
    }
    EXPECT_EQ(tree->header()->sectionSize(0), closedWidth);
}

TEST_F(SnippetTreeTest, DoubleClickedTagEntryWrapsTheSelectionOrInsertsTheBarePair) {
    // Opens the group and then its "Text" subgroup, which makes "Bold" and "Underlined" visible.
    doubleClick("HTML properties");
    doubleClick("Text");
    setText("say Hello!", 4, 9);
    doubleClick("Bold");
    // Positions 4 to 9 select "Hello", and the pair of tags goes around it.
    EXPECT_EQ(text(), "say <b>Hello</b>!");
    expectEntrySelectedAndEditorFocused("Bold");

    setText("xy", 1, 1);
    doubleClick("Underlined");
    // With no selection the empty pair goes in at the caret.
    EXPECT_EQ(text(), "x<u></u>y");
    expectEntrySelectedAndEditorFocused("Underlined");
}

TEST_F(SnippetTreeTest, ButtonEntriesOpenTheButtonWizardInItsOpeningStateAndInsertOnlyOnOk) {
    doubleClick("JavaScript");
    doubleClick("Buttons");
    setText("[sel]", 0, 5);
    std::vector<int> typesAtOpening;
    std::vector<QString> facesAtOpening;
    // onNextModal registers a handler for the next modal dialog. It runs while the double-click
    // below is opening the wizard.
    onNextModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Stand Alone Buttons");
        auto* type = dialog->findChild<QComboBox*>("combo_type");
        auto* face = dialog->findChild<QLineEdit*>("textb_1");
        ASSERT_TRUE(type != nullptr && face != nullptr);
        typesAtOpening.push_back(type->currentIndex());
        facesAtOpening.push_back(face->text());
        // Index 5 of the type list is the Forward button, which is why the result calls
        // gohistory(1) although the entry clicked was "Back".
        pickFromList(type, 5);  // Forward button
        QTest::mouseClick(face, Qt::LeftButton);
        QTest::keyClicks(face, "Go");
        QTest::mouseClick(dialog->findChild<QAbstractButton*>("cb_1"), Qt::LeftButton);
    });
    doubleClick("Back");
    // The wizard's output replaces the whole selection "[sel]" and carries the typed face "Go" as
    // the button's value.
    EXPECT_EQ(text(),
              "<head>\n<SCRIPT LANGUAGE=\"JavaScript\">  <!-- hide this script tag\nfunction gohistory(a)\n{\n"
              "history.go(a);      // Go back or forward by one.\n}\n//<!-- done hiding -->\n</script>\n</head>"
              "\n\n\n<form method=\"post\">\n<input type=\"button\" value=\"Go\" width=\"\" "
              "onClick=\"gohistory(1)\">\n</form>\n");
    expectEntrySelectedAndEditorFocused("Back");

    // Another entry opens the same wizard as it first opened, and Escape leaves the selection alone.
    setText("[sel]", 0, 5);
    onNextModal([&](QWidget* dialog) {
        typesAtOpening.push_back(dialog->findChild<QComboBox*>("combo_type")->currentIndex());
        facesAtOpening.push_back(dialog->findChild<QLineEdit*>("textb_1")->text());
        // Typing before Escape makes sure a cancelled edit leaves nothing behind, both in the
        // editor and in the wizard's next opening.
        QTest::keyClicks(dialog->focusWidget(), "typed");
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    });
    doubleClick("Link");
    EXPECT_EQ(text(), "[sel]");
    expectEntrySelectedAndEditorFocused("Link");
    // Both openings show type index 0 and an empty face, so the first run's choices were not kept.
    EXPECT_EQ(typesAtOpening, (std::vector<int>{0, 0}));
    EXPECT_EQ(facesAtOpening, (std::vector<QString>{"", ""}));
}

TEST_F(SnippetTreeTest, TabFromTheTagListReachesTheTreeAndEnterOnALeafActsAsADoubleClick) {
    setText("ab", 1, 1);
    auto* tags = window->findChild<QComboBox*>("doctagbox");
    tags->setFocus();
    // Tab from the tag list must move the focus directly to the tree.
    QTest::keyClick(tags, Qt::Key_Tab);
    ASSERT_TRUE(tree->hasFocus());

    // With the focus just arrived, the current entry is the first group.
    ASSERT_EQ(tree->currentItem(), item("HTML properties"));
    QTest::keyClick(tree, Qt::Key_Down);  // the groups are closed: the next group
    ASSERT_EQ(tree->currentItem(), item("Form add-ins"));
    // Enter on a heading leaves the text alone and keeps the focus in the tree.
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(text(), "ab") << "Enter on a heading inserts nothing";
    EXPECT_TRUE(tree->hasFocus());

    QTest::keyClick(tree, Qt::Key_Right);  // opens it
    QTest::keyClick(tree, Qt::Key_Down);   // Submit button
    QTest::keyClick(tree, Qt::Key_Down);   // Reset button
    // Key_Enter, the keypad key, is handled like Return. The button's markup goes in at the caret,
    // between "a" and "b".
    QTest::keyClick(tree, Qt::Key_Enter);
    EXPECT_EQ(text(), "a<input type=\"reset\" name=\"Reset\" value=\"label here \">b");
    expectEntrySelectedAndEditorFocused("Reset button");
}

TEST_F(SnippetTreeTest, TextColourAsksForTheColourAndWrapsTheSelection) {
    doubleClick("HTML properties");
    doubleClick("Colors");
    // Positions 3 to 6 select "red".
    setText("my red!", 3, 6);
    onNextModal(
        [](QWidget* dialog) { QTest::mouseClick(dialog->findChild<QAbstractButton*>("cb_1"), Qt::LeftButton); });
    doubleClick("Text color");
    EXPECT_EQ(text(), "my <font color=\"#FFFFFF\">red</font>!");
    expectEntrySelectedAndEditorFocused("Text color");
}

}  // namespace
}  // namespace tessalin::testing
