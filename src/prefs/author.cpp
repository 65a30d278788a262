#include "prefs/author.h"

#include <array>
#include <string>

namespace tessalin::prefs {

namespace {

using forms::ControlKind;
namespace Style = forms::Style;

constexpr forms::ControlTemplate control(int id, ControlKind kind, std::string_view name, std::string_view text, int x,
                                         int y, int width, int height, unsigned style) {
    forms::ControlTemplate row{};
    row.id = id;
    row.kind = kind;
    row.name = name;
    row.text = text;
    row.x = x;
    row.y = y;
    row.width = width;
    row.height = height;
    row.style = style;
    return row;
}

constexpr unsigned centredLabel = Style::Centred;
constexpr unsigned editBox = Style::TabStop | Style::SunkenEdge;

// clang-format off
constexpr std::array<forms::ControlTemplate, 10> controls = {
    control(101, ControlKind::Label, "label_1",
            "Choose whether or not to stamp new Documents. And fill in any information for the stamp.",
            25, 5, 160, 20, centredLabel | Style::Group),
    control(102, ControlKind::OptionButton, "optb_1", "Yes", 5, 50, 40, 10, Style::Group),
    control(103, ControlKind::OptionButton, "optb_no", "No", 5, 65, 40, 9, Style::None),
    control(104, ControlKind::Label, "label_2", "Stamp", 0, 35, 45, 10, centredLabel | Style::Group),
    control(105, ControlKind::Edit, "textb_author", "", 45, 40, 160, 13, editBox),
    control(106, ControlKind::Label, "label_3", "Authors name", 55, 30, 140, 10, centredLabel),
    control(107, ControlKind::Edit, "textb_1", "", 45, 65, 160, 13, editBox | Style::Centred),
    control(108, ControlKind::Label, "label_4", "Company", 50, 55, 150, 10, centredLabel),
    control(109, ControlKind::PushButton, "cb_1", "OK", 10, 85, 85, 15, Style::TabStop),
    control(110, ControlKind::PushButton, "cb_2", "Cancel", 120, 85, 85, 15, Style::None),
};
// clang-format on

constexpr forms::DialogTemplate dialog = [] {
    forms::DialogTemplate d{};
    d.resourceName = "ID_AUTHOR";
    d.caption = "Author Information";
    d.width = 216;
    d.height = 106;
    d.font = "8.MS Sans Serif";
    d.icon = "tessalin";
    d.formName = "Author";
    d.closeBox = true;
    d.controls = controls;
    return d;
}();

}  // namespace

const forms::EventBinding Author::eventTable[] = {
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&Author::onOk>()},
    {"cb_2", forms::FormEvent::Click, forms::bindMember<&Author::onCancel>()},
    {"", forms::FormEvent::CloseRequested, forms::bindMember<&Author::onCancel>()},
};

Author::Author(forms::SettingsStore& settings) : settings(settings) {}

const forms::DialogTemplate& Author::dialogTemplate() const {
    return dialog;
}

std::span<const forms::EventBinding> Author::bindings() const {
    return eventTable;
}

void Author::onOk(forms::FormView& view) {
    const bool yes = view.isChecked("optb_1");
    const bool no = view.isChecked("optb_no");
    forms::SettingsBatch batch(settings);
    settings.setValue("Author", view.text("textb_author"));
    settings.setValue("Company", view.text("textb_1"));
    if (yes) {
        settings.setValue("Stamp", "yes");
    } else if (no) {
        settings.setValue("Stamp", "no");
    }
    view.endDialog(1);
}

void Author::onCancel(forms::FormView& view) {
    view.endDialog(2);
}

}  // namespace tessalin::prefs
