#pragma once

#include <map>
#include <string>
#include <string_view>

#include "document/settings_key_store.h"

namespace tessalin::document {

// A settings key kept in memory: names matched without regard to case, the first spelling written kept.
// For tests and for running without a persistent store.
class MemorySettingsStore : public SettingsKeyStore {
public:
    std::string value(std::string_view name) const override;
    void setValue(std::string_view name, std::string_view value) override;
    std::string defaultValue() const override;
    void setDefaultValue(std::string_view value) override;

    bool keyExists() const override { return exists; }
    void createKey() override { exists = true; }
    void save() override { ++saves; }

    // The names as first written, in case-insensitive order.
    std::map<std::string, std::string> spelledValues() const;
    int saveCount() const { return saves; }

private:
    struct Entry {
        std::string spelling;
        std::string value;
    };
    std::map<std::string, Entry> values;  // keyed by lower-case name
    std::string unnamed;
    bool exists = false;
    int saves = 0;
};

}  // namespace tessalin::document
