#pragma once

#include <memory>

#include "app/app_services.h"
#include "document/command_table.h"
#include "forms/form.h"

namespace tessalin::document {
class about1;
}

namespace tessalin::prefs {
class Author;
}

namespace tessalin::wizards {
class proppage;
class Mailtoform;
class buttonform;
class Frame;
class tables;
}  // namespace tessalin::wizards

namespace tessalin::app {

// One object of every dialog form, created with the main window and kept until it ends, so each wizard
// keeps its members between openings.
class WizardSet {
public:
    explicit WizardSet(AppServices services);
    ~WizardSet();

    // The wizard a command opens, or nullptr when the command opens none (yet).
    forms::ResultForm* wizardFor(document::Command command) const;
    document::about1& about() const { return *aboutBox; }
    // The dialogs a command opens that insert nothing (preferences), or nullptr.
    forms::Form* dialogFor(document::Command command) const;

private:
    std::unique_ptr<document::about1> aboutBox;
    std::unique_ptr<prefs::Author> author;
    std::unique_ptr<wizards::proppage> properties;
    std::unique_ptr<wizards::Mailtoform> mailto;
    std::unique_ptr<wizards::buttonform> buttons;
    std::unique_ptr<wizards::Frame> frames;
    std::unique_ptr<wizards::tables> table;
};

}  // namespace tessalin::app
