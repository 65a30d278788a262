#include "document/recent_file_list.h"

namespace tessalin::document {

namespace {

// Written with a small f and read with a capital F: the store matches names without regard to case,
// and both spellings have always been in use, so both must keep naming the same six values.
std::string writtenName(int n) {
    return "Lastfile" + std::to_string(n);
}

std::string readName(int n) {
    return "LastFile" + std::to_string(n);
}

}  // namespace

RecentEntries RecentFileList::read(const SettingsKeyStore& store) {
    RecentEntries entries;
    for (int n = 1; n <= 6; ++n) {
        entries[n - 1] = store.value(readName(n));
    }
    return entries;
}

RecentEntries RecentFileList::record(SettingsKeyStore& store, const std::string& fullPath,
                                     std::string_view lastValueName, const RecentEntries& previous) {
    store.setDefaultValue(defaultKeyValue);
    store.setValue(lastValueName, fullPath);
    store.setValue(writtenName(1), fullPath);
    if (fullPath != previous[0]) {
        for (int n = 6; n >= 2; --n) {
            store.setValue(writtenName(n), previous[n - 2]);
        }
    }
    RecentEntries entries = read(store);
    store.save();
    return entries;
}

std::array<std::string, 6> RecentFileList::menuLabels(const RecentEntries& entries) {
    return entries;
}

}  // namespace tessalin::document
