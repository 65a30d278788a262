#pragma once

#include "forms/form_template.h"

namespace tessalin::forms {

// The shades behind the numbered library colours that dialogs name (WColor values).
// Chosen to stay legible on light and dark themes.
Rgb libraryColour(int number);

}  // namespace tessalin::forms
