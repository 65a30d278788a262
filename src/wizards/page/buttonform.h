#pragma once

#include <span>

#include "forms/form.h"

namespace tessalin::wizards {

// The stand-alone button wizard: one of seven button kinds, each wrapped in its own small form element.
// Created once with the main window; its result text lives until the next OK or Cancel.
class buttonform : public forms::ResultForm {
public:
    buttonform();

private:
    void onCreated(forms::FormView& view);
    void onTypeChanged(forms::FormView& view);
    void onOk(forms::FormView& view);

    static const forms::EventBinding eventTable[];
};

}  // namespace tessalin::wizards
