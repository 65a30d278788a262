/*
 * Tests of the button form driven through a FakeFormView. They cover the opening state of the kind
 * list and the five text boxes, and which boxes each of the seven kinds enables. They also cover
 * the markup OK builds for each kind, what empty boxes give, and that cancel or the close box
 * empties an earlier result. Each test builds a fresh form and view and opens it. enabledBoxes
 * reads the five enabled flags in a fixed order, so a whole state compares in one check.
 */
#include "wizards/page/buttonform.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/fake_form_view.h"

namespace tessalin::wizards {
namespace {

using testing::FakeFormView;

// enabledBoxes and every expected vector below list the flags in this order, so textb_frame is the
// fourth flag, not the fifth.
constexpr std::array<const char*, 5> boxes = {"textb_1", "textb_2", "textb_3", "textb_frame", "textb_4"};

std::vector<bool> enabledBoxes(const FakeFormView& view) {
    std::vector<bool> out;
    for (const char* box : boxes) {
        out.push_back(view.isEnabled(box));
    }
    return out;
}

TEST(buttonform, OpensOnTheLinkButtonWithTheSevenKindsListed) {
    buttonform form;
    FakeFormView view(form);
    view.open();
    EXPECT_EQ(view.selectedIndex("combo_type"), 0);
    EXPECT_EQ(view.items("combo_type"),
              (std::vector<std::string>{"Link button", "Link to frame button", "Submit button", "Reset button",
                                        "Back button", "Forward button", "View source button"}));
    // Kind 0 starts with the first, third and fifth flags on: textb_2 and textb_frame are off.
    EXPECT_EQ(enabledBoxes(view), (std::vector<bool>{true, false, true, false, true}));
}

TEST(buttonform, EachKindEnablesExactlyTheBoxesItUses) {
    // Indexed by kind. Only kind 1 enables textb_frame. Kinds 2 and 3 enable textb_2 and disable
    // textb_4. Kinds 4 to 6 keep only textb_1 and textb_3.
    const std::vector<bool> expected[] = {
        {true, false, true, false, true},  {true, false, true, true, true},   {true, true, true, false, false},
        {true, true, true, false, false},  {true, false, true, false, false}, {true, false, true, false, false},
        {true, false, true, false, false},
    };
    buttonform form;
    FakeFormView view(form);
    view.open();
    // Going backwards as well catches a box that is enabled but never disabled again.
    for (int type : {1, 2, 3, 4, 5, 6, 0, 6, 1, 0}) {
        SCOPED_TRACE(type);
        // The list raises SelectionChanged only when its entry changes, and the sequence never
        // repeats a kind twice in a row, so every step reaches the form.
        view.select("combo_type", type);
        EXPECT_EQ(enabledBoxes(view), expected[type]);
    }
}

// Script header that kinds 4 and 5 put before their form. The two kinds differ only in the
// gohistory argument, -1 or 1.
const char* const history =
    "<head>\n<SCRIPT LANGUAGE=\"JavaScript\">  <!-- hide this script tag\nfunction gohistory(a)\n{\n"
    "history.go(a);      // Go back or forward by one.\n}\n//<!-- done hiding -->\n</script>\n</head>\n";

// Every box holds text, typed while it was enabled; OK must read only the boxes of the chosen kind.
TEST(buttonform, OkBuildsEachKindFromItsOwnBoxesOnly) {
    // Indexed by kind. In kinds 0 and 1 the expected text has no space between the width attribute
    // and onclick.
    const std::string expected[] = {
        "<form><input type=\"button\" value=\"Home\" width=\"80\"onclick=\"parent.location='index.htm'\"></form>\n",
        "<form><input type=\"button\" value=\"Home\" width=\"80\"onclick=\"parent.main.location='index.htm'\">"
        "</form>\n",
        "<form><input type=\"submit\" name=\"go\" value=\"Home\" width=\"80\"></form>\n",
        "<form><input type=\"reset\" name=\"go\" value=\"Home\" width=\"80\"></form>\n",
        std::string(history) +
            "\n\n<form method=\"post\">\n<input type=\"button\" value=\"Home\" width=\"80\" "
            "onClick=\"gohistory(-1)\">\n</form>\n",
        std::string(history) +
            "\n\n<form method=\"post\">\n<input type=\"button\" value=\"Home\" width=\"80\" "
            "onClick=\"gohistory(1)\">\n</form>\n",
        "<form><input type=\"button\" value=\"Home\" width=\"80\" onClick= 'window.location = \"view-source:\" + "
        "window.location.href'></form>\n",
    };
    for (int type = 0; type < 7; ++type) {
        SCOPED_TRACE(type);
        buttonform form;
        FakeFormView view(form);
        view.open();
        // Kind 1 is selected first so that textb_frame is enabled while typed into. Kind 2 then
        // enables textb_2. After both, every box holds text, and only the final selection decides
        // which boxes OK reads.
        view.select("combo_type", 1);
        view.type("textb_1", "Home");
        view.type("textb_3", "80");
        view.type("textb_frame", "main");
        view.type("textb_4", "index.htm");
        view.select("combo_type", 2);
        view.type("textb_2", "go");
        view.select("combo_type", type);
        // cb_1 is this form's OK. It ends the run with EndCode::Ok and builds the result from the
        // last selected kind.
        view.click("cb_1");
        EXPECT_EQ(form.result(), expected[type]);
        EXPECT_EQ(view.endResult(), forms::EndCode::Ok);
    }
}

TEST(buttonform, EmptyBoxesGiveEmptyAttributes) {
    struct Case {
        int type;
        const char* expected;
    };
    // Only kinds 0 to 2 are checked. With nothing typed, each attribute is still written, with an
    // empty value, rather than left out.
    const Case cases[] = {
        {0, "<form><input type=\"button\" value=\"\" width=\"\"onclick=\"parent.location=''\"></form>\n"},
        {1, "<form><input type=\"button\" value=\"\" width=\"\"onclick=\"parent..location=''\"></form>\n"},
        {2, "<form><input type=\"submit\" name=\"\" value=\"\" width=\"\"></form>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        buttonform form;
        FakeFormView view(form);
        view.open();
        view.select("combo_type", c.type);
        view.click("cb_1");
        EXPECT_EQ(form.result(), c.expected);
    }
}

TEST(buttonform, CancelAndCloseBoxEmptyAnEarlierResult) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "cancel");
        buttonform form;
        FakeFormView view(form);
        view.open();
        // A first OK leaves a non-empty result for the second run to clear.
        view.click("cb_1");
        ASSERT_FALSE(form.result().empty());

        // A second opening on the same form and view. The kind and the typed text give the
        // cancelled run changes it must not turn into a result.
        view.open();
        view.select("combo_type", 3);
        view.type("textb_2", "clear");
        if (closeBox) {
            view.closeBox();
        } else {
            // cb_2 is this form's cancel button.
            view.click("cb_2");
        }
        // The earlier result is not kept: it ends up empty, and the run ends with Cancel.
        EXPECT_EQ(form.result(), "");
        EXPECT_EQ(view.endResult(), forms::EndCode::Cancel);
    }
}

}  // namespace
}  // namespace tessalin::wizards
