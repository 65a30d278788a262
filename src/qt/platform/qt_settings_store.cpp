/*
 * Keeps the settings as INI text in one file, read whole and written whole through QtFileSystem on
 * each change, or once at the end of an outermost batch that gathers its changes in held. The
 * depth counter nests batches: only the first begin reads the file and only the last end writes
 * it. A failed write is reported at most once, and a failure that comes before any reporter is
 * given is held until reportFailuresTo.
 */
#include "qt/platform/qt_settings_store.h"
#include "qt/strings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

#include "document/product_texts.h"

namespace tessalin::qt {

QtSettingsStore::QtSettingsStore() : QtSettingsStore(defaultFileName()) {}

// The name is made absolute once, so a later change of working folder does not move the file.
QtSettingsStore::QtSettingsStore(const QString& fileName) : file(QFileInfo(fileName).absoluteFilePath()) {}

QString QtSettingsStore::defaultFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tessalin/Tessalin.conf");
}

QString QtSettingsStore::fileName() const {
    return file;
}

document::IniSettingsText QtSettingsStore::read() const {
    if (depth > 0) {
        return held;
    }
    const auto bytes = disk.readAll(pathToBytes(file));
    // A missing or unreadable file reads as empty settings, so the next write creates it.
    return document::IniSettingsText(bytes ? *bytes : std::string());
}

bool QtSettingsStore::write(const document::IniSettingsText& text) {
    // The folder may not exist on a first run; if mkpath fails, the write's own failure is what
    // gets reported.
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (disk.writeAtomic(pathToBytes(file), text.bytes())) {
        return true;
    }
    reportFailure(disk.failureReason());
    return false;
}

void QtSettingsStore::reportFailuresTo(forms::MessageBox* messages) {
    reporter = messages;
    if (pending) {
        pending = false;
        reportFailure(std::exchange(pendingReason, {}));
    }
}

void QtSettingsStore::reportFailure(const std::string& reason) {
    if (reported) {
        return;
    }
    if (reporter == nullptr) {
        // Only the first failure before a reporter exists is kept.
        if (!pending) {
            pending = true;
            pendingReason = reason;
        }
        return;
    }
    reported = true;
    reporter->showWithDetails(document::applicationTitle,
                              "The settings could not be saved to \"" + toUtf8(file) +
                                  "\". Recent files, the last file opened and other settings changed in this "
                                  "session will not be kept. Check that the file and its folder can be written.",
                              reason, forms::MessageIcon::Error, forms::MessageButtons::Ok);
}

std::string QtSettingsStore::value(std::string_view name) const {
    return read().value(name);
}

void QtSettingsStore::setValue(std::string_view name, std::string_view value) {
    if (depth > 0) {
        held.setValue(name, value);
        dirty = true;
        return;
    }
    document::IniSettingsText text = read();
    text.setValue(name, value);
    write(text);
}

std::string QtSettingsStore::defaultValue() const {
    return value(unnamedValueName);
}

void QtSettingsStore::setDefaultValue(std::string_view value) {
    setValue(unnamedValueName, value);
}

void QtSettingsStore::beginBatch() {
    if (depth == 0) {
        held = read();
        dirty = false;
    }
    ++depth;
}

void QtSettingsStore::endBatch() {
    // An end without a matching begin is ignored, so depth never goes below zero.
    if (depth == 0 || --depth > 0) {
        return;
    }
    if (dirty) {
        dirty = false;
        write(held);
    }
    held = {};
}

bool QtSettingsStore::keyExists() const {
    return QFileInfo::exists(file);
}

void QtSettingsStore::createKey() {
    if (!keyExists()) {
        write(document::IniSettingsText());
    }
}

void QtSettingsStore::save() {
    // Writes a batch's changes before the batch ends; outside a batch every setValue has already
    // written. Clearing dirty means endBatch writes again only if later changes follow.
    if (depth > 0 && dirty) {
        dirty = false;
        write(held);
    }
}

}  // namespace tessalin::qt
