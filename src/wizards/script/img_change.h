#pragma once

#include <string>

#include "forms/form.h"
#include "forms/services.h"
#include "prefs/image_chooser.h"
#include "prefs/image_editor_launch.h"

namespace tessalin::wizards {

// The changing image show wizard: a numbered series of image files becomes a script that shows them in turn in
// one named image, with a delay between them. Created once with the main window; the result text, the last
// browsed image and the editor path live on between openings.
class ImgChange : public forms::ResultForm {
public:
    // homeFolder is where the file dialogs open while nothing has been picked yet; messages is where the
    // dialog tells the user what it cannot take.
    ImgChange(forms::SettingsStore& settings, forms::FileChooser& chooser, forms::Launcher& launcher,
              forms::MessageBox& messages, std::string homeFolder);

    // The full path taken by the last Browse; empty before the first one.
    const std::string& lastBrowsedImage() const { return imageChooser.lastBrowsedImage(); }

private:
    void onBrowse(forms::FormView& view);
    void onImageEditor(forms::FormView& view);
    void onOk(forms::FormView& view);

    static const forms::EventBinding eventTable[];

    prefs::ImageChooser imageChooser;
    prefs::ImageEditorLaunch editorLaunch;
    forms::MessageBox& messages;
};

}  // namespace tessalin::wizards
