/*
 * Locates the help collection from the running program's folder, choosing between the installed
 * share folder and the build tree's help folder.
 */
#include "qt/late/help_panel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tessalin::qt {

QString installedHelpCollection() {
    constexpr auto collectionName = "tessalin.qhc";
    const QDir programs(QCoreApplication::applicationDirPath());
    const QString installed = programs.filePath(QStringLiteral("../share/tessalin/help/") + collectionName);
    const QString built = programs.filePath(QStringLiteral("help/") + collectionName);
    // The build-tree copy is chosen only when the installed one is absent; when both are absent
    // the installed path is returned.
    if (!QFileInfo::exists(installed) && QFileInfo::exists(built)) {
        return QDir::cleanPath(built);
    }
    return QDir::cleanPath(installed);
}

}  // namespace tessalin::qt
