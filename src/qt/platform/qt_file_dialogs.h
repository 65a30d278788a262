#pragma once

#include <string>

#include "forms/services.h"

class QWidget;

namespace tessalin::qt {

// The desktop's file dialogs for opening and saving, configured from a toolkit-free request.
class QtFileDialogs {
public:
    explicit QtFileDialogs(QWidget* owner = nullptr) : owner(owner) {}
    void setOwner(QWidget* window) { owner = window; }

    forms::FileDialogAnswer open(const forms::FileDialogRequest& request);
    forms::FileDialogAnswer save(const forms::FileDialogRequest& request);

private:
    forms::FileDialogAnswer run(const forms::FileDialogRequest& request, bool saving);

    QWidget* owner;
};

}  // namespace tessalin::qt
