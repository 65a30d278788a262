#pragma once

#include <span>
#include <string>

#include "forms/form.h"

namespace tessalin::insert {

// The colour picker of the "Text color" and "Background color" snippets: a 2 x 8 well of the sixteen page
// colours. Created once with the main window; its value, the chosen colour, is taken from the well when the
// dialog opens and at every click, and emptied by Cancel and the close box.
class colorsform : public forms::ValueForm<std::string> {
public:
    colorsform();

    // The colour text of the cell last taken from the well, such as "#FF0000"; empty after Cancel.
    const std::string& chosenColour() const { return value(); }

private:
    void onCreated(forms::FormView& view);
    void onWellClick(forms::FormView& view);
    void onSelect(forms::FormView& view);

    void takeWellSelection(forms::FormView& view);

    static const forms::EventBinding eventTable[];
};

}  // namespace tessalin::insert
