#pragma once

#include <span>

#include "forms/form.h"

namespace tessalin::wizards {

// The meta tag wizard: an HTTP equivalent, keywords and reply-to information become two meta elements for the
// document head. Created once with the main window; its result text lives until the next OK or Cancel.
class metainfo : public forms::ResultForm {
public:
    metainfo();

private:
    void onOk(forms::FormView& view);

    static const forms::EventBinding eventTable[];
};

}  // namespace tessalin::wizards
