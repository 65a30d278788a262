#pragma once

#include "forms/services.h"

namespace tessalin::document {

// The settings key as a whole: the values forms read and write, plus the key's own life (whether it
// exists, creating it, making written values durable). Writes never vanish: writing to a missing key
// creates it.
class SettingsKeyStore : public forms::SettingsStore {
public:
    virtual bool keyExists() const = 0;
    virtual void createKey() = 0;
    // Makes every value written so far durable.
    virtual void save() = 0;
};

}  // namespace tessalin::document
