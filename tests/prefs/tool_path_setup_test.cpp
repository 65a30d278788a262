/*
 * Tests one setup dialog class that edits the stored path of one of three tools, a browser, an
 * image editor or FTP software, chosen by a ToolPath value. Each parameterized test opens a fake
 * view over the form, acts on controls by name, and checks the box text, the end code and the
 * settings write log. Browse asks a fake program chooser that records requests and answers from a
 * queue. OK writes the box text to the tool's value, while Cancel, Escape and the close box write
 * nothing; the last test checks the three templates the one class supplies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/memory_settings_store.h"
#include "forms/palette.h"
#include "prefs/tool_path_setup.h"
#include "support/fake_form_view.h"
#include "support/fake_services.h"

namespace tessalin::prefs {
namespace {

using tessalin::document::MemorySettingsStore;
using tessalin::testing::FakeFileChooser;
using tessalin::testing::FakeFormView;
using Log = std::vector<std::string>;

// Each dialog's particulars, as a user meets them.
struct Dialog {
    // Each field names what the dialog for that tool shows: the settings value it edits, the path
    // box, its three buttons, and the title and confirm label its chooser gets, which are empty
    // for the browser and FTP choosers.
    ToolPath tool;
    const char* value;
    const char* pathBox;
    const char* browse;
    const char* ok;
    const char* cancel;
    const char* chooserTitle;
    const char* chooserConfirm;
};

const Dialog dialogs[] = {
    {ToolPath::Browser, "browserrun", "textb_prm", "cb_1", "cb_2", "cb_3", "", ""},
    {ToolPath::ImageEditor, "imagerun", "textb_img", "cb_1", "cb_2", "cb_3", "Set up Image Editor", "Select"},
    {ToolPath::Ftp, "FTPrun", "textb_1", "cb_browse", "cb_1", "cb_2", "", ""},
};

class ToolPathSetupTest : public ::testing::TestWithParam<Dialog> {
protected:
    // Members are built in declaration order, so d is bound before form is made from d.tool and
    // before view is made over form.
    const Dialog& d = GetParam();
    MemorySettingsStore settings;
    FakeFileChooser chooser;
    ToolPathSetup form{d.tool, settings, chooser, "/home/ann"};
    FakeFormView view{form};
};

TEST_P(ToolPathSetupTest, ShowsTheStoredPathAndOkStoresItAgainUnchanged) {
    settings.setValue(d.value, "/opt/web/viewer");
    settings.clearWriteLog();
    view.open();
    EXPECT_EQ(form.valueName(), d.value);
    EXPECT_EQ(view.text(d.pathBox), "/opt/web/viewer");
    EXPECT_EQ(view.background(d.pathBox), forms::libraryColour(42));
    view.click(d.ok);
    EXPECT_EQ(view.endResult(), forms::EndCode::Ok);
    // OK writes the value even though it did not change, so the log holds one write after the
    // default-key entry.
    EXPECT_EQ(settings.writeLog(), (Log{"=The default key value", std::string(d.value) + "=/opt/web/viewer"}));
}

TEST_P(ToolPathSetupTest, ATypedPathIsStoredExactlyAsTyped) {
    view.open();
    EXPECT_EQ(view.text(d.pathBox), "");
    // Leading and trailing spaces, quotes and shell characters must reach the store untouched; the
    // path is neither trimmed nor parsed.
    const std::string typed = "  ~/my tools/ftp \"client\" -v; $(x) ";
    view.type(d.pathBox, typed);
    // In this dialog Enter ends it with Ok, just as the OK button does.
    view.pressEnter();
    EXPECT_EQ(view.endResult(), forms::EndCode::Ok);
    EXPECT_EQ(settings.value(d.value), typed);
    EXPECT_TRUE(chooser.requests.empty());
}

TEST_P(ToolPathSetupTest, BrowseFillsTheBoxFromTheProgramChooser) {
    settings.setValue(d.value, "/usr/bin/old");
    settings.clearWriteLog();
    view.open();
    chooser.answers.push_back({true, "/usr/bin/paint"});
    view.click(d.browse);
    ASSERT_EQ(chooser.requests.size(), 1u);
    const forms::FileDialogRequest& request = chooser.requests[0];
    EXPECT_EQ(request.title, d.chooserTitle);
    EXPECT_EQ(request.confirmLabel, d.chooserConfirm);
    // The chooser starts in the home folder rather than on the stored /usr/bin/old, and lists
    // programs with no filters.
    EXPECT_EQ(request.initialPath, "/home/ann");
    EXPECT_TRUE(request.programs);
    EXPECT_TRUE(request.filters.empty());
    EXPECT_EQ(view.text(d.pathBox), "/usr/bin/paint");
    // Browse only fills the box; the dialog stays open and nothing is stored until OK.
    EXPECT_TRUE(view.isOpen());

    // A second Browse starts on the program the first one took, and cancelling it keeps that program.
    view.click(d.browse);
    // No answer is queued, so this second request is cancelled, and a cancel puts back the path
    // the chooser opened on.
    EXPECT_EQ(chooser.requests.at(1).initialPath, "/usr/bin/paint");
    EXPECT_EQ(view.text(d.pathBox), "/usr/bin/paint");

    view.click(d.cancel);
    EXPECT_EQ(view.endResult(), forms::EndCode::Cancel);
    // Cancel discards the browsed path: there is no write and the old value remains.
    EXPECT_TRUE(settings.writeLog().empty());
    EXPECT_EQ(settings.value(d.value), "/usr/bin/old");
}

TEST_P(ToolPathSetupTest, ACancelledFirstBrowseEmptiesTheBoxAndOkStoresTheEmptyText) {
    settings.setValue(d.value, "/usr/bin/old");
    view.open();
    view.click(d.browse);  // cancelled: the chooser stood on nothing yet
    // A cancel sets the box to the path the chooser stood on, and the first one stood on none, so
    // the box empties although /usr/bin/old was stored.
    EXPECT_EQ(view.text(d.pathBox), "");
    view.click(d.ok);
    EXPECT_EQ(settings.value(d.value), "");
}

TEST_P(ToolPathSetupTest, EachOpeningStartsAFreshChooser) {
    view.open();
    chooser.answers.push_back({true, "/usr/bin/paint"});
    view.click(d.browse);
    view.click(d.ok);

    // A second view over the same form is a new opening: it shows the value the first one stored,
    // but its chooser has forgotten the earlier pick and starts at home.
    FakeFormView again(form);
    again.open();
    EXPECT_EQ(again.text(d.pathBox), "/usr/bin/paint");
    again.click(d.browse);
    EXPECT_EQ(chooser.requests.at(1).initialPath, "/home/ann");
    // Cancelled with nothing picked in this opening, the box empties as in the test above.
    EXPECT_EQ(again.text(d.pathBox), "");
}

TEST_P(ToolPathSetupTest, CancelEscapeAndTheCloseBoxStoreNothing) {
    // way 0 clicks Cancel, 1 presses Escape, 2 uses the close box; the value is reset and the log
    // cleared each round so every way is checked on its own.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        settings.setValue(d.value, "/usr/bin/old");
        settings.clearWriteLog();
        FakeFormView run(form);
        run.open();
        run.type(d.pathBox, "/usr/bin/new");
        if (way == 0) {
            run.click(d.cancel);
        } else if (way == 1) {
            run.pressEscape();
        } else {
            run.closeBox();
        }
        EXPECT_FALSE(run.isOpen());
        EXPECT_EQ(run.endResult(), forms::EndCode::Cancel);
        EXPECT_TRUE(settings.writeLog().empty());
    }
}

// Each instance is named by the tool's value name, for example ThreeDialogs/imagerun.
INSTANTIATE_TEST_SUITE_P(ThreeDialogs, ToolPathSetupTest, ::testing::ValuesIn(dialogs),
                         [](const auto& info) { return std::string(info.param.value); });

// One class supplies a different template for each tool: form name, caption, sizing border and the
// label_1 help text.
TEST(ToolPathSetup, ThreeTemplatesOverOneForm) {
    MemorySettingsStore settings;
    FakeFileChooser chooser;
    const ToolPathSetup browser(ToolPath::Browser, settings, chooser, "/home/ann");
    const ToolPathSetup editor(ToolPath::ImageEditor, settings, chooser, "/home/ann");
    const ToolPathSetup ftp(ToolPath::Ftp, settings, chooser, "/home/ann");
    EXPECT_EQ(browser.dialogTemplate().formName, "browsersetup");
    EXPECT_EQ(browser.dialogTemplate().caption, "Set up Browsers for previewing");
    EXPECT_TRUE(browser.dialogTemplate().sizingBorder);
    EXPECT_EQ(editor.dialogTemplate().formName, "SetImageEdit");
    EXPECT_EQ(editor.dialogTemplate().caption, "Set up Image Editor");
    EXPECT_FALSE(editor.dialogTemplate().sizingBorder);
    EXPECT_EQ(ftp.dialogTemplate().formName, "FTPserver");
    EXPECT_EQ(ftp.dialogTemplate().caption, "Set up your FTP software");
    EXPECT_EQ(forms::findControl(browser.dialogTemplate(), "label_1")->text,
              "Set up the browser that you want to use for previewing. If you type in the file instead of using the "
              "browse button, make sure you enter the full file path to the \"exe\" file of the browser.");
    EXPECT_EQ(forms::findControl(editor.dialogTemplate(), "label_1")->text,
              "Set up the Image Editor you want to use. If you don't use the browse button, make sure you type in "
              "the full file path to the \"exe\" file of the Editor.");
    EXPECT_EQ(forms::findControl(ftp.dialogTemplate(), "label_1")->text,
              "Enter the file path to your FTP software. If you don't use the browse button make sure you type in "
              "the full file path to the \"exe\" file.");
}

}  // namespace
}  // namespace tessalin::prefs
