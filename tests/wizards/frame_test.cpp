/*
 * Tests of the frame wizard through a FakeFormView. They cover its opening state and template, and
 * the frameset markup OK builds for two- and three-frame layouts split by width or by height. They
 * also cover how the two scroll bars fill their percentage boxes and move the preview bars, and
 * that text typed after a scroll wins. Finally, cancel or the close box must empty an earlier
 * result. Each case builds a fresh Frame and view and opens it before acting.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/fake_form_view.h"
#include "wizards/page/frame.h"

namespace tessalin::wizards {
namespace {

using testing::FakeFormView;

// Ending shared by every expected result: a closing FRAMESET, the no-frames message, then a second
// closing FRAMESET. The three-frame layouts, which nest a frameset, end the same way.
const std::string tail =
    "</FRAMESET>\n<NOFRAME>If you can see this, your browser doesn't support frames!\n</NOFRAME>\n</FRAMESET>\n";

TEST(FrameWizard, OpensWithWidthCheckedAutoScrollingAndEmptyBoxes) {
    Frame form;
    FakeFormView view(form);
    view.open();
    EXPECT_TRUE(view.isChecked("optb_wide"));
    EXPECT_FALSE(view.isChecked("optb_long"));
    EXPECT_EQ(view.items("combo_1"), (std::vector<std::string>{"no", "auto", "yes"}));
    // Index 1 of no, auto, yes: scrolling starts at auto, which is why an untouched OK writes
    // SCROLLING="auto".
    EXPECT_EQ(view.selectedIndex("combo_1"), 1);
    for (const char* box : {"textb_1", "textb_2", "textb_3", "src1", "src2", "src3", "horzbox", "vertbox"}) {
        EXPECT_EQ(view.text(box), "") << box;
    }

    const auto& dialog = form.dialogTemplate();
    EXPECT_EQ(dialog.caption, "Set frame properties");
    EXPECT_EQ(dialog.formName, "Frame");
    EXPECT_EQ(dialog.width, 391);
    EXPECT_EQ(dialog.height, 179);
    EXPECT_TRUE(dialog.sizingBorder);
    // Gathered into a set so template order doesn't matter. The option buttons, combo_1, both
    // scroll bars and cb_2 are absent from the expected set.
    std::set<std::string> tabStops;
    for (const auto& control : dialog.controls) {
        if ((control.style & forms::Style::TabStop) != 0) {
            tabStops.emplace(control.name);
        }
    }
    EXPECT_EQ(tabStops, (std::set<std::string>{"textb_1", "textb_2", "textb_3", "src1", "src2", "src3", "horzbox",
                                               "vertbox", "cb_1"}));
    EXPECT_EQ(forms::findControl(dialog, "combo_1")->dropHeight, 125);
    EXPECT_EQ(forms::findControl(dialog, "vscroll_1")->tooltip, "Set the vertical frame percentage");
    EXPECT_EQ(forms::findControl(dialog, "hscroll_1")->tooltip, "Set the Horizontal frame percentage");
}

TEST(FrameWizard, OkOnAnUntouchedDialogGivesTwoEmptyColumns) {
    Frame form;
    FakeFormView view(form);
    view.open();
    view.click("cb_1");
    EXPECT_EQ(view.endResult(), forms::EndCode::Ok);
    // Empty boxes still give the whole two-frame structure, with an empty Cols value and empty
    // names and sources. Cols rather than Rows comes from the width option being checked at
    // opening.
    EXPECT_EQ(form.result(),
              "<FRAMESET Cols=\"\">\n<FRAME NAME=\"\" SRC=\"\" SCROLLING=\"auto\">\n<FRAME NAME=\"\" SRC=\"\" "
              "SCROLLING=\"auto\">\n</FRAMESET>\n<NOFRAME>If you can see this, your browser doesn't support "
              "frames!\n</NOFRAME>\n</FRAMESET>\n");
}

// One layout: the option button to click, a scrolling index into no, auto, yes, and the third
// frame's name and source. The first two frames are nav and main in every case.
struct LayoutCase {
    const char* title;
    const char* option;
    int scrolling;
    const char* third;
    const char* thirdSource;
    std::string expected;
};

TEST(FrameWizard, BuildsEachLayoutFromTheOptionAndTheThirdName) {
    // A third frame appears only when textb_3 is non-empty: a lone blank counts, but a source
    // alone does not. The second split nests inside the first, Rows inside Cols for width and Cols
    // inside Rows for height.
    const LayoutCase cases[] = {
        {"width, two frames", "optb_wide", 0, "", "",
         "<FRAMESET Cols=\"25%,75%\">\n<FRAME NAME=\"nav\" SRC=\"nav.htm\" SCROLLING=\"no\">\n"
         "<FRAME NAME=\"main\" SRC=\"main.htm\" SCROLLING=\"no\">\n" +
             tail},
        {"width, three frames", "optb_wide", 2, "foot", "foot.htm",
         "<FRAMESET Cols=\"25%,75%\">\n<FRAME NAME=\"nav\" SRC=\"nav.htm\" SCROLLING=\"yes\">\n"
         "<FRAMESET Rows=\"60%,40%\">\n<FRAME NAME=\"main\" SRC=\"main.htm\" SCROLLING=\"yes\">\n"
         "<FRAME NAME=\"foot\" SRC=\"foot.htm\" SCROLLING=\"yes\">\n" +
             tail},
        {"height, two frames", "optb_long", 1, "", "",
         "<FRAMESET Rows=\"60%,40%\">\n<FRAME NAME=\"nav\" SRC=\"nav.htm\" SCROLLING=\"auto\">\n"
         "<FRAME NAME=\"main\" SRC=\"main.htm\" SCROLLING=\"auto\">\n" +
             tail},
        {"height, three frames", "optb_long", 0, "foot", "",
         "<FRAMESET Rows=\"60%,40%\">\n<FRAME NAME=\"nav\" SRC=\"nav.htm\" SCROLLING=\"no\">\n"
         "<FRAMESET Cols=\"25%,75%\">\n<FRAME NAME=\"main\" SRC=\"main.htm\" SCROLLING=\"no\">\n"
         "<FRAME NAME=\"foot\" SRC=\"\" SCROLLING=\"no\">\n" +
             tail},
        {"a third source without a name is left out", "optb_wide", 1, "", "foot.htm",
         "<FRAMESET Cols=\"25%,75%\">\n<FRAME NAME=\"nav\" SRC=\"nav.htm\" SCROLLING=\"auto\">\n"
         "<FRAME NAME=\"main\" SRC=\"main.htm\" SCROLLING=\"auto\">\n" +
             tail},
        {"a blank third name still counts", "optb_wide", 1, " ", "",
         "<FRAMESET Cols=\"25%,75%\">\n<FRAME NAME=\"nav\" SRC=\"nav.htm\" SCROLLING=\"auto\">\n"
         "<FRAMESET Rows=\"60%,40%\">\n<FRAME NAME=\"main\" SRC=\"main.htm\" SCROLLING=\"auto\">\n"
         "<FRAME NAME=\" \" SRC=\"\" SCROLLING=\"auto\">\n" +
             tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Frame form;
        FakeFormView view(form);
        view.open();
        view.click(c.option);
        // Positions 25 and 60 write 25%,75% into horzbox and 60%,40% into vertbox. The width
        // option reads Cols from horzbox, and the height option reads Rows from vertbox, as the
        // expected strings show.
        view.scroll("hscroll_1", 25);
        view.scroll("vscroll_1", 60);
        // Every frame, the third one included, takes this one scrolling value.
        view.select("combo_1", c.scrolling);
        view.type("textb_1", "nav");
        view.type("src1", "nav.htm");
        view.type("textb_2", "main");
        view.type("src2", "main.htm");
        // Typing an empty string still focuses and sets the box, so the two-frame cases have an
        // empty textb_3.
        view.type("textb_3", c.third);
        view.type("src3", c.thirdSource);
        view.click("cb_1");
        EXPECT_EQ(view.endResult(), forms::EndCode::Ok);
        EXPECT_EQ(form.result(), c.expected);
    }
}

TEST(FrameWizard, HeightWithTwoFramesGivesTheTopAndMainExample) {
    Frame form;
    FakeFormView view(form);
    view.open();
    view.click("optb_long");
    // Typed percentages go into Rows as they are, with no scroll at all.
    view.type("vertbox", "20%,80%");
    view.type("textb_1", "top");
    view.type("textb_2", "main");
    view.type("src1", "top.htm");
    view.type("src2", "main.htm");
    view.select("combo_1", 0);
    view.click("cb_1");
    EXPECT_EQ(form.result(),
              "<FRAMESET Rows=\"20%,80%\">\n<FRAME NAME=\"top\" SRC=\"top.htm\" SCROLLING=\"no\">\n<FRAME "
              "NAME=\"main\" SRC=\"main.htm\" SCROLLING=\"no\">\n</FRAMESET>\n<NOFRAME>If you can see this, your "
              "browser doesn't support frames!\n</NOFRAME>\n</FRAMESET>\n");
}

// barPixel is the preview bar's coordinate along the split. The other coordinate stays at 40.
struct ScrollCase {
    int position;
    const char* percentages;
    int barPixel;  // where the moving preview bar lands along the split
};

TEST(FrameWizard, ScrollBarsFillTheirBoxAndMoveThePreviewBars) {
    // Positions 0 and 100 empty the box instead of writing 0% or 100%. The bar lands at 30 + 2 ×
    // position at every position: 1 gives 32, 30 gives 90, 50 gives 130, 99 gives 228, and the
    // ends give 30 and 230.
    const ScrollCase cases[] = {
        {0, "", 30}, {1, "1%,99%", 32}, {30, "30%,70%", 90}, {50, "50%,50%", 130}, {99, "99%,1%", 228}, {100, "", 230},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        Frame form;
        FakeFormView view(form);
        view.open();
        // Both boxes hold typed text first. The checks then show that a scroll overwrites only its
        // own box and, at 0 or 100, empties it.
        view.type("horzbox", "typed");
        view.type("vertbox", "typed");

        view.scroll("hscroll_1", c.position);
        EXPECT_EQ(view.text("horzbox"), c.percentages);
        EXPECT_EQ(view.text("vertbox"), "typed");
        EXPECT_EQ(view.controlRect("vsplit_1").x, c.barPixel);
        EXPECT_EQ(view.controlRect("vsplit_1").y, 40);
        // The form keeps the horizontal bar's line step at 1 through the scroll.
        EXPECT_EQ(view.lineStep("hscroll_1"), 1);

        view.scroll("vscroll_1", c.position);
        EXPECT_EQ(view.text("vertbox"), c.percentages);
        // The horizontal preview bar moves only along y, and its x stays at 40, mirroring the
        // vertical bar checked above.
        EXPECT_EQ(view.controlRect("hsplit_1").x, 40);
        EXPECT_EQ(view.controlRect("hsplit_1").y, c.barPixel);
    }
}

TEST(FrameWizard, TextTypedAfterTheLastScrollIsWhatOkUses) {
    Frame form;
    FakeFormView view(form);
    view.open();
    view.scroll("hscroll_1", 30);
    // Typing after the scroll replaces the 30%,70% the scroll wrote, because OK reads the box, not
    // the bar.
    view.type("horzbox", "200,*");
    view.click("cb_1");
    EXPECT_EQ(form.result(),
              "<FRAMESET Cols=\"200,*\">\n<FRAME NAME=\"\" SRC=\"\" SCROLLING=\"auto\">\n<FRAME NAME=\"\" SRC=\"\" "
              "SCROLLING=\"auto\">\n" +
                  tail);
}

TEST(FrameWizard, CancelAndTheCloseBoxEmptyAnEarlierResult) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        Frame form;
        FakeFormView view(form);
        view.open();
        view.type("textb_1", "left");
        view.click("cb_1");
        ASSERT_FALSE(form.result().empty());

        // Opening again starts afresh and leaves the last result alone until the dialog ends.
        view.open();
        EXPECT_FALSE(form.result().empty());
        // The controls are back in their template state: an empty name, with the width option
        // checked.
        EXPECT_EQ(view.text("textb_1"), "");
        EXPECT_TRUE(view.isChecked("optb_wide"));
        if (closeBox) {
            view.closeBox();
        } else {
            // cb_2 is this form's cancel button. The close box reaches the same Cancel end through
            // the dialog rules.
            view.click("cb_2");
        }
        EXPECT_EQ(view.endResult(), forms::EndCode::Cancel);
        // The result is emptied either way, not restored to the first run's markup.
        EXPECT_EQ(form.result(), "");
    }
}

}  // namespace
}  // namespace tessalin::wizards
