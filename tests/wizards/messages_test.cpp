/*
 * Tests the message-script dialog, whose type list (combo_mess) and activator options (image,
 * text, button) decide which field boxes are enabled and which HTML and script block OK builds. A
 * Rig builds the Messages form on an in-memory settings store and fake file chooser, launcher and
 * message box, then opens it through a FakeFormView. Tests drive the view by control name and read
 * back the form's result, end code and message type, the advice boxes shown, the file requests
 * made and the programs started. The Browse and image editor buttons keep their chosen paths in
 * the settings store under "LastImage" and "imagerun", which later clicks read back.
 */
#include "wizards/script/messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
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

// enabledBoxes walks this list in order, so each expected list of enabled boxes has to follow the
// same order.
const std::vector<std::string> fieldBoxes = {"textb_mess", "textb_http", "textb_img", "textb_txt", "textb_but"};

// Members are built in declaration order, so the fakes and the settings store exist before the
// form that takes them, and the form exists before the view that wraps it; moving a member line
// can break that.
struct Rig {
    MemorySettingsStore settings;
    FakeFileChooser files;
    FakeLauncher launcher;
    FakeMessageBox messages;
    Messages form{settings, files, launcher, messages, "/home/ann"};
    FakeFormView view{form};
    // Opening in the constructor means every test starts from the freshly opened state: type 0, no
    // activator, empty boxes.
    Rig() { view.open(); }

    // The field boxes that are enabled, in the order message, address, image, link text, button text.
    std::vector<std::string> enabledBoxes() const {
        // Right after opening this gives {"textb_mess", "textb_but"}, the state several tests
        // check against.
        std::vector<std::string> enabled;
        for (const auto& box : fieldBoxes) {
            if (view.isEnabled(box)) {
                enabled.push_back(box);
            }
        }
        return enabled;
    }
};

const char* optionOf(const std::string& activator) {
    // Any word other than "image" or "text", the empty one included, gives the button option, so
    // callers pass it only a non-empty activator.
    return activator == "image" ? "optb_img" : activator == "text" ? "optb_text" : "optb_but";
}

struct Fields {
    const char* message;
    const char* address;
    const char* image;
    const char* linkText;
    const char* buttonText;
};

// Types every field a user could reach, then picks the type and the activator. Without an activator only the
// boxes enabled at opening can be reached: a checked activator cannot be cleared.
void fill(FakeFormView& view, int type, const std::string& activator, const Fields& fields) {
    // With no activator only the message and button boxes are enabled at opening, so only they are
    // typed before the type is chosen.
    if (activator.empty()) {
        view.type("textb_but", fields.buttonText);
        view.type("textb_mess", fields.message);
        view.select("combo_mess", type);
        return;
    }
    // With type 3 each activator enables the address box and its own box, so clicking the three
    // options in turn makes every field box reachable for typing.
    view.select("combo_mess", 3);
    view.click("optb_img");
    view.type("textb_img", fields.image);
    view.type("textb_http", fields.address);
    view.click("optb_text");
    view.type("textb_txt", fields.linkText);
    view.click("optb_but");
    view.type("textb_but", fields.buttonText);
    view.type("textb_mess", fields.message);
    // The case's own type and activator are chosen last, so the enabled boxes and the block
    // reflect them rather than the type 3 used for filling.
    view.select("combo_mess", type);
    view.click(optionOf(activator));
}

TEST(Messages, OkBuildsTheBlockOfTheTypeAndActivatorPieceByPiece) {
    struct Case {
        int type;
        std::string activator;  // "image", "text", "button" or "" for none
        Fields fields;
        const char* expected;
    };
    // Every standard case fills all five boxes with the same values, so each expected block shows
    // which fields its type and activator use; for example type 0 with an image uses the message
    // and image but leaves "parent.location" with no address.
    const Case cases[] = {
        {0,
         "image",
         {"Hello there", "next.htm", "logo.gif", "Click me", "Press"},
         "<head>\n"
         "<script>\n"
         "\n"
         "function imgMessage(){\n"
         "   showme = alert(\"Hello there\")\n"
         "     if (showme !=\"0\"){\n"
         "     parent.location\n"
         "   }\n"
         "}\n"
         "</script>\n"
         "</head>\n"
         "\n"
         "<body>\n"
         "<a href=\"\" onClick=\"imgMessage();return false;\"><IMG SRC=\"logo.gif\" border=\"0\"></a>\n"
         "</body>"},
        {3,
         "image",
         {"Hello there", "next.htm", "logo.gif", "Click me", "Press"},
         "<a href=\"next.htm\" onClick=\"alert('Hello there')\"><IMG SRC=\"logo.gif\" border=\"0\"></a>"},
        {4,
         "image",
         {"Hello there", "next.htm", "logo.gif", "Click me", "Press"},
         "<head>\n"
         "<script>\n"
         "\n"
         "function imgMessage(){\n"
         "   showme = alert(\"Hello there\")\n"
         "     if (showme !=\"0\"){\n"
         "     parent.location\n"
         "   }\n"
         "}\n"
         "</script>\n"
         "</head>\n"
         "\n"
         "<body>\n"
         "<a href=\"\" onMouseover=\"imgMessage();return false;\"><IMG SRC=\"logo.gif\" border=\"0\"></a>\n"
         "</body>"},
        {5,
         "image",
         {"Hello there", "next.htm", "logo.gif", "Click me", "Press"},
         "<head>\n"
         "<script>\n"
         "\n"
         "function imgconfirm(){\n"
         "   inquire = confirm(\"Hello there\")\n"
         "     if (inquire !=\"0\"){\n"
         "     parent.location = \"next.htm\"\n"
         "   }\n"
         "}\n"
         "</script>\n"
         "</head>\n"
         "\n"
         "<body>\n"
         "<a href=\"\" onClick=\"imgconfirm();return false;\"><IMG SRC=\"logo.gif\" border=\"0\"></a>\n"
         "</body>"},
        {6,
         "image",
         {"Hello there", "next.htm", "logo.gif", "Click me", "Press"},
         "<head>\n"
         "<script>\n"
         "\n"
         "function imgPrompt(){\n"
         "   promptme = prompt('Hello there','');\n"
         "   return promptme;\n"
         "}\n"
         "</script>\n"
         "</head>\n"
         "\n"
         "<body>\n"
         "<a href=\"\" onClick=\"imgPrompt();return false;\"><IMG SRC=\"logo.gif\" border=\"0\"></a>\n"
         "</body>"},
        {0,
         "text",
         {"Hello there", "next.htm", "logo.gif", "Click me", "Press"},
         "<head>\n"
         "<script>\n"
         "\n"
         "function txtMessage(){\n"
         "   showme = alert(\"Hello there\")\n"
         "     if (showme !=\"0\"){\n"
         "     parent.location\n"
         "   }\n"
         "}\n"
         "</script>\n"
         "</head>\n"
         "\n"
         "<body>\n"
         "<a href=\"\" onClick=\"txtMessage();return false;\">Click me</a>\n"
         "</body>"},
        {3,
         "text",
         {"Hello there", "next.htm", "logo.gif", "Click me", "Press"},
         "<a href=\"next.htm\" onClick=\"alert('Hello there')\">Click me</a>"},
        {4,
         "text",
         {"Hello there", "next.htm", "logo.gif", "Click me", "Press"},
         "<head>\n"
         "<script>\n"
         "\n"
         "function txtMessage(){\n"
         "   showme = alert(\"Hello there\")\n"
         "     if (showme !=\"0\"){\n"
         "     parent.location\n"
         "   }\n"
         "}\n"
         "</script>\n"
         "</head>\n"
         "\n"
         "<body>\n"
         "<a href=\"\" onMouseover=\"txtMessage();return false;\">Click me</a>\n"
         "</body>"},
        {5,
         "text",
         {"Hello there", "next.htm", "logo.gif", "Click me", "Press"},
         "<head>\n"
         "<script>\n"
         "\n"
         "function txtconfirm(){\n"
         "   inquire = confirm(\"Hello there\")\n"
         "     if (inquire !=\"0\"){\n"
         "     parent.location = \"next.htm\"\n"
         "   }\n"
         "}\n"
         "</script>\n"
         "</head>\n"
         "\n"
         "<body>\n"
         "<a href=\"\" onClick=\"txtconfirm();return false;\">Click me</a>\n"
         "</body>"},
        {6,
         "text",
         {"Hello there", "next.htm", "logo.gif", "Click me", "Press"},
         "<head>\n"
         "<script>\n"
         "\n"
         "function txtPrompt(){\n"
         "   promptme = prompt('Hello there','');\n"
         "   return promptme;\n"
         "}\n"
         "</script>\n"
         "</head>\n"
         "\n"
         "<body>\n"
         "<a href=\"\" onClick=\"txtPrompt();return false;\">Click me</a>\n"
         "</body>"},
        {0,
         "button",
         {"Hello there", "next.htm", "logo.gif", "Click me", "Press"},
         "<body>\n"
         "<form>\n"
         "<input type=\"button\" value=\"Press\" onClick=\"alert('Hello there')\">\n"
         "</form>\n"
         "</body>"},
        {3,
         "button",
         {"Hello there", "next.htm", "logo.gif", "Click me", "Press"},
         "<head>\n"
         "<script>\n"
         "\n"
         "function butMessage(){\n"
         "   showme = alert(\"Hello there\")\n"
         "     if (showme !=\"0\"){\n"
         "     parent.location=\"next.htm\"\n"
         "   }\n"
         "}\n"
         "</script>\n"
         "</head>\n"
         "\n"
         "<body>\n"
         "<form>\n"
         "<input type=\"button\" value=\"Press\" onClick=\"butMessage()\">\n"
         "</form>\n"
         "</body>"},
        {5,
         "button",
         {"Hello there", "next.htm", "logo.gif", "Click me", "Press"},
         "<head>\n"
         "<script>\n"
         "\n"
         "function butconfirm(){\n"
         "   inquire = confirm(\"Hello there\")\n"
         "     if (inquire !=\"0\"){\n"
         "     parent.location=\"next.htm\"\n"
         "   }\n"
         "}\n"
         "</script>\n"
         "</head>\n"
         "\n"
         "<body>\n"
         "<form>\n"
         "<input type=\"button\" value=\"Press\" onClick=\"butconfirm()\">\n"
         "</form>\n"
         "</body>"},
        {6,
         "button",
         {"Hello there", "next.htm", "logo.gif", "Click me", "Press"},
         "<head>\n"
         "<script>\n"
         "\n"
         "function butPrompt(){\n"
         "   promptme = prompt('Hello there','');\n"
         "   return promptme;\n"
         "}\n"
         "</script>\n"
         "</head>\n"
         "\n"
         "<body>\n"
         "<form>\n"
         "<input type=\"button\" value=\"Press\" onClick=\"butPrompt()\">\n"
         "</form>\n"
         "</body>"},
        {1,
         "",
         {"Hello there", "next.htm", "logo.gif", "Click me", "Press"},
         "<body onLoad=\"alert('Hello there')\"></body>\n"},
        {2,
         "",
         {"Hello there", "next.htm", "logo.gif", "Click me", "Press"},
         "<body onUnload=\"alert('Hello there')\"></body>\n"},
        {7,
         "",
         {"Hello there", "next.htm", "logo.gif", "Click me", "Press"},
         "<head>\n"
         "<script>\n"
         "\n"
         "function loadPrompt(){\n"
         "   promptme = prompt('Hello there','');\n"
         "   return promptme;\n"
         "}\n"
         "</script>\n"
         "</head>\n"
         "\n"
         "<body onLoad=\"loadPrompt()\"></body>\n"},
        // A backslash and n stay two characters.
        {1,
         "",
         {"Line one\\nLine two", "next.htm", "logo.gif", "Click me", "Press"},
         "<body onLoad=\"alert('Line one\\nLine two')\"></body>\n"},
        // Quotes go in unchanged.
        {5,
         "image",
         {"Say \"yes\" or 'no'", "a\"b.htm", "logo.gif", "Click me", "Press"},
         "<head>\n"
         "<script>\n"
         "\n"
         "function imgconfirm(){\n"
         "   inquire = confirm(\"Say \"yes\" or 'no'\")\n"
         "     if (inquire !=\"0\"){\n"
         "     parent.location = \"a\"b.htm\"\n"
         "   }\n"
         "}\n"
         "</script>\n"
         "</head>\n"
         "\n"
         "<body>\n"
         "<a href=\"\" onClick=\"imgconfirm();return false;\"><IMG SRC=\"logo.gif\" border=\"0\"></a>\n"
         "</body>"},
        // An apostrophe inside the single quotes of a prompt.
        {6,
         "button",
         {"What's your name?", "next.htm", "logo.gif", "Click me", "Press"},
         "<head>\n"
         "<script>\n"
         "\n"
         "function butPrompt(){\n"
         "   promptme = prompt('What's your name?','');\n"
         "   return promptme;\n"
         "}\n"
         "</script>\n"
         "</head>\n"
         "\n"
         "<body>\n"
         "<form>\n"
         "<input type=\"button\" value=\"Press\" onClick=\"butPrompt()\">\n"
         "</form>\n"
         "</body>"},
        // Blanks are kept.
        {0,
         "text",
         {" spaced  out ", "next.htm", "logo.gif", "  ", "Press"},
         "<head>\n"
         "<script>\n"
         "\n"
         "function txtMessage(){\n"
         "   showme = alert(\" spaced  out \")\n"
         "     if (showme !=\"0\"){\n"
         "     parent.location\n"
         "   }\n"
         "}\n"
         "</script>\n"
         "</head>\n"
         "\n"
         "<body>\n"
         "<a href=\"\" onClick=\"txtMessage();return false;\">  </a>\n"
         "</body>"},
        // Empty boxes: a bare link.
        {3, "text", {"", "", "logo.gif", "", "Press"}, "<a href=\"\" onClick=\"alert('')\"></a>"},
        // Empty boxes: an empty location.
        {5,
         "button",
         {"", "", "logo.gif", "Click me", ""},
         "<head>\n"
         "<script>\n"
         "\n"
         "function butconfirm(){\n"
         "   inquire = confirm(\"\")\n"
         "     if (inquire !=\"0\"){\n"
         "     parent.location=\"\"\n"
         "   }\n"
         "}\n"
         "</script>\n"
         "</head>\n"
         "\n"
         "<body>\n"
         "<form>\n"
         "<input type=\"button\" value=\"\" onClick=\"butconfirm()\">\n"
         "</form>\n"
         "</body>"},
        // Empty message.
        {7,
         "",
         {"", "next.htm", "logo.gif", "Click me", "Press"},
         "<head>\n"
         "<script>\n"
         "\n"
         "function loadPrompt(){\n"
         "   promptme = prompt('','');\n"
         "   return promptme;\n"
         "}\n"
         "</script>\n"
         "</head>\n"
         "\n"
         "<body onLoad=\"loadPrompt()\"></body>\n"},
    };
    // A fresh Rig per case keeps checked options and box texts from one case out of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", activator \"" + c.activator + "\", message \"" +
                     c.fields.message + "\"");
        Rig r;
        fill(r.view, c.type, c.activator, c.fields);
        r.view.click("cb_1");
        EXPECT_EQ(r.form.result(), c.expected);
        EXPECT_EQ(r.view.endResult(), forms::EndCode::Ok);
        // messageType reports the index chosen in the type list, so it must match the case's type
        // after a successful OK.
        EXPECT_EQ(r.form.messageType(), c.type);
        // No advice box is shown when the type and activator give a block.
        EXPECT_TRUE(r.messages.shown.empty());
    }
}

TEST(Messages, OpensOnTheFirstTypeWithNoActivatorAndOnlyTheMessageAndButtonBoxesEnabled) {
    Rig r;
    // The same Rig is checked twice: the second pass shows that reopening after an OK with type 5
    // and the text option resets the list, options, enabled boxes and texts.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first opening" : "after an OK with other choices");
        // The entries are compared exactly, doubled spaces included, and their order gives the
        // type indexes used across these tests.
        EXPECT_EQ(r.view.items("combo_mess"),
                  (std::vector<std::string>{
                      "Simple Alert message  (button, image or text)", "Onload Alert message  (no activation required)",
                      "onUnload Alert message  (no activation required)",
                      "Alert before link message  (button, image or text)", "MouseOver Alert (image or text)",
                      "Confirm before link  (button, image or text)", "Prompt for information  (button, image or text)",
                      "Prompt for information  (onload)"}));
        EXPECT_EQ(r.view.selectedIndex("combo_mess"), 0);
        for (const char* option : {"optb_img", "optb_text", "optb_but"}) {
            EXPECT_FALSE(r.view.isChecked(option)) << option;
        }
        EXPECT_EQ(r.enabledBoxes(), (std::vector<std::string>{"textb_mess", "textb_but"}));
        for (const auto& box : fieldBoxes) {
            EXPECT_EQ(r.view.text(box), "") << box;
        }
        // Type 5 with the text option is a pair that builds a block, so OK closes the dialog and
        // the reopening can be checked.
        r.view.select("combo_mess", 5);
        r.view.click("optb_text");
        r.view.type("textb_txt", "link");
        r.view.click("cb_1");
        // Stopping here if OK did not close keeps the reopen from running on a dialog that is
        // still open.
        ASSERT_FALSE(r.view.isOpen());
        r.view.open();
    }
}

TEST(Messages, TheTypeAndTheActivatorEnableTheBoxesTheBlockUses) {
    struct Case {
        int type;
        std::string activator;
        std::vector<std::string> enabled;
    };
    const std::vector<std::string> mess = {"textb_mess"};
    // Each list is the set of boxes the matching block uses; type 4 with a button and types 1, 2
    // and 7 with any activator enable only the message box.
    const Case cases[] = {
        {0, "image", {"textb_mess", "textb_img"}},
        {0, "text", {"textb_mess", "textb_txt"}},
        {0, "button", {"textb_mess", "textb_but"}},
        {1, "image", mess},
        {1, "text", mess},
        {1, "button", mess},
        {2, "image", mess},
        {2, "text", mess},
        {2, "button", mess},
        {3, "image", {"textb_mess", "textb_http", "textb_img"}},
        {3, "text", {"textb_mess", "textb_http", "textb_txt"}},
        {3, "button", {"textb_mess", "textb_http", "textb_but"}},
        {4, "image", {"textb_mess", "textb_img"}},
        {4, "text", {"textb_mess", "textb_txt"}},
        {4, "button", mess},
        {5, "image", {"textb_mess", "textb_http", "textb_img"}},
        {5, "text", {"textb_mess", "textb_http", "textb_txt"}},
        {5, "button", {"textb_mess", "textb_http", "textb_but"}},
        {6, "image", {"textb_mess", "textb_img"}},
        {6, "text", {"textb_mess", "textb_txt"}},
        {6, "button", {"textb_mess", "textb_but"}},
        {7, "image", mess},
        {7, "text", mess},
        {7, "button", mess},
    };
    for (const auto& c : cases) {
        // Both orders are tried so the enabling rule has to run when the type changes and when the
        // activator changes.
        for (bool typeFirst : {true, false}) {
            SCOPED_TRACE("type " + std::to_string(c.type) + ", " + c.activator +
                         (typeFirst ? ", type chosen first" : ", activator chosen first"));
            Rig r;
            // Start from every box enabled, so that the rule has to disable as well as enable.
            r.view.select("combo_mess", 3);
            r.view.click("optb_img");
            for (const auto& box : fieldBoxes) {
                r.view.setEnabled(box, true);
            }
            if (typeFirst) {
                r.view.select("combo_mess", c.type);
                r.view.click(optionOf(c.activator));
            } else {
                r.view.click(optionOf(c.activator));
                r.view.select("combo_mess", c.type);
            }
            EXPECT_EQ(r.enabledBoxes(), c.enabled);
        }
    }
}

// With no activator chosen, types that need one keep the boxes as they were: opening gives message
// and button, type 3 keeps them, type 1 drops the button box, and 0, 3, 4, 5 and 6 then keep only
// the message box.
TEST(Messages, WithoutAnActivatorTheTypesThatNeedOneLeaveTheBoxesAsTheyWere) {
    Rig r;
    r.view.select("combo_mess", 3);
    EXPECT_EQ(r.enabledBoxes(), (std::vector<std::string>{"textb_mess", "textb_but"}));
    r.view.select("combo_mess", 1);
    EXPECT_EQ(r.enabledBoxes(), (std::vector<std::string>{"textb_mess"}));
    for (int type : {0, 3, 4, 5, 6}) {
        r.view.select("combo_mess", type);
        EXPECT_EQ(r.enabledBoxes(), (std::vector<std::string>{"textb_mess"})) << type;
    }
    r.view.select("combo_mess", 2);
    EXPECT_EQ(r.enabledBoxes(), (std::vector<std::string>{"textb_mess"}));
}

// Disabling the address and image boxes leaves their text and the checked image option in place,
// so going back to a link type finds them filled.
TEST(Messages, SwitchingFromAnImageLinkToAnOnLoadAlertDisablesTheLinkBoxesButKeepsTheirText) {
    Rig r;
    r.view.select("combo_mess", 3);
    r.view.click("optb_img");
    r.view.type("textb_http", "next.htm");
    r.view.type("textb_img", "logo.gif");
    r.view.select("combo_mess", 1);
    EXPECT_EQ(r.enabledBoxes(), (std::vector<std::string>{"textb_mess"}));
    EXPECT_EQ(r.view.text("textb_http"), "next.htm");
    EXPECT_EQ(r.view.text("textb_img"), "logo.gif");
    EXPECT_TRUE(r.view.isChecked("optb_img"));
}

TEST(Messages, OkOnATypeAndActivatorWithoutABlockKeepsTheDialogOpenAndSaysWhichActivatorsTheTypeTakes) {
    // The advice names the activators the chosen type takes: three for most types, image or text
    // for type 4, and none for types 1, 2 and 7.
    const std::string anyOfThree =
        "This type of message is set off by an image, a text or a button: choose Image, Text or Button.";
    const std::string imageOrText = "This type of message is set off by an image or a text: choose Image or Text.";
    const std::string none =
        "This type of message takes no activator. A chosen activator cannot be cleared: choose Cancel and open the "
        "dialog again to set up this message.";
    struct Case {
        int type;
        std::string activator;
        std::string told;
    };
    // Type 4 with a button counts as no block even with an activator, and types 1, 2 and 7 refuse
    // any activator since a checked one cannot be cleared.
    const Case cases[] = {
        {0, "", anyOfThree},  // OK right after opening
        {3, "", anyOfThree}, {4, "", imageOrText}, {5, "", anyOfThree}, {6, "", anyOfThree}, {4, "button", imageOrText},
        {1, "image", none},  {1, "text", none},    {1, "button", none}, {2, "image", none},  {2, "text", none},
        {2, "button", none}, {7, "image", none},   {7, "text", none},   {7, "button", none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", activator \"" + c.activator + "\"");
        Rig r;
        // An earlier OK left a text behind; it must neither be replaced nor be inserted again.
        r.view.select("combo_mess", 1);
        r.view.type("textb_mess", "Welcome");
        r.view.click("cb_1");
        const std::string earlier = "<body onLoad=\"alert('Welcome')\"></body>\n";
        ASSERT_EQ(r.form.result(), earlier);

        r.view.open();
        r.view.type("textb_mess", "Hello");
        // With no activator only the type is chosen, since the opening state has no option
        // checked.
        if (c.activator.empty()) {
            r.view.select("combo_mess", c.type);
        } else {
            r.view.select("combo_mess", c.type);
            r.view.click(optionOf(c.activator));
        }
        r.view.click("cb_1");
        // The refused OK leaves the dialog open and the earlier result untouched, and exactly one
        // advice box with only an OK button is shown.
        EXPECT_TRUE(r.view.isOpen());
        EXPECT_EQ(r.form.result(), earlier);
        ASSERT_EQ(r.messages.shown.size(), 1u);
        // The caption is compared exactly, trailing space included.
        EXPECT_EQ(r.messages.shown[0].caption, "Tessalin 1.0 ");
        EXPECT_EQ(r.messages.shown[0].text, c.told);
        EXPECT_EQ(r.messages.shown[0].buttons, forms::MessageButtons::Ok);
    }
}

TEST(Messages, AfterTheAdviceTheUserCanChooseAnActivatorAndConfirm) {
    Rig r;
    // OK on the opening state, type 0 with no activator, gives the advice and keeps the dialog
    // open for another try.
    r.view.type("textb_mess", "Hi");
    r.view.click("cb_1");
    ASSERT_TRUE(r.view.isOpen());
    // The button option with type 0 builds the simple alert button block, and the message typed
    // before the refused OK is still used.
    r.view.click("optb_but");
    r.view.type("textb_but", "Go");
    r.view.click("cb_1");
    EXPECT_FALSE(r.view.isOpen());
    EXPECT_EQ(r.form.result(),
              "<body>\n"
              "<form>\n"
              "<input type=\"button\" value=\"Go\" onClick=\"alert('Hi')\">\n"
              "</form>\n"
              "</body>");
}

TEST(Messages, CancelEscapeCloseBoxAndEnterEmptyAnEarlierResult) {
    // Enter presses Cancel, the dialog's default button, wherever the focus stands but on OK.
    std::vector<std::pair<std::string, std::function<void(Rig&)>>> ways;
    // The probe Rig only lists the ways out of its form; each way is then replayed on a fresh Rig.
    Rig probe;
    for (const auto way : testing::waysOut(probe.form)) {
        // The lambda takes the way by value so it still holds it after this loop moves on.
        ways.emplace_back(testing::nameOf(way), [way](Rig& r) { testing::leave(r.view, r.form, way); });
    }
    ways.emplace_back("Enter", [](Rig& r) { r.view.pressEnter(); });
    // Enter with the focus on the type list still cancels, as the comment above says.
    ways.emplace_back("Enter in the type list", [](Rig& r) {
        r.view.focus("combo_mess");
        r.view.pressEnter();
    });
    for (const auto& [what, leave] : ways) {
        SCOPED_TRACE(what);
        Rig r;
        r.view.select("combo_mess", 1);
        r.view.type("textb_mess", "Hi");
        r.view.click("cb_1");
        // The first OK must leave an onLoad block so the later empty result shows the leaving
        // emptied it.
        ASSERT_EQ(r.form.result(), "<body onLoad=\"alert('Hi')\"></body>\n");

        r.view.open();
        r.view.select("combo_mess", 2);
        r.view.type("textb_mess", "Bye");
        leave(r);
        EXPECT_EQ(r.form.result(), "");
        EXPECT_EQ(r.view.endResult(), forms::EndCode::Cancel);
        // Leaving without OK shows no advice, even though type 2 with "Bye" was never checked.
        EXPECT_TRUE(r.messages.shown.empty());
    }
}

TEST(Messages, BrowseReplacesTheImageBoxTextWithTheFileNameEvenWhenTheBoxIsDisabled) {
    Rig r;
    // The stored "LastImage" path becomes the chooser's starting path, as checked on the request
    // below.
    r.settings.setValue("LastImage", "/pics/old.gif");
    r.files.answers.push_back({true, "/pics/logo.gif"});
    // The image box is disabled right after opening, yet Browse still fills it.
    ASSERT_FALSE(r.view.isEnabled("textb_img"));
    r.view.click("cb_browse");
    // The box gets only the file name, "logo.gif" from "/pics/logo.gif", while the full path goes
    // to lastBrowsedImage and to "LastImage".
    EXPECT_EQ(r.view.text("textb_img"), "logo.gif");
    EXPECT_FALSE(r.view.isEnabled("textb_img"));
    EXPECT_EQ(r.form.lastBrowsedImage(), "/pics/logo.gif");
    EXPECT_EQ(r.settings.value("LastImage"), "/pics/logo.gif");
    ASSERT_EQ(r.files.requests.size(), 1u);
    const auto& request = r.files.requests[0];
    EXPECT_EQ(request.title, "Select an Image file");
    EXPECT_EQ(request.confirmLabel, "Select");
    EXPECT_EQ(request.initialPath, "/pics/old.gif");
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].description, "GIF Files (*.gif)");
    EXPECT_EQ(request.filters[0].pattern, "*.gif");
    EXPECT_EQ(request.filters[1].description, "JPG Files (*.jpg)");
    EXPECT_EQ(request.filters[1].pattern, "*.jpg");

    // A second pick replaces the name, it does not append to it.
    r.view.click("optb_img");
    r.view.type("textb_img", "typed.gif");
    r.files.answers.push_back({true, "/other/banner.jpg"});
    r.view.click("cb_browse");
    EXPECT_EQ(r.view.text("textb_img"), "banner.jpg");
}

TEST(Messages, ImageEditorAsksForTheProgramOnceAndOpensTheBrowsedPath) {
    Rig r;
    // With no "imagerun" setting yet, the first click asks for the program, stores the chosen path
    // and starts it with no arguments.
    r.files.answers.push_back({true, "/opt/paint"});
    r.view.click("cb_imgedit");
    ASSERT_EQ(r.files.requests.size(), 1u);
    EXPECT_EQ(r.files.requests[0].title, "Set up Image Editor");
    EXPECT_EQ(r.files.requests[0].confirmLabel, "Select");
    EXPECT_EQ(r.settings.value("imagerun"), "/opt/paint");
    ASSERT_FALSE(r.launcher.starts.empty());
    EXPECT_EQ(r.launcher.starts.back().program, "/opt/paint");
    EXPECT_TRUE(r.launcher.starts.back().arguments.empty());

    // Browsing sets the path the editor is started on; the text typed later into the box is not
    // used.
    r.files.answers.push_back({true, "/pics/logo.gif"});
    r.view.click("cb_browse");
    r.view.click("optb_img");
    r.view.type("textb_img", "other.gif");
    // Counting starts first so the check below shows exactly one more program start for the second
    // click.
    const auto startsBefore = r.launcher.starts.size();
    r.view.click("cb_imgedit");
    ASSERT_EQ(r.launcher.starts.size(), startsBefore + 1);
    EXPECT_EQ(r.launcher.starts.back().program, "/opt/paint");
    // The editor gets the full browsed path, "/pics/logo.gif", not "other.gif" typed into the box.
    EXPECT_EQ(r.launcher.starts.back().arguments, std::vector<std::string>{"/pics/logo.gif"});
    EXPECT_EQ(r.files.requests.size(), 2u);  // the program was not asked for again
    // Starting the editor leaves the dialog open.
    EXPECT_TRUE(r.view.isOpen());
}

}  // namespace
}  // namespace tessalin::wizards
