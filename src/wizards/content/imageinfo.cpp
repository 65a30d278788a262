/*
 * Defines the image wizard: a fixed layout of edit boxes, a drop-down and buttons, and handlers
 * that turn what the boxes hold into an HTML image tag. The constant templates describe the form
 * to ResultForm, and eventTable sends clicks on cb_1, cb_2 and cb_3 to onBrowse, onImageEditor and
 * onOk. imageChooser and editorLaunch are built from the same settings store, file chooser and
 * home folder, and the editor button reads back the image the chooser last browsed. onOk reads the
 * boxes at the moment of the click and hands the finished text to accept.
 */
#include "wizards/content/imageinfo.h"

#include <string_view>
#include <utility>

#include "forms/palette.h"
#include "forms/result_text.h"

namespace tessalin::wizards {

namespace {

using forms::ControlKind;
using forms::ControlTemplate;
using forms::FormView;
namespace Style = forms::Style;
namespace colours = forms::colours;

// The order matters: combo_align's selected = 2 makes "middle" the choice the drop-down starts
// with.
constexpr std::string_view alignments[] = {"top", "left", "middle", "right", "bottom"};

// The style shared by every edit box; imagebox adds NoHScroll to it.
constexpr unsigned editBox = Style::TabStop | Style::SunkenEdge;

// clang-format off
constexpr ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::Label, .name = "label_1",
     .text = "Type in the file path or url to the image you want displayed on the document.", .x = 30, .y = 5,
     .width = 160, .height = 20, .style = Style::Centred | Style::Group},
    {.id = 102, .kind = ControlKind::Edit, .name = "imagebox", .x = 5, .y = 40, .width = 135, .height = 13,
     .style = editBox | Style::NoHScroll, .tooltip = "File path or URL of image."},
    {.id = 103, .kind = ControlKind::PushButton, .name = "cb_1", .text = "Browse", .x = 145, .y = 40, .width = 74,
     .height = 15},
    {.id = 105, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Image Editor", .x = 145, .y = 65,
     .width = 74, .height = 15},
    {.id = 106, .kind = ControlKind::Edit, .name = "textb_1", .x = 10, .y = 65, .width = 36, .height = 13,
     .style = editBox},
    {.id = 107, .kind = ControlKind::Edit, .name = "textb_2", .x = 56, .y = 65, .width = 35, .height = 13,
     .style = editBox},
    {.id = 108, .kind = ControlKind::Edit, .name = "borderbox", .x = 100, .y = 65, .width = 36, .height = 13,
     .style = editBox},
    {.id = 109, .kind = ControlKind::Edit, .name = "altbox", .x = 5, .y = 95, .width = 135, .height = 13,
     .style = editBox},
    {.id = 110, .kind = ControlKind::Edit, .name = "urlbox", .x = 15, .y = 120, .width = 195, .height = 13,
     .style = editBox},
    {.id = 111, .kind = ControlKind::Label, .name = "label_2", .text = "Width", .x = 6, .y = 55, .width = 46,
     .height = 10, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 112, .kind = ControlKind::PushButton, .name = "cb_3", .text = "OK", .x = 25, .y = 140, .width = 76,
     .height = 15, .style = Style::TabStop | Style::DefaultButton},
    {.id = 113, .kind = ControlKind::PushButton, .name = "cb_4", .text = "Cancel", .x = 125, .y = 140, .width = 76,
     .height = 15},
    {.id = 115, .kind = ControlKind::Label, .name = "label_3", .text = "Height", .x = 50, .y = 55, .width = 46,
     .height = 10, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 116, .kind = ControlKind::Label, .name = "label_4", .text = "Alternative text", .x = 30, .y = 85,
     .width = 80, .height = 10, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 117, .kind = ControlKind::Label, .name = "label_5", .text = "Border", .x = 96, .y = 55, .width = 44,
     .height = 10, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 118, .kind = ControlKind::Label, .name = "label_6", .text = "File name", .x = 45, .y = 30, .width = 60,
     .height = 10, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 119, .kind = ControlKind::Label, .name = "label_7", .text = "URL if you want the image to be a link",
     .x = 5, .y = 110, .width = 220, .height = 10, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 120, .kind = ControlKind::DropDown, .name = "combo_align", .x = 145, .y = 95, .width = 76, .height = 61,
     .tooltip = "Alignment of image", .items = alignments, .selected = 2},
    {.id = 121, .kind = ControlKind::Label, .name = "label_8", .text = "Align", .x = 150, .y = 85, .width = 65,
     .height = 10, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 122, .kind = ControlKind::BlackFrame, .name = "frame_1", .x = 0, .y = 25, .width = 225, .height = 110},
};

// Controls sit inside 226 by 159: frame_1 spans x 0 to 225 and y 25 to 135, and OK and Cancel sit
// below it at y 140.
constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_IMAGEINFO",
    .caption = "Select image",
    .width = 226,
    .height = 159,
    .icon = forms::iconPicture(115),
    .formName = "imageinfo",
    .sizingBorder = true,
    .controls = controls,
};
// clang-format on

constexpr prefs::ImageChooserSetup imageSetup{
    .title = "Image selection",
    .confirmLabel = "Select",
    .nameBox = "imagebox",
};

// The title editorLaunch is made with, alongside the same settings store and chooser as
// imageChooser.
constexpr std::string_view editorTitle = "Image Editor path name";

}  // namespace

// Cancel (cb_4) and the close box are the base's.
constexpr forms::EventBinding imageinfo::eventTable[] = {
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&imageinfo::onBrowse>()},
    {"cb_2", forms::FormEvent::Click, forms::bindMember<&imageinfo::onImageEditor>()},
    {"cb_3", forms::FormEvent::Click, forms::bindMember<&imageinfo::onOk>()},
};

// homeFolder is copied into imageChooser and then moved into editorLaunch; members are built in
// declaration order, so imageChooser must be declared before editorLaunch or it would get an
// emptied string.
imageinfo::imageinfo(forms::SettingsStore& settings, forms::FileChooser& chooser, forms::Launcher& launcher,
                     std::string homeFolder)
    : ResultForm(dialog, eventTable, "cb_4"),
      imageChooser(imageSetup, settings, chooser, homeFolder),
      editorLaunch(editorTitle, settings, chooser, launcher, std::move(homeFolder)) {}

// imageChooser was set up with imagebox as its nameBox (imageSetup), and it gets the view to work
// on.
void imageinfo::onBrowse(FormView& view) {
    imageChooser.choose(view);
}

// The view is not read here.
void imageinfo::onImageEditor(FormView&) {
    // The editor gets the browsed full path, whatever has been typed into the image box since.
    editorLaunch.launch(imageChooser.lastBrowsedImage());
}

// Builds an IMG tag from the boxes, wraps it in an A element when the URL box is filled, and
// passes the text to accept.
void imageinfo::onOk(FormView& view) {
    // Each attribute a filled-in box gives ends in one space.
    const auto attribute = [](std::string_view name, std::string_view value) {
        // Fixes the trailing separator so each call differs only in name and value.
        return forms::attributeOrNothing(name, value, " ");
    };
    // Attributes always come in this order, whatever the boxes' layout; width is read from textb_1
    // and height from textb_2, the boxes under the Width and Height labels.
    const std::string pieces = attribute("alt", view.text("altbox")) +
                               attribute("align", forms::selectedText(view, "combo_align")) +
                               attribute("width", view.text("textb_1")) + attribute("height", view.text("textb_2")) +
                               attribute("border", view.text("borderbox"));
    // The source goes between double quotes exactly as typed, followed by one space and the
    // pieces; the tag is left open for the branch below to close.
    const std::string image = "<IMG SRC=\"" + view.text("imagebox") + "\" " + pieces;
    const std::string link = view.text("urlbox");
    // An empty URL box means no link.
    if (link.empty()) {
        // With imagebox "a.png" and no attribute given, the text is <IMG SRC="a.png" ></IMG> and a
        // newline; with link "x.html" the other branch gives <A HREF="x.html"><IMG SRC="a.png"
        // ></A>.
        accept(view, image + "></IMG>\n");
    } else {
        // The linked form closes the image with the link's end tag; the image gets none of its own.
        accept(view, "<A HREF=\"" + link + "\">" + image + "></A>\n");
    }
}

}  // namespace tessalin::wizards
