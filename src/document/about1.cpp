#include "document/about1.h"

#include <string_view>

#include "document/product_texts.h"

namespace tessalin::document {

namespace {

using forms::ControlKind;
namespace Style = forms::Style;

// One row of the control table; the columns the table leaves blank keep their defaults.
constexpr forms::ControlTemplate row(int id, ControlKind kind, std::string_view name, std::string_view text, int x,
                                     int y, int width, int height, unsigned style) {
    forms::ControlTemplate control{};
    control.id = id;
    control.kind = kind;
    control.name = name;
    control.text = text;
    control.x = x;
    control.y = y;
    control.width = width;
    control.height = height;
    control.style = style;
    return control;
}

constexpr forms::ControlTemplate controls[] = {
    row(101, ControlKind::PushButton, "cb_OK", "OK", 65, 65, 53, 16, Style::DefaultButton | Style::CancelButton),
    row(102, ControlKind::Label, "label_Copyright", copyrightNotice, 10, 20, 170, 10, Style::Centred),
    row(103, ControlKind::Label, "label_ProductName", "Tessalin Version 1.0 ", 35, 5, 116, 10, Style::Centred),
    row(104, ControlKind::Label, "label_Version", "http://www.velloran.com/", 35, 30, 116, 11, Style::Centred),
    row(105, ControlKind::Label, "label_1", "E-Mail : support@velloran.com", 40, 40, 105, 10, Style::Centred),
};

constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_ABOUT1",
    .caption = "About Tessalin 1.0 ",
    .x = 137,
    .y = 87,
    .width = 187,
    .height = 87,
    .font = "8.MS Sans Serif",
    .icon = "tessalin",
    .formName = "about1",
    .sizingBorder = false,
    .closeBox = true,
    .controls = controls,
};

// The result every way out of the box ends it with.
constexpr int closedResult = 1;

constexpr forms::EventBinding eventTable[] = {
    {"cb_OK", forms::FormEvent::Click, forms::bindMember<&about1::close>()},
    {"", forms::FormEvent::CloseRequested, forms::bindMember<&about1::close>()},
};

}  // namespace

const forms::DialogTemplate& about1::dialogTemplate() const {
    return dialog;
}

std::span<const forms::EventBinding> about1::bindings() const {
    return eventTable;
}

void about1::close(forms::FormView& view) {
    view.endDialog(closedResult);
}

}  // namespace tessalin::document
