#pragma once

#include <span>
#include <string>

#include "forms/form.h"
#include "forms/services.h"
#include "prefs/image_chooser.h"

namespace tessalin::wizards {

// The page properties wizard: five colours from a 4 x 4 palette and a background image, turned into one body
// element. Created once with the main window; the chosen colour and the image chooser live on between openings.
class proppage : public forms::ResultForm {
public:
    // homeFolder is where the image dialog opens while no image has been picked yet.
    proppage(forms::SettingsStore& settings, forms::FileChooser& chooser, std::string homeFolder);

    // The text of the palette cell last chosen, such as "#FF0000".
    const std::string& chosenColour() const { return colour; }

private:
    void onCreated(forms::FormView& view);
    void onPaletteClick(forms::FormView& view);
    template <int Box>
    void onColourBoxFocus(forms::FormView& view);
    void onBrowse(forms::FormView& view);
    void onOk(forms::FormView& view);

    void takePaletteSelection(forms::FormView& view);

    static const forms::EventBinding eventTable[];

    std::string colour;
    prefs::ImageChooser imageChooser;
};

}  // namespace tessalin::wizards
