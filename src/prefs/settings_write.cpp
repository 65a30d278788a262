/*
 * Writes one named value inside a settings batch, setting the key's unnamed default value first
 * each time.
 */
#include "prefs/settings_write.h"

namespace tessalin::prefs {

void writeWithDefaultValue(forms::SettingsStore& settings, std::string_view name, std::string_view value) {
    forms::SettingsBatch batch(settings);
    settings.setDefaultValue(defaultKeyValue);
    settings.setValue(name, value);
}

}  // namespace tessalin::prefs
