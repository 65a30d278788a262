/*
 * Builds one e-mail link from three boxes: user, server and link text. OK joins them into an
 * anchor whose href is "mailto:" followed by the user, "@" and the server, then hands it to the
 * base. Cancel and the close box are left to ResultForm.
 */
#include "wizards/page/mailtoform.h"

#include "forms/palette.h"

namespace tessalin::wizards {

namespace {

using forms::ControlKind;
using forms::ControlTemplate;
namespace Style = forms::Style;
namespace colours = forms::colours;

// clang-format off
constexpr ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::Edit, .name = "textb_1", .x = 8, .y = 46, .width = 87, .height = 12,
     .style = Style::TabStop | Style::Group | Style::NoHScroll, .tooltip = "Enter the user name"},
    {.id = 102, .kind = ControlKind::Edit, .name = "textb_2", .x = 108, .y = 46, .width = 96, .height = 12,
     .style = Style::TabStop | Style::NoHScroll, .tooltip = "Enter the address"},
    {.id = 103, .kind = ControlKind::Edit, .name = "textb_3", .x = 44, .y = 70, .width = 124, .height = 12,
     .style = Style::TabStop | Style::NoHScroll, .tooltip = "Enter the text you want to be the link"},
    {.id = 104, .kind = ControlKind::PushButton, .name = "cb_1", .text = "OK", .x = 24, .y = 89, .width = 76,
     .height = 13, .style = Style::TabStop | Style::DefaultButton, .tooltip = "Enter"},
    {.id = 105, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 112, .y = 89, .width = 76,
     .height = 13},
    {.id = 106, .kind = ControlKind::Label, .name = "label_1", .text = "@", .x = 96, .y = 46, .width = 12, .height = 13,
     .style = Style::NoWrap, .font = "12.MS Sans Serif.Bold", .textColour = colours::labelText},
    {.id = 107, .kind = ControlKind::Label, .name = "label_2", .text = "User", .x = 8, .y = 38, .width = 88,
     .height = 8, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 108, .kind = ControlKind::Label, .name = "label_3", .text = "Server", .x = 108, .y = 38, .width = 96,
     .height = 8, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 109, .kind = ControlKind::Label, .name = "label_4", .text = "Text for link", .x = 28, .y = 62, .width = 152,
     .height = 8, .style = Style::Centred, .textColour = colours::labelText},
    {.id = 110, .kind = ControlKind::Label, .name = "label_5",
     .text = "Fill in the fields to create an E-Mail link Example: user(jsmith)  server(example.com)  text(Contact me)",
     .x = 36, .y = 8, .width = 140, .height = 28, .style = Style::Centred},
    {.id = 111, .kind = ControlKind::BlackFrame, .name = "frame_1", .x = 4, .y = 4, .width = 204, .height = 80},
};

// A 212 by 105 dialog with a sizing border. The labels and the "@" label between the first two
// boxes show how those boxes form the address.
constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_MAILTOFORM",
    .caption = "E-Mail Link",
    .width = 212,
    .height = 105,
    .icon = forms::iconPicture(102),
    .formName = "Mailtoform",
    .sizingBorder = true,
    .controls = controls,
};
// clang-format on

}  // namespace

// Cancel (cb_2) and the close box are the base's.
constexpr forms::EventBinding Mailtoform::eventTable[] = {
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&Mailtoform::onOk>()},
};

// Passes the template and the one-entry event table to ResultForm.
Mailtoform::Mailtoform() : ResultForm(dialog, eventTable) {}

void Mailtoform::onOk(forms::FormView& view) {
    accept(view, "<a href=\"mailto:" + view.text("textb_1") + "@" + view.text("textb_2") + "\">" +
                     view.text("textb_3") + "</a>\n");
}

}  // namespace tessalin::wizards
