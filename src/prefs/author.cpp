/*
 * Lays out the author dialog and handles its OK button. The click reads the two stamp options and
 * both edit boxes, writes them to the settings store in one batch, then ends the dialog with Ok.
 * Cancel and the close box are left to the base through the button named in the constructor, so
 * only OK ever writes. Nothing is read back from the settings, so each opening shows the
 * template's empty boxes and unchosen options.
 */
#include "prefs/author.h"

#include <string>

#include "forms/palette.h"

namespace tessalin::prefs {

namespace {

using forms::ControlKind;
namespace Style = forms::Style;

// Both edit boxes share this style; the company box adds Centred on top of it.
constexpr unsigned editBox = Style::TabStop | Style::SunkenEdge;

// clang-format off
constexpr forms::ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::Label, .name = "label_1",
     .text = "Choose whether or not to stamp new Documents. And fill in any information for the stamp.", .x = 25,
     .y = 5, .width = 160, .height = 20, .style = Style::Centred | Style::Group},
    {.id = 102, .kind = ControlKind::OptionButton, .name = "optb_1", .text = "Yes", .x = 5, .y = 50, .width = 40,
     .height = 10, .style = Style::Group},
    {.id = 103, .kind = ControlKind::OptionButton, .name = "optb_no", .text = "No", .x = 5, .y = 65, .width = 40,
     .height = 9},
    {.id = 104, .kind = ControlKind::Label, .name = "label_2", .text = "Stamp", .x = 0, .y = 35, .width = 45,
     .height = 10, .style = Style::Centred | Style::Group},
    {.id = 105, .kind = ControlKind::Edit, .name = "textb_author", .x = 45, .y = 40, .width = 160, .height = 13,
     .style = editBox},
    {.id = 106, .kind = ControlKind::Label, .name = "label_3", .text = "Authors name", .x = 55, .y = 30, .width = 140,
     .height = 10, .style = Style::Centred},
    {.id = 107, .kind = ControlKind::Edit, .name = "textb_1", .x = 45, .y = 65, .width = 160, .height = 13,
     .style = editBox | Style::Centred},
    {.id = 108, .kind = ControlKind::Label, .name = "label_4", .text = "Company", .x = 50, .y = 55, .width = 150,
     .height = 10, .style = Style::Centred},
    {.id = 109, .kind = ControlKind::PushButton, .name = "cb_1", .text = "OK", .x = 10, .y = 85, .width = 85,
     .height = 15, .style = Style::TabStop | Style::DefaultButton},
    {.id = 110, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 120, .y = 85, .width = 85,
     .height = 15},
};

constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_AUTHOR",
    .caption = "Author Information",
    .width = 216,
    .height = 106,
    .icon = forms::iconPicture(100),
    .formName = "Author",
    .controls = controls,
};
// clang-format on

}  // namespace

// Cancel (cb_2) and the close box are the base's: they end the dialog storing nothing.
constexpr forms::EventBinding Author::eventTable[] = {
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&Author::onOk>()},
};

// The third argument names cb_2, the button the base handles as Cancel.
Author::Author(forms::SettingsStore& settings) : Form(dialog, eventTable, "cb_2"), settings(settings) {}

void Author::onOk(forms::FormView& view) {
    // Both states are read before any write. When the user picked neither option, neither branch
    // below runs and any stored Stamp stays as it was.
    const bool yes = view.isChecked("optb_1");
    const bool no = view.isChecked("optb_no");
    // The batch groups the three writes and lives until onOk returns, so it also spans the
    // endDialog call.
    forms::SettingsBatch batch(settings);
    settings.setValue("Author", view.text("textb_author"));
    settings.setValue("Company", view.text("textb_1"));
    // Yes is tested first, so it wins should both options report checked.
    if (yes) {
        settings.setValue("Stamp", "yes");
    } else if (no) {
        settings.setValue("Stamp", "no");
    }
    view.endDialog(forms::EndCode::Ok);
}

}  // namespace tessalin::prefs
