#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "document/settings_key_store.h"

namespace tessalin::document {

// A settings key kept in memory: names matched without regard to case, the first spelling written kept.
// It keeps count of what a store on disk would do, so that tests can see how often it is written. For
// tests and for running without a persistent store.
class MemorySettingsStore : public SettingsKeyStore {
public:
    std::string value(std::string_view name) const override;
    void setValue(std::string_view name, std::string_view value) override;
    std::string defaultValue() const override;
    void setDefaultValue(std::string_view value) override;
    void beginBatch() override { ++depth; }
    void endBatch() override;

    bool keyExists() const override { return exists; }
    void createKey() override { exists = true; }
    void save() override;

    // The names as first written, in case-insensitive order.
    std::map<std::string, std::string> spelledValues() const;
    int saveCount() const { return saves; }
    // How many times a store on disk would have been written: once per write outside a batch, once per
    // outermost batch that wrote anything.
    int storeWrites() const { return fileWrites; }
    bool inBatch() const { return depth > 0; }
    // Every write in order, as "name=value" ("=value" for the unnamed value), and "<save>".
    const std::vector<std::string>& writeLog() const { return log; }
    void clearWriteLog() { log.clear(); }

private:
    void written();

    struct Entry {
        std::string spelling;
        std::string value;
    };
    std::map<std::string, Entry> values;  // keyed by lower-case name
    std::string unnamed;
    bool exists = false;
    int saves = 0;
    int depth = 0;
    bool dirty = false;
    int fileWrites = 0;
    std::vector<std::string> log;
};

}  // namespace tessalin::document
