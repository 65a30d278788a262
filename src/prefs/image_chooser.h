#pragma once

#include <string>
#include <string_view>

#include "forms/form_view.h"
#include "forms/services.h"

namespace tessalin::prefs {

// How one wizard's copy of the image chooser differs from the others.
struct ImageChooserSetup {
    std::string_view title{};
    std::string_view confirmLabel = "Select";
    bool offersFlash = false;         // adds the ShockWave filter after GIF and JPG
    bool remembersLastImage = true;   // starts on "LastImage" and writes the pick back to it
    std::string_view nameBox{};       // receives the file name (the bare stem when extensionBox is set)
    std::string_view extensionBox{};  // receives the extension with its dot; empty: no such box
};

// The "Browse" action of an image wizard. Owned by the wizard object, so the last browsed image outlives each
// opening of the dialog, as the image editor button expects.
class ImageChooser {
public:
    // homeFolder stands in for the fixed start folder of the dialog.
    ImageChooser(const ImageChooserSetup& setup, forms::SettingsStore& settings, forms::FileChooser& chooser,
                 std::string homeFolder);

    // Runs the image dialog, then fills the setup's boxes from the path it ended on. A cancelled dialog still
    // counts: its path is the one it was opened with.
    void choose(forms::FormView& view);

    // As choose, with the file name going into nameBox instead of the setup's box (a dialog whose two Browse
    // buttons share one image dialog); returns the full path.
    std::string chooseInto(forms::FormView& view, std::string_view nameBox);

    // Runs the image dialog only; returns the full path it ended on and keeps it as the last browsed image.
    std::string browse();

    // The image dialog is made afresh with each opening of its wizard. A copy that does not start on the last
    // image starts where its dialog ended last, so the wizard calls this when it opens.
    void newDialog() { dialogPath.clear(); }

    // The full path taken by the last browse of this chooser; empty before the first one.
    const std::string& lastBrowsedImage() const { return lastBrowsed; }

private:
    forms::FileDialogRequest request(const std::string& startPath) const;

    ImageChooserSetup setup;
    forms::SettingsStore& settings;
    forms::FileChooser& chooser;
    std::string homeFolder;
    std::string dialogPath;  // where the image dialog stands: what it was opened on, then what it ended on
    std::string lastBrowsed;
};

}  // namespace tessalin::prefs
