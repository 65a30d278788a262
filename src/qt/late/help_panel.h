#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace tessalin::qt {

// The help window as the program knows it; the help module (src/qt/help) makes it.
class HelpPanel {
public:
    virtual ~HelpPanel() = default;

    virtual QDialog& window() = 0;
    // Shows the contents tab and the first page of the contents.
    virtual void showContents() = 0;
};

// The help module's factory: opens the collection, keeping the search's working copy in workFolder, in a
// window owned by `owner`. On failure returns nullptr and sets error to a message naming the file that is
// missing or cannot be read. The caller owns the panel.
using OpenHelpPanel = HelpPanel* (*)(const QString& collectionFile, const QString& workFolder, QWidget* owner,
                                     QString* error);
// The number changes whenever the interface does, so that a module of another build is refused by name.
inline constexpr char openHelpPanelSymbol[] = "tessalin_open_help_panel_1";
inline constexpr char helpModuleName[] = "tessalin_help";

// The help collection the program was installed with, or in the build tree the one compiled there; when
// neither exists, the installed path, so that a message names the file that should be there.
QString installedHelpCollection();

}  // namespace tessalin::qt
