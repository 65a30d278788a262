#pragma once

#include <array>
#include <string>
#include <string_view>

#include "document/settings_key_store.h"

namespace tessalin::document {

using RecentEntries = std::array<std::string, 6>;

// The six most recently used files as the settings store keeps them, entry 1 first.
class RecentFileList {
public:
    // The value every recording writes first under the key's unnamed value.
    static constexpr std::string_view defaultKeyValue = "The default key value";

    static RecentEntries read(const SettingsKeyStore& store);

    // Records an opened or saved file: the unnamed value, lastValueName ("Lastfile" or "LastTemplate")
    // and the list. Only entry 1 is compared with fullPath, so a path may stand in the list twice.
    // previous is the list as the caller holds it. Answers the list as read back after the writes.
    static RecentEntries record(SettingsKeyStore& store, const std::string& fullPath, std::string_view lastValueName,
                                const RecentEntries& previous);

    // The six File menu labels, "Recent 1" first: the paths themselves, empty for an empty entry.
    static std::array<std::string, 6> menuLabels(const RecentEntries& entries);
};

}  // namespace tessalin::document
