#pragma once

#include <string>

#include "forms/form.h"
#include "forms/services.h"
#include "prefs/image_chooser.h"
#include "prefs/image_editor_launch.h"

namespace tessalin::wizards {

// The new window wizard: a script function that opens a page in a new browser window of a chosen size,
// place and bars, and the button, text link or image link that calls it. Created once with the main window;
// the result text, the message caption and the last browsed image live on between openings.
class Newwindow : public forms::ResultForm {
public:
    // homeFolder is where the file dialogs open while nothing has been picked yet; messages shows the missing
    // function name message, owned by the open dialog.
    Newwindow(forms::SettingsStore& settings, forms::FileChooser& chooser, forms::Launcher& launcher,
              forms::MessageBox& messages, std::string homeFolder);

    // The full path taken by the last Browse; empty before the first one.
    const std::string& lastBrowsedImage() const { return imageChooser.lastBrowsedImage(); }

    // The caption of the missing function name message; set at every OK.
    const std::string& messageCaption() const { return caption; }

private:
    void onLinkType(forms::FormView& view);
    void onBrowse(forms::FormView& view);
    void onImageEditor(forms::FormView& view);
    void onOk(forms::FormView& view);

    static const forms::EventBinding eventTable[];

    prefs::ImageChooser imageChooser;
    prefs::ImageEditorLaunch editorLaunch;
    forms::MessageBox& messages;
    std::string caption;
};

}  // namespace tessalin::wizards
