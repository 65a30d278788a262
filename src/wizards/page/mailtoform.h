#pragma once

#include <span>

#include "forms/form.h"

namespace tessalin::wizards {

// The e-mail link wizard: a mailbox, a server and a link text become one "mailto:" anchor.
// Created once with the main window; its result text lives until the next OK or Cancel.
class Mailtoform : public forms::ResultForm {
public:
    Mailtoform();

private:
    void onOk(forms::FormView& view);

    static const forms::EventBinding eventTable[];
};

}  // namespace tessalin::wizards
