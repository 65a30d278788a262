/*
 * Reads and writes ColourSource: only the exact text "0" means off, and the setter writes "1" or
 * "0".
 */
#include "prefs/source_colouring_setting.h"

namespace tessalin::prefs {

bool sourceColouringOn(const forms::SettingsStore& settings) {
    return settings.value(colourSourceName) != "0";
}

void setSourceColouringOn(forms::SettingsStore& settings, bool on) {
    settings.setValue(colourSourceName, on ? "1" : "0");
}

}  // namespace tessalin::prefs
