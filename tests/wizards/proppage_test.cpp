/*
 * Tests the page properties wizard. It joins a background image and five colour boxes into one
 * body tag, fills colour boxes from a palette well, and browses for a background image. Rig gives
 * the form an in-memory settings store, a fake file chooser and a fixed home path, and opens the
 * view. The tests drive the view by box name and read the result, chosenColour, the swatch and the
 * settings.
 */
#include "wizards/page/proppage.h"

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

// Members are built in declaration order, so the store and chooser exist before form binds to
// them.
struct Rig {
    MemorySettingsStore settings;
    FakeFileChooser files;
    proppage form{settings, files, "/home/ann"};
    FakeFormView view{form};
    Rig() { view.open(); }
};

// The expected strings show the template literally. There is no space between attributes and a
// newline comes before link, and every value is inserted unchanged, quotes, blanks and markup
// included. The untouched row gives six pairs of empty quotes.
TEST(proppage, OkJoinsTheSixBoxesExactlyAsTyped) {
    struct Case {
        const char* label;
        const char* image;
        const char* bg;
        const char* text;
        const char* link;
        const char* visited;
        const char* active;
        const char* expected;
    };
    const Case cases[] = {
        {"untouched", "", "", "", "", "", "",
         "<body background=\"\"bgcolor=\"\"text=\"\"\nlink=\"\"vlink=\"\"alink=\"\"></body>"},
        {"a full page", "back.gif", "#FFFFFF", "#000000", "#0000FF", "#800080", "#FF0000",
         "<body background=\"back.gif\"bgcolor=\"#FFFFFF\"text=\"#000000\"\nlink=\"#0000FF\"vlink=\"#800080\"alink="
         "\"#FF0000\"></body>"},
        {"blanks and quotes pass through", " a b.gif ", "red ", "\"x\"", "<>", "&amp;", "'",
         "<body background=\" a b.gif \"bgcolor=\"red \"text=\"\"x\"\"\nlink=\"<>\"vlink=\"&amp;\"alink=\"'\"></body>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Rig r;
        r.view.type("bgimage", c.image);
        r.view.type("bgcolor", c.bg);
        r.view.type("txtcolor", c.text);
        r.view.type("linkcolor", c.link);
        r.view.type("vlink", c.visited);
        r.view.type("alink", c.active);
        r.view.click("cb_1");
        EXPECT_EQ(r.form.result(), c.expected);
        EXPECT_EQ(r.view.endResult(), forms::EndCode::Ok);
    }
}

// Each case types text into a box and then clicks a well cell. The click sets chosenColour and the
// textb_color swatch but leaves the box alone. Only focus arriving in the box afterwards replaces
// the typed text with the colour, for example "#008080" alongside the shade {0, 128, 128}. The
// image box never receives a colour.
TEST(proppage, PaletteCellFillsTheNextFocusedColourBoxAndTheSwatch) {
    struct Case {
        forms::WellCell cell;
        const char* box;
        const char* colour;
        forms::Rgb shade;
    };
    const Case cases[] = {
        {{3, 2}, "linkcolor", "#008080", {0, 128, 128}}, {{0, 0}, "bgcolor", "#FFFFFF", {255, 255, 255}},
        {{1, 1}, "txtcolor", "#800000", {128, 0, 0}},    {{2, 1}, "vlink", "#FFFF00", {255, 255, 0}},
        {{1, 3}, "alink", "#000080", {0, 0, 128}},       {{3, 3}, "bgcolor", "#800080", {128, 0, 128}},
        {{0, 3}, "linkcolor", "#0000FF", {0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        Rig r;
        r.view.type(c.box, "typed before");
        r.view.clickWell("cwell_1", c.cell);
        EXPECT_EQ(r.form.chosenColour(), c.colour);
        EXPECT_EQ(r.view.background("textb_color"), c.shade);
        r.view.focus(c.box);
        EXPECT_EQ(r.view.text(c.box), c.colour);
        EXPECT_EQ(r.view.text("bgimage"), "");
    }
}

// After {2, 2} is clicked, the first focus on vlink fills it. The value typed after that survives
// a second focus because the focus did not move. Focus then goes to bgimage, which stays empty,
// and focus returning to vlink fills it again with "#00FFFF", which is what OK writes.
TEST(proppage, FocusFillsOnlyWhenTheFocusArrives) {
    Rig r;
    // Opening takes the palette's current cell, which starts at the top left.
    EXPECT_EQ(r.form.chosenColour(), "#FFFFFF");
    EXPECT_EQ(r.view.background("textb_color"), (forms::Rgb{255, 255, 255}));

    r.view.clickWell("cwell_1", {2, 2});
    r.view.focus("vlink");
    r.view.type("vlink", "#123456");
    r.view.focus("vlink");  // already focused: the typed value stands
    EXPECT_EQ(r.view.text("vlink"), "#123456");
    r.view.focus("bgimage");  // the image box takes no colour
    EXPECT_EQ(r.view.text("bgimage"), "");
    r.view.focus("vlink");
    EXPECT_EQ(r.view.text("vlink"), "#00FFFF");
    r.view.click("cb_1");
    EXPECT_EQ(r.form.result(),
              "<body background=\"\"bgcolor=\"\"text=\"\"\nlink=\"\"vlink=\"#00FFFF\"alink=\"\"></body>");

    // The next opening starts again from the palette's selection.
    r.view.open();
    r.view.focus("alink");
    EXPECT_EQ(r.view.text("alink"), "#FFFFFF");
}

// The stored "LastImage" becomes the chooser's starting path. Accepting "/pics/sky.gif" focuses
// bgimage, puts the bare name in it and saves the full path back to the settings. The request also
// carries a title, a button label and three filters, the third for .swf files.
TEST(proppage, BrowsePutsTheImageNameIntoTheBackgroundBox) {
    Rig r;
    r.settings.setValue("LastImage", "/pics/old.gif");
    r.files.answers.push_back({true, "/pics/sky.gif"});
    r.view.click("browse");

    EXPECT_EQ(r.view.focused(), "bgimage");
    EXPECT_EQ(r.view.text("bgimage"), "sky.gif");
    EXPECT_EQ(r.settings.value("LastImage"), "/pics/sky.gif");
    EXPECT_EQ(r.settings.defaultValue(), "The default key value");
    ASSERT_EQ(r.files.requests.size(), 1u);
    const auto& request = r.files.requests[0];
    EXPECT_EQ(request.title, "Image selection");
    EXPECT_EQ(request.confirmLabel, "Choose image");
    EXPECT_EQ(request.initialPath, "/pics/old.gif");
    ASSERT_EQ(request.filters.size(), 3u);
    EXPECT_EQ(request.filters[2].description, "ShockWave Files (*.swf)");
    EXPECT_EQ(request.filters[2].pattern, "*.swf");

    // A cancelled dialog copies the file it started on back in.
    r.view.type("bgimage", "mine.gif");
    // No answer is queued for this second browse. The box returns to "sky.gif", overwriting the
    // typed "mine.gif", and the chooser starts from the path saved by the first browse.
    r.view.click("browse");
    EXPECT_EQ(r.view.text("bgimage"), "sky.gif");
    EXPECT_EQ(r.files.requests.back().initialPath, "/pics/sky.gif");
}

// Each way gets a new Rig with a successful OK first. After reopening and typing, leaving must
// empty the result and end with Cancel.
TEST(proppage, CancelEscapeAndCloseBoxEmptyAnEarlierResult) {
    const char* ways[] = {"cancel", "escape", "close box"};
    for (const std::string way : ways) {
        SCOPED_TRACE(way);
        Rig r;
        r.view.type("bgimage", "back.gif");
        r.view.click("cb_1");
        ASSERT_FALSE(r.form.result().empty());

        r.view.open();
        r.view.type("bgcolor", "#FFFFFF");
        if (way == "cancel") {
            r.view.click("cb_2");
        } else if (way == "escape") {
            r.view.pressEscape();
        } else {
            r.view.closeBox();
        }
        EXPECT_EQ(r.form.result(), "");
        EXPECT_EQ(r.view.endResult(), forms::EndCode::Cancel);
    }
}

}  // namespace
}  // namespace tessalin::wizards
