#pragma once

#include <string>

#include "forms/form.h"
#include "forms/services.h"
#include "prefs/image_chooser.h"
#include "prefs/image_editor_launch.h"

namespace tessalin::wizards {

// The message dialog wizard: one of eight alert, confirm and prompt messages, set off by an image link, a
// text link or a form button, or by the page itself. Created once with the main window; the result text, the
// message type of the last OK and the last browsed image live on between openings.
class Messages : public forms::ResultForm {
public:
    // homeFolder is where the file dialogs open while nothing has been picked yet. Messages are told through
    // messages while the dialog is open, so the box belongs to the dialog.
    Messages(forms::SettingsStore& settings, forms::FileChooser& chooser, forms::Launcher& launcher,
             forms::MessageBox& messages, std::string homeFolder);

    // The full path taken by the last Browse; empty before the first one.
    const std::string& lastBrowsedImage() const { return imageChooser.lastBrowsedImage(); }

    // The type chosen at the last OK, 0 to 7; 0 before the first.
    int messageType() const { return type; }

private:
    void onEnabling(forms::FormView& view);
    void onBrowse(forms::FormView& view);
    void onImageEditor(forms::FormView& view);
    void onOk(forms::FormView& view);

    static const forms::EventBinding eventTable[];

    prefs::ImageChooser imageChooser;
    prefs::ImageEditorLaunch editorLaunch;
    forms::MessageBox& messages;
    int type = 0;
};

}  // namespace tessalin::wizards
