#pragma once

#include <QLibrary>
#include <QString>

namespace tessalin::qt {

// A part of the program that most runs never use (the help window, printing) is a shared library of its
// own, loaded the first time it is wanted: linked into the program, it and the Qt libraries it needs would
// be mapped and relocated at every start. The program reaches a module only through the factory functions
// its interface header names (help_panel.h, print_panel.h), so it needs none of the module's Qt headers.
class LateModule {
public:
    // `name` is the library's name without "lib" and ".so"; `purpose` names what it does in a message
    // ("Help", "Printing").
    LateModule(QString name, QString purpose);

    // Where the module is: in the library folder the program was installed with, or in the build tree
    // beside the program; when neither exists, the installed place, so that a message names the file that
    // should be there.
    QString fileName() const;

    // Loads the module on the first call and returns its function `symbol`. On failure returns nullptr and
    // sets `error` to a message naming the file and the loader's reason. The module stays loaded for the
    // rest of the run: windows it made may outlive the caller.
    QFunctionPointer resolve(const char* symbol, QString* error);

    // Tests load the modules from the build tree, whose programs lie elsewhere; an empty folder restores
    // the search beside the program.
    static void setFolder(const QString& folder);

private:
    QString failure(const QString& reason) const;

    QString name;
    QString purpose;
    QLibrary library;
};

}  // namespace tessalin::qt
