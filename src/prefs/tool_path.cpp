/*
 * Defines the three tool-path dialogs and the one form that runs any of them. setupOf maps each
 * Program to a fixed Setup of template, event table, Cancel button, settings value, path box and
 * chooser labels, and the constructor hands the first three to Form. At each opening onCreated
 * fills the path box from the settings value and forgets the last Browse. onBrowse then runs the
 * program chooser and puts its path in the box, and onOk stores the box's text through
 * writeWithDefaultValue and ends the dialog with Ok.
 */
#include "prefs/tool_path.h"

#include "forms/palette.h"
#include "prefs/settings_write.h"

#include <utility>

namespace tessalin::prefs {

namespace {

using forms::ControlKind;
namespace Style = forms::Style;

// clang-format off
constexpr forms::ControlTemplate browserControls[] = {
    {.id = 101, .kind = ControlKind::PictureBox, .name = "pictb_1", .x = 5, .y = 5, .width = 37, .height = 34,
     .style = Style::Group, .icon = "browser_square"},
    {.id = 102, .kind = ControlKind::PictureBox, .name = "pictb_2", .x = 210, .y = 5, .width = 50, .height = 15,
     .icon = "browser_banner"},
    {.id = 103, .kind = ControlKind::Label, .name = "label_1",
     .text = "Set up the browser that you want to use for previewing. If you type in the file instead of using the "
             "browse button, make sure you enter the full file path to the \"exe\" file of the browser.",
     .x = 50, .y = 5, .width = 155, .height = 35, .style = Style::Centred},
    {.id = 104, .kind = ControlKind::Edit, .name = "textb_prm", .x = 25, .y = 45, .width = 165, .height = 15,
     .style = Style::SunkenEdge, .background = forms::colours::pathBox},
    {.id = 105, .kind = ControlKind::PushButton, .name = "cb_1", .text = "Browse", .x = 195, .y = 45, .width = 60,
     .height = 15},
    {.id = 106, .kind = ControlKind::PushButton, .name = "cb_2", .text = "OK", .x = 35, .y = 65, .width = 90,
     .height = 16, .style = Style::TabStop},
    {.id = 107, .kind = ControlKind::PushButton, .name = "cb_3", .text = "Cancel", .x = 140, .y = 65, .width = 85,
     .height = 16},
};

// Same layout as the browser dialog without the pictures; unlike the browser's, its edit box has a
// tab stop.
constexpr forms::ControlTemplate imageEditorControls[] = {
    {.id = 101, .kind = ControlKind::Label, .name = "label_1",
     .text = "Set up the Image Editor you want to use. If you don't use the browse button, make sure you type in the "
             "full file path to the \"exe\" file of the Editor.",
     .x = 35, .y = 0, .width = 180, .height = 30, .style = Style::Centred | Style::Group},
    {.id = 102, .kind = ControlKind::Edit, .name = "textb_img", .x = 15, .y = 30, .width = 155, .height = 15,
     .style = Style::TabStop | Style::SunkenEdge, .background = forms::colours::pathBox},
    {.id = 103, .kind = ControlKind::PushButton, .name = "cb_1", .text = "Browse", .x = 175, .y = 30, .width = 60,
     .height = 15},
    {.id = 104, .kind = ControlKind::PushButton, .name = "cb_2", .text = "OK", .x = 20, .y = 50, .width = 95,
     .height = 16, .style = Style::TabStop},
    {.id = 105, .kind = ControlKind::PushButton, .name = "cb_3", .text = "Cancel", .x = 120, .y = 50, .width = 90,
     .height = 16},
};

// The FTP dialog names its Browse button cb_browse, so OK and Cancel are cb_1 and cb_2 and it
// needs namedBrowseTable.
constexpr forms::ControlTemplate ftpControls[] = {
    {.id = 101, .kind = ControlKind::Label, .name = "label_1",
     .text = "Enter the file path to your FTP software. If you don't use the browse button make sure you type in the "
             "full file path to the \"exe\" file.",
     .x = 15, .y = 5, .width = 226, .height = 20, .style = Style::Centred},
    {.id = 102, .kind = ControlKind::Edit, .name = "textb_1", .x = 15, .y = 30, .width = 160, .height = 13,
     .style = Style::SunkenEdge, .background = forms::colours::pathBox},
    {.id = 103, .kind = ControlKind::PushButton, .name = "cb_browse", .text = "Browse", .x = 180, .y = 30,
     .width = 70, .height = 13, .style = Style::TabStop},
    {.id = 104, .kind = ControlKind::PushButton, .name = "cb_1", .text = "OK", .x = 50, .y = 50, .width = 70,
     .height = 15, .style = Style::TabStop},
    {.id = 105, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 145, .y = 50, .width = 70,
     .height = 15, .style = Style::TabStop},
};

// The only one of the three with a sizing border.
constexpr forms::DialogTemplate browserDialog{
    .resourceName = "ID_BROWSERSETUP",
    .caption = "Set up Browsers for previewing",
    .width = 266,
    .height = 84,
    .icon = forms::iconPicture(100),
    .formName = "browsersetup",
    .sizingBorder = true,
    .controls = browserControls,
};

constexpr forms::DialogTemplate imageEditorDialog{
    .resourceName = "ID_SETIMAGEEDIT",
    .caption = "Set up Image Editor",
    .width = 239,
    .height = 71,
    .icon = forms::iconPicture(115),
    .formName = "SetImageEdit",
    .controls = imageEditorControls,
};

constexpr forms::DialogTemplate ftpDialog{
    .resourceName = "ID_FTPSERVER",
    .caption = "Set up your FTP software",
    .width = 258,
    .height = 71,
    .icon = forms::iconPicture(100),
    .formName = "FTPserver",
    .controls = ftpControls,
};
// clang-format on

}  // namespace

// Everything that sets the three dialogs apart. Each instance is a function-local static, so the
// reference ToolPath holds stays valid for the program's life.
struct ToolPath::Setup {
    const forms::DialogTemplate& dialog;
    std::span<const forms::EventBinding> bindings;
    // Passed to Form as the button it treats as Cancel: cb_3 in the numbered dialogs, cb_2 in the
    // FTP one.
    std::string_view cancelButton;
    // The settings value read at each opening and written by OK.
    std::string_view valueName;
    std::string_view pathBox;
    std::string_view chooserTitle;  // "" keeps the file dialog's own title and button
    std::string_view chooserConfirm;
};

// Cancel and the close box are the base's: they end the dialog storing nothing.
constexpr forms::EventBinding ToolPath::numberedTable[] = {
    {"", forms::FormEvent::Created, forms::bindMember<&ToolPath::onCreated>()},
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&ToolPath::onBrowse>()},
    {"cb_2", forms::FormEvent::Click, forms::bindMember<&ToolPath::onOk>()},
};

// Differs from numberedTable only in its Browse and OK button names.
constexpr forms::EventBinding ToolPath::namedBrowseTable[] = {
    {"", forms::FormEvent::Created, forms::bindMember<&ToolPath::onCreated>()},
    {"cb_browse", forms::FormEvent::Click, forms::bindMember<&ToolPath::onBrowse>()},
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&ToolPath::onOk>()},
};

// The setups are built on the first call and never change.
const ToolPath::Setup& ToolPath::setupOf(Program program) {
    // clang-format off
    static const Setup browser{browserDialog, numberedTable, "cb_3", "browserrun", "textb_prm", "", ""};
    static const Setup imageEditor{imageEditorDialog, numberedTable, "cb_3", "imagerun", "textb_img",
                                   "Set up Image Editor", "Select"};
    static const Setup ftp{ftpDialog, namedBrowseTable, "cb_2", "FTPrun", "textb_1", "", ""};
    // clang-format on
    switch (program) {
        case Program::Browser: return browser;
        case Program::ImageEditor: return imageEditor;
        // Ftp, and any value outside the enum, fall through to the FTP setup.
        case Program::Ftp: break;
    }
    return ftp;
}

// setupOf runs before setup is set, since the base is built first; each call returns the same
// object.
ToolPath::ToolPath(Program program, forms::SettingsStore& settings, forms::FileChooser& chooser, std::string homeFolder)
    : Form(setupOf(program).dialog, setupOf(program).bindings, setupOf(program).cancelButton),
      setup(setupOf(program)),
      settings(settings),
      chooser(chooser),
      homeFolder(std::move(homeFolder)) {}

void ToolPath::onCreated(forms::FormView& view) {
    // The program chooser is made anew with the dialog: it stands on nothing yet.
    chosenPath.clear();
    // The box shows whatever the settings hold for this dialog's value, unchecked.
    view.setText(setup.pathBox, settings.value(setup.valueName));
}

void ToolPath::onBrowse(forms::FormView& view) {
    forms::FileDialogRequest request;
    request.title = setup.chooserTitle;
    request.confirmLabel = setup.chooserConfirm;
    // The first Browse of an opening starts on the home folder, later ones on the program the
    // previous Browse took.
    request.initialPath = chosenPath.empty() ? homeFolder : chosenPath;
    request.programs = true;
    const forms::FileDialogAnswer answer = chooser.chooseFileToOpen(request);
    // A cancelled chooser leaves the path it was opened with: nothing at the first Browse of an opening, so the
    // box is emptied, else the program the previous Browse took.
    if (answer.confirmed) {
        chosenPath = answer.path;
    }
    // The box is rewritten even after a cancel, replacing any path typed since the last Browse.
    view.setText(setup.pathBox, chosenPath);
}

void ToolPath::onOk(forms::FormView& view) {
    // Stores the box's text with no check, so an emptied or hand-typed path is written as it is.
    writeWithDefaultValue(settings, setup.valueName, view.text(setup.pathBox));
    // Ended only after the write, so the dialog closes with the value already stored.
    view.endDialog(forms::EndCode::Ok);
}

}  // namespace tessalin::prefs
