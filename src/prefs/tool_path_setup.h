#pragma once

#include <span>
#include <string>
#include <string_view>

#include "forms/form.h"
#include "forms/services.h"

namespace tessalin::prefs {

// Which of the three tool-path dialogs a ToolPathSetup is.
enum class ToolPath { Browser, ImageEditor, Ftp };

// The dialogs that name the user's programs: the browser for previewing (`browsersetup`), the image editor
// (`SetImageEdit`) and the FTP software (`FTPserver`). One form, configured by its template and the settings
// value it edits: each opening shows the stored path, Browse fills the box from a program chooser, OK stores
// the box's text exactly as it stands, Cancel and the close box store nothing. Created once per dialog with the
// main window.
class ToolPathSetup : public forms::Form {
public:
    // homeFolder stands in for the program chooser's fixed start folder.
    ToolPathSetup(ToolPath tool, forms::SettingsStore& settings, forms::FileChooser& chooser, std::string homeFolder);

    const forms::DialogTemplate& dialogTemplate() const override;
    std::span<const forms::EventBinding> bindings() const override;

    // The settings value this dialog edits: "browserrun", "imagerun" or "FTPrun".
    std::string_view valueName() const;

private:
    struct Setup;
    static const Setup& setupOf(ToolPath tool);

    void showStoredPath(forms::FormView& view);
    void browse(forms::FormView& view);
    void storePath(forms::FormView& view);

    // The browser and image editor dialogs name their buttons cb_1 (Browse), cb_2 (OK); the FTP dialog
    // cb_browse, cb_1.
    static const forms::EventBinding numberedButtons[];
    static const forms::EventBinding namedBrowseButton[];

    const Setup& setup;
    forms::SettingsStore& settings;
    forms::FileChooser& chooser;
    std::string homeFolder;
    // The full path taken by the last Browse of this opening: where the program chooser stands, and what a
    // cancelled Browse puts in the box.
    std::string chosenPath;
};

}  // namespace tessalin::prefs
