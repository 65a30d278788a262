/*
 * Builds the new window wizard. On OK it writes a head script defining a function, named by the
 * user, that opens the typed address in a window with the typed size and position and with status,
 * tool and menu bars set on or off. A body link that calls the function follows it: a form button,
 * a text link or an image link, whichever link type option is checked. onLinkType keeps only the
 * checked type's box enabled, Browse fills the image box through imageChooser, and the editor gets
 * that chooser's last browsed path. OK refuses an empty function name and keeps the dialog open.
 */
#include "wizards/script/newwindow.h"

#include <string_view>
#include <utility>

#include "forms/palette.h"

namespace tessalin::wizards {

namespace {

using forms::ControlKind;
using forms::ControlTemplate;
using forms::FormView;
namespace Style = forms::Style;

// Every edit box of this dialog is a tab stop with a sunken edge.
constexpr unsigned box = Style::TabStop | Style::SunkenEdge;
// Every label of this dialog uses this style.
constexpr unsigned label = Style::Centred;
// All option buttons take a tab stop. The first of each yes/no pair and optb_button add Group,
// which splits them into three yes/no pairs and one set of three link types.
constexpr unsigned option = Style::TabStop;

// clang-format off
constexpr ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::Label, .name = "label_1",
     .text = "Create a link to a new window that opens the page desired in the window. ", .x = 100, .y = 0,
     .width = 245, .height = 10, .style = label},
    {.id = 102, .kind = ControlKind::Label, .name = "label_2", .text = "Options", .x = 85, .y = 20, .width = 70,
     .height = 8, .style = label},
    {.id = 103, .kind = ControlKind::OptionButton, .name = "optb_statyes", .text = "Yes", .x = 25, .y = 75,
     .width = 40, .height = 11, .style = option | Style::Group | Style::Checked},
    {.id = 104, .kind = ControlKind::OptionButton, .name = "optb_statno", .text = "No", .x = 25, .y = 90,
     .width = 40, .height = 8, .style = option},
    {.id = 105, .kind = ControlKind::OptionButton, .name = "optb_toolyes", .text = "Yes", .x = 105, .y = 75,
     .width = 40, .height = 10, .style = option | Style::Group},
    {.id = 106, .kind = ControlKind::OptionButton, .name = "optb_toolno", .text = "No", .x = 105, .y = 90,
     .width = 40, .height = 8, .style = option | Style::Checked},
    {.id = 107, .kind = ControlKind::OptionButton, .name = "optb_menuyes", .text = "Yes", .x = 191, .y = 75,
     .width = 40, .height = 10, .style = option | Style::Group},
    {.id = 108, .kind = ControlKind::OptionButton, .name = "optb_menuno", .text = "No", .x = 191, .y = 90,
     .width = 40, .height = 8, .style = option | Style::Checked},
    {.id = 109, .kind = ControlKind::Label, .name = "label_3", .text = "Status bar", .x = 15, .y = 60, .width = 50,
     .height = 10, .style = label},
    {.id = 110, .kind = ControlKind::Label, .name = "label_4", .text = "Tool bar", .x = 90, .y = 60, .width = 56,
     .height = 10, .style = label},
    {.id = 111, .kind = ControlKind::Label, .name = "label_5", .text = "Menu bar", .x = 175, .y = 60, .width = 60,
     .height = 10, .style = label},
    {.id = 112, .kind = ControlKind::Label, .name = "label_6", .text = "Height", .x = 15, .y = 105, .width = 40,
     .height = 11, .style = label},
    {.id = 113, .kind = ControlKind::Label, .name = "label_7", .text = "Width", .x = 70, .y = 105, .width = 40,
     .height = 11, .style = label},
    {.id = 114, .kind = ControlKind::Label, .name = "label_8", .text = "X  location", .x = 130, .y = 105,
     .width = 40, .height = 11, .style = label},
    {.id = 115, .kind = ControlKind::Label, .name = "label_9", .text = "Y  location", .x = 190, .y = 105,
     .width = 40, .height = 11, .style = label},
    {.id = 116, .kind = ControlKind::Label, .name = "label_10",
     .text = "Select the options you would like for the window. X and Y location applies in pixels from the top "
             "left corner. If you leave the height and width blank it will create a full size window.",
     .x = 20, .y = 30, .width = 215, .height = 25, .style = label},
    {.id = 117, .kind = ControlKind::Edit, .name = "textb_height", .x = 20, .y = 115, .width = 30, .height = 13,
     .style = box},
    {.id = 118, .kind = ControlKind::Edit, .name = "textb_width", .x = 75, .y = 115, .width = 30, .height = 13,
     .style = box},
    {.id = 119, .kind = ControlKind::Edit, .name = "textb_X", .x = 135, .y = 115, .width = 30, .height = 13,
     .style = box},
    {.id = 120, .kind = ControlKind::Edit, .name = "textb_Y", .x = 195, .y = 115, .width = 30, .height = 13,
     .style = box},
    {.id = 121, .kind = ControlKind::Label, .name = "label_11",
     .text = "URL to load in the new window. Example: http://www.example.com", .x = 15, .y = 145, .width = 225,
     .height = 10, .style = label},
    {.id = 122, .kind = ControlKind::Edit, .name = "textb_url", .x = 45, .y = 155, .width = 160, .height = 13,
     .style = box},
    {.id = 123, .kind = ControlKind::BlackFrame, .name = "frame_2", .x = 10, .y = 140, .width = 235, .height = 30},
    {.id = 124, .kind = ControlKind::Edit, .name = "textb_button", .x = 255, .y = 50, .width = 86, .height = 13,
     .style = box},
    {.id = 125, .kind = ControlKind::Label, .name = "label_12", .text = "Type of link", .x = 290, .y = 20,
     .width = 96, .height = 10, .style = label},
    {.id = 126, .kind = ControlKind::Edit, .name = "textb_text", .x = 255, .y = 70, .width = 86, .height = 13,
     .style = box | Style::Disabled},
    {.id = 127, .kind = ControlKind::Edit, .name = "textb_img", .x = 255, .y = 90, .width = 86, .height = 13,
     .style = box | Style::Disabled},
    {.id = 128, .kind = ControlKind::Edit, .name = "textb_name", .x = 255, .y = 145, .width = 80, .height = 13,
     .style = box},
    {.id = 129, .kind = ControlKind::PushButton, .name = "cb_1", .text = "OK", .x = 131, .y = 175, .width = 76,
     .height = 15, .style = Style::TabStop | Style::DefaultButton},
    {.id = 130, .kind = ControlKind::OptionButton, .name = "optb_button", .text = "Button", .x = 275, .y = 35,
     .width = 40, .height = 10, .style = option | Style::Group | Style::Checked},
    {.id = 131, .kind = ControlKind::OptionButton, .name = "optb_text", .text = "Text", .x = 320, .y = 35,
     .width = 40, .height = 10, .style = option},
    {.id = 132, .kind = ControlKind::OptionButton, .name = "optb_img", .text = "Image", .x = 370, .y = 35,
     .width = 40, .height = 10, .style = option},
    {.id = 133, .kind = ControlKind::Label, .name = "label_13", .text = "Button label", .x = 350, .y = 55,
     .width = 50, .height = 10, .style = label},
    {.id = 134, .kind = ControlKind::Label, .name = "label_14", .text = "Text for a text link", .x = 350, .y = 75,
     .width = 65, .height = 10, .style = label},
    {.id = 135, .kind = ControlKind::Label, .name = "label_15", .text = "Image for image link", .x = 350, .y = 95,
     .width = 70, .height = 10, .style = label},
    {.id = 136, .kind = ControlKind::PushButton, .name = "cb_imgbrw", .text = "Browse for image", .x = 255,
     .y = 110, .width = 76, .height = 15, .style = Style::TabStop},
    {.id = 137, .kind = ControlKind::PushButton, .name = "cb_imgedit", .text = "Image editor", .x = 340, .y = 110,
     .width = 75, .height = 15, .style = Style::TabStop},
    {.id = 138, .kind = ControlKind::BlackFrame, .name = "frame_3", .x = 250, .y = 15, .width = 170, .height = 120},
    {.id = 139, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 215, .y = 175, .width = 76,
     .height = 15, .style = Style::TabStop},
    {.id = 140, .kind = ControlKind::Label, .name = "label_16", .text = "Name the function for the new window.",
     .x = 340, .y = 145, .width = 75, .height = 20, .style = label},
    {.id = 141, .kind = ControlKind::BlackFrame, .name = "frame_4", .x = 250, .y = 140, .width = 170, .height = 30},
    {.id = 142, .kind = ControlKind::BlackFrame, .name = "frame_1", .x = 10, .y = 15, .width = 235, .height = 120},
};

// Binds the control table to the dialog's resource name and form name; the constructor hands it to
// the ResultForm base.
constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_Newwindow",
    .caption = "Create a New Window",
    .width = 422,
    .height = 196,
    .icon = forms::iconPicture(114),
    .formName = "Newwindow",
    .controls = controls,
};

// clang-format on

constexpr prefs::ImageChooserSetup imageSetup{
    .title = "Select an Image",
    .confirmLabel = "Select",
    .nameBox = "textb_img",
};

// Title handed to editorLaunch.
constexpr std::string_view editorTitle = "Set up your Image Editor";

// The link type option buttons and the box each one enables.
constexpr std::string_view linkTypes[][2] = {
    {"optb_button", "textb_button"},
    {"optb_text", "textb_text"},
    {"optb_img", "textb_img"},
};

// Gives yes when the first button of the pair is checked, no when the second is, and an empty
// string when neither is. Each pair starts with one checked (status yes, tool bar and menu bar
// no), so the defaults give status=yes,toolbar=no,menubar=no.
std::string yesNo(const FormView& view, std::string_view yes, std::string_view no) {
    if (view.isChecked(yes)) {
        return "yes";
    }
    return view.isChecked(no) ? "no" : "";
}

// Tests button, text and image in that order and builds a body whose link's onClick calls name()
// and returns false. Only the checked type's box is read, so text left in the other two is
// ignored.
std::string linkPart(const FormView& view, const std::string& name) {
    if (view.isChecked("optb_button")) {
        return "<body>\n<form>\n<input type=\"button\" VALUE=\"" + view.text("textb_button") + "\" onClick=\"" + name +
               "();return false;\">\n</form>\n</body>\n";
    }
    if (view.isChecked("optb_text")) {
        return "<body>\n<a href=\"\" onClick=\"" + name + "();return false;\">" + view.text("textb_text") +
               "</a>\n</body>";
    }
    if (view.isChecked("optb_img")) {
        return "<body>\n<a href=\"\" onClick=\"" + name + "();return false;\"><img src=\"" + view.text("textb_img") +
               "\" border=\"0\"></a>\n</body>\n";
    }
    // With no link type checked the block ends after the head script, with no link calling the
    // function.
    return {};
}

}  // namespace

// Cancel (cb_2) and the close box are the base's.
constexpr forms::EventBinding Newwindow::eventTable[] = {
    {"optb_button", forms::FormEvent::Click, forms::bindMember<&Newwindow::onLinkType>()},
    {"optb_text", forms::FormEvent::Click, forms::bindMember<&Newwindow::onLinkType>()},
    {"optb_img", forms::FormEvent::Click, forms::bindMember<&Newwindow::onLinkType>()},
    {"cb_imgbrw", forms::FormEvent::Click, forms::bindMember<&Newwindow::onBrowse>()},
    {"cb_imgedit", forms::FormEvent::Click, forms::bindMember<&Newwindow::onImageEditor>()},
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&Newwindow::onOk>()},
};

// homeFolder is copied for imageChooser and then moved into editorLaunch.
Newwindow::Newwindow(forms::SettingsStore& settings, forms::FileChooser& chooser, forms::Launcher& launcher,
                     forms::MessageBox& messages, std::string homeFolder)
    : ResultForm(dialog, eventTable),
      imageChooser(imageSetup, settings, chooser, homeFolder),
      editorLaunch(editorTitle, settings, chooser, launcher, std::move(homeFolder)),
      messages(messages) {}

// Enables the box of the checked link type and disables the other two. The template starts with
// Button checked and the text and image boxes disabled, which is the state this loop gives for
// Button.
void Newwindow::onLinkType(FormView& view) {
    for (const auto& [option, linkBox] : linkTypes) {
        view.setEnabled(linkBox, view.isChecked(option));
    }
}

// imageSetup names textb_img, so the chosen file lands in the box that linkPart reads for an image
// link.
void Newwindow::onBrowse(FormView& view) {
    imageChooser.choose(view);
}

void Newwindow::onImageEditor(FormView&) {
    // The editor gets the browsed full path, whatever has been typed into the image box since.
    editorLaunch.launch(imageChooser.lastBrowsedImage());
}

void Newwindow::onOk(FormView& view) {
    // Set before the name check, so the error box below uses it as its title.
    caption = "Tessalin 1.0";
    const std::string name = view.text("textb_name");
    // The function name is the only field that is checked, and any non-empty text passes. It goes
    // in as typed, both as the script's function name and in the link's onClick.
    if (name.empty()) {
        messages.show(caption, "\n  You must have a function name for this JavaScript!      ",
                      forms::MessageIcon::Error, forms::MessageButtons::Ok);
        return;
    }
    // Example: width 400, height 300, X and Y left blank and the default options give
    // width=400,height=300,status=yes,toolbar=no,menubar=no,screenX=,screenY=. Blank boxes leave
    // empty values in that string, and the window is always opened under the name displayWindow.
    accept(view, "<head><script language=\"JavaScript\">\n<!-- hide\nfunction " + name + "() {\n  newWin= open(\"" +
                     view.text("textb_url") + "\", \"displayWindow\", \n  \"width=" + view.text("textb_width") +
                     ",height=" + view.text("textb_height") + ",status=" + yesNo(view, "optb_statyes", "optb_statno") +
                     ",toolbar=" + yesNo(view, "optb_toolyes", "optb_toolno") +
                     ",menubar=" + yesNo(view, "optb_menuyes", "optb_menuno") + ",screenX=" + view.text("textb_X") +
                     ",screenY=" + view.text("textb_Y") + "\");\n}\n// -->\n</script>\n</head>\n" +
                     linkPart(view, name));
}

}  // namespace tessalin::wizards
