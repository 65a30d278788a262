/*
 * Builds a body element's colour and background attributes. A click on the 4 x 4 colour well
 * stores the cell's colour text in colour and paints textb_color with it. Focusing any of the five
 * colour boxes then copies that text into the box, so the user picks a colour first and clicks a
 * box second. Browse runs the image chooser for bgimage, and OK reads all six boxes into one body
 * element for the base. colour and imageChooser outlive each opening of the dialog.
 */
#include "wizards/page/proppage.h"

#include <array>
#include <string_view>
#include <utility>

#include "forms/palette.h"

namespace tessalin::wizards {

namespace {

using forms::ControlKind;
using forms::ControlTemplate;
namespace Style = forms::Style;
namespace colours = forms::colours;

// The well's grid size; cell (row, column) maps to pageColours index row * paletteColumns +
// column.
constexpr int paletteColumns = 4;
constexpr int paletteRows = 4;

// Ties the 16 cells to pageColours, so every in-range cell has an entry.
static_assert(static_cast<std::size_t>(paletteColumns * paletteRows) == forms::pageColours.size());

// The boxes that take the chosen colour when they receive the focus, in the order of onColourBoxFocus<Box>.
constexpr std::array<std::string_view, 5> colourBoxes = {"bgcolor", "txtcolor", "linkcolor", "vlink", "alink"};

// clang-format off
constexpr ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::Edit, .name = "bgcolor", .x = 9, .y = 40, .width = 64, .height = 13,
     .style = Style::Group},
    {.id = 102, .kind = ControlKind::Label, .name = "label_1", .text = "Backgound color", .x = 9, .y = 30, .width = 68,
     .height = 10, .textColour = colours::labelText},
    {.id = 103, .kind = ControlKind::Edit, .name = "txtcolor", .x = 9, .y = 65, .width = 64, .height = 13},
    {.id = 104, .kind = ControlKind::Edit, .name = "linkcolor", .x = 9, .y = 90, .width = 64, .height = 13},
    {.id = 105, .kind = ControlKind::Label, .name = "label_2", .text = "Text color", .x = 9, .y = 55, .width = 68,
     .height = 10, .textColour = colours::labelText},
    {.id = 106, .kind = ControlKind::Edit, .name = "vlink", .x = 9, .y = 115, .width = 64, .height = 13},
    {.id = 108, .kind = ControlKind::Edit, .name = "alink", .x = 9, .y = 140, .width = 64, .height = 13},
    {.id = 109, .kind = ControlKind::Edit, .name = "bgimage", .x = 10, .y = 165, .width = 95, .height = 13,
     .style = Style::TabStop},
    {.id = 110, .kind = ControlKind::Label, .name = "label_3", .text = "Background Image", .x = 10, .y = 155,
     .width = 65, .height = 10, .textColour = colours::labelText},
    {.id = 111, .kind = ControlKind::ColourWell, .name = "cwell_1", .x = 80, .y = 35, .width = 80, .height = 80,
     .wellColumns = paletteColumns, .wellRows = paletteRows, .wellColours = forms::pageColourShades},
    {.id = 112, .kind = ControlKind::PushButton, .name = "browse", .text = "Browse", .x = 110, .y = 165, .width = 50,
     .height = 13, .tooltip = "Browse for image file"},
    {.id = 113, .kind = ControlKind::PushButton, .name = "cb_1", .text = "OK", .x = 5, .y = 190, .width = 66,
     .height = 14, .style = Style::TabStop | Style::DefaultButton},
    {.id = 114, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 100, .y = 190, .width = 66,
     .height = 14, .style = Style::CancelButton},
    {.id = 115, .kind = ControlKind::Label, .name = "label_4", .text = "Link color", .x = 9, .y = 80, .width = 40,
     .height = 10, .style = Style::NoWrap, .textColour = colours::labelText},
    {.id = 116, .kind = ControlKind::Label, .name = "label_5", .text = "Visited link color", .x = 9, .y = 105,
     .width = 64, .height = 10, .style = Style::NoWrap, .textColour = colours::labelText},
    {.id = 117, .kind = ControlKind::Label, .name = "label_6", .text = "Active link color", .x = 9, .y = 130,
     .width = 68, .height = 10, .style = Style::NoWrap, .textColour = colours::labelText},
    {.id = 118, .kind = ControlKind::Edit, .name = "textb_color", .x = 80, .y = 120, .width = 80, .height = 30},
    {.id = 119, .kind = ControlKind::Label, .name = "label_7",
     .text = "Click to choose a color, then click on a property box to set that property.", .x = 10, .y = 10,
     .width = 150, .height = 20, .style = Style::Centred},
    {.id = 120, .kind = ControlKind::BlackFrame, .name = "frame_1", .x = 5, .y = 5, .width = 160, .height = 180},
};

// Unlike the frame and e-mail wizards, this dialog has no sizing border.
constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_PROPPAGE",
    .caption = "Select page properties",
    .width = 171,
    .height = 209,
    .icon = forms::iconPicture(123),
    .formName = "proppage",
    .controls = controls,
};
// clang-format on

constexpr prefs::ImageChooserSetup backgroundImage{
    .title = "Image selection",
    .confirmLabel = "Choose image",
    .offersFlash = true,
    .remembersLastImage = true,
    .nameBox = "bgimage",
};

}  // namespace

// Cancel (cb_2) and the close box are the base's.
constexpr forms::EventBinding proppage::eventTable[] = {
    {"", forms::FormEvent::Created, forms::bindMember<&proppage::onCreated>()},
    {"bgcolor", forms::FormEvent::FocusReceived, forms::bindMember<&proppage::onColourBoxFocus<0>>()},
    {"txtcolor", forms::FormEvent::FocusReceived, forms::bindMember<&proppage::onColourBoxFocus<1>>()},
    {"linkcolor", forms::FormEvent::FocusReceived, forms::bindMember<&proppage::onColourBoxFocus<2>>()},
    {"vlink", forms::FormEvent::FocusReceived, forms::bindMember<&proppage::onColourBoxFocus<3>>()},
    {"alink", forms::FormEvent::FocusReceived, forms::bindMember<&proppage::onColourBoxFocus<4>>()},
    {"cwell_1", forms::FormEvent::Click, forms::bindMember<&proppage::onPaletteClick>()},
    {"browse", forms::FormEvent::Click, forms::bindMember<&proppage::onBrowse>()},
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&proppage::onOk>()},
};

// The chooser gets the backgroundImage setup, which names bgimage as its name box and remembers
// the last image; homeFolder is moved in.
proppage::proppage(forms::SettingsStore& settings, forms::FileChooser& chooser, std::string homeFolder)
    : ResultForm(dialog, eventTable), imageChooser(backgroundImage, settings, chooser, std::move(homeFolder)) {}

// Shared by creation and palette clicks, so both keep colour and the swatch in step with the well.
void proppage::takePaletteSelection(forms::FormView& view) {
    const auto cell = view.wellSelection("cwell_1");
    // A cell outside the 4 x 4 grid, such as one with column -1, leaves colour as it was.
    const bool known = cell.column >= 0 && cell.column < paletteColumns && cell.row >= 0 && cell.row < paletteRows;
    // Row 2, column 1 gives index 9.
    const int index = cell.row * paletteColumns + cell.column;
    if (known) {
        colour = std::string(forms::pageColours[static_cast<std::size_t>(index)].text);
    }
    // The swatch takes the well's own colour at the same index, not the text from pageColours.
    view.setBackground("textb_color", view.wellColour("cwell_1", index));
}

// Seeds colour from the well's starting selection. A colour box focused before any click is still
// filled, provided that selection is in range.
void proppage::onCreated(forms::FormView& view) {
    takePaletteSelection(view);
}

void proppage::onPaletteClick(forms::FormView& view) {
    takePaletteSelection(view);
}

// Box is a position in colourBoxes; the event table binds 0 to bgcolor through 4 to alink in the
// same order. Each focus replaces the box's text with colour, so tabbing through the boxes
// overwrites anything typed there. While colour is empty, focusing a box empties it.
template <int Box>
void proppage::onColourBoxFocus(forms::FormView& view) {
    view.setText(colourBoxes[Box], colour);
}

void proppage::onBrowse(forms::FormView& view) {
    // Puts the focus in bgimage, the box named by the chooser's setup, before running the chooser.
    view.setFocus("bgimage");
    imageChooser.choose(view);
}

// Every attribute is written even when its box is empty, link starts a second line of the tag, and
// the element closes with an empty body.
void proppage::onOk(forms::FormView& view) {
    accept(view, "<body background=\"" + view.text("bgimage") + "\"bgcolor=\"" + view.text("bgcolor") + "\"text=\"" +
                     view.text("txtcolor") + "\"\nlink=\"" + view.text("linkcolor") + "\"vlink=\"" +
                     view.text("vlink") + "\"alink=\"" + view.text("alink") + "\"></body>");
}

}  // namespace tessalin::wizards
