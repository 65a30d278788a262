/*
 * Keeps settings in a map keyed by lower-cased name, each entry holding the spelling first written
 * and the latest value. It counts writes as a store on disk would make them: each write outside a
 * batch counts once, and nested batches count once, at the outermost end, when something was
 * written inside.
 */
#include "document/memory_settings_store.h"

#include <algorithm>

namespace tessalin::document {

namespace {
std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}
}  // namespace

std::string MemorySettingsStore::value(std::string_view name) const {
    const auto found = values.find(lowerCase(name));
    return found == values.end() ? std::string() : found->second.value;
}

void MemorySettingsStore::setValue(std::string_view name, std::string_view value) {
    exists = true;
    // try_emplace leaves an existing entry alone, so a later write spelled in other case keeps the
    // first spelling and only replaces the value.
    auto [entry, added] = values.try_emplace(lowerCase(name), Entry{std::string(name), {}});
    entry->second.value = std::string(value);
    log.push_back(std::string(name) + "=" + std::string(value));
    written();
}

std::string MemorySettingsStore::defaultValue() const {
    return unnamed;
}

void MemorySettingsStore::setDefaultValue(std::string_view value) {
    exists = true;
    unnamed = std::string(value);
    log.push_back("=" + std::string(value));
    written();
}

void MemorySettingsStore::written() {
    if (depth > 0) {
        dirty = true;
    } else {
        ++fileWrites;
    }
}

void MemorySettingsStore::endBatch() {
    // An endBatch with no batch open is ignored; dirty is cleared so that the next outermost batch
    // counts only its own writes.
    if (depth > 0 && --depth == 0 && dirty) {
        dirty = false;
        ++fileWrites;
    }
}

void MemorySettingsStore::save() {
    ++saves;
    log.push_back("<save>");
}

std::map<std::string, std::string> MemorySettingsStore::spelledValues() const {
    std::map<std::string, std::string> out;
    for (const auto& [key, entry] : values) {
        out[entry.spelling] = entry.value;
    }
    return out;
}

}  // namespace tessalin::document
