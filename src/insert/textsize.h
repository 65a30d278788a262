#pragma once

#include <span>
#include <string>

#include "forms/form.h"

namespace tessalin::insert {

// The text size chooser of the "Text size" snippet: sixteen relative font sizes. Created once with the main
// window; the chosen size is set by OK and emptied by Cancel or the close box.
class textsize : public forms::ValueForm<std::string> {
public:
    textsize();

    // Such as "+2"; empty after Cancel or the close box.
    const std::string& chosenSize() const { return value(); }

private:
    void onOk(forms::FormView& view);

    static const forms::EventBinding eventTable[];
};

}  // namespace tessalin::insert
