#pragma once

#include <string_view>

#include "forms/services.h"

namespace tessalin::prefs {

// The unnamed value every tool-path and image writer sets before its own value.
inline constexpr std::string_view defaultKeyValue = "The default key value";

// Writes one named value the way the tool-path and image writers do: the key's unnamed value first, then the value.
void writeWithDefaultValue(forms::SettingsStore& settings, std::string_view name, std::string_view value);

}  // namespace tessalin::prefs
