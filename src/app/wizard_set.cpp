/*
 * Builds the form registry from the window's services and the user's home folder as bytes.
 */
#include "app/wizard_set.h"

#include <QDir>

#include "qt/strings.h"

namespace tessalin::app {

WizardSet::WizardSet(AppServices services)
    : registry({services.settings, services.dialogs, services.launcher, services.messages,
                qt::pathToBytes(QDir::homePath())}) {}

}  // namespace tessalin::app
