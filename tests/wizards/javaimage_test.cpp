/*
 * Drives the two-image rollover wizard through a fake form view and checks its output, its two
 * Browse and two Editor buttons, and what it writes to settings. OK returns a fixed block of
 * scripts, then a preload call naming the image and its two pictures, then a link wrapped round
 * the first picture. Both Browse buttons share one file chooser per opening of the dialog. Each
 * Editor button starts the stored editor on the full path that its own Browse recorded.
 */
#include "wizards/script/javaimage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/memory_settings_store.h"
#include "support/fake_form_view.h"
#include "support/fake_services.h"
#include "support/ways_out.h"

namespace tessalin::wizards {
namespace {

using testing::FakeFormView;

// The same wiring as the image-change rig but with no message box; the member order again follows
// the order of construction.
struct Rig {
    document::MemorySettingsStore settings;
    testing::FakeFileChooser files;
    testing::FakeLauncher launcher;
    javaimage form{settings, files, launcher, "/home/ann"};
    FakeFormView view{form};
    Rig() { view.open(); }
};

// Every result starts with these scripts, up to the preload call's first argument.
const std::string scripts =
    "<head>\n"
    "<script language=\"JavaScript\">\n"
    "<!-- hide\n"
    "  var browserOK = false;\n"
    "  var pics;\n"
    "// -->\n"
    "</script>\n"
    "<script language=\"JavaScript1.1\">\n"
    "<!-- hide\n"
    "  browserOK = true;\n"
    "  pics = new Array();\n"
    "// -->\n"
    "</script>\n"
    "<script language=\"JavaScript\">\n"
    "<!-- hide\n"
    "var objCount = 0; \n"
    "function preload(name, first, second) {  \n"
    "  if (browserOK) {     \n"
    "    pics[objCount] = new Array(3);\n"
    "    pics[objCount][0] = new Image();\n"
    "    pics[objCount][0].src = first;\n"
    "    pics[objCount][1] = new Image();\n"
    "    pics[objCount][1].src = second;\n"
    "    pics[objCount][2] = name;\n"
    "    objCount++;\n"
    "  }\n"
    "}\n"
    "\n"
    "function on(name){\n"
    "  if (browserOK) {\n"
    "     for (i = 0; i < objCount; i++) {\n"
    "      if (document.images[pics[i][2]] != null)\n"
    "        if (name != pics[i][2]) { \n"
    "          document.images[pics[i][2]].src = pics[i][0].src;\n"
    "        } else {\n"
    "           document.images[pics[i][2]].src = pics[i][1].src;\n"
    "        }\n"
    "    }\n"
    "  }\n"
    "}\n"
    "\n"
    "function off(){\n"
    "  if (browserOK) {\n"
    "     for (i = 0; i < objCount; i++) {\n"
    "      if (document.images[pics[i][2]] != null) \n"
    "        document.images[pics[i][2]].src = pics[i][0].src;\n"
    "    }\n"
    "  }\n"
    "}\n"
    "\n"
    "preload(\"";

// The preload call takes the name, the first image and the second image in that order, and the
// link's src is the first image. An empty frame box drops the target attribute, while a single
// blank still counts as a frame name. The last case shows quotes, apostrophes, blanks and query
// characters going in unescaped.
TEST(javaimage, OkWritesThePreloadScriptsAndTheLinkAroundTheFirstImage) {
    struct Case {
        const char* label;
        const char* first;
        const char* second;
        const char* name;
        const char* url;
        const char* frame;
        const char* afterScripts;
    };
    const Case cases[] = {
        {"the example, loading in frame main", "home1.gif", "home2.gif", "imglink", "http://example.com/", "main",
         "imglink\",\"home1.gif\",\"home2.gif\");\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<a href=\"http://example.com/\" target=\"main\" onMouseOver=\"on('imglink')\"\n"
         " onMouseOut=\"off()\">\n"
         "<img name=\"imglink\" src=\"home1.gif\" border=\"0\"></a>\n"
         "</body>\n"},
        {"an empty frame name leaves the target out", "home1.gif", "home2.gif", "imglink", "http://example.com/", "",
         "imglink\",\"home1.gif\",\"home2.gif\");\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<a href=\"http://example.com/\" onMouseOver=\"on('imglink')\"\n"
         " onMouseOut=\"off()\">\n"
         "<img name=\"imglink\" src=\"home1.gif\" border=\"0\"></a>\n"
         "</body>\n"},
        {"one blank is a frame name", "a.gif", "b.gif", "x", "p.htm", " ",
         "x\",\"a.gif\",\"b.gif\");\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<a href=\"p.htm\" target=\" \" onMouseOver=\"on('x')\"\n"
         " onMouseOut=\"off()\">\n"
         "<img name=\"x\" src=\"a.gif\" border=\"0\"></a>\n"
         "</body>\n"},
        {"every box empty", "", "", "", "", "",
         "\",\"\",\"\");\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<a href=\"\" onMouseOver=\"on('')\"\n"
         " onMouseOut=\"off()\">\n"
         "<img name=\"\" src=\"\" border=\"0\"></a>\n"
         "</body>\n"},
        {"boxes go in as typed", "my \"a\".gif", "it's.jpg", " a b", "q?x=1&y=2", "_top",
         " a b\",\"my \"a\".gif\",\"it's.jpg\");\n"
         "// -->\n"
         "</script>\n"
         "</head>\n"
         "<body>\n"
         "<a href=\"q?x=1&y=2\" target=\"_top\" onMouseOver=\"on(' a b')\"\n"
         " onMouseOut=\"off()\">\n"
         "<img name=\" a b\" src=\"my \"a\".gif\" border=\"0\"></a>\n"
         "</body>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Rig s;
        s.view.type("textb_1", c.first);
        s.view.type("textb_2", c.second);
        s.view.type("textb_name", c.name);
        s.view.type("textb_url", c.url);
        s.view.type("textb_frame", c.frame);
        s.view.click("cb_1");
        // Each case's tail is appended to the shared prefix, so the comparison covers the whole
        // result.
        EXPECT_EQ(s.form.result(), scripts + c.afterScripts);
        EXPECT_EQ(s.view.endResult(), forms::EndCode::Ok);
    }
}

// Each Browse fills only its own box, and only with the file name stripped of its directory:
// /pics/a.gif gives a.gif.
TEST(javaimage, EachBrowseFillsItsOwnBoxAndEachEditorOpensItsOwnImage) {
    Rig s;
    s.settings.setValue("LastImage", "/old/last.gif");
    s.settings.setValue("imagerun", "/usr/bin/painter");
    // Clearing the log after the setup writes lets the later check show that neither Browse writes
    // LastImage.
    s.settings.clearWriteLog();
    s.files.answers.push_back({true, "/pics/a.gif"});
    s.view.click("cb_browse1");
    EXPECT_EQ(s.view.text("textb_1"), "a.gif");
    EXPECT_EQ(s.view.text("textb_2"), "");

    s.view.type("textb_2", "typed.gif");
    s.files.answers.push_back({true, "/more/b.jpg"});
    s.view.click("cb_browse2");
    EXPECT_EQ(s.view.text("textb_1"), "a.gif");
    EXPECT_EQ(s.view.text("textb_2"), "b.jpg");

    ASSERT_EQ(s.files.requests.size(), 2u);
    for (const auto& request : s.files.requests) {
        EXPECT_EQ(request.title, "Select an image");
        EXPECT_EQ(request.confirmLabel, "Select");
        ASSERT_EQ(request.filters.size(), 2u);
        EXPECT_EQ(request.filters[0].pattern, "*.gif");
        EXPECT_EQ(request.filters[1].description, "JPG Files (*.jpg)");
    }
    // One dialog serves both buttons: the second opens where the first ended, never on the remembered image.
    EXPECT_EQ(s.files.requests[0].initialPath, "/home/ann");
    EXPECT_EQ(s.files.requests[1].initialPath, "/pics/a.gif");
    EXPECT_TRUE(s.settings.writeLog().empty());

    // Each Editor button opens the full path its own Browse picked, and the repeat of the first
    // shows that the paths are kept rather than used up. The typed box text plays no part.
    s.view.click("cb_Editor1");
    s.view.click("cb_Editor2");
    s.view.click("cb_Editor1");
    ASSERT_EQ(s.launcher.starts.size(), 3u);
    EXPECT_EQ(s.launcher.starts[0].arguments, std::vector<std::string>{"/pics/a.gif"});
    EXPECT_EQ(s.launcher.starts[1].arguments, std::vector<std::string>{"/more/b.jpg"});
    EXPECT_EQ(s.launcher.starts[2].arguments, std::vector<std::string>{"/pics/a.gif"});
    EXPECT_EQ(s.launcher.starts[0].program, "/usr/bin/painter");
    EXPECT_TRUE(s.view.isOpen());
}

// No answer is queued before the first click, so it is a cancel, and with no earlier pick the
// shared chooser has no file to stand on.
TEST(javaimage, CancelledBrowseTakesThePathTheSharedDialogStandsOn) {
    Rig s;
    s.view.type("textb_2", "typed.gif");
    s.view.click("cb_browse2");  // nothing picked yet: the box is emptied
    EXPECT_EQ(s.view.text("textb_2"), "");
    EXPECT_EQ(s.form.secondBrowsedImage(), "");

    s.files.answers.push_back({true, "/pics/a.gif"});
    s.view.click("cb_browse1");
    s.view.click("cb_browse2");  // cancelled on the file the first button picked
    EXPECT_EQ(s.view.text("textb_2"), "a.gif");
    EXPECT_EQ(s.form.firstBrowsedImage(), "/pics/a.gif");
    EXPECT_EQ(s.form.secondBrowsedImage(), "/pics/a.gif");

    // The next opening makes a new dialog; the browsed images stay with the wizard until a Browse replaces them.
    s.view.click("cb_2");
    s.view.open();
    EXPECT_EQ(s.form.firstBrowsedImage(), "/pics/a.gif");
    s.view.click("cb_browse1");
    // The fresh chooser opens on the starting folder, not on the earlier pick, and a cancel there
    // clears the first box and the stored first image. LastImage stays unwritten throughout.
    EXPECT_EQ(s.files.requests.back().initialPath, "/home/ann");
    EXPECT_EQ(s.view.text("textb_1"), "");
    EXPECT_EQ(s.form.firstBrowsedImage(), "");
    EXPECT_EQ(s.settings.value("LastImage"), "");
}

// Enter stands in for the OK click, and reopening clears the name box. Each way out must then
// empty the earlier result and write no setting.
TEST(javaimage, CancelEscapeAndTheCloseBoxAfterAnEarlierOkLeaveNoResult) {
    const Rig probe;
    for (const auto way : testing::waysOut(probe.form)) {
        SCOPED_TRACE(testing::nameOf(way));
        Rig s;
        s.view.type("textb_name", "imglink");
        s.view.pressEnter();
        ASSERT_EQ(s.view.endResult(), forms::EndCode::Ok);
        ASSERT_FALSE(s.form.result().empty());

        s.view.open();
        EXPECT_EQ(s.view.text("textb_name"), "");
        s.view.type("textb_name", "other");
        testing::leave(s.view, s.form, way);
        EXPECT_EQ(s.form.result(), "");
        EXPECT_EQ(s.view.endResult(), forms::EndCode::Cancel);
        EXPECT_TRUE(s.settings.writeLog().empty());
    }
}

}  // namespace
}  // namespace tessalin::wizards
