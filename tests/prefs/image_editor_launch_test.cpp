/*
 * Tests that launching the image editor starts the program stored for the editor, with the image
 * as its only argument, and asks a program chooser for the editor only when no usable path is
 * stored. The Rig builds the launch object from members declared before it, so settings, files and
 * launcher exist before it is constructed. A fake launcher records each start as a program and an
 * argument list, and the fake chooser records each request it is asked.
 */
#include "prefs/image_editor_launch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/memory_settings_store.h"
#include "support/fake_services.h"

namespace tessalin::prefs {
namespace {

using document::MemorySettingsStore;
using testing::FakeFileChooser;
using testing::FakeLauncher;
using Args = std::vector<std::string>;

struct Rig {
    MemorySettingsStore settings;
    FakeFileChooser files;
    FakeLauncher launcher;
    ImageEditorLaunch launch{"Set up Image Editor", settings, files, launcher, "/home/ann"};
};

TEST(ImageEditorLaunch, StartsTheStoredEditorOnceOnTheBrowsedImage) {
    struct Case {
        const char* label;
        const char* image;
        Args arguments;
    };
    // The image path is passed as one argument with its spaces and quotes untouched; an empty path
    // means no argument at all.
    const Case cases[] = {
        {"browsed image", "/pics/logo.gif", {"/pics/logo.gif"}},
        {"spaces stay one argument", "/my pics/a \"b\".gif", {"/my pics/a \"b\".gif"}},
        {"nothing browsed yet", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Rig s;
        // Stored as ImageRun while the launcher writes imagerun in the next test, so the key is
        // matched without regard to case.
        s.settings.setValue("ImageRun", "/opt/paint/paint");
        s.settings.clearWriteLog();
        s.launch.launch(c.image);
        ASSERT_EQ(s.launcher.starts.size(), 1u);
        EXPECT_EQ(s.launcher.starts[0].program, "/opt/paint/paint");
        EXPECT_EQ(s.launcher.starts[0].arguments, c.arguments);
        EXPECT_TRUE(s.files.requests.empty());
        EXPECT_TRUE(s.settings.writeLog().empty());
        EXPECT_EQ(s.launch.editorPath(), "/opt/paint/paint");
    }
}

TEST(ImageEditorLaunch, AsksForTheEditorWhenNoneIsStoredThenStartsItOnce) {
    Rig s;
    s.files.answers.push_back({true, "/usr/bin/gimp"});
    s.launch.launch("/pics/logo.gif");

    ASSERT_EQ(s.files.requests.size(), 1u);
    const auto& request = s.files.requests[0];
    EXPECT_EQ(request.title, "Set up Image Editor");
    EXPECT_EQ(request.confirmLabel, "Select");
    EXPECT_EQ(request.initialPath, "/home/ann");
    EXPECT_TRUE(request.programs);
    // The accepted answer is stored before the start, so the next launch finds it and does not
    // ask.
    EXPECT_EQ(s.settings.writeLog(), (Args{"=The default key value", "imagerun=/usr/bin/gimp"}));
    ASSERT_EQ(s.launcher.starts.size(), 1u);
    EXPECT_EQ(s.launcher.starts[0].program, "/usr/bin/gimp");
    EXPECT_EQ(s.launcher.starts[0].arguments, Args{"/pics/logo.gif"});

    // Stored now: the next launch does not ask again.
    s.launch.launch("");
    EXPECT_EQ(s.files.requests.size(), 1u);
    ASSERT_EQ(s.launcher.starts.size(), 2u);
    EXPECT_EQ(s.launcher.starts[1].arguments, Args{});
}

TEST(ImageEditorLaunch, CancelledEditorDialogStoresNothingUsableAndStartsNothing) {
    Rig s;
    // No answer is queued, so the chooser cancels; the empty result is still stored, an empty path
    // counts as none, nothing starts, and the next launch asks again.
    s.launch.launch("/pics/logo.gif");

    EXPECT_EQ(s.settings.writeLog(), (Args{"=The default key value", "imagerun="}));
    EXPECT_TRUE(s.launcher.starts.empty());
    EXPECT_EQ(s.launch.editorPath(), "");

    s.files.answers.push_back({true, "/usr/bin/gimp"});
    s.launch.launch("/pics/logo.gif");
    EXPECT_EQ(s.files.requests.size(), 2u);
    ASSERT_EQ(s.launcher.starts.size(), 1u);
    EXPECT_EQ(s.launcher.starts[0].program, "/usr/bin/gimp");
}

}  // namespace
}  // namespace tessalin::prefs
