#pragma once

#include <span>
#include <string>

#include "forms/form.h"

namespace tessalin::insert {

// The colour picker of the "Text color" and "Background color" snippets: a 2 x 8 well of the sixteen page
// colours. Created once with the main window; the chosen colour lives on until the next opening or Cancel.
class colorsform : public forms::Form {
public:
    colorsform();

    const forms::DialogTemplate& dialogTemplate() const override;
    std::span<const forms::EventBinding> bindings() const override;

    // The colour text of the cell last taken from the well, such as "#FF0000"; empty after Cancel.
    const std::string& chosenColour() const { return colour; }

protected:
    void cancel(forms::FormView& view) override;

private:
    void onCreated(forms::FormView& view);
    void onWellClick(forms::FormView& view);
    void onSelect(forms::FormView& view);

    void takeWellSelection(forms::FormView& view);

    static const forms::EventBinding eventTable[];

    std::string colour;
};

}  // namespace tessalin::insert
