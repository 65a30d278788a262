/*
 * Tests the ToolPath setup dialog, which edits the stored path of the browser, image editor or FTP
 * software chosen by its nested Program value. Each parameterized test opens a fake view over the
 * form, drives its controls by name, and checks the box text, the end code, the settings write log
 * and the requests a fake program chooser records. OK writes the box text to the program's value,
 * Browse only fills the box, and each way out that waysOut lists ends with Cancel and stores
 * nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/memory_settings_store.h"
#include "forms/palette.h"
#include "prefs/tool_path.h"
#include "support/fake_form_view.h"
#include "support/fake_services.h"
#include "support/ways_out.h"

namespace tessalin::prefs {
namespace {

using tessalin::document::MemorySettingsStore;
using tessalin::testing::FakeFileChooser;
using tessalin::testing::FakeFormView;
using tessalin::testing::WayOut;
using tessalin::testing::waysOut;
using Log = std::vector<std::string>;

// Each dialog's particulars, as a user meets them.
struct Dialog {
    // The dialog for each program: the template's form name, the settings value it edits, the path
    // box and button names, and what its chooser is asked with.
    ToolPath::Program program;
    const char* formName;
    const char* value;
    const char* pathBox;
    const char* browse;
    const char* ok;
    const char* cancel;
    const char* chooserTitle;
    const char* chooserConfirm;
};

const Dialog dialogs[] = {
    {ToolPath::Program::Browser, "browsersetup", "browserrun", "textb_prm", "cb_1", "cb_2", "cb_3", "", ""},
    {ToolPath::Program::ImageEditor, "SetImageEdit", "imagerun", "textb_img", "cb_1", "cb_2", "cb_3",
     "Set up Image Editor", "Select"},
    {ToolPath::Program::Ftp, "FTPserver", "FTPrun", "textb_1", "cb_browse", "cb_1", "cb_2", "", ""},
};

class ToolPathTest : public ::testing::TestWithParam<Dialog> {
protected:
    // d is declared first, so it is bound before form is built from d.program and before view is
    // built over form.
    const Dialog& d = GetParam();
    MemorySettingsStore settings;
    FakeFileChooser chooser;
    ToolPath form{d.program, settings, chooser, "/home/ann"};
    FakeFormView view{form};
};

TEST_P(ToolPathTest, ShowsTheStoredPathAndOkStoresItAgainUnchanged) {
    settings.setValue(d.value, "/opt/web/viewer");
    settings.clearWriteLog();
    view.open();
    // The template's form name tells which program's dialog was built.
    EXPECT_EQ(form.dialogTemplate().formName, d.formName);
    EXPECT_EQ(view.text(d.pathBox), "/opt/web/viewer");
    EXPECT_EQ(view.background(d.pathBox), forms::libraryColour(42));
    view.click(d.ok);
    EXPECT_EQ(view.endResult(), forms::EndCode::Ok);
    EXPECT_EQ(settings.writeLog(), (Log{"=The default key value", std::string(d.value) + "=/opt/web/viewer"}));
}

TEST_P(ToolPathTest, ATypedPathIsStoredExactlyAsTyped) {
    view.open();
    EXPECT_EQ(view.text(d.pathBox), "");
    const std::string typed = "  ~/my tools/ftp \"client\" -v; $(x) ";
    view.type(d.pathBox, typed);
    // No button is the default: Enter in the box presses nothing.
    view.pressEnter();
    // The typed text only reaches the store through the OK click that follows.
    EXPECT_TRUE(view.isOpen());
    view.click(d.ok);
    EXPECT_EQ(view.endResult(), forms::EndCode::Ok);
    EXPECT_EQ(settings.value(d.value), typed);
    EXPECT_TRUE(chooser.requests.empty());
}

TEST_P(ToolPathTest, BrowseFillsTheBoxFromTheProgramChooser) {
    settings.setValue(d.value, "/usr/bin/old");
    settings.clearWriteLog();
    view.open();
    chooser.answers.push_back({true, "/usr/bin/paint"});
    view.click(d.browse);
    ASSERT_EQ(chooser.requests.size(), 1u);
    const forms::FileDialogRequest& request = chooser.requests[0];
    EXPECT_EQ(request.title, d.chooserTitle);
    EXPECT_EQ(request.confirmLabel, d.chooserConfirm);
    // The start path is the home folder given to the constructor, not the stored /usr/bin/old.
    EXPECT_EQ(request.initialPath, "/home/ann");
    EXPECT_TRUE(request.programs);
    EXPECT_TRUE(request.filters.empty());
    EXPECT_EQ(view.text(d.pathBox), "/usr/bin/paint");
    EXPECT_TRUE(view.isOpen());

    // A second Browse starts on the program the first one took, and cancelling it keeps that program.
    view.click(d.browse);
    // Nothing is queued, so this request is cancelled and the box keeps the path the chooser
    // opened on.
    EXPECT_EQ(chooser.requests.at(1).initialPath, "/usr/bin/paint");
    EXPECT_EQ(view.text(d.pathBox), "/usr/bin/paint");

    view.click(d.cancel);
    EXPECT_EQ(view.endResult(), forms::EndCode::Cancel);
    // Cancel after a Browse writes nothing, because the browsed path lived only in the box.
    EXPECT_TRUE(settings.writeLog().empty());
    EXPECT_EQ(settings.value(d.value), "/usr/bin/old");
}

TEST_P(ToolPathTest, ACancelledFirstBrowseEmptiesTheBoxAndOkStoresTheEmptyText) {
    settings.setValue(d.value, "/usr/bin/old");
    view.open();
    view.click(d.browse);  // cancelled: the chooser stood on nothing yet
    // The cancelled first Browse empties the box, since its chooser opened on no pick; OK then
    // stores the empty text over /usr/bin/old.
    EXPECT_EQ(view.text(d.pathBox), "");
    view.click(d.ok);
    EXPECT_EQ(settings.value(d.value), "");
}

TEST_P(ToolPathTest, EachOpeningStartsAFreshChooser) {
    view.open();
    chooser.answers.push_back({true, "/usr/bin/paint"});
    view.click(d.browse);
    view.click(d.ok);

    // A new view over the same form starts a new opening: the box shows the stored value, but the
    // chooser starts at home again and a cancel empties the box.
    FakeFormView again(form);
    again.open();
    EXPECT_EQ(again.text(d.pathBox), "/usr/bin/paint");
    again.click(d.browse);
    EXPECT_EQ(chooser.requests.at(1).initialPath, "/home/ann");
    EXPECT_EQ(again.text(d.pathBox), "");
}

TEST_P(ToolPathTest, CancelEscapeAndTheCloseBoxStoreNothing) {
    // waysOut lists this form's ways to leave other than OK and leave performs one on the view;
    // the value is reset and the log cleared before each.
    for (const WayOut way : waysOut(form)) {
        SCOPED_TRACE(nameOf(way));
        settings.setValue(d.value, "/usr/bin/old");
        settings.clearWriteLog();
        FakeFormView run(form);
        run.open();
        run.type(d.pathBox, "/usr/bin/new");
        leave(run, form, way);
        EXPECT_FALSE(run.isOpen());
        EXPECT_EQ(run.endResult(), forms::EndCode::Cancel);
        EXPECT_TRUE(settings.writeLog().empty());
    }
}

// Instances are named after the value each dialog edits.
INSTANTIATE_TEST_SUITE_P(ThreeDialogs, ToolPathTest, ::testing::ValuesIn(dialogs),
                         [](const auto& info) { return std::string(info.param.value); });

}  // namespace
}  // namespace tessalin::prefs
