#include "insert/colorsform.h"

#include <array>
#include <string_view>

namespace tessalin::insert {

namespace {

using forms::ControlKind;
using forms::ControlTemplate;
using forms::Rgb;
namespace Style = forms::Style;

constexpr int wellColumns = 2;
constexpr int wellRows = 8;

// The colour texts by row and column; the shades below must name the same colours in reading order.
constexpr std::array<std::array<std::string_view, wellColumns>, wellRows> colourTexts = {{
    {"#FFFFFF", "#000000"},
    {"#C0C0C0", "#808080"},
    {"#FF0000", "#800000"},
    {"#FFFF00", "#808000"},
    {"#00FF00", "#008000"},
    {"#00FFFF", "#008080"},
    {"#0000FF", "#000080"},
    {"#FF00FF", "#800080"},
}};

constexpr std::array<Rgb, wellColumns* wellRows> wellShades = {{
    {255, 255, 255},
    {0, 0, 0},  //
    {192, 192, 192},
    {128, 128, 128},  //
    {255, 0, 0},
    {128, 0, 0},  //
    {255, 255, 0},
    {128, 128, 0},  //
    {0, 255, 0},
    {0, 128, 0},  //
    {0, 255, 255},
    {0, 128, 128},  //
    {0, 0, 255},
    {0, 0, 128},  //
    {255, 0, 255},
    {128, 0, 128},
}};

// clang-format off
constexpr ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::ColourWell, .name = "cwell_1", .x = 5, .y = 5, .width = 56, .height = 110,
     .style = Style::Group, .tooltip = "Pick a Color", .wellColumns = wellColumns, .wellRows = wellRows,
     .wellColours = wellShades},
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
    .font = "8.MS Sans Serif",
    .icon = "tessalin",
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
    const bool known = cell.column >= 0 && cell.column < wellColumns && cell.row >= 0 && cell.row < wellRows;
    if (known) {
        keep(std::string(colourTexts[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)]));
    }
    view.setBackground("textb_color", view.wellColour("cwell_1", cell.row * wellColumns + cell.column));
}

void colorsform::onCreated(forms::FormView& view) {
    // The hex box stays empty until the first click, as the well's starting cell only colours the swatch.
    takeWellSelection(view);
}

void colorsform::onWellClick(forms::FormView& view) {
    takeWellSelection(view);
    view.setText("textb_2", value());
}

void colorsform::onSelect(forms::FormView& view) {
    // The hex box is for show: what was typed there is not the choice.
    accept(view);
}

}  // namespace tessalin::insert
