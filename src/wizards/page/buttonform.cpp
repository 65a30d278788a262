/*
 * Builds the stand-alone button wizard and the HTML for seven kinds of button. The type drop-down
 * indexes three parallel things: the type names, the rows of fieldsUsed and the cases of
 * buttonText. On creation and on each selection change, the selected row goes to
 * enableBoxesOfChoice with the five field box names. On OK, buttonText reads the boxes for the
 * selected type, and its text goes to accept. The back and forward types also carry a script block
 * that defines the function their buttons call.
 */
#include "wizards/page/buttonform.h"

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

// The order here is the order of the fieldsUsed rows and of the cases in buttonText; all three
// must move together.
constexpr std::string_view typeNames[] = {
    "Link button", "Link to frame button", "Submit button",      "Reset button",
    "Back button", "Forward button",       "View source button",
};
// Sizes fieldsUsed. A name added without a row gets an all-false row, and an extra row fails to
// compile.
constexpr int typeCount = static_cast<int>(std::size(typeNames));

// The field boxes, in the column order of the table below: face, name, width, target frame, web address.
constexpr std::array<std::string_view, 5> fieldBoxes = {"textb_1", "textb_2", "textb_3", "textb_frame", "textb_4"};

// The boxes each type uses, one row per type.
constexpr std::array<std::array<bool, fieldBoxes.size()>, typeCount> fieldsUsed = {{
    {true, false, true, false, true},
    {true, false, true, true, true},
    {true, true, true, false, false},
    {true, true, true, false, false},
    {true, false, true, false, false},
    {true, false, true, false, false},
    {true, false, true, false, false},
}};

// A head section defining gohistory(a), which calls history.go(a). buttonText puts it before the
// back and forward buttons, which call it with -1 and 1.
constexpr std::string_view historyScript =
    "<head>\n<SCRIPT LANGUAGE=\"JavaScript\">  <!-- hide this script tag\nfunction gohistory(a)\n{\nhistory.go(a);  "
    "    // Go back or forward by one.\n}\n//<!-- done hiding -->\n</script>\n</head>\n";

// Shared by all five field boxes; only the face box adds Group and Centred.
constexpr unsigned fieldStyle = Style::TabStop | Style::NoHScroll;

// clang-format off
constexpr ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::Edit, .name = "textb_1", .x = 8, .y = 61, .width = 104, .height = 13,
     .style = fieldStyle | Style::Group | Style::Centred},
    {.id = 102, .kind = ControlKind::Label, .name = "label_1", .text = "Button face text", .x = 8, .y = 52,
     .width = 104, .height = 8, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 103, .kind = ControlKind::Edit, .name = "textb_2", .x = 8, .y = 92, .width = 104, .height = 14,
     .style = fieldStyle},
    {.id = 104, .kind = ControlKind::Edit, .name = "textb_3", .x = 8, .y = 125, .width = 104, .height = 13,
     .style = fieldStyle},
    {.id = 105, .kind = ControlKind::Edit, .name = "textb_frame", .x = 8, .y = 156, .width = 104, .height = 13,
     .style = fieldStyle},
    {.id = 106, .kind = ControlKind::Edit, .name = "textb_4", .x = 8, .y = 193, .width = 244, .height = 13,
     .style = fieldStyle},
    {.id = 107, .kind = ControlKind::DropDown, .name = "combo_type", .x = 8, .y = 28, .width = 104, .height = 77,
     .style = Style::VScroll, .items = typeNames, .selected = 0, .dropHeight = 125},
    {.id = 108, .kind = ControlKind::PushButton, .name = "cb_1", .text = "OK", .x = 32, .y = 212, .width = 76,
     .height = 13, .style = Style::TabStop | Style::DefaultButton},
    {.id = 109, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 148, .y = 212, .width = 76,
     .height = 13},
    {.id = 110, .kind = ControlKind::Label, .name = "label_2", .text = "Button name", .x = 8, .y = 84, .width = 104,
     .height = 8, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 111, .kind = ControlKind::Label, .name = "label_3", .text = "Button type", .x = 8, .y = 20, .width = 104,
     .height = 8, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 112, .kind = ControlKind::Label, .name = "label_4", .text = "Width", .x = 8, .y = 116, .width = 104,
     .height = 8, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 113, .kind = ControlKind::Label, .name = "label_5",
     .text = "Choose a type of button, and then fill in the properties for that button.", .x = 4, .y = 4, .width = 252,
     .height = 12, .style = Style::Centred},
    {.id = 114, .kind = ControlKind::Label, .name = "label_7",
     .text = "Http address for the page you want to link to. Applies only to link buttons.", .x = 8, .y = 180,
     .width = 244, .height = 10, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 115, .kind = ControlKind::Label, .name = "label_8", .text = "Select the type of button to create.", .x = 120,
     .y = 24, .width = 132, .height = 12, .style = Style::Centred},
    {.id = 116, .kind = ControlKind::Label, .name = "label_9",
     .text = "This will be the text that shows up on the button's face.", .x = 112, .y = 57, .width = 140, .height = 20,
     .style = Style::Centred},
    {.id = 117, .kind = ControlKind::BlackFrame, .name = "frame_1", .x = 4, .y = 16, .width = 252, .height = 28},
    {.id = 118, .kind = ControlKind::BlackFrame, .name = "frame_2", .x = 4, .y = 49, .width = 252, .height = 27},
    {.id = 119, .kind = ControlKind::Label, .name = "label_10",
     .text = "This will be the name of the button, for form use only.", .x = 116, .y = 89, .width = 136, .height = 19,
     .style = Style::Centred},
    {.id = 120, .kind = ControlKind::BlackFrame, .name = "frame_3", .x = 4, .y = 81, .width = 252, .height = 27},
    {.id = 121, .kind = ControlKind::BlackFrame, .name = "frame_4", .x = 4, .y = 113, .width = 252, .height = 27},
    {.id = 122, .kind = ControlKind::Label, .name = "label_11", .text = "The width of the button (in pixels).",
     .x = 116, .y = 121, .width = 136, .height = 12, .style = Style::Centred},
    {.id = 123, .kind = ControlKind::BlackFrame, .name = "frame_5", .x = 4, .y = 177, .width = 252, .height = 32},
    {.id = 124, .kind = ControlKind::Label, .name = "label_12", .text = "Target frame", .x = 12, .y = 148, .width = 96,
     .height = 8, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 125, .kind = ControlKind::BlackFrame, .name = "frame_6", .x = 4, .y = 145, .width = 252, .height = 27},
    {.id = 126, .kind = ControlKind::Label, .name = "label_13",
     .text = "Name of the target frame. Applies only to frame link buttons.", .x = 116, .y = 148, .width = 136,
     .height = 21, .style = Style::Centred},
};

// sizingBorder is set here, unlike in the links and metainfo templates. formName "buttonform" is
// the registry lookup key.
constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_BUTTONFORM",
    .caption = "Stand Alone Buttons",
    .width = 261,
    .height = 228,
    .icon = forms::iconPicture(103),
    .formName = "buttonform",
    .sizingBorder = true,
    .controls = controls,
};
// clang-format on

std::string buttonText(const FormView& view, int type) {
    // Face and width are read once because every row of fieldsUsed marks both as used.
    const std::string face = view.text("textb_1");
    const std::string width = view.text("textb_3");
    // type is the drop-down index. The cases follow typeNames, so case 2 is "Submit button".
    switch (type) {
        case 0:
            return "<form><input type=\"button\"" + std::string(" value=\"") + face + "\" width=\"" + width +
                   "\"onclick=\"parent.location='" + view.text("textb_4") + "'" + "\"></form>\n";
        case 1:
            // Example: face "Go", frame "main" and address "a.html" give an onclick of
            // parent.main.location='a.html'. The button then loads the page into the named frame
            // rather than the whole window.
            return "<form><input type=\"button\"" + std::string(" value=\"") + face + "\" width=\"" + width +
                   "\"onclick=\"parent." + view.text("textb_frame") + ".location='" + view.text("textb_4") + "'" +
                   "\"></form>\n";
        case 2:
        // Submit and reset share one shape, and the conditional picks the input type. These are
        // the only types that write a name attribute, matching the only rows where textb_2 is
        // true.
        case 3:
            return std::string(type == 2 ? "<form><input type=\"submit\"" : "<form><input type=\"reset\"") +
                   " name=\"" + view.text("textb_2") + "\" value=\"" + face + "\" width=\"" + width + "\"></form>\n";
        case 4:
        // Back and forward differ only in the gohistory argument: -1 for type 4 and 1 for type 5.
        // Each inserted button carries its own copy of historyScript.
        case 5:
            return std::string(historyScript) + "\n\n<form method=\"post\">\n<input type=\"button\"" + " value=\"" +
                   face + "\" width=\"" + width +
                   (type == 4 ? "\" onClick=\"gohistory(-1)\"" : "\" onClick=\"gohistory(1)\"") + ">\n</form>\n";
        case 6:
            // The click handler builds "view-source:" plus the current address and navigates
            // there.
            return "<form><input type=\"button\"" + std::string(" value=\"") + face + "\" width=\"" + width +
                   "\" onClick= 'window.location = \"view-source:\" + window.location.href'>" + "</form>\n";
        // An index outside 0 to 6 yields empty text.
        default: return {};
    }
}

}  // namespace

// Cancel (cb_2) and the close box are the base's.
constexpr forms::EventBinding buttonform::eventTable[] = {
    {"", forms::FormEvent::Created, forms::bindMember<&buttonform::onCreated>()},
    {"combo_type", forms::FormEvent::SelectionChanged, forms::bindMember<&buttonform::onTypeChanged>()},
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&buttonform::onOk>()},
};

// The base takes the layout and the three bindings; the class keeps no state.
buttonform::buttonform() : ResultForm(dialog, eventTable) {}

void buttonform::onCreated(FormView& view) {
    // Runs once on creation. With the initial index 0 (link button), face, width and web address
    // are in use.
    forms::enableBoxesOfChoice(view, fieldBoxes, fieldsUsed, view.selectedIndex("combo_type"));
}

void buttonform::onTypeChanged(FormView& view) {
    // Must stay the same call as in onCreated, so the boxes on opening match those after a change.
    forms::enableBoxesOfChoice(view, fieldBoxes, fieldsUsed, view.selectedIndex("combo_type"));
}

void buttonform::onOk(FormView& view) {
    // Unlike links::onOk, this calls accept even for an index outside the table, and passes it the
    // empty text.
    accept(view, buttonText(view, view.selectedIndex("combo_type")));
}

}  // namespace tessalin::wizards
