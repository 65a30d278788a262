#pragma once

#include <span>
#include <string>

#include "forms/form.h"

namespace tessalin::wizards {

// The table wizard: counts of columns and rows set with arrow buttons over a preview grid, plus caption, size and
// alignment attributes. Created once with the main window; OK leaves one TABLE element in result() for the main
// window to insert.
class tables : public forms::ResultForm {
public:
    tables();

private:
    void onColumnUp(forms::FormView& view);
    void onColumnDown(forms::FormView& view);
    void onRowUp(forms::FormView& view);
    void onRowDown(forms::FormView& view);
    void onOk(forms::FormView& view);

    // Moves the grid's column or row count by one within 1 to 10 and echoes a changed count in `box`.
    void stepCount(forms::FormView& view, bool columnCount, int step, std::string_view box);

    static const forms::EventBinding eventTable[];

    std::string countText;  // the count last echoed by an arrow button
};

}  // namespace tessalin::wizards
