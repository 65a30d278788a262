#pragma once

#include <string>
#include <string_view>

#include "forms/services.h"

namespace tessalin::prefs {

// The "Image Editor" action of an image wizard: starts the program stored as "imagerun" on the wizard's last
// browsed image, asking for the program first when none is stored. Owned by the wizard object.
class ImageEditorLaunch {
public:
    // editorTitle is the title of this wizard's program dialog; homeFolder stands in for its fixed start folder.
    ImageEditorLaunch(std::string_view editorTitle, forms::SettingsStore& settings, forms::FileChooser& chooser,
                      forms::Launcher& launcher, std::string homeFolder);

    // Starts the editor once, with the image as its only argument, or with no argument when image is empty.
    void launch(const std::string& image);

    // Asks for the editor program and stores it as "imagerun", even when the dialog was cancelled.
    void chooseEditor();

    // The editor program as last read from or written to the settings.
    const std::string& editorPath() const { return editor; }

private:
    std::string title;
    forms::SettingsStore& settings;
    forms::FileChooser& chooser;
    forms::Launcher& launcher;
    std::string homeFolder;
    std::string editor;
};

}  // namespace tessalin::prefs
