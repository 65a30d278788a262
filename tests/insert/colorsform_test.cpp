/*
 * Tests the colour dialog. Clicking a cell of the 2 × 8 well cwell_1 puts the cell's hex text in
 * textb_2, its shade in the background of textb_color, and the same text in chosenColour(). OK
 * (cb_1) keeps the well's choice and ignores anything typed into the hex box. Cancel (cb_2),
 * Escape and the close box each empty the chosen colour and end with Cancel.
 */
#include "insert/colorsform.h"

#include <gtest/gtest.h>

#include "support/fake_form_view.h"

namespace tessalin::insert {
namespace {

using testing::FakeFormView;

TEST(colorsform, EachWellCellGivesItsColourTextToTheHexBoxAndItsShadeToTheSwatch) {
    struct Case {
        int column;
        int row;
        const char* text;
        forms::Rgb shade;
    };
    // Column 0 and column 1 pair up per row: white and black, then the greys 192 and 128, then
    // each primary or mixed colour at 255 in column 0 and at 128 in column 1, for example red
    // #FF0000 and #800000.
    const Case cases[] = {
        {0, 0, "#FFFFFF", {255, 255, 255}}, {1, 0, "#000000", {0, 0, 0}},     {0, 1, "#C0C0C0", {192, 192, 192}},
        {1, 1, "#808080", {128, 128, 128}}, {0, 2, "#FF0000", {255, 0, 0}},   {1, 2, "#800000", {128, 0, 0}},
        {0, 3, "#FFFF00", {255, 255, 0}},   {1, 3, "#808000", {128, 128, 0}}, {0, 4, "#00FF00", {0, 255, 0}},
        {1, 4, "#008000", {0, 128, 0}},     {0, 5, "#00FFFF", {0, 255, 255}}, {1, 5, "#008080", {0, 128, 128}},
        {0, 6, "#0000FF", {0, 0, 255}},     {1, 6, "#000080", {0, 0, 128}},   {0, 7, "#FF00FF", {255, 0, 255}},
        {1, 7, "#800080", {128, 0, 128}},
    };
    colorsform form;
    FakeFormView view(form);
    view.open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        view.clickWell("cwell_1", {c.column, c.row});
        EXPECT_EQ(view.text("textb_2"), c.text);
        EXPECT_EQ(view.background("textb_color"), c.shade);
        EXPECT_EQ(form.chosenColour(), c.text);
    }
    // The last cell clicked was (1, 7), so OK keeps "#800080".
    view.click("cb_1");
    EXPECT_EQ(form.chosenColour(), "#800080");
    EXPECT_EQ(view.endResult(), forms::EndCode::Ok);
}

TEST(colorsform, OpeningTakesTheWellsStartingCellAndSelectIgnoresTheHexBox) {
    colorsform form;
    FakeFormView view(form);
    view.open();
    // Opening takes the starting cell's colour without any click; white matches cell (0, 0).
    EXPECT_EQ(form.chosenColour(), "#FFFFFF");
    EXPECT_EQ(view.background("textb_color"), (forms::Rgb{255, 255, 255}));

    view.clickWell("cwell_1", {1, 5});
    view.type("textb_2", "#123456");
    // The typed "#123456" is ignored: OK returns the well's (1, 5) colour, "#008080".
    view.click("cb_1");
    EXPECT_EQ(form.chosenColour(), "#008080");
    EXPECT_EQ(view.endResult(), forms::EndCode::Ok);
}

TEST(colorsform, CancelEscapeAndCloseBoxEmptyTheChosenColour) {
    const char* ways[] = {"cancel", "escape", "close box"};
    for (const std::string way : ways) {
        SCOPED_TRACE(way);
        colorsform form;
        FakeFormView view(form);
        view.open();
        // Choosing red first shows that leaving clears a colour already chosen, not one that was
        // never set.
        view.clickWell("cwell_1", {0, 2});
        if (way == "cancel") {
            view.click("cb_2");
        } else if (way == "escape") {
            view.pressEscape();
        } else {
            view.closeBox();
        }
        EXPECT_EQ(form.chosenColour(), "");
        EXPECT_EQ(view.endResult(), forms::EndCode::Cancel);
    }
}

}  // namespace
}  // namespace tessalin::insert
