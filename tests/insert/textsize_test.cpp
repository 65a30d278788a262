/*
 * Tests the textsize dialog through a FakeFormView. combo_1 lists sixteen sizes in a fixed,
 * unsorted order, and each opening selects +1. OK (cb_1) stores the selected text as chosenSize,
 * and any way of cancelling clears it.
 */
#include "insert/textsize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_form_view.h"

namespace tessalin::insert {
namespace {

using testing::FakeFormView;

TEST(textsize, ListsTheSixteenSizesUnsortedAndOpensOnPlusOne) {
    textsize form;
    FakeFormView view(form);
    view.open();
    EXPECT_EQ(view.items("combo_1"), (std::vector<std::string>{"+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8", "-8",
                                                               "-7", "-6", "-5", "-4", "-3", "-2", "-1"}));
    EXPECT_EQ(view.text("combo_1"), "+1");
    view.click("cb_1");
    EXPECT_EQ(form.chosenSize(), "+1");
    EXPECT_EQ(view.endResult(), forms::EndCode::Ok);
}

TEST(textsize, OkTakesTheSelectedSizeAndEveryOpeningStartsOnPlusOneAgain) {
    struct Case {
        int index;
        const char* size;
    };
    // Each index maps to a list position: 1 is +2, 7 is +8, 8 jumps to -8, and 15 is -1.
    const Case cases[] = {{1, "+2"}, {7, "+8"}, {8, "-8"}, {15, "-1"}};
    textsize form;
    FakeFormView view(form);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // Reopening the same form must reset the selection to +1 every time.
        view.open();
        EXPECT_EQ(view.selectedIndex("combo_1"), 0);
        view.select("combo_1", c.index);
        view.click("cb_1");
        EXPECT_EQ(form.chosenSize(), c.size);
    }
}

TEST(textsize, CancelEscapeAndCloseBoxAfterAnEarlierOkEmptyTheChosenSize) {
    const char* ways[] = {"cancel", "escape", "close box"};
    for (const std::string way : ways) {
        SCOPED_TRACE(way);
        textsize form;
        FakeFormView view(form);
        view.open();
        view.select("combo_1", 2);
        view.click("cb_1");
        ASSERT_EQ(form.chosenSize(), "+3");

        // This is the second opening, after an OK that chose +3 at index 2.
        view.open();
        if (way == "cancel") {
            view.click("cb_2");
        } else if (way == "escape") {
            view.pressEscape();
        } else {
            view.closeBox();
        }
        // A cancel must clear the size rather than keep +3, so callers see an empty size.
        EXPECT_EQ(form.chosenSize(), "");
        EXPECT_EQ(view.endResult(), forms::EndCode::Cancel);
    }
}

}  // namespace
}  // namespace tessalin::insert
