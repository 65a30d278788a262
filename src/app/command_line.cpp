#include "app/command_line.h"

#include <QCommandLineParser>

namespace tessalin::app {

namespace {

constexpr int usageError = 2;

// Written out rather than generated: the parser's own help names Qt's options, which this program does
// not take, and needs the application object, which --help must not wait for.
const QString helpText = QStringLiteral(
    "Usage: tessalin [FILE]\n"
    "Tessalin 1.0: an editor for writing web pages by hand.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Show this help.\n"
    "  -v, --version  Show the version.\n"
    "\n"
    "Arguments:\n"
    "  FILE           The document to open. A file that does not exist yet is\n"
    "                 created when the document is first saved.\n");

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version."));
    parser.addOption(help);
    parser.addOption(version);
    // "-dash.htm" is one unknown option, not the seven options d, a, s, h, ., h and t.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    CommandLine result;
    const QString hint = QStringLiteral("Try 'tessalin --help' for more information.\n");
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Action::Error;
        result.output = QStringLiteral("tessalin: %1\n").arg(parser.errorText()) + hint;
        result.exitStatus = usageError;
        return result;
    }
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        result.output = helpText;
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        result.output = QStringLiteral("Tessalin 1.0\n");
        return result;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        result.action = CommandLine::Action::Error;
        result.output = QStringLiteral("tessalin: one FILE at most: the editor holds one document at a time\n") + hint;
        result.exitStatus = usageError;
        return result;
    }
    if (files.size() == 1 && files.front().isEmpty()) {
        result.action = CommandLine::Action::Error;
        result.output = QStringLiteral("tessalin: the FILE name is empty\n") + hint;
        result.exitStatus = usageError;
        return result;
    }
    if (!files.isEmpty()) {
        result.file = files.front();
        // The one positional argument is the last one that reads as it: an option after it would have to
        // read the same, and so would itself come after "--" and be a second file.
        result.fileArgument = static_cast<int>(arguments.lastIndexOf(result.file));
    }
    return result;
}

}  // namespace tessalin::app
