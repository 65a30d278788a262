#pragma once

#include <memory>
#include <string_view>

#include "app/app_services.h"
#include "document/command_table.h"
#include "forms/form.h"
#include "wizards/form_registry.h"

namespace tessalin::app {

// The main window's hold on the form registry: made with the window from its services, so each form keeps
// its members between openings.
class WizardSet {
public:
    explicit WizardSet(AppServices services);

    // The form a command opens, or nullptr when the command opens none (yet).
    forms::Form* formFor(document::Command command) const { return registry.formFor(command); }

    // The form of that form name, or nullptr; the snippet tree opens the forms no command opens this way.
    forms::Form* formNamed(std::string_view formName) const { return registry.formNamed(formName); }

private:
    wizards::FormRegistry registry;
};

}  // namespace tessalin::app
