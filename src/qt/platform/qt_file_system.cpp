#include "qt/platform/qt_file_system.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tessalin::qt {

namespace {

QString toQString(const std::string& path) {
    return QString::fromStdString(path);
}

// The file a path finally names. Writing through a link would otherwise put a new regular file in the
// link's place and leave the file it named behind, unchanged.
QString linkTarget(const QString& path) {
    QString current = path;
    // Linux gives up after 40 links; a loop of links must not hang us either.
    for (int depth = 0; depth < 40; ++depth) {
        const QFileInfo info(current);
        if (!info.isSymLink()) {
            return current;
        }
        current = info.symLinkTarget();
    }
    return current;
}

}  // namespace

bool QtFileSystem::exists(const std::string& path) const {
    return !path.empty() && QFileInfo::exists(toQString(path));
}

std::optional<std::uint64_t> QtFileSystem::fileSize(const std::string& path) const {
    const QFileInfo info(toQString(path));
    if (path.empty() || !info.isFile()) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.size());
}

std::optional<std::string> QtFileSystem::readAll(const std::string& path) const {
    QFile file(toQString(path));
    if (path.empty() || !QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes.toStdString();
}

bool QtFileSystem::writeAtomic(const std::string& path, std::string_view bytes) {
    if (path.empty()) {
        return false;
    }
    const QString target = linkTarget(toQString(path));
    const QFileInfo before(target);
    if (before.isDir()) {
        return false;
    }
    const bool existed = before.exists();
    const QFileDevice::Permissions permissions = existed ? before.permissions() : QFileDevice::Permissions();

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        return false;
    }
    // The replacement is a new file; it must be as readable, writable and executable as the one it replaced.
    if (existed) {
        QFile::setPermissions(target, permissions);
    }
    return true;
}

}  // namespace tessalin::qt
