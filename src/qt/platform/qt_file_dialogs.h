#pragma once

#include <QString>

#include <string>

#include "forms/services.h"

class QWidget;

namespace tessalin::qt {

// The desktop's file dialogs for opening and saving, configured from a toolkit-free request. Every dialog is
// owned by the main window, also when a wizard asks for it.
class QtFileDialogs {
public:
    explicit QtFileDialogs(QWidget* owner = nullptr) : owner(owner) {}
    void setOwner(QWidget* window) { owner = window; }

    forms::FileDialogAnswer open(const forms::FileDialogRequest& request);
    forms::FileDialogAnswer save(const forms::FileDialogRequest& request);

    // The folder a dialog shows for initialPath: the path itself when it is a folder, else the nearest
    // existing folder above it, else home.
    static QString startFolder(const QString& initialPath, const QString& home);

private:
    forms::FileDialogAnswer run(const forms::FileDialogRequest& request, bool saving);

    QWidget* owner;
};

}  // namespace tessalin::qt
