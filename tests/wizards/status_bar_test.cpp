/*
 * Tests the status bar wizard through a fake form view. Each test builds a Rig, which wires
 * in-memory settings, a fake file chooser and a fake launcher into the form and opens a view on
 * it. The tests pick an effect in combo_stat, type into the boxes that effect enables, press OK
 * (cb_1) or leave another way, and then check form.result() and the view's end code. The six
 * effects each enable a fixed subset of the five field boxes, so filling a box may first need
 * switching to an effect that uses it.
 */
#include "wizards/script/status_bar.h"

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

// The five field boxes in the order enabledBoxes reports them, so every expected list of enabled
// boxes must follow this order.
const std::vector<std::string> fieldBoxes = {"textb_mess1", "textb_mess2", "textb_text", "textb_img", "textb_url"};

// Members are built in declaration order, so the settings and the two fakes exist before the form
// that is given them, and the form exists before the view wraps it. The constructor opens the
// view, so each Rig starts on a freshly opened dialog.
struct Rig {
    MemorySettingsStore settings;
    FakeFileChooser files;
    FakeLauncher launcher;
    // The last argument is a path string handed to the form as is.
    StatusBar form{settings, files, launcher, "/home/ann"};
    FakeFormView view{form};
    Rig() { view.open(); }

    // Walks fieldBoxes in order and keeps the enabled ones. A test that expects {"textb_mess1",
    // "textb_mess2"} will fail if the same boxes come back in another order.
    std::vector<std::string> enabledBoxes() const {
        std::vector<std::string> enabled;
        for (const auto& box : fieldBoxes) {
            if (view.isEnabled(box)) {
                enabled.push_back(box);
            }
        }
        return enabled;
    }
};

// Text for each of the five boxes, in the order fill types them. The expected blocks embed these
// strings verbatim.
struct Fields {
    const char* message;
    const char* second;
    const char* linkText;
    const char* image;
    const char* address;
};

// Fills all five boxes, each while an effect that uses it has it enabled, then picks the effect.
void fill(FakeFormView& view, int effect, const Fields& f) {
    // Effect 4 (text link) is the one that enables the link text and address boxes, per the `used`
    // table in the enabling test.
    view.select("combo_stat", 4);
    view.type("textb_text", f.linkText);
    view.type("textb_url", f.address);
    // Effect 5 (image link) enables the image box. The address typed under effect 4 is kept.
    view.select("combo_stat", 5);
    view.type("textb_img", f.image);
    // Effect 0 enables both message boxes.
    view.select("combo_stat", 0);
    view.type("textb_mess1", f.message);
    view.type("textb_mess2", f.second);
    // The wanted effect is picked last, so boxes it disables keep their typed text but are left
    // out of the result.
    view.select("combo_stat", effect);
}

TEST(StatusBar, OkBuildsTheBlockOfTheSelectedEffectPieceByPiece) {
    struct Case {
        int effect;
        Fields fields;
        const char* expected;
    };
    // Across the cases, effect 0 appends five blanks to the first message and uses both messages.
    // Effect 1 uses only the first message. Effects 4 and 5 use the address and first message,
    // plus the link text or the image. Effect 5 has two blanks before onClick. Quotes, apostrophes
    // and markup in the boxes are copied without escaping, and empty boxes give empty attribute
    // values.
    const Case cases[] = {
        {0,
         {"Welcome", "to my page", "Home", "home.gif", "index.htm"},
         "<head>\n"
         "<body onLoad=\"timerONE=window.setTimeout('scroll(100)',50);\">\n"
         "<script language=\"JavaScript\">\n"
         "<!-- hide \n"
         "\n"
         "function scroll (seed){\n"
         "   var message1 = \"Welcome     \";\n"
         "   var message2 = \"to my page\";\n"
         "   var message = message1 + message2\n"
         "   var out = \" \";\n"
         "   var c = 1;\n"
         "\n"
         " if (150 < seed) {\n"
         "            seed--;\n"
         "            var command=\"scroll(\" + seed + \")\";\n"
         "            timerTwo = window.setTimeout(command, 25);\n"
         "    }\n"
         "    else if (seed <= 150 && 0 < seed) {\n"
         "            for (c=0 ; c < seed ; c++) {\n"
         "                    out+=\" \";\n"
         "            }\n"
         "            out+=message;\n"
         "            seed--;\n"
         "            var command=\"scroll(\" + seed + \")\";\n"
         "            window.status=out;\n"
         "            timerTwo=window.setTimeout(command,25);\n"
         "    }\n"
         "else if (seed <= 0) {\n"
         "            if (-seed < message.length) {\n"
         "                    out+=message.substring(-seed,message.length);\n"
         "                    seed--;\n"
         "            var command=\"scroll(\" + seed + \")\";\n"
         "                    window.status=out;\n"
         "                    timerTwo=window.setTimeout(command,25);\n"
         "            }\n"
         "            else {\n"
         "                      window.status=\" \";\n"
         "                      timerTwo=window.setTimeout(\"scroll(150)\",25);\n"
         "            }\n"
         "    }\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</body>\n"},
        {1,
         {"Welcome", "to my page", "Home", "home.gif", "index.htm"},
         "<head>\n"
         "<script language = \"JavaScript\">\n"
         "<!-- hide\n"
         " function writestatus(txt) {\n"
         "   window.status = txt;\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<form>\n"
         "   <input type=\"button\" name=\"look\" value=\"Click Me\"     onClick=\"writestatus('Welcome');\">\n"
         "</form>\n"
         "</body>\n"},
        {2,
         {"Welcome", "to my page", "Home", "home.gif", "index.htm"},
         "<head>\n"
         "<script language = \"JavaScript\">\n"
         "<!-- hide\n"
         " function writestatus(txt) {\n"
         "   window.status = txt;\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<form>\n"
         "   <input type=\"button\" name=\"look\" value=\"Clear\"     onClick=\"writestatus('');\">\n"
         "</form>\n"
         "</body>\n"},
        {3,
         {"Welcome", "to my page", "Home", "home.gif", "index.htm"},
         "<head>\n"
         "<body onLoad=\"startclock(); timerONE=window.setTimeout\" >\n"
         "<script language=\"JavaScript\">\n"
         "<!-- Hide\n"
         "var timerID = null;\n"
         "var timerRunning = false;\n"
         "function stopclock (){\n"
         "        if(timerRunning)\n"
         "                clearTimeout(timerID);\n"
         "        timerRunning = false;\n"
         "}\n"
         "function showtime () {\n"
         "        var now = new Date();\n"
         "        var hours = now.getHours();\n"
         "        var minutes = now.getMinutes();\n"
         "        var seconds = now.getSeconds();\n"
         "var timeValue = \"\" + ((hours >12) ? hours -12 :hours)\n"
         "        timeValue += ((minutes < 10) ? \":0\" : \":\") + minutes\n"
         "        timeValue += ((seconds < 10) ? \":0\" : \":\") + seconds\n"
         "        timeValue += (hours >= 12) ? \" P.M.\" : \" A.M.\"\n"
         "        window.status = timeValue;\n"
         "        timerID = setTimeout(\"showtime()\",1000);\n"
         "        timerRunning = true;\n"
         "}\n"
         "function startclock () {\n"
         "        stopclock();\n"
         "        showtime();\n"
         "}\n"
         " //-->\n"
         "</script>\n"
         "</head>\n"
         "</body>\n"},
        {4,
         {"Welcome", "to my page", "Home", "home.gif", "index.htm"},
         "<head>\n"
         "<script language = \"JavaScript\">\n"
         "<!-- hide\n"
         "function load(url) {\n"
         "  location.href= url;\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<A HREF=\"index.htm\" onClick \"load(); return false;\" onMouseOver=\"self.status='Welcome';return "
         "true;\"onMouseOut=\"self.status='' ;return true;\">Home</A>\n"
         "</body>\n"},
        {5,
         {"Welcome", "to my page", "Home", "home.gif", "index.htm"},
         "<head>\n"
         "<script language = \"JavaScript\">\n"
         "<!-- hide\n"
         "function load(url) {\n"
         "  location.href= url;\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<A HREF=\"index.htm\"  onClick \"load(); return false;\" onMouseOver=\"self.status='Welcome';return "
         "true;\"onMouseOut=\"self.status='' ;return true;\">\n"
         "<IMG SRC=\"home.gif\"border=\"0\"></A>\n"
         "</body>\n"},
        // Both messages empty: a quote, five blanks and a quote.
        {0,
         {"", "", "Home", "home.gif", "index.htm"},
         "<head>\n"
         "<body onLoad=\"timerONE=window.setTimeout('scroll(100)',50);\">\n"
         "<script language=\"JavaScript\">\n"
         "<!-- hide \n"
         "\n"
         "function scroll (seed){\n"
         "   var message1 = \"     \";\n"
         "   var message2 = \"\";\n"
         "   var message = message1 + message2\n"
         "   var out = \" \";\n"
         "   var c = 1;\n"
         "\n"
         " if (150 < seed) {\n"
         "            seed--;\n"
         "            var command=\"scroll(\" + seed + \")\";\n"
         "            timerTwo = window.setTimeout(command, 25);\n"
         "    }\n"
         "    else if (seed <= 150 && 0 < seed) {\n"
         "            for (c=0 ; c < seed ; c++) {\n"
         "                    out+=\" \";\n"
         "            }\n"
         "            out+=message;\n"
         "            seed--;\n"
         "            var command=\"scroll(\" + seed + \")\";\n"
         "            window.status=out;\n"
         "            timerTwo=window.setTimeout(command,25);\n"
         "    }\n"
         "else if (seed <= 0) {\n"
         "            if (-seed < message.length) {\n"
         "                    out+=message.substring(-seed,message.length);\n"
         "                    seed--;\n"
         "            var command=\"scroll(\" + seed + \")\";\n"
         "                    window.status=out;\n"
         "                    timerTwo=window.setTimeout(command,25);\n"
         "            }\n"
         "            else {\n"
         "                      window.status=\" \";\n"
         "                      timerTwo=window.setTimeout(\"scroll(150)\",25);\n"
         "            }\n"
         "    }\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</body>\n"},
        // An apostrophe goes in unchanged.
        {1,
         {"It's here", "to my page", "Home", "home.gif", "index.htm"},
         "<head>\n"
         "<script language = \"JavaScript\">\n"
         "<!-- hide\n"
         " function writestatus(txt) {\n"
         "   window.status = txt;\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<form>\n"
         "   <input type=\"button\" name=\"look\" value=\"Click Me\"     onClick=\"writestatus('It's here');\">\n"
         "</form>\n"
         "</body>\n"},
        // Taken as typed.
        {4,
         {"Don't \"go\"", "to my page", "<b>x</b>", "home.gif", "a b.htm"},
         "<head>\n"
         "<script language = \"JavaScript\">\n"
         "<!-- hide\n"
         "function load(url) {\n"
         "  location.href= url;\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<A HREF=\"a b.htm\" onClick \"load(); return false;\" onMouseOver=\"self.status='Don't \"go\"';return "
         "true;\"onMouseOut=\"self.status='' ;return true;\"><b>x</b></A>\n"
         "</body>\n"},
        // Empty boxes.
        {5,
         {"", "to my page", "Home", "", ""},
         "<head>\n"
         "<script language = \"JavaScript\">\n"
         "<!-- hide\n"
         "function load(url) {\n"
         "  location.href= url;\n"
         "}\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<A HREF=\"\"  onClick \"load(); return false;\" onMouseOver=\"self.status='';return "
         "true;\"onMouseOut=\"self.status='' ;return true;\">\n"
         "<IMG SRC=\"\"border=\"0\"></A>\n"
         "</body>\n"},
    };
    for (const auto& c : cases) {
        // Several cases share an effect, so the trace names the message too, telling them apart on
        // failure.
        SCOPED_TRACE("effect " + std::to_string(c.effect) + ", message \"" + c.fields.message + "\"");
        // A fresh Rig per case, so no box text or earlier result leaks between cases.
        Rig r;
        fill(r.view, c.effect, c.fields);
        // cb_1 is the OK button.
        r.view.click("cb_1");
        EXPECT_EQ(r.form.result(), c.expected);
        EXPECT_EQ(r.view.endResult(), forms::EndCode::Ok);
    }
}

// With nothing changed, OK builds effect 0, the scroller opened by default, from two empty
// messages. The first message still gets its five trailing blanks.
TEST(StatusBar, OkRightAfterOpeningGivesTheScrollerWithBothMessagesEmpty) {
    Rig r;
    r.view.click("cb_1");
    EXPECT_EQ(r.view.endResult(), forms::EndCode::Ok);
    EXPECT_NE(r.form.result().find("   var message1 = \"     \";\n   var message2 = \"\";\n"), std::string::npos);
    // rfind with start position 0 only matches at the front, so this checks that the result begins
    // with the scroller head.
    EXPECT_EQ(r.form.result().rfind("<head>\n<body onLoad=\"timerONE=", 0), 0u);
}

// Effects 2 and 3 ignore every box. A Rig with nothing typed must give the same text as one with
// all boxes filled. The non-empty check stops two empty results from passing as equal.
TEST(StatusBar, TheClearButtonAndTheClockAreTheSameWhateverTheBoxesHold) {
    for (int effect : {2, 3}) {
        SCOPED_TRACE(effect);
        Rig empty;
        empty.view.select("combo_stat", effect);
        empty.view.click("cb_1");
        Rig full;
        fill(full.view, effect, {"a", "b", "c", "d.gif", "e.htm"});
        full.view.click("cb_1");
        EXPECT_EQ(full.form.result(), empty.form.result());
        EXPECT_FALSE(full.form.result().empty());
    }
}

// Checks the six effect names in index order, the initial selection and enabled boxes, that all
// boxes start empty, and the enabled set after every pair of effect switches.
TEST(StatusBar, OpensOnTheScrollerWithOnlyTheTwoMessageBoxesEnabledAndEachEffectEnablesItsFields) {
    Rig r;
    EXPECT_EQ(
        r.view.items("combo_stat"),
        (std::vector<std::string>{"Scrolling Text", "Write to the status bar", "Clear Status bar", "Status bar Clock",
                                  "Mouse over message link (for text)", "Mouse over message link (for image)"}));
    EXPECT_EQ(r.view.selectedIndex("combo_stat"), 0);
    EXPECT_EQ(r.enabledBoxes(), (std::vector<std::string>{"textb_mess1", "textb_mess2"}));
    for (const auto& box : fieldBoxes) {
        EXPECT_EQ(r.view.text(box), "") << box;
    }
    // Indexed by effect number, this lists the boxes that effect enables, in fieldBoxes order.
    // Effects 2 and 3 enable none.
    const std::vector<std::vector<std::string>> used = {
        {"textb_mess1", "textb_mess2"},
        {"textb_mess1"},
        {},
        {},
        {"textb_mess1", "textb_text", "textb_url"},
        {"textb_mess1", "textb_img", "textb_url"},
    };
    // Each effect from each other one, so that every box is seen going both ways.
    for (int from = 0; from < 6; ++from) {
        // All 36 pairs, including from equal to to, which checks that re-selecting the current
        // effect keeps its boxes.
        for (int to = 0; to < 6; ++to) {
            r.view.select("combo_stat", from);
            r.view.select("combo_stat", to);
            // The pair is streamed so a failure names both effects. For example, 5 to 1 must
            // disable textb_img and textb_url.
            EXPECT_EQ(r.enabledBoxes(), used[static_cast<std::size_t>(to)]) << from << " to " << to;
        }
    }
    // After the loop the last effect picked is 5. The browse and image editor buttons are enabled
    // there too.
    EXPECT_TRUE(r.view.isEnabled("cb_brw"));
    EXPECT_TRUE(r.view.isEnabled("cb_imgedit"));

    // The next opening starts over.
    r.view.type("textb_mess1", "x");
    // OK ends the dialog with typed text in textb_mess1, so the reopening below has state it must
    // clear.
    r.view.click("cb_1");
    r.view.open();
    EXPECT_EQ(r.view.selectedIndex("combo_stat"), 0);
    EXPECT_EQ(r.enabledBoxes(), (std::vector<std::string>{"textb_mess1", "textb_mess2"}));
    // The box typed before OK is empty again, so its text does not carry over into the next
    // session.
    EXPECT_EQ(r.view.text("textb_mess1"), "");
}

// Disabling boxes keeps their text, as the two checks below show, yet effect 1 builds only from
// the first message.
TEST(StatusBar, SwitchingFromTheImageLinkToWriteDisablesTheImageAndAddressBoxesAndIgnoresThem) {
    Rig r;
    r.view.select("combo_stat", 5);
    r.view.type("textb_img", "pic.gif");
    r.view.type("textb_url", "there.htm");
    r.view.type("textb_mess1", "Hi");
    r.view.select("combo_stat", 1);
    EXPECT_EQ(r.enabledBoxes(), (std::vector<std::string>{"textb_mess1"}));
    EXPECT_EQ(r.view.text("textb_img"), "pic.gif");
    EXPECT_EQ(r.view.text("textb_url"), "there.htm");
    r.view.click("cb_1");
    EXPECT_EQ(r.form.result(),
              "<head>\n"
              "<script language = \"JavaScript\">\n"
              "<!-- hide\n"
              " function writestatus(txt) {\n"
              "   window.status = txt;\n"
              "}\n"
              "// -->\n"
              "</script>\n"
              "</head>\n"
              "<body>\n"
              "<form>\n"
              "   <input type=\"button\" name=\"look\" value=\"Click Me\"     onClick=\"writestatus('Hi');\">\n"
              "</form>\n"
              "</body>\n");
}

// Each way out other than OK must wipe a result kept from the previous session and end with
// Cancel. Enter instead acts as OK.
TEST(StatusBar, CancelEscapeAndCloseBoxEmptyAnEarlierResultAndEnterPressesOk) {
    // This Rig is used only to ask which ways of leaving the form offers.
    Rig probe;
    for (const auto way : testing::waysOut(probe.form)) {
        SCOPED_TRACE(testing::nameOf(way));
        Rig r;
        // A completed first session gives a non-empty result for the next session's ending to
        // clear.
        r.view.click("cb_1");
        ASSERT_FALSE(r.form.result().empty());

        r.view.open();
        // A change in the reopened dialog, so the check shows that leaving discards it rather than
        // building the clock.
        r.view.select("combo_stat", 3);
        testing::leave(r.view, r.form, way);
        EXPECT_EQ(r.form.result(), "");
        EXPECT_EQ(r.view.endResult(), forms::EndCode::Cancel);
    }
    Rig r;
    r.view.select("combo_stat", 1);
    r.view.type("textb_mess1", "Hi");
    // Enter must end with Ok and build from the current effect and box, here effect 1 with "Hi".
    r.view.pressEnter();
    EXPECT_EQ(r.view.endResult(), forms::EndCode::Ok);
    EXPECT_NE(r.form.result().find("writestatus('Hi')"), std::string::npos);
}

// Browse puts the chosen image's file name into the image box even though effect 0 keeps that box
// disabled. It stores the full path under LastImage, and the image editor later runs the stored
// program on that path.
TEST(StatusBar, BrowseFillsTheDisabledImageBoxAndTheImageEditorOpensTheBrowsedPath) {
    Rig r;
    // The image editor program is read from the "imagerun" setting.
    r.settings.setValue("imagerun", "/opt/paint");
    // One queued chooser answer: accepted, with a full path.
    r.files.answers.push_back({true, "/pics/banner.jpg"});
    r.view.click("cb_brw");
    EXPECT_FALSE(r.view.isEnabled("textb_img"));
    // Only the file name goes into the box, without its directory. The full path is what is kept
    // in settings.
    EXPECT_EQ(r.view.text("textb_img"), "banner.jpg");
    EXPECT_EQ(r.settings.value("LastImage"), "/pics/banner.jpg");
    ASSERT_EQ(r.files.requests.size(), 1u);
    EXPECT_EQ(r.files.requests[0].title, "Select an Image");
    EXPECT_EQ(r.files.requests[0].confirmLabel, "Select");
    ASSERT_EQ(r.files.requests[0].filters.size(), 2u);
    EXPECT_EQ(r.files.requests[0].filters[0].description, "GIF Files (*.gif)");
    EXPECT_EQ(r.files.requests[0].filters[1].description, "JPG Files (*.jpg)");

    // The editor is started with the stored program and a single argument, the LastImage path.
    r.view.click("cb_imgedit");
    ASSERT_EQ(r.launcher.starts.size(), 1u);
    EXPECT_EQ(r.launcher.starts[0].program, "/opt/paint");
    EXPECT_EQ(r.launcher.starts[0].arguments, std::vector<std::string>{"/pics/banner.jpg"});

    // Without a stored program the editor dialog of this wizard comes first.
    Rig fresh;
    // Without an "imagerun" setting, clicking the editor button first asks for the editor program
    // through the file chooser.
    fresh.view.click("cb_imgedit");
    ASSERT_EQ(fresh.files.requests.size(), 1u);
    EXPECT_EQ(fresh.files.requests[0].title, "Select an Image Editor");
}

}  // namespace
}  // namespace tessalin::wizards
