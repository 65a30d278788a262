#pragma once

#include <span>
#include <string>
#include <string_view>

#include "forms/form.h"
#include "forms/services.h"

namespace tessalin::prefs {

// The dialogs that name the user's programs: the browser for previewing (`browsersetup`), the image editor
// (`SetImageEdit`) and the FTP software (`FTPserver`). One class over three templates, each with its own table,
// Cancel and settings value: each opening shows the stored path, Browse fills the box from a program chooser, OK
// stores the box's text exactly as it stands, Cancel and the close box store nothing. One object per dialog,
// made with the main window.
class ToolPath : public forms::Form {
public:
    enum class Program { Browser, ImageEditor, Ftp };

    // homeFolder stands in for the program chooser's fixed start folder.
    ToolPath(Program program, forms::SettingsStore& settings, forms::FileChooser& chooser, std::string homeFolder);

private:
    struct Setup;
    static const Setup& setupOf(Program program);

    void onCreated(forms::FormView& view);
    void onBrowse(forms::FormView& view);
    void onOk(forms::FormView& view);

    // The browser and image editor dialogs name their buttons cb_1 (Browse) and cb_2 (OK); the FTP dialog
    // cb_browse and cb_1.
    static const forms::EventBinding numberedTable[];
    static const forms::EventBinding namedBrowseTable[];

    const Setup& setup;
    forms::SettingsStore& settings;
    forms::FileChooser& chooser;
    std::string homeFolder;
    // The full path taken by the last Browse of this opening: where the program chooser stands, and what a
    // cancelled Browse puts in the box.
    std::string chosenPath;
};

}  // namespace tessalin::prefs
