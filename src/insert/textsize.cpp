#include "insert/textsize.h"

#include <string_view>

#include "forms/palette.h"

namespace tessalin::insert {

namespace {

using forms::ControlKind;
using forms::ControlTemplate;
namespace Style = forms::Style;

// In this order on purpose: the list is not sorted.
constexpr std::string_view sizes[] = {"+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8",
                                      "-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1"};

// clang-format off
constexpr ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::DropDown, .name = "combo_1", .x = 10, .y = 15, .width = 50, .height = 77,
     .style = Style::Group | Style::VScroll, .items = sizes, .selected = 0},
    {.id = 102, .kind = ControlKind::Label, .name = "label_1", .text = "Choose a font size", .x = 5, .y = 5,
     .width = 60, .height = 10, .style = Style::Centred},
    {.id = 103, .kind = ControlKind::PushButton, .name = "cb_1", .text = "OK", .x = 70, .y = 5, .width = 66,
     .height = 13, .style = Style::TabStop | Style::DefaultButton},
    {.id = 104, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 70, .y = 20, .width = 66,
     .height = 13},
};

constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_TEXTSIZE",
    .caption = "Set Text Size",
    .width = 140,
    .height = 38,
    .icon = forms::iconPicture(100),  // it names none of its own, so it shows the program's
    .formName = "textsize",
    .controls = controls,
};
// clang-format on

}  // namespace

// Cancel (cb_2) and the close box are the base's: they empty the chosen size.
constexpr forms::EventBinding textsize::eventTable[] = {
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&textsize::onOk>()},
};

textsize::textsize() : ValueForm(dialog, eventTable) {}

void textsize::onOk(forms::FormView& view) {
    accept(view, forms::selectedText(view, "combo_1"));
}

}  // namespace tessalin::insert
