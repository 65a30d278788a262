/*
 * Drives the image-change wizard through a fake form view the way a user would, typing into named
 * boxes and clicking named buttons. It then checks the slide-show script the wizard returns, the
 * dialog's end code, and what the fake chooser, launcher, message box and in-memory settings
 * recorded. Every test builds its own Rig, and the Rig's constructor opens the dialog, so cases
 * share nothing unless a test reopens the same Rig. The fake chooser answers from its answers
 * queue and keeps each request it gets, so an answer is pushed before the click that uses it.
 */
#include "wizards/script/img_change.h"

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

// Members are initialised in declaration order, so the settings and fakes must stay above form,
// which takes them, and form must stay above view, which wraps it.
struct Rig {
    document::MemorySettingsStore settings;
    testing::FakeFileChooser files;
    testing::FakeLauncher launcher;
    testing::FakeMessageBox messages;
    // The last argument is the folder a Browse opens on when no image is remembered; the browse
    // test checks the request's initialPath against it.
    ImgChange form{settings, files, launcher, messages, "/home/ann"};
    FakeFormView view{form};
    Rig() { view.open(); }
};

// Text for each of the seven boxes the script draws on, in the order fill types them.
struct Boxes {
    const char* imgfile;
    const char* ext;
    const char* nameonly;
    const char* delay;
    const char* num;
    const char* name;
    const char* alt;
};

// Typing replaces a box's text rather than adding to it, and the count retry relies on that: "03"
// followed by "3" is accepted.
void fill(FakeFormView& view, const Boxes& boxes) {
    view.type("textb_imgfile", boxes.imgfile);
    view.type("textb_ext", boxes.ext);
    view.type("textb_nameonly", boxes.nameonly);
    view.type("textb_delay", boxes.delay);
    view.type("textb_num", boxes.num);
    view.type("textb_name", boxes.name);
    view.type("textb_alt", boxes.alt);
}

// The count sets both the loop bound and the wrap-around test, with the bound one more than the
// count: 3 gives i < 4 and imgCount > 3, and 10 gives i < 11 and imgCount > 10. The name-only box
// and the extension build each preloaded source, the image file box and the extension build the
// first SRC, the name box names the image in the document, and delay is pasted after "delay =".
TEST(ImgChange, OkWritesTheSlideShowScriptAndItsImage) {
    struct Case {
        const char* label;
        Boxes boxes;
        const char* expected;
    };
    // The last two cases show that empty boxes leave empty slots, such as document..src. Nothing
    // is trimmed or escaped: the trailing blank of 1e3, the inner quotes and the alt markup go out
    // as typed.
    const Case cases[] = {
        {"the example: three images from img1.gif",
         {"img1", ".gif", "img", "3000", "3", "Logo", "Our logo"},
         "<head>\n"
         "<script>\n"
         "   delay = 3000  //1000 is 1 second\n"
         "   imgCount = 1 //begin with first image\n"
         "     Gifs = new Array()                   //load the images first\n"
         "     for(i = 1; i < 4; i++) {               // second number is always 1 more than the count of images\n"
         "     Gifs[i] = new Image()\n"
         "     Gifs[i].src = \"img\" + i + \".gif\"  //name of image file and the extension  Name the files  "
         "file1-file2-etc\n"
         "}\n"
         "\n"
         "function startcount() {\n"
         "   document.Logo.src = Gifs[imgCount].src     //replace logo with img name\n"
         "    imgCount++\n"
         "    if(imgCount > 3) {                                     //number of images\n"
         "    imgCount = 1\n"
         "   }\n"
         "}\n"
         "</script>\n"
         "<body><IMG NAME=\"Logo\" SRC=\"img1.gif\" ALT=\"Our logo\"\n"
         "   onLoad=\"setTimeout('startcount()', delay)\">\n"
         "</body>"},
        {"ten images load up to eleven",
         {"slide1", ".jpg", "slide", "500", "10", "show", ""},
         "<head>\n"
         "<script>\n"
         "   delay = 500  //1000 is 1 second\n"
         "   imgCount = 1 //begin with first image\n"
         "     Gifs = new Array()                   //load the images first\n"
         "     for(i = 1; i < 11; i++) {               // second number is always 1 more than the count of images\n"
         "     Gifs[i] = new Image()\n"
         "     Gifs[i].src = \"slide\" + i + \".jpg\"  //name of image file and the extension  Name the files  "
         "file1-file2-etc\n"
         "}\n"
         "\n"
         "function startcount() {\n"
         "   document.show.src = Gifs[imgCount].src     //replace logo with img name\n"
         "    imgCount++\n"
         "    if(imgCount > 10) {                                     //number of images\n"
         "    imgCount = 1\n"
         "   }\n"
         "}\n"
         "</script>\n"
         "<body><IMG NAME=\"show\" SRC=\"slide1.jpg\" ALT=\"\"\n"
         "   onLoad=\"setTimeout('startcount()', delay)\">\n"
         "</body>"},
        {"one image loads up to two; every other box empty",
         {"", "", "", "", "1", "", ""},
         "<head>\n"
         "<script>\n"
         "   delay =   //1000 is 1 second\n"
         "   imgCount = 1 //begin with first image\n"
         "     Gifs = new Array()                   //load the images first\n"
         "     for(i = 1; i < 2; i++) {               // second number is always 1 more than the count of images\n"
         "     Gifs[i] = new Image()\n"
         "     Gifs[i].src = \"\" + i + \"\"  //name of image file and the extension  Name the files  file1-file2-etc\n"
         "}\n"
         "\n"
         "function startcount() {\n"
         "   document..src = Gifs[imgCount].src     //replace logo with img name\n"
         "    imgCount++\n"
         "    if(imgCount > 1) {                                     //number of images\n"
         "    imgCount = 1\n"
         "   }\n"
         "}\n"
         "</script>\n"
         "<body><IMG NAME=\"\" SRC=\"\" ALT=\"\"\n"
         "   onLoad=\"setTimeout('startcount()', delay)\">\n"
         "</body>"},
        {"boxes go in as typed",
         {"C:\\a b", ".GIF", "my \"pics\"", "1e3 ", "2", " banner", "<b>&amp;"},
         "<head>\n"
         "<script>\n"
         "   delay = 1e3   //1000 is 1 second\n"
         "   imgCount = 1 //begin with first image\n"
         "     Gifs = new Array()                   //load the images first\n"
         "     for(i = 1; i < 3; i++) {               // second number is always 1 more than the count of images\n"
         "     Gifs[i] = new Image()\n"
         "     Gifs[i].src = \"my \"pics\"\" + i + \".GIF\"  //name of image file and the extension  Name the files  "
         "file1-file2-etc\n"
         "}\n"
         "\n"
         "function startcount() {\n"
         "   document. banner.src = Gifs[imgCount].src     //replace logo with img name\n"
         "    imgCount++\n"
         "    if(imgCount > 2) {                                     //number of images\n"
         "    imgCount = 1\n"
         "   }\n"
         "}\n"
         "</script>\n"
         "<body><IMG NAME=\" banner\" SRC=\"C:\\a b.GIF\" ALT=\"<b>&amp;\"\n"
         "   onLoad=\"setTimeout('startcount()', delay)\">\n"
         "</body>"},
    };
    // A new Rig per case keeps one case's chooser queue, messages and settings out of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Rig s;
        fill(s.view, c.boxes);
        s.view.click("cb_1");
        EXPECT_EQ(s.form.result(), c.expected);
        EXPECT_EQ(s.view.endResult(), forms::EndCode::Ok);
        EXPECT_TRUE(s.messages.shown.empty());
    }
}

// Any count but "1" to "10" exactly would leave the script's loop without its bound: OK asks again instead.
TEST(ImgChange, OkWithACountOutsideOneToTenKeepsTheDialogOpenAndSaysSo) {
    // The expected result once the count is corrected to 3 with every other box empty: loop bound
    // 4, wrap at 3, and empty slots elsewhere.
    const std::string threeImages =
        "<head>\n"
        "<script>\n"
        "   delay =   //1000 is 1 second\n"
        "   imgCount = 1 //begin with first image\n"
        "     Gifs = new Array()                   //load the images first\n"
        "     for(i = 1; i < 4; i++) {               // second number is always 1 more than the count of images\n"
        "     Gifs[i] = new Image()\n"
        "     Gifs[i].src = \"\" + i + \"\"  //name of image file and the extension  Name the files  file1-file2-etc\n"
        "}\n"
        "\n"
        "function startcount() {\n"
        "   document..src = Gifs[imgCount].src     //replace logo with img name\n"
        "    imgCount++\n"
        "    if(imgCount > 3) {                                     //number of images\n"
        "    imgCount = 1\n"
        "   }\n"
        "}\n"
        "</script>\n"
        "<body><IMG NAME=\"\" SRC=\"\" ALT=\"\"\n"
        "   onLoad=\"setTimeout('startcount()', delay)\">\n"
        "</body>";
    // The rejected counts cover an empty box, both sides of the range, a blank on either side, a
    // leading zero, a sign, a decimal and a word, so the text itself is compared rather than a
    // parsed number.
    for (const char* count : {"", "0", "11", "3 ", " 3", "03", "+3", "3.0", "three"}) {
        SCOPED_TRACE(std::string("count \"") + count + "\"");
        Rig s;
        s.view.type("textb_num", count);
        s.view.click("cb_1");
        // A rejected count ends nothing. The dialog stays open with no result, one warning with
        // only an Ok button is shown, and focus returns to the count box with its text left for
        // correcting.
        EXPECT_TRUE(s.view.isOpen());
        EXPECT_EQ(s.form.result(), "");
        ASSERT_EQ(s.messages.shown.size(), 1u);
        EXPECT_EQ(s.messages.shown[0].caption, "Tessalin 1.0 ");
        EXPECT_EQ(s.messages.shown[0].text, "The number of images must be a whole number from 1 to 10.");
        EXPECT_EQ(s.messages.shown[0].icon, forms::MessageIcon::Warning);
        EXPECT_EQ(s.messages.shown[0].buttons, forms::MessageButtons::Ok);
        EXPECT_EQ(s.view.focused(), "textb_num");
        EXPECT_EQ(s.view.text("textb_num"), count);

        // Enter after the correction acts as OK; the message count staying at one shows that no
        // second warning is raised.
        s.view.type("textb_num", "3");
        s.view.pressEnter();
        EXPECT_EQ(s.view.endResult(), forms::EndCode::Ok);
        EXPECT_EQ(s.form.result(), threeImages);
        EXPECT_EQ(s.messages.shown.size(), 1u);
    }
}

// The pick /pics/img1.gif is split into img1 and .gif, while the name-only box keeps what was
// typed, and the full path is saved under LastImage. Edit then starts the stored imagerun program
// on that saved path rather than on the retyped box, and leaves the dialog open.
TEST(ImgChange, BrowseSplitsThePickIntoNameAndExtensionAndTheEditorGetsTheFullPath) {
    Rig s;
    s.settings.setValue("imagerun", "/usr/bin/painter");
    s.view.type("textb_nameonly", "img");
    s.files.answers.push_back({true, "/pics/img1.gif"});
    s.view.click("cb_browse");

    ASSERT_EQ(s.files.requests.size(), 1u);
    const auto& request = s.files.requests[0];
    EXPECT_EQ(request.title, "Select an Image");
    EXPECT_EQ(request.confirmLabel, "Select");
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].description, "GIF Files (*.gif)");
    EXPECT_EQ(request.filters[1].pattern, "*.jpg");
    EXPECT_EQ(request.initialPath, "/home/ann");
    EXPECT_EQ(s.view.text("textb_imgfile"), "img1");
    EXPECT_EQ(s.view.text("textb_ext"), ".gif");
    EXPECT_EQ(s.view.text("textb_nameonly"), "img");
    EXPECT_EQ(s.settings.value("LastImage"), "/pics/img1.gif");

    s.view.type("textb_imgfile", "other");
    s.view.click("cb_Edit");
    ASSERT_EQ(s.launcher.starts.size(), 1u);
    EXPECT_EQ(s.launcher.starts[0].program, "/usr/bin/painter");
    EXPECT_EQ(s.launcher.starts[0].arguments, std::vector<std::string>{"/pics/img1.gif"});
    EXPECT_TRUE(s.view.isOpen());
}

// Neither Rig queues an answer, so each Browse here is the cancel the test is named for, and the
// cancel takes whatever path the chooser opened on.
TEST(ImgChange, CancelledBrowseTakesTheImageTheDialogOpenedOn) {
    // Nothing picked anywhere yet: the boxes are emptied and nothing is remembered.
    Rig first;
    first.view.type("textb_imgfile", "typed");
    first.view.type("textb_ext", ".png");
    first.view.click("cb_browse");
    // The cancel overwrites what was typed in both boxes.
    EXPECT_EQ(first.view.text("textb_imgfile"), "");
    EXPECT_EQ(first.view.text("textb_ext"), "");
    EXPECT_EQ(first.form.lastBrowsedImage(), "");
    EXPECT_EQ(first.settings.value("LastImage"), "");

    // Another wizard picked an image: the dialog opens on it, and a cancel takes it.
    Rig s;
    // The setting is written after the dialog opened and the Browse still starts on it, so
    // LastImage is read when Browse is clicked.
    s.settings.setValue("LastImage", "/pics/slide1.gif");
    s.view.click("cb_browse");
    EXPECT_EQ(s.files.requests.back().initialPath, "/pics/slide1.gif");
    // The cancel splits the path just as a pick would and records it in the wizard, while the
    // setting keeps its value.
    EXPECT_EQ(s.view.text("textb_imgfile"), "slide1");
    EXPECT_EQ(s.view.text("textb_ext"), ".gif");
    EXPECT_EQ(s.form.lastBrowsedImage(), "/pics/slide1.gif");
    EXPECT_EQ(s.settings.value("LastImage"), "/pics/slide1.gif");
}

// With no imagerun stored, Edit first asks for a program through a chooser request flagged for
// programs, saves the pick under imagerun and then starts it. No image has been browsed, so the
// program gets no arguments.
TEST(ImgChange, ImageEditorAsksForTheProgramWhenNoneIsStored) {
    Rig s;
    s.files.answers.push_back({true, "/usr/bin/painter"});
    s.view.click("cb_Edit");
    ASSERT_EQ(s.files.requests.size(), 1u);
    EXPECT_EQ(s.files.requests[0].title, "Set up an Image Editor");
    EXPECT_TRUE(s.files.requests[0].programs);
    EXPECT_EQ(s.settings.value("imagerun"), "/usr/bin/painter");
    ASSERT_EQ(s.launcher.starts.size(), 1u);
    EXPECT_EQ(s.launcher.starts.back().program, "/usr/bin/painter");
    EXPECT_TRUE(s.launcher.starts.back().arguments.empty());
}

// After an OK the dialog is reopened with cleared boxes, and each way out the wizard offers must
// empty the earlier result, end with Cancel and show nothing. The empty write log covers the whole
// Rig, so neither the OK nor the leaving wrote a setting.
TEST(ImgChange, CancelEscapeAndTheCloseBoxAfterAnEarlierOkLeaveNoResult) {
    // A separate probe only supplies the list of ways out, so each Rig under test starts
    // untouched.
    const Rig probe;
    for (const auto way : testing::waysOut(probe.form)) {
        SCOPED_TRACE(testing::nameOf(way));
        Rig s;
        s.view.type("textb_num", "2");
        s.view.click("cb_1");
        ASSERT_FALSE(s.form.result().empty());

        s.view.open();
        EXPECT_EQ(s.view.text("textb_num"), "");
        s.view.type("textb_num", "4");
        testing::leave(s.view, s.form, way);
        EXPECT_EQ(s.form.result(), "");
        EXPECT_EQ(s.view.endResult(), forms::EndCode::Cancel);
        EXPECT_TRUE(s.settings.writeLog().empty());
        EXPECT_TRUE(s.messages.shown.empty());
    }
}

}  // namespace
}  // namespace tessalin::wizards
