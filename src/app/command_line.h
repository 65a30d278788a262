#pragma once

#include <QString>
#include <QStringList>

namespace tessalin::app {

// What the command line asks for. Run starts the editor (with `file` when one is named); the others
// print `output` and end with `exitStatus` without opening a window.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString file;           // as given; empty when none
    int fileArgument = -1;  // the index of the argument that named it, whose bytes name the file
    QString output;         // the text to print: on standard output for Help and Version, standard error for Error
    int exitStatus = 0;     // for everything but Run
};

// `tessalin [FILE]`, --help, --version. The first argument is the program's name. Parsed before any
// window exists, so that --help and --version work without a display.
CommandLine parseCommandLine(const QStringList& arguments);

}  // namespace tessalin::app
