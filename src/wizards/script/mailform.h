#pragma once

#include <string>

#include "forms/form.h"

namespace tessalin::wizards {

// The information mail form wizard: a form of one to eight named text fields that posts to the provider's
// mail-forwarding script, with the recipient, the return page and a subject as hidden fields, optionally
// behind a script that refuses an empty field. Created once with the main window; OK leaves the block in
// result() for the main window to insert.
class Mailform : public forms::ResultForm {
public:
    Mailform();

private:
    void onCreated(forms::FormView& view);
    void onFieldCountChanged(forms::FormView& view);
    void onOk(forms::FormView& view);

    static const forms::EventBinding eventTable[];

    int fieldCount = 1;  // the number of fields chosen last, 1 to 8
};

}  // namespace tessalin::wizards
