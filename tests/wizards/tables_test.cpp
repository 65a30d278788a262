/*
 * Tests the tables wizard through a fake form view. Arrow buttons step the grid's columns and rows
 * between one and ten, writing the new count into the matching box when it changes. OK then builds
 * TABLE markup from the size, alignment and caption fields and the grid. Whether cell tags appear
 * depends on both count boxes holding text, while the number of cells follows the grid. Cancel or
 * the close box empty any earlier result.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "forms/palette.h"
#include "support/fake_form_view.h"
#include "wizards/page/tables.h"

namespace tessalin::wizards {
namespace {

using testing::FakeFormView;

// One cell with the default vertical and horizontal alignments, holding a blank. Attributes are
// joined with no space between them, matching the built markup.
const std::string cell = "<TD VALIGN=\"middle\"ALIGN=\"center\"> </TD>\n";

TEST(TablesWizard, OpensAtOneByOneWithTheDefaultAlignments) {
    tables form;
    FakeFormView view(form);
    view.open();
    EXPECT_EQ(view.gridColumns("grid_1"), 1);
    EXPECT_EQ(view.gridRows("grid_1"), 1);
    EXPECT_EQ(view.background("grid_1"), forms::libraryColour(7));
    EXPECT_EQ(forms::selectedText(view, "combo_capalign"), "top");
    EXPECT_EQ(forms::selectedText(view, "combo_talign"), "center");
    EXPECT_EQ(forms::selectedText(view, "combo_valign"), "middle");
    EXPECT_EQ(forms::selectedText(view, "combo_halign"), "center");
    EXPECT_EQ(view.items("combo_capalign"), (std::vector<std::string>{"top", "bottom", "left", "right"}));
    EXPECT_EQ(view.items("combo_valign"), (std::vector<std::string>{"top", "middle", "bottom"}));

    // The dialog template's static layout: caption, form name, border, the controls with tab stops
    // or fixed width, icons, list drop height and a label colour.
    const auto& dialog = form.dialogTemplate();
    EXPECT_EQ(dialog.caption, "Set up Table properties ");
    EXPECT_EQ(dialog.formName, "tables");
    EXPECT_FALSE(dialog.sizingBorder);
    std::set<std::string> tabStops;
    std::set<std::string> fixedWidth;
    for (const auto& control : dialog.controls) {
        if ((control.style & forms::Style::TabStop) != 0) {
            tabStops.emplace(control.name);
        }
        if ((control.style & forms::Style::NoHScroll) != 0) {
            fixedWidth.emplace(control.name);
        }
    }
    // Only these six controls take focus with Tab. A control gaining or losing TabStop will fail
    // this.
    EXPECT_EQ(tabStops, (std::set<std::string>{"widthbox", "spacebox", "paddingbox", "borderbox", "textb_1", "cb_1"}));
    EXPECT_EQ(fixedWidth,
              (std::set<std::string>{"widthbox", "spacebox", "paddingbox", "borderbox", "columns", "rows"}));
    EXPECT_EQ(forms::findControl(dialog, "columnup")->icon, "arrow_up");
    EXPECT_EQ(forms::findControl(dialog, "rowdown")->icon, "arrow_down");
    EXPECT_EQ(forms::findControl(dialog, "combo_capalign")->dropHeight, 86);
    EXPECT_EQ(forms::findControl(dialog, "label_3")->textColour, forms::libraryColour(6));
}

// An empty expected box text means the button never wrote a count into that box.
struct CountCase {
    const char* title;
    std::vector<const char*> clicks;
    int columns;
    int rows;
    const char* columnsBox;
    const char* rowsBox;
};

TEST(TablesWizard, ArrowButtonsStepTheGridWithinOneToTen) {
    // Ten ups from one reach ten after nine clicks. The tenth is at the cap and must change
    // nothing.
    const std::vector<const char*> tenUp(10, "columnup");
    // Nine ups take rows to ten, and one down brings them to nine.
    std::vector<const char*> nineUpThenDown(9, "rowup");
    nineUpThenDown.push_back("rowdown");
    const CountCase cases[] = {
        {"down at one changes nothing, not even the box", {"columndown", "rowdown"}, 1, 1, "", ""},
        {"one up each", {"columnup", "rowup"}, 2, 2, "2", "2"},
        {"up then down echoes one", {"columnup", "columndown"}, 1, 1, "1", ""},
        {"up stops at ten", tenUp, 10, 1, "10", ""},
        {"down from ten", nineUpThenDown, 1, 9, "", "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        tables form;
        FakeFormView view(form);
        view.open();
        for (const char* button : c.clicks) {
            view.click(button);
        }
        EXPECT_EQ(view.gridColumns("grid_1"), c.columns);
        EXPECT_EQ(view.gridRows("grid_1"), c.rows);
        EXPECT_EQ(view.text("columns"), c.columnsBox);
        EXPECT_EQ(view.text("rows"), c.rowsBox);
    }
}

// At ten, an up click neither steps the grid nor rewrites the columns box. The box is written only
// when the count actually changes, so a typed "x" survives.
TEST(TablesWizard, UpAtTenLeavesATypedBoxAlone) {
    tables form;
    FakeFormView view(form);
    view.open();
    for (int i = 0; i < 9; ++i) {
        view.click("columnup");
    }
    view.type("columns", "x");
    view.click("columnup");
    EXPECT_EQ(view.gridColumns("grid_1"), 10);
    EXPECT_EQ(view.text("columns"), "x");
}

// In each case the clicks run first, then the typing, then the list choices, all before OK.
struct TableCase {
    const char* title;
    std::vector<const char*> clicks;
    std::vector<std::pair<const char*, const char*>> typed;
    std::vector<std::pair<const char*, int>> chosen;
    std::string expected;
};

TEST(TablesWizard, OkBuildsTheTableFromTheBoxesAndTheGrid) {
    // The table tag holds, in order, WIDTH, BORDER, ALIGN, CELLSPACING, CELLPADDING, each only
    // when set. Caption text goes in unescaped, and only when non-empty. A list with index -1
    // drops its attribute, leaving "<TABLE >" and "<TD >". Cells appear only when both count boxes
    // hold text; with rows alone each row gets an empty <TD></TD>.
    const TableCase cases[] = {
        {"untouched", {}, {}, {}, "<TABLE ALIGN=\"center\">\n<TR></TR></TABLE>\n"},
        {"two by two with border and width",
         {"columnup", "rowup"},
         {{"borderbox", "1"}, {"widthbox", "80%"}},
         {},
         "<TABLE WIDTH=\"80%\"BORDER=\"1\"ALIGN=\"center\">\n<TR><TD VALIGN=\"middle\"ALIGN=\"center\"> </TD>\n<TD "
         "VALIGN=\"middle\"ALIGN=\"center\"> </TD>\n</TR>\n<TR><TD VALIGN=\"middle\"ALIGN=\"center\"> </TD>\n<TD "
         "VALIGN=\"middle\"ALIGN=\"center\"> </TD>\n</TR>\n</TABLE>\n"},
        {"up then down keeps one cell per row",
         {"columnup", "columndown", "rowup"},
         {},
         {},
         "<TABLE ALIGN=\"center\">\n<TR>" + cell + "</TR>\n<TR>" + cell + "</TR>\n</TABLE>\n"},
        {"rows set, columns never touched",
         {"rowup", "rowup"},
         {},
         {},
         "<TABLE ALIGN=\"center\">\n<TR><TD></TD></TR>\n<TR><TD></TD></TR>\n<TR><TD></TD></TR>\n</TABLE>\n"},
        {"columns set, rows never touched",
         {"columnup", "columnup", "columnup"},
         {},
         {},
         "<TABLE ALIGN=\"center\">\n<TR></TR></TABLE>\n"},
        {"typed count boxes count as set but the grid gives the counts",
         {},
         {{"columns", "5"}, {"rows", "3"}},
         {},
         "<TABLE ALIGN=\"center\">\n<TR>" + cell + "</TR>\n</TABLE>\n"},
        {"every attribute, in the table's fixed order",
         {"columnup", "rowup", "rowdown"},
         {{"widthbox", "100"}, {"borderbox", "0"}, {"spacebox", "2"}, {"paddingbox", "3"}},
         {{"combo_talign", 2}, {"combo_valign", 2}, {"combo_halign", 0}},
         "<TABLE WIDTH=\"100\"BORDER=\"0\"ALIGN=\"right\"CELLSPACING=\"2\"CELLPADDING=\"3\">\n<TR><TD "
         "VALIGN=\"bottom\"ALIGN=\"left\"> </TD>\n<TD VALIGN=\"bottom\"ALIGN=\"left\"> </TD>\n</TR>\n</TABLE>\n"},
        {"a caption follows the start tag",
         {},
         {{"textb_1", " Prices & \"fees\" "}},
         {{"combo_capalign", 1}},
         "<TABLE ALIGN=\"center\">\n<CAPTION ALIGN=\"bottom\"> Prices & \"fees\" </CAPTION>\n<TR></TR></TABLE>\n"},
        {"an empty caption is left out whatever its alignment",
         {},
         {},
         {{"combo_capalign", 3}},
         "<TABLE ALIGN=\"center\">\n<TR></TR></TABLE>\n"},
        {"lists without a selection drop their attributes",
         {"columnup", "columndown", "rowup", "rowdown"},
         {},
         {{"combo_talign", -1}, {"combo_valign", -1}, {"combo_halign", -1}},
         "<TABLE >\n<TR><TD > </TD>\n</TR>\n</TABLE>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // A new form and view per case, so no grid size or result carries over.
        tables form;
        FakeFormView view(form);
        view.open();
        for (const char* button : c.clicks) {
            view.click(button);
        }
        for (const auto& [box, text] : c.typed) {
            view.type(box, text);
        }
        for (const auto& [list, index] : c.chosen) {
            view.select(list, index);
        }
        // cb_1 is OK.
        view.click("cb_1");
        EXPECT_EQ(view.endResult(), forms::EndCode::Ok);
        EXPECT_EQ(form.result(), c.expected);
    }
}

TEST(TablesWizard, CancelAndTheCloseBoxEmptyAnEarlierResult) {
    // Runs once for the Cancel button (cb_2) and once for the close box.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        tables form;
        FakeFormView view(form);
        view.open();
        view.click("columnup");
        view.click("cb_1");
        ASSERT_FALSE(form.result().empty());

        // Opening again starts at one by one and leaves the last result alone until the dialog ends.
        view.open();
        // A result from the previous session stays until the new session ends, and is cleared only
        // by leaving without OK.
        EXPECT_FALSE(form.result().empty());
        EXPECT_EQ(view.gridColumns("grid_1"), 1);
        EXPECT_EQ(view.text("columns"), "");
        if (closeBox) {
            view.closeBox();
        } else {
            view.click("cb_2");
        }
        EXPECT_EQ(view.endResult(), forms::EndCode::Cancel);
        EXPECT_EQ(form.result(), "");
    }
}

}  // namespace
}  // namespace tessalin::wizards
