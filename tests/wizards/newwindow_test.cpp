/*
 * Tests the new-window script wizard, which turns a function name, an address, size, position,
 * three bar choices and one of three link types into a head script plus a body link. Rig wires the
 * form to an in-memory settings store and to fakes for file choosing, program launching and
 * message boxes, then opens the view. The tests check the generated text, the option and box state
 * on each opening, the error for a missing name and the ways of leaving. They also check how image
 * browsing and the image editor pass paths through the settings and the launcher.
 */
#include "wizards/script/newwindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/memory_settings_store.h"
#include "support/fake_form_view.h"
#include "support/fake_services.h"
#include "support/ways_out.h"

namespace tessalin::wizards {
namespace {

using document::MemorySettingsStore;
using testing::FakeFileChooser;
using testing::FakeFormView;
using testing::FakeLauncher;
using testing::FakeMessageBox;

// Members are built in declaration order, so the settings and fakes exist before form binds to
// them, and form exists before view wraps it.
struct Rig {
    MemorySettingsStore settings;
    FakeFileChooser files;
    FakeLauncher launcher;
    FakeMessageBox messages;
    // The last argument is a fixed home path handed to the form.
    Newwindow form{settings, files, launcher, messages, "/home/ann"};
    FakeFormView view{form};
    // Opening in the constructor means every test starts with an open dialog. A later open()
    // begins a new session on the same form.
    Rig() { view.open(); }
};

// One text per box, in the order the case tables list them: name, address, height, width, X, Y,
// then the three link texts.
struct Fields {
    const char* name;
    const char* url;
    const char* height;
    const char* width;
    const char* x;
    const char* y;
    const char* button;
    const char* text;
    const char* image;
};

// Any string other than "button" or "text" selects the image option, which is how the "image"
// cases reach optb_img.
const char* optionOf(const std::string& linkType) {
    return linkType == "button" ? "optb_button" : linkType == "text" ? "optb_text" : "optb_img";
}

// Fills every box, the link boxes of the other link types too, then picks the link type.
void fill(FakeFormView& view, const std::string& linkType, const Fields& f) {
    // The text and image boxes start disabled while the button link is checked. fill therefore
    // clicks their option buttons to enable each box before typing into it. The final click picks
    // the wanted type, so the result must use only that type's box while the other boxes still
    // hold text.
    view.type("textb_height", f.height);
    view.type("textb_width", f.width);
    view.type("textb_X", f.x);
    view.type("textb_Y", f.y);
    view.type("textb_url", f.url);
    view.type("textb_button", f.button);
    view.click("optb_text");
    view.type("textb_text", f.text);
    view.click("optb_img");
    view.type("textb_img", f.image);
    view.type("textb_name", f.name);
    // This click decides the link type that OK uses, whatever was clicked before.
    view.click(optionOf(linkType));
}

// The error text expected when OK is pressed with an empty function name. It is compared exactly,
// so the leading newline and trailing blanks must match.
const std::string missingName = "\n  You must have a function name for this JavaScript!      ";

// Most rows share the same fields and differ only in link type and bars, so the output differences
// come from those two choices. Trace: height 300 and width 400 come out as "width=400,height=300",
// and X 10, Y 20 as screenX=10,screenY=20. The button link is wrapped in a form element; the text
// and image links are anchors with an empty href whose onClick calls the function.
TEST(Newwindow, OkBuildsTheScriptAndTheLinkOfTheCheckedTypePieceByPiece) {
    struct Case {
        std::string linkType;
        std::vector<std::string> bars;  // bar option buttons clicked
        Fields fields;
        const char* expected;
    };
    const Case cases[] = {
        {"button",
         {},
         {"openWin", "page2.htm", "300", "400", "10", "20", "Open", "See more", "pic.gif"},
         "<head><script language=\"JavaScript\">\n"
         "<!-- hide\n"
         "function openWin() {\n"
         "  newWin= open(\"page2.htm\", \"displayWindow\", \n"
         "  \"width=400,height=300,status=yes,toolbar=no,menubar=no,screenX=10,screenY=20\");\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<form>\n"
         "<input type=\"button\" VALUE=\"Open\" onClick=\"openWin();return false;\">\n"
         "</form>\n"
         "</body>\n"},
        {"text",
         {},
         {"openWin", "page2.htm", "300", "400", "10", "20", "Open", "See more", "pic.gif"},
         "<head><script language=\"JavaScript\">\n"
         "<!-- hide\n"
         "function openWin() {\n"
         "  newWin= open(\"page2.htm\", \"displayWindow\", \n"
         "  \"width=400,height=300,status=yes,toolbar=no,menubar=no,screenX=10,screenY=20\");\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<a href=\"\" onClick=\"openWin();return false;\">See more</a>\n"
         "</body>"},
        {"image",
         {},
         {"openWin", "page2.htm", "300", "400", "10", "20", "Open", "See more", "pic.gif"},
         "<head><script language=\"JavaScript\">\n"
         "<!-- hide\n"
         "function openWin() {\n"
         "  newWin= open(\"page2.htm\", \"displayWindow\", \n"
         "  \"width=400,height=300,status=yes,toolbar=no,menubar=no,screenX=10,screenY=20\");\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<a href=\"\" onClick=\"openWin();return false;\"><img src=\"pic.gif\" border=\"0\"></a>\n"
         "</body>\n"},
        // Every bar the other way.
        {"button",
         {"optb_statno", "optb_toolyes", "optb_menuyes"},
         {"openWin", "page2.htm", "300", "400", "10", "20", "Open", "See more", "pic.gif"},
         "<head><script language=\"JavaScript\">\n"
         "<!-- hide\n"
         "function openWin() {\n"
         "  newWin= open(\"page2.htm\", \"displayWindow\", \n"
         "  \"width=400,height=300,status=no,toolbar=yes,menubar=yes,screenX=10,screenY=20\");\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<form>\n"
         "<input type=\"button\" VALUE=\"Open\" onClick=\"openWin();return false;\">\n"
         "</form>\n"
         "</body>\n"},
        // Only the tool bar changed.
        {"text",
         {"optb_toolyes"},
         {"openWin", "page2.htm", "300", "400", "10", "20", "Open", "See more", "pic.gif"},
         "<head><script language=\"JavaScript\">\n"
         "<!-- hide\n"
         "function openWin() {\n"
         "  newWin= open(\"page2.htm\", \"displayWindow\", \n"
         "  \"width=400,height=300,status=yes,toolbar=yes,menubar=no,screenX=10,screenY=20\");\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<a href=\"\" onClick=\"openWin();return false;\">See more</a>\n"
         "</body>"},
        // Status off, menu on.
        {"image",
         {"optb_statno", "optb_menuyes"},
         {"openWin", "page2.htm", "300", "400", "10", "20", "Open", "See more", "pic.gif"},
         "<head><script language=\"JavaScript\">\n"
         "<!-- hide\n"
         "function openWin() {\n"
         "  newWin= open(\"page2.htm\", \"displayWindow\", \n"
         "  \"width=400,height=300,status=no,toolbar=no,menubar=yes,screenX=10,screenY=20\");\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<a href=\"\" onClick=\"openWin();return false;\"><img src=\"pic.gif\" border=\"0\"></a>\n"
         "</body>\n"},
        // Only a function name: every key stays, with an empty value.
        {"button",
         {},
         {"openWin", "", "", "", "", "", "", "", ""},
         "<head><script language=\"JavaScript\">\n"
         "<!-- hide\n"
         "function openWin() {\n"
         "  newWin= open(\"\", \"displayWindow\", \n"
         "  \"width=,height=,status=yes,toolbar=no,menubar=no,screenX=,screenY=\");\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<form>\n"
         "<input type=\"button\" VALUE=\"\" onClick=\"openWin();return false;\">\n"
         "</form>\n"
         "</body>\n"},
        // A name of blanks counts and goes in twice.
        {"text",
         {},
         {"   ", "page2.htm", "300", "400", "10", "20", "Open", "See more", "pic.gif"},
         "<head><script language=\"JavaScript\">\n"
         "<!-- hide\n"
         "function    () {\n"
         "  newWin= open(\"page2.htm\", \"displayWindow\", \n"
         "  \"width=400,height=300,status=yes,toolbar=no,menubar=no,screenX=10,screenY=20\");\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<a href=\"\" onClick=\"   ();return false;\">See more</a>\n"
         "</body>"},
        // Taken as typed: no checks, no quoting.
        {"button",
         {},
         {"openWin", "a \"b\".htm?x=1&y=2", "big", "50%", "-5", " 7 ", "Say \"hi\"", "See more", "pic.gif"},
         "<head><script language=\"JavaScript\">\n"
         "<!-- hide\n"
         "function openWin() {\n"
         "  newWin= open(\"a \"b\".htm?x=1&y=2\", \"displayWindow\", \n"
         "  \"width=50%,height=big,status=yes,toolbar=no,menubar=no,screenX=-5,screenY= 7 \");\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<form>\n"
         "<input type=\"button\" VALUE=\"Say \"hi\"\" onClick=\"openWin();return false;\">\n"
         "</form>\n"
         "</body>\n"},
    };
    // Each case gets a new Rig, so no choice or text carries over from the previous case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linkType + ", function \"" + c.fields.name + "\", address \"" + c.fields.url + "\"");
        Rig r;
        fill(r.view, c.linkType, c.fields);
        // The bars are clicked after fill and flip the defaults of status yes, toolbar no and
        // menubar no.
        for (const auto& bar : c.bars) {
            r.view.click(bar);
        }
        r.view.click("cb_1");
        EXPECT_EQ(r.form.result(), c.expected);
        EXPECT_EQ(r.view.endResult(), forms::EndCode::Ok);
        // A function name is present in every row, so OK must show no message at all.
        EXPECT_TRUE(r.messages.shown.empty());
        // The caption used for messages is fixed and is checked even when no message was shown.
        EXPECT_EQ(r.form.messageCaption(), "Tessalin 1.0");
    }
}

// Two runs on one Rig. The second run checks that after an OK with the status bar off and the
// image link picked, reopening restores every default and empties every box.
TEST(Newwindow, OpensWithStatusBarOnToolAndMenuBarsOffAndTheButtonLink) {
    Rig r;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first opening" : "after an OK with other choices");
        for (const char* on : {"optb_statyes", "optb_toolno", "optb_menuno", "optb_button"}) {
            EXPECT_TRUE(r.view.isChecked(on)) << on;
        }
        for (const char* off : {"optb_statno", "optb_toolyes", "optb_menuyes", "optb_text", "optb_img"}) {
            EXPECT_FALSE(r.view.isChecked(off)) << off;
        }
        for (const char* box :
             {"textb_height", "textb_width", "textb_X", "textb_Y", "textb_url", "textb_button", "textb_name"}) {
            EXPECT_TRUE(r.view.isEnabled(box)) << box;
            EXPECT_EQ(r.view.text(box), "") << box;
        }
        // These two boxes are disabled on opening because the button link is checked by default.
        for (const char* box : {"textb_text", "textb_img"}) {
            EXPECT_FALSE(r.view.isEnabled(box)) << box;
            EXPECT_EQ(r.view.text(box), "") << box;
        }
        // The choices are changed, and a name is typed so OK can close the dialog.
        r.view.click("optb_statno");
        r.view.click("optb_img");
        r.view.type("textb_name", "f");
        r.view.click("cb_1");
        // If the dialog were still open, reopening would not start a new session and the second
        // run would check nothing, so the test stops here.
        ASSERT_FALSE(r.view.isOpen());
        r.view.open();
    }
}

// The steps go image, text, button and then image again, so each switch shows that the previously
// enabled link box is disabled again. The six boxes that are not link boxes stay enabled
// throughout.
TEST(Newwindow, EachLinkTypeEnablesOnlyItsOwnBoxAndEachBarPairKeepsOneChecked) {
    Rig r;
    const struct {
        const char* option;
        bool button;
        bool text;
        bool image;
    } steps[] = {
        {"optb_img", false, false, true},
        {"optb_text", false, true, false},
        {"optb_button", true, false, false},
        {"optb_img", false, false, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.option);
        r.view.click(step.option);
        EXPECT_EQ(r.view.isEnabled("textb_button"), step.button);
        EXPECT_EQ(r.view.isEnabled("textb_text"), step.text);
        EXPECT_EQ(r.view.isEnabled("textb_img"), step.image);
        for (const char* box : {"textb_height", "textb_width", "textb_X", "textb_Y", "textb_url", "textb_name"}) {
            EXPECT_TRUE(r.view.isEnabled(box)) << box;
        }
    }
    // The four groups are independent of each other.
    r.view.click("optb_statno");
    // The status and tool groups each flip to their other button. The menu group is untouched and
    // keeps its default, and the link group keeps image from the last step.
    r.view.click("optb_toolyes");
    EXPECT_TRUE(r.view.isChecked("optb_statno"));
    EXPECT_FALSE(r.view.isChecked("optb_statyes"));
    EXPECT_TRUE(r.view.isChecked("optb_toolyes"));
    EXPECT_FALSE(r.view.isChecked("optb_toolno"));
    EXPECT_TRUE(r.view.isChecked("optb_menuno"));
    EXPECT_TRUE(r.view.isChecked("optb_img"));
}

// The missing-name path is checked right after opening and with every other box filled. In both
// cases the dialog stays open, the result keeps the text of the earlier successful OK, and exactly
// one error message with an OK button is shown.
TEST(Newwindow, OkWithoutAFunctionNameShowsTheMessageAndKeepsTheDialogAndTheEarlierResult) {
    for (bool fresh : {true, false}) {
        SCOPED_TRACE(fresh ? "right after opening" : "every other box filled");
        Rig r;
        r.view.type("textb_name", "first");
        r.view.click("cb_1");
        const std::string earlier = r.form.result();
        ASSERT_FALSE(earlier.empty());

        r.view.open();
        if (!fresh) {
            // An empty function name with every other field filled, and the text link picked.
            fill(r.view, "text", {"", "page.htm", "1", "2", "3", "4", "b", "t", "i"});
        }
        r.view.click("cb_1");
        EXPECT_TRUE(r.view.isOpen());
        // A refused OK leaves the result from the earlier session untouched rather than emptying
        // it.
        EXPECT_EQ(r.form.result(), earlier);
        ASSERT_EQ(r.messages.shown.size(), 1u);
        EXPECT_EQ(r.messages.shown[0].caption, "Tessalin 1.0");
        EXPECT_EQ(r.messages.shown[0].text, missingName);
        EXPECT_EQ(r.messages.shown[0].icon, forms::MessageIcon::Error);
        EXPECT_EQ(r.messages.shown[0].buttons, forms::MessageButtons::Ok);
        EXPECT_EQ(r.form.messageCaption(), "Tessalin 1.0");
    }
}

// The probe Rig exists only so waysOut can list the ways of leaving. Each way then gets its own
// Rig with a prior successful OK, and leaving must empty the result and end with Cancel.
TEST(Newwindow, CancelEscapeAndCloseBoxEmptyAnEarlierResultAndEnterPressesOk) {
    Rig probe;
    for (const auto way : testing::waysOut(probe.form)) {
        SCOPED_TRACE(testing::nameOf(way));
        Rig r;
        r.view.type("textb_name", "f");
        r.view.click("cb_1");
        ASSERT_FALSE(r.form.result().empty());

        r.view.open();
        r.view.type("textb_name", "g");
        testing::leave(r.view, r.form, way);
        EXPECT_EQ(r.form.result(), "");
        EXPECT_EQ(r.view.endResult(), forms::EndCode::Cancel);
    }
    // After the loop, a separate Rig shows that pressing Enter acts as OK.
    Rig r;
    r.view.type("textb_name", "go");
    r.view.pressEnter();
    EXPECT_EQ(r.view.endResult(), forms::EndCode::Ok);
    // The typed name "go" must appear in the function header of the result.
    EXPECT_NE(r.form.result().find("function go() {"), std::string::npos);
}

// The queued answer is what the fake chooser returns. cb_imgbrw works even while the image box is
// disabled, and the box receives the file name without its directory. The full path is kept both
// in the form and under "LastImage" in the settings.
TEST(Newwindow, BrowseForImagePutsTheBareFileNameIntoTheImageBoxAndTheEditorGetsTheFullPath) {
    Rig r;
    r.files.answers.push_back({true, "/pics/logo.gif"});
    r.view.click("cb_imgbrw");  // the image box is still disabled
    EXPECT_EQ(r.view.text("textb_img"), "logo.gif");
    EXPECT_EQ(r.form.lastBrowsedImage(), "/pics/logo.gif");
    EXPECT_EQ(r.settings.value("LastImage"), "/pics/logo.gif");
    ASSERT_EQ(r.files.requests.size(), 1u);
    EXPECT_EQ(r.files.requests[0].title, "Select an Image");
    EXPECT_EQ(r.files.requests[0].confirmLabel, "Select");
    ASSERT_EQ(r.files.requests[0].filters.size(), 2u);
    EXPECT_EQ(r.files.requests[0].filters[0].pattern, "*.gif");
    EXPECT_EQ(r.files.requests[0].filters[1].pattern, "*.jpg");

    // Picking the image link and pressing OK shows that only the bare file name reaches the img
    // tag.
    r.view.click("optb_img");
    r.view.type("textb_name", "show");
    r.view.click("cb_1");
    EXPECT_NE(r.form.result().find("<img src=\"logo.gif\" border=\"0\">"), std::string::npos);
    EXPECT_EQ(r.form.result().find("/pics/"), std::string::npos);

    // After reopening, cb_imgedit asks for the editor program and stores it under "imagerun". It
    // then launches that program with the last browsed image's full path as its only argument, so
    // the browsed path survives a reopening.
    r.view.open();
    r.files.answers.push_back({true, "/opt/paint"});
    r.view.click("cb_imgedit");
    ASSERT_EQ(r.files.requests.size(), 2u);
    EXPECT_EQ(r.files.requests[1].title, "Set up your Image Editor");
    EXPECT_EQ(r.settings.value("imagerun"), "/opt/paint");
    ASSERT_FALSE(r.launcher.starts.empty());
    EXPECT_EQ(r.launcher.starts.back().program, "/opt/paint");
    EXPECT_EQ(r.launcher.starts.back().arguments, std::vector<std::string>{"/pics/logo.gif"});
}

}  // namespace
}  // namespace tessalin::wizards
