#pragma once

#include <span>
#include <string>

#include "forms/form.h"
#include "forms/services.h"
#include "prefs/image_chooser.h"
#include "prefs/image_editor_launch.h"

namespace tessalin::wizards {

// The image wizard: an image file or address with its size, border, alternative text and alignment becomes
// one image element, wrapped in a link when a link address is given. Created once with the main window; the
// result text, the last browsed image and the editor path live on between openings.
class imageinfo : public forms::ResultForm {
public:
    // homeFolder is where the file dialogs open while nothing has been picked yet.
    imageinfo(forms::SettingsStore& settings, forms::FileChooser& chooser, forms::Launcher& launcher,
              std::string homeFolder);

    // The full path taken by the last Browse; empty before the first one.
    const std::string& lastBrowsedImage() const { return imageChooser.lastBrowsedImage(); }

private:
    void onBrowse(forms::FormView& view);
    void onImageEditor(forms::FormView& view);
    void onOk(forms::FormView& view);

    static const forms::EventBinding eventTable[];

    prefs::ImageChooser imageChooser;
    prefs::ImageEditorLaunch editorLaunch;
};

}  // namespace tessalin::wizards
