#pragma once

#include <span>

#include "forms/form.h"

namespace tessalin::wizards {

// The link wizard: a link to another page, a named anchor, or a link to a named anchor of the same page.
// Created once with the main window; its result text lives until the next OK or Cancel.
class links : public forms::ResultForm {
public:
    links();

private:
    void onCreated(forms::FormView& view);
    void onTypeChanged(forms::FormView& view);
    void onOk(forms::FormView& view);

    static const forms::EventBinding eventTable[];
};

}  // namespace tessalin::wizards
