#pragma once

#include <string>

#include "forms/form.h"
#include "forms/services.h"
#include "prefs/image_chooser.h"
#include "prefs/image_editor_launch.h"

namespace tessalin::wizards {

// The rollover image link wizard: a link whose image changes to a second one while the mouse is over it,
// with the script that preloads both. Created once with the main window; the result text, both browsed
// images and the editor path live on between openings.
class javaimage : public forms::ResultForm {
public:
    // homeFolder is where the file dialogs open while nothing has been picked yet.
    javaimage(forms::SettingsStore& settings, forms::FileChooser& chooser, forms::Launcher& launcher,
              std::string homeFolder);

    // The full paths taken by the last Browse of each image; empty before the first one.
    const std::string& firstBrowsedImage() const { return firstBrowsed; }
    const std::string& secondBrowsedImage() const { return secondBrowsed; }

private:
    void onCreated(forms::FormView& view);
    void onBrowse1(forms::FormView& view);
    void onBrowse2(forms::FormView& view);
    void onEditor1(forms::FormView& view);
    void onEditor2(forms::FormView& view);
    void onOk(forms::FormView& view);

    static const forms::EventBinding eventTable[];

    prefs::ImageChooser imageChooser;  // one image dialog behind both Browse buttons
    prefs::ImageEditorLaunch editorLaunch;
    std::string firstBrowsed;
    std::string secondBrowsed;
};

}  // namespace tessalin::wizards
