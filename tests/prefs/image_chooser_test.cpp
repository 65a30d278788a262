/*
 * Tests an image chooser that is built from one wizard's setup, asks a file chooser with that
 * wizard's title, button, filters and start path, then writes the pick into a form's boxes and the
 * LastImage setting. Each test builds a Rig of an in-memory settings store, a fake file chooser, a
 * three-box form and an open view over that form, then calls choose on the view. The fake chooser
 * records every request and answers from a queue of accepted/path pairs, and these tests expect it
 * to cancel when the queue is empty. LastImage is shared by all choosers over one store, so one
 * wizard's pick becomes another's start path.
 */
#include "prefs/image_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/memory_settings_store.h"
#include "support/fake_form_view.h"
#include "support/fake_services.h"

namespace tessalin::prefs {
namespace {

using document::MemorySettingsStore;
using testing::FakeFileChooser;
using testing::FakeFormView;

// A dialog with the boxes the image wizards fill: one for the file name, one for an extension, one that a
// chooser must never touch.
class ImageBoxes : public forms::Form {
public:
    ImageBoxes() : Form(dialog, {}) {}

private:
    // Each box starts with text, so a test can tell a box the chooser rewrote from one it left
    // alone; no setup here names otherbox.
    static constexpr forms::ControlTemplate controls[3] = {
        {.id = 1,
         .kind = forms::ControlKind::Edit,
         .name = "imagebox",
         .text = "typed.gif",
         .tooltip = {},
         .items = {},
         .font = {},
         .textColour = {},
         .icon = {},
         .wellColours = {}},
        {.id = 2,
         .kind = forms::ControlKind::Edit,
         .name = "extbox",
         .text = ".typed",
         .tooltip = {},
         .items = {},
         .font = {},
         .textColour = {},
         .icon = {},
         .wellColours = {}},
        {.id = 3,
         .kind = forms::ControlKind::Edit,
         .name = "otherbox",
         .text = "keep",
         .tooltip = {},
         .items = {},
         .font = {},
         .textColour = {},
         .icon = {},
         .wellColours = {}},
    };
    static constexpr forms::DialogTemplate dialog{
        .resourceName = "ID_TEST", .caption = "test", .icon = {}, .formName = "test", .controls = controls};
};

// Fields left out keep their defaults, which the cases below show as a Select button, no Flash
// filter and a remembered last image; with no extension box the whole file name goes to imagebox.
constexpr ImageChooserSetup imageinfoLike{.title = "Image selection", .nameBox = "imagebox"};
constexpr ImageChooserSetup proppageLike{
    .title = "Image selection", .confirmLabel = "Choose image", .offersFlash = true, .nameBox = "imagebox"};
// With remembersLastImage false the chooser starts in the home folder and neither reads nor writes
// LastImage.
constexpr ImageChooserSetup rolloverLike{
    .title = "Select an image", .remembersLastImage = false, .nameBox = "imagebox"};
// With an extension box the pick is split: the name without its extension goes to imagebox and the
// extension, dot included, to extbox.
constexpr ImageChooserSetup slideShowLike{.title = "Select an Image", .nameBox = "imagebox", .extensionBox = "extbox"};

// Members are built in declaration order, so view is made over a form that already exists; the
// constructor opens the view so choose always meets an open dialog.
struct Rig {
    MemorySettingsStore settings;
    FakeFileChooser files;
    ImageBoxes form;
    FakeFormView view{form};
    Rig() { view.open(); }
};

// Flattens each filter to description|pattern so a whole filter list compares as one vector of
// strings.
std::vector<std::string> descriptions(const forms::FileDialogRequest& request) {
    std::vector<std::string> out;
    for (const auto& filter : request.filters) {
        out.push_back(filter.description + "|" + filter.pattern);
    }
    return out;
}

TEST(ImageChooser, AsksWithTheWizardsTitleButtonFiltersAndStartPath) {
    struct Case {
        const char* label;
        const ImageChooserSetup* setup;
        const char* lastImage;
        const char* title;
        const char* confirm;
        std::vector<std::string> filters;
        const char* initialPath;
    };
    const std::vector<std::string> images = {"GIF Files (*.gif)|*.gif", "JPG Files (*.jpg)|*.jpg"};
    const std::vector<std::string> withFlash = {"GIF Files (*.gif)|*.gif", "JPG Files (*.jpg)|*.jpg",
                                                "ShockWave Files (*.swf)|*.swf"};
    // Expected start path: the stored LastImage when the setup remembers it and it is not empty,
    // otherwise the home folder given to the constructor, as the rollover case with a stored image
    // shows.
    const Case cases[] = {
        {"first run opens in the home folder", &imageinfoLike, "", "Image selection", "Select", images, "/home/ann"},
        {"starts on the last image", &imageinfoLike, "/pics/logo.gif", "Image selection", "Select", images,
         "/pics/logo.gif"},
        {"background image offers Flash", &proppageLike, "/pics/logo.gif", "Image selection", "Choose image", withFlash,
         "/pics/logo.gif"},
        {"rollover ignores the last image", &rolloverLike, "/pics/logo.gif", "Select an image", "Select", images,
         "/home/ann"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Rig s;
        s.settings.setValue("LastImage", c.lastImage);
        ImageChooser chooser(*c.setup, s.settings, s.files, "/home/ann");
        chooser.choose(s.view);
        // No answer is queued, so each request is cancelled; only what was asked is checked.
        ASSERT_EQ(s.files.requests.size(), 1u);
        const auto& request = s.files.requests[0];
        EXPECT_EQ(request.title, c.title);
        EXPECT_EQ(request.confirmLabel, c.confirm);
        EXPECT_EQ(descriptions(request), c.filters);
        EXPECT_EQ(request.initialPath, c.initialPath);
        // programs stays false in every case: an image chooser does not ask for executables.
        EXPECT_FALSE(request.programs);
    }
}

TEST(ImageChooser, PickFillsTheBoxWithTheFileNameAndRemembersTheFullPath) {
    Rig s;
    ImageChooser chooser(imageinfoLike, s.settings, s.files, "/home/ann");
    // The answer is accepted with a full path; the box gets only the last path component.
    s.files.answers.push_back({true, "/pics/logo.gif"});
    chooser.choose(s.view);

    EXPECT_EQ(s.view.text("imagebox"), "logo.gif");
    EXPECT_EQ(s.view.text("extbox"), ".typed");
    EXPECT_EQ(chooser.lastBrowsedImage(), "/pics/logo.gif");
    // The store logs each write in order; the full path is stored under LastImage, after the
    // default-key entry that every non-empty log in these tests begins with.
    EXPECT_EQ(s.settings.writeLog(), (std::vector<std::string>{"=The default key value", "LastImage=/pics/logo.gif"}));

    // Another wizard's chooser opens on that file.
    ImageChooser other(proppageLike, s.settings, s.files, "/home/ann");
    other.choose(s.view);
    EXPECT_EQ(s.files.requests.back().initialPath, "/pics/logo.gif");
}

TEST(ImageChooser, CancelTakesThePathTheDialogOpenedWith) {
    Rig s;
    ImageChooser chooser(imageinfoLike, s.settings, s.files, "/home/ann");

    // First run: the dialog opened on nothing, so the home folder it showed is no pick.
    chooser.choose(s.view);
    EXPECT_EQ(s.view.text("imagebox"), "");
    EXPECT_EQ(chooser.lastBrowsedImage(), "");
    EXPECT_EQ(s.settings.value("LastImage"), "");

    s.files.answers.push_back({true, "/pics/logo.gif"});
    chooser.choose(s.view);
    // A name typed into the box before the cancel shows that the cancel overwrites it.
    s.view.type("imagebox", "other.gif");
    s.settings.clearWriteLog();

    // A cancel ignores the path the dialog reports and falls back to the path it opened on, the
    // earlier pick: the box gets logo.gif again and LastImage is written once more with the same
    // value.
    s.files.answers.push_back({false, "/somewhere/else.gif"});
    chooser.choose(s.view);
    EXPECT_EQ(s.view.text("imagebox"), "logo.gif");
    EXPECT_EQ(chooser.lastBrowsedImage(), "/pics/logo.gif");
    EXPECT_EQ(s.settings.writeLog(), (std::vector<std::string>{"=The default key value", "LastImage=/pics/logo.gif"}));
}

TEST(ImageChooser, RolloverCopyNeitherReadsNorWritesTheLastImage) {
    Rig s;
    // Stored before the chooser is made, and the log is cleared afterwards, so any write during
    // choose would show up.
    s.settings.setValue("LastImage", "/pics/old.gif");
    s.settings.clearWriteLog();
    ImageChooser chooser(rolloverLike, s.settings, s.files, "/home/ann");

    s.files.answers.push_back({true, "/pics/over.jpg"});
    chooser.choose(s.view);
    EXPECT_EQ(s.view.text("imagebox"), "over.jpg");
    EXPECT_EQ(chooser.lastBrowsedImage(), "/pics/over.jpg");
    // The chooser keeps its own last pick, but the store sees no write and keeps the old value.
    EXPECT_TRUE(s.settings.writeLog().empty());
    EXPECT_EQ(s.settings.value("LastImage"), "/pics/old.gif");
}

TEST(ImageChooser, SplitsTheNameAndExtensionIntoTwoBoxes) {
    struct Case {
        const char* picked;
        const char* name;
        const char* extension;
    };
    // The split is at the last dot of the file name: photo.2.jpg gives photo.2 and .jpg, a space
    // in a folder name changes nothing, and a name with no dot leaves the extension box empty.
    const Case cases[] = {
        {"/pics/slide1.gif", "slide1", ".gif"},
        {"/my pics/photo.2.jpg", "photo.2", ".jpg"},
        {"/pics/noext", "noext", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked);
        Rig s;
        ImageChooser chooser(slideShowLike, s.settings, s.files, "/home/ann");
        s.files.answers.push_back({true, c.picked});
        chooser.choose(s.view);
        EXPECT_EQ(s.view.text("imagebox"), c.name);
        EXPECT_EQ(s.view.text("extbox"), c.extension);
        // otherbox keeps its initial text, so only the two named boxes are written.
        EXPECT_EQ(s.view.text("otherbox"), "keep");
        EXPECT_EQ(chooser.lastBrowsedImage(), c.picked);
        EXPECT_EQ(s.settings.value("LastImage"), c.picked);
    }
}

}  // namespace
}  // namespace tessalin::prefs
