#pragma once

#include <string_view>

#include "forms/services.h"

namespace tessalin::prefs {

// The settings value that says whether the editor colours HTML source (the product's own extension): "0"
// turns colouring off; any other value, or none, leaves it on.
inline constexpr std::string_view colourSourceName = "ColourSource";

bool sourceColouringOn(const forms::SettingsStore& settings);
void setSourceColouringOn(forms::SettingsStore& settings, bool on);

}  // namespace tessalin::prefs
