#include "qt/platform/qt_launcher.h"

#include <QProcess>
#include <QStringList>

namespace tessalin::qt {

bool QtLauncher::start(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty()) {
        return false;
    }
    QStringList list;
    for (const auto& argument : arguments) {
        list << QString::fromStdString(argument);
    }
    return QProcess::startDetached(QString::fromStdString(program), list);
}

}  // namespace tessalin::qt
