#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/command_table.h"
#include "forms/form.h"
#include "forms/services.h"

namespace tessalin::wizards {

// What the forms may reach outside themselves, handed to each form that needs it.
struct FormServices {
    forms::SettingsStore& settings;
    forms::FileChooser& chooser;
    forms::Launcher& launcher;
    forms::MessageBox& messages;
    std::string homeFolder;  // where file dialogs open before anything was picked
};

// Every dialog form of the program, one object each, made together with the main window and kept until it
// goes, and the commands that open them. The main window asks it which form a command opens; the tests ask it
// for every form.
class FormRegistry {
public:
    explicit FormRegistry(const FormServices& services);
    ~FormRegistry();
    FormRegistry(const FormRegistry&) = delete;
    FormRegistry& operator=(const FormRegistry&) = delete;

    // The form a command opens, or nullptr when it opens none (or none yet).
    forms::Form* formFor(document::Command command) const;

    // The form of that form name, or nullptr; for forms no command opens directly.
    forms::Form* formNamed(std::string_view formName) const;

    // Every form, in registration order.
    std::vector<forms::Form*> all() const;

private:
    struct Registered {
        std::array<document::Command, 2> commands;
        std::unique_ptr<forms::Form> form;
    };
    std::vector<Registered> registered;
};

}  // namespace tessalin::wizards
