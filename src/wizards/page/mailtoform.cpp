#include "wizards/page/mailtoform.h"

#include "forms/palette.h"

namespace tessalin::wizards {

namespace {

using forms::ControlKind;
using forms::ControlTemplate;
namespace Style = forms::Style;

// The label colour is the library's, which is not known at compile time.
const forms::Rgb labelColour = forms::libraryColour(6);

// Designated initializers leave every unnamed field at its default on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// clang-format off

const ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::Edit, .name = "textb_1", .x = 8, .y = 46, .width = 87, .height = 12,
     .style = Style::TabStop | Style::Group | Style::NoHScroll, .tooltip = "Enter the user name"},
    {.id = 102, .kind = ControlKind::Edit, .name = "textb_2", .x = 108, .y = 46, .width = 96, .height = 12,
     .style = Style::TabStop | Style::NoHScroll, .tooltip = "Enter the address"},
    {.id = 103, .kind = ControlKind::Edit, .name = "textb_3", .x = 44, .y = 70, .width = 124, .height = 12,
     .style = Style::TabStop | Style::NoHScroll, .tooltip = "Enter the text you want to be the link"},
    {.id = 104, .kind = ControlKind::PushButton, .name = "cb_1", .text = "OK", .x = 24, .y = 89, .width = 76,
     .height = 13, .style = Style::TabStop, .tooltip = "Enter"},
    {.id = 105, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 112, .y = 89, .width = 76,
     .height = 13},
    {.id = 106, .kind = ControlKind::Label, .name = "label_1", .text = "@", .x = 96, .y = 46, .width = 12, .height = 13,
     .style = Style::NoWrap, .font = "12.MS Sans Serif.Bold", .textColour = labelColour},
    {.id = 107, .kind = ControlKind::Label, .name = "label_2", .text = "User", .x = 8, .y = 38, .width = 88,
     .height = 8, .style = Style::Centred, .textColour = labelColour},
    {.id = 108, .kind = ControlKind::Label, .name = "label_3", .text = "Server", .x = 108, .y = 38, .width = 96,
     .height = 8, .style = Style::Centred, .textColour = labelColour},
    {.id = 109, .kind = ControlKind::Label, .name = "label_4", .text = "Text for link", .x = 28, .y = 62, .width = 152,
     .height = 8, .style = Style::Centred, .textColour = labelColour},
    {.id = 110, .kind = ControlKind::Label, .name = "label_5",
     .text = "Fill in the fields to create an E-Mail link Example: user(jsmith)  server(example.com)  text(Contact me)",
     .x = 36, .y = 8, .width = 140, .height = 28, .style = Style::Centred},
    {.id = 111, .kind = ControlKind::BlackFrame, .name = "frame_1", .x = 4, .y = 4, .width = 204, .height = 80},
};

const forms::DialogTemplate dialog{
    .resourceName = "ID_MAILTOFORM",
    .caption = "E-Mail Link",
    .width = 212,
    .height = 105,
    .font = "8.MS Sans Serif",
    .icon = "email_link",
    .formName = "Mailtoform",
    .sizingBorder = true,
    .controls = controls,
};

// clang-format on
#pragma GCC diagnostic pop

constexpr forms::EventBinding eventTable[] = {
    {"", forms::FormEvent::CloseRequested, forms::bindMember<&Mailtoform::onCancel>()},
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&Mailtoform::onOk>()},
    {"cb_2", forms::FormEvent::Click, forms::bindMember<&Mailtoform::onCancel>()},
};

}  // namespace

const forms::DialogTemplate& Mailtoform::dialogTemplate() const {
    return dialog;
}

std::span<const forms::EventBinding> Mailtoform::bindings() const {
    return eventTable;
}

void Mailtoform::onOk(forms::FormView& view) {
    resultText = "<a href=\"mailto:" + view.text("textb_1") + "@" + view.text("textb_2") + "\">" +
                 view.text("textb_3") + "</a>\n";
    view.endDialog(1);
}

void Mailtoform::onCancel(forms::FormView& view) {
    resultText.clear();
    view.endDialog(2);
}

}  // namespace tessalin::wizards
