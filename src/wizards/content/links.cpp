/*
 * Builds the link wizard from constant tables and turns its boxes into one anchor element. The
 * drop-down picks one of three kinds; when the form is created and whenever the selection changes,
 * the box names, the per-kind usage table and the selected index go to enableBoxesOfChoice, so the
 * usable boxes follow the kind. On OK the same index chooses which box supplies the href or name
 * attribute, and the finished element goes to accept. The kind names, the boxesUsed rows and the
 * cases in onOk all share one index order, so reordering one means reordering all three.
 */
#include "wizards/content/links.h"

#include <array>
#include <string>
#include <string_view>

#include "forms/palette.h"

namespace tessalin::wizards {

namespace {

using forms::ControlKind;
using forms::ControlTemplate;
using forms::FormView;
namespace Style = forms::Style;
namespace colours = forms::colours;

// The third kind really has two spaces before "Anchor".
constexpr std::string_view kindNames[] = {"Link to another page", "Anchor to Jump to", "Link to an  Anchor"};
// Sizes the rows of boxesUsed. A name added without a row gets a row of all false, because missing
// array elements are value-initialized. A row added without a name fails to compile.
constexpr int kindCount = static_cast<int>(std::size(kindNames));

// The boxes, in the column order of the table below: anchor name, address, link text.
constexpr std::array<std::string_view, 3> kindBoxes = {"textb_1", "textb_2", "textb_3"};

// The boxes each kind uses, one row per kind.
constexpr std::array<std::array<bool, kindBoxes.size()>, kindCount> boxesUsed = {{
    {false, true, true},
    {true, false, true},
    {true, false, true},
}};

// Shared by the three edit boxes: they are tab stops with a sunken edge.
constexpr unsigned editBox = Style::TabStop | Style::SunkenEdge;

// clang-format off
constexpr ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::Label, .name = "label_1",
     .text = "Choose a type of Link or Anchor and then set up the properties.", .x = 20, .y = 5, .width = 210,
     .height = 10, .style = Style::Centred | Style::Group},
    {.id = 102, .kind = ControlKind::DropDown, .name = "combo_type", .x = 11, .y = 30, .width = 120, .height = 45,
     .style = Style::VScroll, .tooltip = "Select a type of link", .items = kindNames, .selected = 0},
    {.id = 103, .kind = ControlKind::Label, .name = "label_2", .text = "Type", .x = 47, .y = 20, .width = 50,
     .height = 10, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 104, .kind = ControlKind::Edit, .name = "textb_1", .x = 11, .y = 70, .width = 120, .height = 13,
     .style = editBox},
    {.id = 105, .kind = ControlKind::Edit, .name = "textb_2", .x = 11, .y = 110, .width = 120, .height = 13,
     .style = editBox},
    {.id = 106, .kind = ControlKind::Edit, .name = "textb_3", .x = 11, .y = 150, .width = 120, .height = 13,
     .style = editBox},
    {.id = 107, .kind = ControlKind::Label, .name = "label_3", .text = "Anchor Name", .x = 11, .y = 60, .width = 120,
     .height = 10, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 108, .kind = ControlKind::Label, .name = "label_4", .text = "URL address ", .x = 21, .y = 100,
     .width = 100, .height = 10, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 109, .kind = ControlKind::Label, .name = "label_5", .text = "The type of Link or Anchor you want to create.",
     .x = 135, .y = 25, .width = 96, .height = 20, .style = Style::Centred},
    {.id = 110, .kind = ControlKind::Label, .name = "label_6",
     .text = "Name of the Anchor you want to create or jump to. ", .x = 145, .y = 65, .width = 90, .height = 21,
     .style = Style::Centred},
    {.id = 111, .kind = ControlKind::Label, .name = "label_7",
     .text = "The http address for the page to link to, example: http://www.example.com/", .x = 135, .y = 100,
     .width = 106, .height = 26, .style = Style::Centred},
    {.id = 112, .kind = ControlKind::Label, .name = "label_8", .text = "Text", .x = 37, .y = 140, .width = 66,
     .height = 10, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 113, .kind = ControlKind::Label, .name = "label_9", .text = "The text you want to appear for the link.",
     .x = 140, .y = 145, .width = 95, .height = 20, .style = Style::Centred},
    {.id = 114, .kind = ControlKind::PushButton, .name = "cb_1", .text = "OK", .x = 40, .y = 175, .width = 70,
     .height = 15, .style = Style::TabStop | Style::DefaultButton},
    {.id = 115, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 135, .y = 175, .width = 70,
     .height = 15},
    {.id = 116, .kind = ControlKind::BlackFrame, .name = "frame_1", .x = 5, .y = 15, .width = 240, .height = 35},
    {.id = 117, .kind = ControlKind::BlackFrame, .name = "frame_2", .x = 5, .y = 55, .width = 240, .height = 35},
    {.id = 118, .kind = ControlKind::BlackFrame, .name = "frame_3", .x = 5, .y = 95, .width = 240, .height = 35},
    {.id = 119, .kind = ControlKind::BlackFrame, .name = "frame_4", .x = 5, .y = 135, .width = 240, .height = 35},
};

// formName "links" is the key FormRegistry::formNamed matches against.
constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_LINKS",
    .caption = "Create a Link or an Anchor",
    .width = 251,
    .height = 195,
    .icon = forms::iconPicture(101),
    .formName = "links",
    .controls = controls,
};
// clang-format on

}  // namespace

// Cancel (cb_2) and the close box are the base's.
constexpr forms::EventBinding links::eventTable[] = {
    {"", forms::FormEvent::Created, forms::bindMember<&links::onCreated>()},
    {"combo_type", forms::FormEvent::SelectionChanged, forms::bindMember<&links::onTypeChanged>()},
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&links::onOk>()},
};

// The base takes the dialog layout and the event bindings; the class adds no state of its own.
links::links() : ResultForm(dialog, eventTable) {}

// Runs once when the form is created, so the boxes match the initial selection before any change.
// With index 0, textb_2 and textb_3 are used and textb_1 is not.
void links::onCreated(FormView& view) {
    forms::enableBoxesOfChoice(view, kindBoxes, boxesUsed, view.selectedIndex("combo_type"));
}

// Must stay the same call as in onCreated, or the boxes on opening would differ from those after
// picking a kind.
void links::onTypeChanged(FormView& view) {
    forms::enableBoxesOfChoice(view, kindBoxes, boxesUsed, view.selectedIndex("combo_type"));
}

// The link text is read once, since all three kinds use textb_3. Example: kind 2 with anchor name
// "top" and text "Back up" gives <a href="#top">Back up</a>. Kind 1 with the same boxes gives <a
// name="top">Back up</a>. An index outside 0 to 2 falls to the default, and accept is not called.
void links::onOk(FormView& view) {
    const std::string text = view.text("textb_3");
    switch (view.selectedIndex("combo_type")) {
        case 0: accept(view, "<a href=\"" + view.text("textb_2") + "\">" + text + "</a>"); break;
        case 1: accept(view, "<a name=\"" + view.text("textb_1") + "\">" + text + "</a>"); break;
        case 2: accept(view, "<a href=\"" + std::string("#") + view.text("textb_1") + "\">" + text + "</a>"); break;
        default: break;
    }
}

}  // namespace tessalin::wizards
