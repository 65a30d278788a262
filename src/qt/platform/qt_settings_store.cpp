#include "qt/platform/qt_settings_store.h"
#include "qt/strings.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace tessalin::qt {

namespace {

std::string toStdString(const QVariant& stored) {
    // A value edited by hand as a,b reads back as a list; it is still the one string that was typed.
    if (stored.typeId() == QMetaType::QStringList) {
        return stored.toStringList().join(QLatin1Char(',')).toStdString();
    }
    return stored.toString().toStdString();
}

}  // namespace

QtSettingsStore::QtSettingsStore() : QtSettingsStore(defaultFileName()) {}

QtSettingsStore::QtSettingsStore(const QString& fileName) : settings(fileName, QSettings::IniFormat) {}

QString QtSettingsStore::defaultFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tessalin/Tessalin.conf");
}

QString QtSettingsStore::fileName() const {
    return settings.fileName();
}

QString QtSettingsStore::storedName(std::string_view name) const {
    const QString wanted = toQString(name);
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys) {
        if (key.compare(wanted, Qt::CaseInsensitive) == 0) {
            return key;
        }
    }
    return wanted;
}

std::string QtSettingsStore::value(std::string_view name) const {
    return toStdString(settings.value(storedName(name)));
}

void QtSettingsStore::setValue(std::string_view name, std::string_view value) {
    settings.setValue(storedName(name), toQString(value));
    settings.sync();
}

std::string QtSettingsStore::defaultValue() const {
    return value(unnamedValueName);
}

void QtSettingsStore::setDefaultValue(std::string_view value) {
    setValue(unnamedValueName, value);
}

bool QtSettingsStore::keyExists() const {
    return QFileInfo::exists(settings.fileName());
}

void QtSettingsStore::createKey() {
    if (keyExists()) {
        return;
    }
    const QFileInfo file(settings.fileName());
    QDir().mkpath(file.absolutePath());
    QSaveFile empty(file.absoluteFilePath());
    if (empty.open(QIODevice::WriteOnly)) {
        empty.commit();
    }
}

void QtSettingsStore::save() {
    settings.sync();
}

}  // namespace tessalin::qt
