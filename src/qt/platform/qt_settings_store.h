#pragma once

#include <QSettings>
#include <QString>

#include "document/settings_key_store.h"

namespace tessalin::qt {

// The settings key as one per-user INI file (Tessalin/Tessalin.conf under the XDG config folder). Value names
// match without regard to case and keep the spelling they were first written with; every write reaches the
// disk before the call returns.
class QtSettingsStore : public document::SettingsKeyStore {
public:
    // The name under which the key's unnamed value is kept.
    static constexpr const char* unnamedValueName = "(Default)";

    QtSettingsStore();
    explicit QtSettingsStore(const QString& fileName);

    static QString defaultFileName();
    QString fileName() const;

    std::string value(std::string_view name) const override;
    void setValue(std::string_view name, std::string_view value) override;
    std::string defaultValue() const override;
    void setDefaultValue(std::string_view value) override;

    bool keyExists() const override;
    void createKey() override;
    void save() override;

private:
    QString storedName(std::string_view name) const;

    mutable QSettings settings;
};

}  // namespace tessalin::qt
