/*
 * Looks at a program before starting it, so that a missing or non-executable program is reported
 * as such and not as a bare start failure. A name holding a slash is looked at directly; any other
 * name is searched for on PATH. The arguments reach the detached process one by one.
 */
#include "qt/platform/qt_launcher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "qt/strings.h"

namespace tessalin::qt {

forms::LaunchResult QtLauncher::start(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty()) {
        return forms::LaunchResult::NotFound;
    }
    const QString name = pathToQString(program);
    // The process start only says that it failed; looking first lets the user be told why.
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo info(name);
        if (!info.exists()) {
            return forms::LaunchResult::NotFound;
        }
        // A folder can carry execute permission, so it is ruled out before that check.
        if (info.isDir() || !info.isExecutable()) {
            return forms::LaunchResult::NotExecutable;
        }
    } else if (QStandardPaths::findExecutable(name).isEmpty()) {
        return forms::LaunchResult::NotFound;
    }
    QStringList list;
    for (const auto& argument : arguments) {
        list << pathToQString(argument);
    }
    QProcess process;
    process.setProgram(name);
    process.setArguments(list);
    return process.startDetached() ? forms::LaunchResult::Started : forms::LaunchResult::FailedToStart;
}

}  // namespace tessalin::qt
