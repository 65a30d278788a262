/*
 * Tests of the image dialog, run against an in-memory settings store, a file chooser fed from a
 * queue and a launcher that only records. Rig builds these three, the form over them with a home
 * path, and a view it opens at once, so each test starts with an open dialog. The tests cover the
 * opening state, the IMG markup OK builds, Browse with its stored last image, and the image-editor
 * button with its stored program. They also cover each way out.
 */
#include "wizards/content/imageinfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/memory_settings_store.h"
#include "support/fake_form_view.h"
#include "support/fake_services.h"

namespace tessalin::wizards {
namespace {

using document::MemorySettingsStore;
using testing::FakeFileChooser;
using testing::FakeFormView;
using testing::FakeLauncher;

struct Rig {
    MemorySettingsStore settings;
    FakeFileChooser files;
    FakeLauncher launcher;
    // Members are built in declaration order, so the settings store, chooser and launcher exist
    // before the form that takes them. The view is built over a finished form.
    imageinfo form{settings, files, launcher, "/home/ann"};
    FakeFormView view{form};
    Rig() { view.open(); }
};

TEST(imageinfo, OpensWithEmptyBoxesAndMiddleSelected) {
    Rig r;
    EXPECT_EQ(r.view.items("combo_align"), (std::vector<std::string>{"top", "left", "middle", "right", "bottom"}));
    // Index 2 of top, left, middle, right, bottom.
    EXPECT_EQ(r.view.selectedIndex("combo_align"), 2);
    for (const char* box : {"imagebox", "textb_1", "textb_2", "borderbox", "altbox", "urlbox"}) {
        EXPECT_EQ(r.view.text(box), "") << box;
    }
}

TEST(imageinfo, OkBuildsTheImageElementPieceByPiece) {
    struct Case {
        const char* image;
        const char* width;
        const char* height;
        const char* border;
        const char* alt;
        int align;  // index into top, left, middle, right, bottom
        const char* link;
        const char* expected;
    };
    // Attributes keep the order SRC, alt, align, width, height, border, each followed by a space.
    // An empty box leaves its attribute out, but SRC and align are always written. A link wraps
    // the IMG in an A element, closed by </A> instead of </IMG>.
    const Case cases[] = {
        {"", "", "", "", "", 2, "", "<IMG SRC=\"\" align=\"middle\" ></IMG>\n"},
        {"logo.gif", "100", "50", "0", "Logo", 1, "",
         "<IMG SRC=\"logo.gif\" alt=\"Logo\" align=\"left\" width=\"100\" height=\"50\" border=\"0\" ></IMG>\n"},
        {"logo.gif", "100", "50", "0", "Logo", 1, "index.htm",
         "<A HREF=\"index.htm\"><IMG SRC=\"logo.gif\" alt=\"Logo\" align=\"left\" width=\"100\" height=\"50\" "
         "border=\"0\" ></A>\n"},
        // One piece at a time: each keeps its place and its trailing space.
        {"a.gif", "100", "", "", "", 0, "", "<IMG SRC=\"a.gif\" align=\"top\" width=\"100\" ></IMG>\n"},
        {"a.gif", "", "50", "", "", 3, "", "<IMG SRC=\"a.gif\" align=\"right\" height=\"50\" ></IMG>\n"},
        {"a.gif", "", "", "2", "", 4, "", "<IMG SRC=\"a.gif\" align=\"bottom\" border=\"2\" ></IMG>\n"},
        {"a.gif", "", "", "", "A", 2, "", "<IMG SRC=\"a.gif\" alt=\"A\" align=\"middle\" ></IMG>\n"},
        {"", "", "", "", "", 2, "x", "<A HREF=\"x\"><IMG SRC=\"\" align=\"middle\" ></A>\n"},
        // Taken as typed: no trimming, no checks, no escaping.
        {" my \"pic\" ", "wide", " ", "-1", "a \"b\"", 2, " u ",
         "<A HREF=\" u \"><IMG SRC=\" my \"pic\" \" alt=\"a \"b\"\" align=\"middle\" width=\"wide\" height=\" \" "
         "border=\"-1\" ></A>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Rig r;
        // Typed in an order unlike the element's, which must not matter.
        r.view.type("urlbox", c.link);
        r.view.type("borderbox", c.border);
        r.view.type("textb_2", c.height);
        r.view.type("textb_1", c.width);
        r.view.type("altbox", c.alt);
        r.view.type("imagebox", c.image);
        // Middle is already selected, and selecting it again would raise no SelectionChanged, so
        // the list is only touched when the index differs.
        if (c.align != 2) {
            r.view.select("combo_align", c.align);
        }
        // cb_3 is this form's OK.
        r.view.click("cb_3");
        EXPECT_EQ(r.form.result(), c.expected);
        EXPECT_EQ(r.view.endResult(), forms::EndCode::Ok);
    }
}

TEST(imageinfo, BrowsePutsTheFileNameIntoTheImageBoxAndACancelledBrowseTheSameAgain) {
    Rig r;
    // The stored LastImage sets where the file dialog starts.
    r.settings.setValue("LastImage", "/pics/old.gif");
    r.files.answers.push_back({true, "/pics/logo.gif"});
    r.view.click("cb_1");

    // The box gets only the file name. The full path is kept by the form and written back to
    // LastImage.
    EXPECT_EQ(r.view.text("imagebox"), "logo.gif");
    EXPECT_EQ(r.form.lastBrowsedImage(), "/pics/logo.gif");
    EXPECT_EQ(r.settings.value("LastImage"), "/pics/logo.gif");
    ASSERT_EQ(r.files.requests.size(), 1u);
    const auto& request = r.files.requests[0];
    EXPECT_EQ(request.title, "Image selection");
    EXPECT_EQ(request.confirmLabel, "Select");
    EXPECT_EQ(request.initialPath, "/pics/old.gif");
    // Exactly two filters, GIF before JPG.
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].description, "GIF Files (*.gif)");
    EXPECT_EQ(request.filters[1].description, "JPG Files (*.jpg)");

    r.view.click("cb_3");
    // OK reads the box, so the markup holds the bare name, not the browsed path.
    EXPECT_EQ(r.form.result(), "<IMG SRC=\"logo.gif\" align=\"middle\" ></IMG>\n");

    // The next opening starts empty but its dialog stands on the last pick; cancelling it refills the box.
    r.view.open();
    EXPECT_EQ(r.view.text("imagebox"), "");
    r.view.type("imagebox", "other.gif");
    r.view.click("cb_1");
    // No answer is queued, so the fake returns not-chosen with the initial path, /pics/logo.gif.
    // The box is refilled with that path's file name over the typed other.gif, and LastImage is
    // unchanged.
    EXPECT_EQ(r.files.requests.back().initialPath, "/pics/logo.gif");
    EXPECT_EQ(r.view.text("imagebox"), "logo.gif");
    EXPECT_EQ(r.settings.value("LastImage"), "/pics/logo.gif");
}

TEST(imageinfo, ImageEditorOpensTheBrowsedPathNotTheTypedName) {
    Rig r;
    // A stored editor with nothing browsed yet is started with no argument.
    r.settings.setValue("imagerun", "/usr/bin/paint");
    r.view.click("cb_2");
    ASSERT_EQ(r.launcher.starts.size(), 1u);
    EXPECT_EQ(r.launcher.starts[0].program, "/usr/bin/paint");
    EXPECT_TRUE(r.launcher.starts[0].arguments.empty());

    r.files.answers.push_back({true, "/pics/logo.gif"});
    r.view.click("cb_1");
    // Typing over the box doesn't change what the editor gets: its argument is the last browsed
    // path, not the box text.
    r.view.type("imagebox", "other.gif");
    r.view.click("cb_2");
    ASSERT_EQ(r.launcher.starts.size(), 2u);
    EXPECT_EQ(r.launcher.starts[1].program, "/usr/bin/paint");
    EXPECT_EQ(r.launcher.starts[1].arguments, std::vector<std::string>{"/pics/logo.gif"});
    // Starting the editor leaves the dialog open.
    EXPECT_TRUE(r.view.isOpen());

    // Without a stored editor the editor dialog comes first; its pick is stored and used.
    Rig fresh;
    // The one queued answer is taken by the editor-path dialog. A single request proves no image
    // dialog was shown.
    fresh.files.answers.push_back({true, "/opt/editor"});
    fresh.view.click("cb_2");
    ASSERT_EQ(fresh.files.requests.size(), 1u);
    EXPECT_EQ(fresh.files.requests[0].title, "Image Editor path name");
    EXPECT_EQ(fresh.settings.value("imagerun"), "/opt/editor");
    ASSERT_FALSE(fresh.launcher.starts.empty());
    EXPECT_EQ(fresh.launcher.starts.back().program, "/opt/editor");
}

TEST(imageinfo, CancelEscapeAndCloseBoxEmptyAnEarlierResult) {
    const char* ways[] = {"cancel", "escape", "close box"};
    // Each way gets a fresh Rig: a first OK to leave a result, then a second opening that the way
    // out must end.
    for (const std::string way : ways) {
        SCOPED_TRACE(way);
        Rig r;
        r.view.type("imagebox", "a.gif");
        r.view.click("cb_3");
        ASSERT_FALSE(r.form.result().empty());

        r.view.open();
        // A second opening puts the alignment back on middle.
        EXPECT_EQ(r.view.selectedIndex("combo_align"), 2);
        r.view.type("imagebox", "b.gif");
        if (way == "cancel") {
            // cb_4 is this form's cancel button. Escape and the close box reach Cancel through the
            // shared dialog rules.
            r.view.click("cb_4");
        } else if (way == "escape") {
            r.view.pressEscape();
        } else {
            r.view.closeBox();
        }
        // The earlier result is emptied, not kept, whichever way is taken.
        EXPECT_EQ(r.form.result(), "");
        EXPECT_EQ(r.view.endResult(), forms::EndCode::Cancel);
    }
}

}  // namespace
}  // namespace tessalin::wizards
