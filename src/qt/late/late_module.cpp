/*
 * Loads a shared library on demand and looks up factory functions in it, turning every failure
 * into a translated message. fileName picks the path, resolve loads the library and finds the
 * symbol, and failure words each message from purpose, the library's file name and a reason.
 */
#include "qt/late/late_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tessalin::qt {

namespace {

// A function-local static shared by every LateModule, so setFolder affects later lookups of all
// modules; empty means no override.
QString& folderOverride() {
    static QString folder;
    return folder;
}

}  // namespace

LateModule::LateModule(QString name, QString purpose) : name(std::move(name)), purpose(std::move(purpose)) {}

void LateModule::setFolder(const QString& folder) {
    folderOverride() = folder;
}

QString LateModule::fileName() const {
    const QString file = QStringLiteral("lib") + name + QStringLiteral(".so");
    if (!folderOverride().isEmpty()) {
        return QDir(folderOverride()).filePath(file);
    }
    const QDir programs(QCoreApplication::applicationDirPath());
    // cleanPath folds any '.' or '..' parts of the joined path, so a message names a plain path.
    const QString installed =
        QDir::cleanPath(programs.filePath(QStringLiteral(TESSALIN_MODULES_FROM_PROGRAM "/") + file));
    const QString built = programs.filePath(file);
    if (!QFileInfo::exists(installed) && QFileInfo::exists(built)) {
        return built;
    }
    return installed;
}

QFunctionPointer LateModule::resolve(const char* symbol, QString* error) {
    // While the library is loaded its file name is kept, so a later setFolder does not move a
    // module already in use.
    if (!library.isLoaded()) {
        library.setFileName(fileName());
    }
    if (!QFileInfo::exists(library.fileName())) {
        // The loader's own reason would name the last of the other names it tried.
        *error = failure(QCoreApplication::translate("LateModule", "There is no such file."));
        return nullptr;
    }
    if (!library.load()) {
        *error = failure(library.errorString());
        return nullptr;
    }
    QFunctionPointer function = library.resolve(symbol);
    if (function == nullptr) {
        // Qt leaves no reason for a symbol that is not there.
        const QString reason = QCoreApplication::translate("LateModule",
                                                           "It has no function %1: it is not this "
                                                           "module, or not of this program's build.")
                                   .arg(QString::fromLatin1(symbol));
        // Nothing was made from it: the next attempt looks for the file afresh.
        library.unload();
        *error = failure(reason);
    }
    return function;
}

// For example, purpose "Help" and file /x/libtessalin_help.so give: Help is not available: the
// program file "/x/libtessalin_help.so" cannot be loaded. The reason follows on a line of its own.
QString LateModule::failure(const QString& reason) const {
    return QCoreApplication::translate("LateModule",
                                       "%1 is not available: the program file \"%2\" cannot be "
                                       "loaded.\n%3")
        .arg(purpose, QDir::toNativeSeparators(library.fileName()), reason);
}

}  // namespace tessalin::qt
