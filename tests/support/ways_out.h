#pragma once

#include <string>
#include <vector>

#include "forms/form.h"
#include "support/fake_form_view.h"

namespace tessalin::testing {

// The ways a user leaves a dialog without OK: the one shape every Cancel test takes.
enum class WayOut { CancelButton, Escape, CloseBox };

const char* nameOf(WayOut way);

// The ways the form offers: its cancel button when it names one, Escape and the close box.
std::vector<WayOut> waysOut(const forms::Form& form);

// Leaves the open dialog that way.
void leave(FakeFormView& view, const forms::Form& form, WayOut way);

// The push button that stands for OK: the one the template marks as default, else the one reading "OK";
// "" when there is neither.
std::string okButton(const forms::DialogTemplate& dialog);

// Types into every box and clicks every option and check box the open dialog lets a user reach, so that a
// way out has something to throw away.
void changeEverything(FakeFormView& view, const forms::Form& form);

}  // namespace tessalin::testing
