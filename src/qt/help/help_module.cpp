/*
 * Exports a C-linkage entry point that opens the help window and hands it to the caller, or
 * returns null with an error message.
 */
#include "qt/help/help_window.h"

// The one door into the help module; see qt/late/help_panel.h.
extern "C" Q_DECL_EXPORT tessalin::qt::HelpPanel* tessalin_open_help_panel_1(const QString& collectionFile,
                                                                             const QString& workFolder, QWidget* owner,
                                                                             QString* error) {
    // release() passes ownership of the window to the caller; a failed open yields null, with
    // *error already set.
    return tessalin::qt::HelpWindow::open(collectionFile, workFolder, owner, error).release();
}
