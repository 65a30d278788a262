#pragma once

#include <string>

#include "forms/form.h"
#include "forms/services.h"
#include "prefs/image_chooser.h"
#include "prefs/image_editor_launch.h"

namespace tessalin::wizards {

// The status bar wizard: one of six ready-made effects on the browser's status bar (a scroller, a button
// that writes to it, one that clears it, a clock, and text or image links that show a message while the mouse
// is over them). Created once with the main window; the result text and the last browsed image live on
// between openings.
class StatusBar : public forms::ResultForm {
public:
    // homeFolder is where the file dialogs open while nothing has been picked yet.
    StatusBar(forms::SettingsStore& settings, forms::FileChooser& chooser, forms::Launcher& launcher,
              std::string homeFolder);

    // The full path taken by the last Browse; empty before the first one.
    const std::string& lastBrowsedImage() const { return imageChooser.lastBrowsedImage(); }

private:
    void onEffectChanged(forms::FormView& view);
    void onBrowse(forms::FormView& view);
    void onImageEditor(forms::FormView& view);
    void onOk(forms::FormView& view);

    static const forms::EventBinding eventTable[];

    prefs::ImageChooser imageChooser;
    prefs::ImageEditorLaunch editorLaunch;
};

}  // namespace tessalin::wizards
