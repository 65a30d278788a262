#pragma once

#include <QString>

#include "document/ini_settings_text.h"
#include "document/settings_key_store.h"
#include "forms/services.h"
#include "qt/platform/qt_file_system.h"

namespace tessalin::qt {

// The settings key as one per-user INI file (Tessalin/Tessalin.conf under the XDG config folder), in the
// format QSettings uses. Value names match without regard to case and keep the spelling they were first
// written with. Every read outside a batch, and the start of every batch, reads the file afresh, so
// another running instance's writes are seen; a write reaches the disk before the call returns (at the
// end of the batch inside one). The file is replaced atomically and never locked: nothing waits on
// another instance, and the last writer wins.
class QtSettingsStore : public document::SettingsKeyStore {
public:
    // The name under which the key's unnamed value is kept.
    static constexpr const char* unnamedValueName = "(Default)";

    QtSettingsStore();
    explicit QtSettingsStore(const QString& fileName);

    static QString defaultFileName();
    QString fileName() const;

    // Where a failed write is reported, once per run: the user would otherwise lose recent files and
    // settings without knowing. Given once the window that owns the report is up; a write that failed
    // before (at start-up) is reported then.
    void reportFailuresTo(forms::MessageBox* messages);

    std::string value(std::string_view name) const override;
    void setValue(std::string_view name, std::string_view value) override;
    std::string defaultValue() const override;
    void setDefaultValue(std::string_view value) override;
    void beginBatch() override;
    void endBatch() override;

    bool keyExists() const override;
    void createKey() override;
    void save() override;

private:
    document::IniSettingsText read() const;
    bool write(const document::IniSettingsText& text);
    void reportFailure(const std::string& reason);

    QString file;
    mutable QtFileSystem disk;
    int depth = 0;
    document::IniSettingsText held;  // the file as read when the batch began, with its writes
    bool dirty = false;
    bool reported = false;
    bool pending = false;       // a write failed before there was anyone to tell
    std::string pendingReason;  // and why
    forms::MessageBox* reporter = nullptr;
};

}  // namespace tessalin::qt
