/*
 * Defines the colour picker dialog: a well of the page colours, a swatch box, a hex box, and
 * Select and Cancel buttons, with handlers that copy the chosen well cell into the form's value.
 * Both the creation handler and each well click go through takeWellSelection, which keeps the
 * colour text and paints the swatch. Only a click also shows the text in the hex box, and Select
 * accepts whatever value was kept.
 */
#include "insert/colorsform.h"

#include <string_view>

#include "forms/palette.h"

namespace tessalin::insert {

namespace {

using forms::ControlKind;
using forms::ControlTemplate;
namespace Style = forms::Style;

constexpr int wellColumns = 2;
constexpr int wellRows = 8;

// The well's cells map one to one onto the page colours, so the row-major index computed from any
// cell inside the grid stays within pageColours.
static_assert(static_cast<std::size_t>(wellColumns * wellRows) == forms::pageColours.size());

// clang-format off
constexpr ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::ColourWell, .name = "cwell_1", .x = 5, .y = 5, .width = 56, .height = 110,
     .style = Style::Group, .tooltip = "Pick a Color", .wellColumns = wellColumns, .wellRows = wellRows,
     .wellColours = forms::pageColourShades},
    {.id = 102, .kind = ControlKind::Edit, .name = "textb_color", .x = 70, .y = 5, .width = 70, .height = 35,
     .style = Style::SunkenEdge},
    {.id = 103, .kind = ControlKind::Edit, .name = "textb_2", .x = 70, .y = 50, .width = 70, .height = 15,
     .style = Style::Centred, .maxLength = 7},
    {.id = 104, .kind = ControlKind::PushButton, .name = "cb_1", .text = "Select", .x = 70, .y = 75, .width = 70,
     .height = 15, .style = Style::TabStop | Style::DefaultButton},
    {.id = 105, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 70, .y = 100, .width = 70,
     .height = 15, .style = Style::CancelButton},
};

constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_COLORSFORM",
    .caption = "Color selection",
    .width = 145,
    .height = 120,
    .icon = forms::iconPicture(100),
    .formName = "colorsform",
    .controls = controls,
};
// clang-format on

}  // namespace

// Cancel (cb_2) and the close box are the base's: they empty the chosen colour.
constexpr forms::EventBinding colorsform::eventTable[] = {
    {"", forms::FormEvent::Created, forms::bindMember<&colorsform::onCreated>()},
    {"cwell_1", forms::FormEvent::Click, forms::bindMember<&colorsform::onWellClick>()},
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&colorsform::onSelect>()},
};

colorsform::colorsform() : ValueForm(dialog, eventTable) {}

void colorsform::takeWellSelection(forms::FormView& view) {
    const forms::WellCell cell = view.wellSelection("cwell_1");
    // A cell outside the 2 x 8 grid leaves the kept value unchanged; row 3, column 1 gives index 3
    // * 2 + 1 = 7.
    const bool known = cell.column >= 0 && cell.column < wellColumns && cell.row >= 0 && cell.row < wellRows;
    if (known) {
        keep(std::string(forms::pageColours[static_cast<std::size_t>(cell.row * wellColumns + cell.column)].text));
    }
    view.setBackground("textb_color", view.wellColour("cwell_1", cell.row * wellColumns + cell.column));
}

void colorsform::onCreated(forms::FormView& view) {
    // The hex box stays empty until the first click, as the well's starting cell only colours the swatch.
    takeWellSelection(view);
}

void colorsform::onWellClick(forms::FormView& view) {
    takeWellSelection(view);
    // value() is the colour just kept, or the earlier one when the clicked cell lay outside the
    // grid.
    view.setText("textb_2", value());
}

void colorsform::onSelect(forms::FormView& view) {
    // The hex box is for show: what was typed there is not the choice.
    accept(view);
}

}  // namespace tessalin::insert
