#pragma once

#include <span>
#include <string>

#include "forms/form.h"

namespace tessalin::wizards {

// The frame set wizard: two or three frames, one of them running the full width or height, split by two scroll
// bars whose percentages land in editable boxes. Created once with the main window; OK leaves the frame set text
// in result() for the main window to insert.
class Frame : public forms::ResultForm {
public:
    Frame();

    // The split text of a scroll position: "" at either end of the bar, else "p%,(100-p)%".
    static std::string percentageText(int position);

private:
    void onSplitCreated(forms::FormView& view);
    void onRowScrolled(forms::FormView& view);
    void onColumnScrolled(forms::FormView& view);
    void onOk(forms::FormView& view);

    static const forms::EventBinding eventTable[];

    // Last texts computed from the bars; the boxes may have been typed over since.
    std::string columnPercent;
    std::string rowPercent;
};

}  // namespace tessalin::wizards
