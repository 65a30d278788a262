/*
 * Sets up the external program runner and the help window. buildExternalPrograms gives the runner
 * the settings, launcher, messages, the session and a way back into runCommand, and picks the
 * installed help collection with a work folder under the user's cache. The help window is made
 * lazily on the first Help topics command by loading the help module and resolving its opening
 * function; setHelpFiles drops an open window so the next request opens with the new files.
 */
#include <QDialog>
#include <QStandardPaths>

#include "app/form1.h"
#include "document/document_session.h"
#include "document/external_programs.h"
#include "qt/editor/rich_edit.h"
#include "qt/late/help_panel.h"
#include "qt/late/late_module.h"
#include "qt/strings.h"

namespace tessalin::app {

void Form1::buildExternalPrograms() {
    programs = std::make_unique<document::ExternalPrograms>(
        document::ExternalPrograms::Services{services.settings, services.launcher, services.messages, *documentSession,
                                             [this](document::Command setUp) { runCommand(setUp); }});
    helpCollection = qt::installedHelpCollection();
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // With no cache location the work folder is left empty rather than becoming a bare "/help".
    helpWorkFolder = cache.isEmpty() ? QString() : cache + QStringLiteral("/help");
}

void Form1::setHelpFiles(const QString& collection, const QString& workFolder) {
    // Dropping the window makes the next Help topics open it again from the new files.
    help.reset();
    helpCollection = collection;
    helpWorkFolder = workFolder;
}

void Form1::showHelpTopics() {
    if (help == nullptr) {
        QString error;
        if (helpModule == nullptr) {
            helpModule = std::make_unique<qt::LateModule>(qt::helpModuleName, QStringLiteral("Help"));
        }
        if (const auto open =
                reinterpret_cast<qt::OpenHelpPanel>(helpModule->resolve(qt::openHelpPanelSymbol, &error))) {
            help.reset(open(helpCollection, helpWorkFolder, this, &error));
        }
        // Either the symbol could not be resolved or the opening function failed; the error text
        // is shown and the next command tries again.
        if (help == nullptr) {
            services.messages.show(qt::toUtf8(title), qt::toUtf8(error), forms::MessageIcon::Error,
                                   forms::MessageButtons::Ok);
            return;
        }
    }
    help->showContents();
    QDialog& shown = help->window();
    shown.show();
    shown.raise();
    shown.activateWindow();
}

QDialog* Form1::helpWindow() const {
    return help == nullptr ? nullptr : &help->window();
}

}  // namespace tessalin::app
