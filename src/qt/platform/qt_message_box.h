#pragma once

#include "forms/services.h"

class QWidget;

namespace tessalin::qt {

// Modal message boxes owned by a window.
class QtMessageBox : public forms::MessageBox {
public:
    explicit QtMessageBox(QWidget* owner = nullptr) : owner(owner) {}
    void setOwner(QWidget* window) { owner = window; }

    forms::MessageAnswer show(std::string_view caption, std::string_view text, forms::MessageIcon icon,
                              forms::MessageButtons buttons) override;
    // The details go into the box's informative text, under the message.
    forms::MessageAnswer showWithDetails(std::string_view caption, std::string_view text, std::string_view details,
                                         forms::MessageIcon icon, forms::MessageButtons buttons) override;

private:
    QWidget* owner;
};

}  // namespace tessalin::qt
