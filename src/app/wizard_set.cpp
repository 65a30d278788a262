#include "app/wizard_set.h"

#include <QDir>

#include "document/about1.h"
#include "prefs/author.h"
#include "wizards/page/buttonform.h"
#include "wizards/page/frame.h"
#include "wizards/page/mailtoform.h"
#include "wizards/page/proppage.h"
#include "wizards/page/tables.h"

namespace tessalin::app {

using document::Command;

WizardSet::WizardSet(AppServices services)
    : aboutBox(std::make_unique<document::about1>()),
      author(std::make_unique<prefs::Author>(services.settings)),
      properties(
          std::make_unique<wizards::proppage>(services.settings, services.dialogs, QDir::homePath().toStdString())),
      mailto(std::make_unique<wizards::Mailtoform>()),
      buttons(std::make_unique<wizards::buttonform>()),
      frames(std::make_unique<wizards::Frame>()),
      table(std::make_unique<wizards::tables>()) {}

WizardSet::~WizardSet() = default;

forms::Form* WizardSet::dialogFor(Command command) const {
    switch (command) {
        case Command::AboutTessalin: return aboutBox.get();
        case Command::AuthorInformation: return author.get();
        default: return nullptr;
    }
}

forms::ResultForm* WizardSet::wizardFor(Command command) const {
    switch (command) {
        case Command::DocumentProperties: return properties.get();
        case Command::MailtoLink: return mailto.get();
        case Command::CreateButton:
        case Command::JavaScriptButtons: return buttons.get();
        case Command::SetUpFrames: return frames.get();
        case Command::SetUpTable: return table.get();
        default: return nullptr;
    }
}

}  // namespace tessalin::app
