/*
 * Lays out the about box as constant templates and binds its events to one handler. The control
 * and dialog templates are fixed at compile time and handed to Form with the event table. Both the
 * OK button's click and a close request call onClose, which ends the dialog with EndCode::Ok.
 */
#include "document/about1.h"

#include <string_view>

#include "document/product_texts.h"
#include "forms/palette.h"

namespace tessalin::document {

namespace {

using forms::ControlKind;
namespace Style = forms::Style;

// clang-format off
constexpr forms::ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::PushButton, .name = "cb_OK", .text = "OK", .x = 65, .y = 65, .width = 53,
     .height = 16, .style = Style::DefaultButton | Style::CancelButton},
    {.id = 102, .kind = ControlKind::Label, .name = "label_Copyright", .text = copyrightNotice, .x = 10, .y = 20,
     .width = 170, .height = 10, .style = Style::Centred},
    {.id = 103, .kind = ControlKind::Label, .name = "label_ProductName", .text = "Tessalin Version 1.0 ", .x = 35,
     .y = 5, .width = 116, .height = 10, .style = Style::Centred},
    {.id = 104, .kind = ControlKind::Label, .name = "label_Version", .text = "http://www.velloran.com/", .x = 35,
     .y = 30, .width = 116, .height = 11, .style = Style::Centred},
    {.id = 105, .kind = ControlKind::Label, .name = "label_1", .text = "E-Mail : support@velloran.com", .x = 40,
     .y = 40, .width = 105, .height = 10, .style = Style::Centred},
};

constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_ABOUT1",
    .caption = "About Tessalin 1.0 ",
    .x = 137,
    .y = 87,
    .width = 187,
    .height = 87,
    .icon = forms::iconPicture(100),
    .formName = "about1",
    .controls = controls,
};
// clang-format on

}  // namespace

// The box has no cancel button: OK and the close box both end it as accepted.
constexpr forms::EventBinding about1::eventTable[] = {
    {"cb_OK", forms::FormEvent::Click, forms::bindMember<&about1::onClose>()},
    {"", forms::FormEvent::CloseRequested, forms::bindMember<&about1::onClose>()},
};

// The dialog and event tables are static, so every about box shares them.
about1::about1() : Form(dialog, eventTable) {}

void about1::onClose(forms::FormView& view) {
    // Ok whichever binding fired; the OK button is both default and cancel button, so Enter and
    // Escape reach here too.
    view.endDialog(forms::EndCode::Ok);
}

}  // namespace tessalin::document
