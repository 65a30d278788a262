/*
 * Builds the rollover link dialog. The two Browse buttons share one ImageChooser, which writes the
 * picked file into textb_1 or textb_2. Each handler keeps the returned path in its own member, so
 * each Image Editor button opens its own image. onCreated calls newDialog on the chooser when the
 * form is created. OK joins the fixed script prefix with a preload call, then a link and image tag
 * built from the name, images, URL and optional frame, and passes the text to accept.
 */
#include "wizards/script/javaimage.h"

#include <string_view>
#include <utility>

#include "forms/palette.h"

namespace tessalin::wizards {

namespace {

using forms::ControlKind;
using forms::ControlTemplate;
using forms::FormView;
namespace Style = forms::Style;

// One style for every edit box here: tab stop, sunken edge and no horizontal scroll.
constexpr unsigned box = Style::TabStop | Style::SunkenEdge | Style::NoHScroll;

// clang-format off
constexpr ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::Edit, .name = "textb_1", .x = 5, .y = 45, .width = 95, .height = 13,
     .style = box},
    {.id = 102, .kind = ControlKind::PushButton, .name = "cb_browse1", .text = "Browse", .x = 105, .y = 45,
     .width = 60, .height = 13, .style = Style::TabStop},
    {.id = 103, .kind = ControlKind::Edit, .name = "textb_2", .x = 5, .y = 95, .width = 95, .height = 13,
     .style = box},
    {.id = 104, .kind = ControlKind::PushButton, .name = "cb_browse2", .text = "Browse", .x = 105, .y = 95,
     .width = 60, .height = 13, .style = Style::TabStop},
    {.id = 105, .kind = ControlKind::Label, .name = "label_1",
     .text = "Enter the images you want to use and then the URL of the link.", .x = 10, .y = 5, .width = 235,
     .height = 10, .style = Style::Centred},
    {.id = 106, .kind = ControlKind::PushButton, .name = "cb_Editor1", .text = "Image Editor", .x = 170, .y = 45,
     .width = 60, .height = 13, .style = Style::TabStop},
    {.id = 107, .kind = ControlKind::Label, .name = "label_2",
     .text = "Select the first image. This is the one that will show when the page first loads.", .x = 15,
     .y = 20, .width = 200, .height = 20, .style = Style::Centred},
    {.id = 108, .kind = ControlKind::BlackFrame, .name = "frame_1", .x = 0, .y = 15, .width = 235, .height = 45},
    {.id = 109, .kind = ControlKind::PushButton, .name = "cb_Editor2", .text = "Image Editor", .x = 170, .y = 95,
     .width = 60, .height = 13, .style = Style::TabStop},
    {.id = 110, .kind = ControlKind::Label, .name = "label_3",
     .text = "Select the second image. This is the one the first one will change to when the mouse moves over it.",
     .x = 15, .y = 70, .width = 206, .height = 20, .style = Style::Centred},
    {.id = 111, .kind = ControlKind::BlackFrame, .name = "frame_2", .x = 0, .y = 65, .width = 235, .height = 45},
    {.id = 112, .kind = ControlKind::Edit, .name = "textb_name", .x = 60, .y = 130, .width = 110, .height = 13,
     .style = box},
    {.id = 113, .kind = ControlKind::Label, .name = "label_4",
     .text = "Type in a name for the image link. Example: imglink", .x = 35, .y = 120, .width = 160, .height = 10,
     .style = Style::NoWrap},
    {.id = 114, .kind = ControlKind::BlackFrame, .name = "frame_3", .x = 0, .y = 115, .width = 235, .height = 30},
    {.id = 115, .kind = ControlKind::Edit, .name = "textb_url", .x = 5, .y = 185, .width = 135, .height = 13,
     .style = box},
    {.id = 116, .kind = ControlKind::Edit, .name = "textb_frame", .x = 145, .y = 185, .width = 86, .height = 13,
     .style = box},
    {.id = 117, .kind = ControlKind::Label, .name = "label_5",
     .text = "Type in the URL you want to link to, and the frame you want the linked page to load in. (frame is "
             "optional)",
     .x = 5, .y = 155, .width = 225, .height = 20, .style = Style::Centred},
    {.id = 118, .kind = ControlKind::PushButton, .name = "cb_1", .text = "OK", .x = 30, .y = 210, .width = 80,
     .height = 15, .style = Style::TabStop | Style::DefaultButton},
    {.id = 119, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 127, .y = 210, .width = 80,
     .height = 15, .style = Style::TabStop},
    {.id = 121, .kind = ControlKind::Label, .name = "label_6", .text = "URL (http address)", .x = 5, .y = 175,
     .width = 146, .height = 10, .style = Style::Centred},
    {.id = 123, .kind = ControlKind::Label, .name = "label_7", .text = "Frame name", .x = 145, .y = 175, .width = 86,
     .height = 10, .style = Style::Centred},
    {.id = 124, .kind = ControlKind::BlackFrame, .name = "frame_4", .x = 0, .y = 150, .width = 235, .height = 55},
};

// Dialog size, caption, icon picture and form name for this wizard, handed to ResultForm with the
// event table.
constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_javaimage",
    .caption = "Set up a changing image link",
    .width = 237,
    .height = 228,
    .icon = forms::iconPicture(109),
    .formName = "javaimage",
    .controls = controls,
};
// clang-format on

// Both Browse buttons share this dialog; it neither starts on nor stores the image other wizards remember.
constexpr prefs::ImageChooserSetup imageSetup{
    .title = "Select an image",
    .confirmLabel = "Select",
    .remembersLastImage = false,
};

// Same title as the changing image show's editor launcher.
constexpr std::string_view editorTitle = "Set up an Image Editor";

// The scripts before the preload call: a flag that only browsers of the newer script level set, the preloading
// function and the two mouse functions.
constexpr std::string_view scripts =
    "<head>\n"
    "<script language=\"JavaScript\">\n"
    "<!-- hide\n"
    "  var browserOK = false;\n"
    "  var pics;\n"
    "// -->\n"
    "</script>\n"
    "<script language=\"JavaScript1.1\">\n"
    "<!-- hide\n"
    "  browserOK = true;\n"
    "  pics = new Array();\n"
    "// -->\n"
    "</script>\n"
    "<script language=\"JavaScript\">\n"
    "<!-- hide\n"
    "var objCount = 0; \n"
    "function preload(name, first, second) {  \n"
    "  if (browserOK) {     \n"
    "    pics[objCount] = new Array(3);\n"
    "    pics[objCount][0] = new Image();\n"
    "    pics[objCount][0].src = first;\n"
    "    pics[objCount][1] = new Image();\n"
    "    pics[objCount][1].src = second;\n"
    "    pics[objCount][2] = name;\n"
    "    objCount++;\n"
    "  }\n"
    "}\n"
    "\n"
    "function on(name){\n"
    "  if (browserOK) {\n"
    "     for (i = 0; i < objCount; i++) {\n"
    "      if (document.images[pics[i][2]] != null)\n"
    "        if (name != pics[i][2]) { \n"
    "          document.images[pics[i][2]].src = pics[i][0].src;\n"
    "        } else {\n"
    "           document.images[pics[i][2]].src = pics[i][1].src;\n"
    "        }\n"
    "    }\n"
    "  }\n"
    "}\n"
    "\n"
    "function off(){\n"
    "  if (browserOK) {\n"
    "     for (i = 0; i < objCount; i++) {\n"
    "      if (document.images[pics[i][2]] != null) \n"
    "        document.images[pics[i][2]].src = pics[i][0].src;\n"
    "    }\n"
    "  }\n"
    "}\n"
    "\n"
    "preload(\"";

}  // namespace

// Cancel (cb_2) and the close box are the base's.
constexpr forms::EventBinding javaimage::eventTable[] = {
    {"", forms::FormEvent::Created, forms::bindMember<&javaimage::onCreated>()},
    {"cb_browse1", forms::FormEvent::Click, forms::bindMember<&javaimage::onBrowse1>()},
    {"cb_browse2", forms::FormEvent::Click, forms::bindMember<&javaimage::onBrowse2>()},
    {"cb_Editor1", forms::FormEvent::Click, forms::bindMember<&javaimage::onEditor1>()},
    {"cb_Editor2", forms::FormEvent::Click, forms::bindMember<&javaimage::onEditor2>()},
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&javaimage::onOk>()},
};

// homeFolder is copied into imageChooser before being moved into editorLaunch. That order holds
// only while imageChooser is declared ahead of editorLaunch.
javaimage::javaimage(forms::SettingsStore& settings, forms::FileChooser& chooser, forms::Launcher& launcher,
                     std::string homeFolder)
    : ResultForm(dialog, eventTable),
      imageChooser(imageSetup, settings, chooser, homeFolder),
      editorLaunch(editorTitle, settings, chooser, launcher, std::move(homeFolder)) {}

// Runs on the form's Created event, before any Browse can be clicked in that dialog.
void javaimage::onCreated(FormView&) {
    imageChooser.newDialog();
}

// The return of chooseInto replaces the previous path for the first image, whatever that return
// is. The second Browse keeps its path apart in secondBrowsed.
void javaimage::onBrowse1(FormView& view) {
    firstBrowsed = imageChooser.chooseInto(view, "textb_1");
}

void javaimage::onBrowse2(FormView& view) {
    secondBrowsed = imageChooser.chooseInto(view, "textb_2");
}

// The editor gets the stored browse path, not the text now in textb_1. A path typed by hand never
// reaches the editor.
void javaimage::onEditor1(FormView&) {
    editorLaunch.launch(firstBrowsed);
}

void javaimage::onEditor2(FormView&) {
    editorLaunch.launch(secondBrowsed);
}

// The link name is written three times: as the preload name, as the argument to on(), and as the
// img name. on() and off() look images up by that name in document.images, so all three must
// match. For example, "imglink" gives preload("imglink", ...), on('imglink') and name="imglink".
void javaimage::onOk(FormView& view) {
    // The first image goes both into the preload call and into the img src. The page therefore
    // shows it until the mouse moves over the link.
    const std::string linkName = view.text("textb_name");
    const std::string firstImage = view.text("textb_1");
    // target closes the href attribute itself. Frame "main" gives `" target="main"` and an empty
    // frame gives only `"`, so the href line appends it straight after the URL.
    const std::string frameName = view.text("textb_frame");
    // The target attribute is left out for an empty frame name only: one blank is a frame name.
    const std::string target = frameName.empty() ? "\"" : "\" target=\"" + frameName + "\"";
    // clang-format off
    accept(view, std::string(scripts) + linkName +
        "\",\"" + firstImage +
        "\",\"" + view.text("textb_2") +
        "\");\n"
        "// -->\n"
        "</script>\n"
        "</head>\n"
        "<body>\n"
        "<a href=\"" + view.text("textb_url") + target +
        " onMouseOver=\"on('" + linkName +
        "')\"\n"
        " onMouseOut=\"off()\">\n"
        "<img name=\"" + linkName +
        "\" src=\"" + firstImage +
        "\" border=\"0\"></a>\n"
        "</body>\n");
    // clang-format on
}

}  // namespace tessalin::wizards
