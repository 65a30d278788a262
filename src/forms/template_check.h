#pragma once

#include <span>
#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/form_template.h"

namespace tessalin::forms {

// The faults of a dialog template and its event table that would only show once the dialog runs: clashing
// ids or names, controls placed outside the dialog or without a size, colour wells without cells, a first
// selection that is no entry of the control, more than one default or cancel button, handlers bound to
// controls that do not exist, handlers bound to the form itself for events only controls raise (or the
// reverse), missing handlers, and an enabled push button no handler answers. bindings are all the dialog
// answers. Each problem is one sentence naming what is wrong; none means the template is sound.
std::vector<std::string> checkTemplate(const DialogTemplate& dialog, std::span<const EventBinding> bindings);

// The same for a form: its template, with its own bindings and those of the base (the cancel button, the
// close box), so a Cancel the form never named fails.
std::vector<std::string> checkForm(const Form& form);

}  // namespace tessalin::forms
