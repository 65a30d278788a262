/*
 * Builds the meta tag dialog from constant control and dialog tables. OK is the only event this
 * form binds. It joins the three edit boxes into two meta elements and passes them to accept.
 */
#include "wizards/content/metainfo.h"

#include "forms/palette.h"

namespace tessalin::wizards {

namespace {

using forms::ControlKind;
using forms::ControlTemplate;
namespace Style = forms::Style;

// The first box adds Group to this style, and the content box adds MultiLine.
constexpr unsigned editBox = Style::TabStop | Style::SunkenEdge;

// clang-format off
constexpr ControlTemplate controls[] = {
    {.id = 101, .kind = ControlKind::Edit, .name = "textb_http", .x = 5, .y = 35, .width = 110, .height = 13,
     .style = editBox | Style::Group},
    {.id = 102, .kind = ControlKind::Edit, .name = "textb_reply", .x = 131, .y = 35, .width = 110, .height = 13,
     .style = editBox},
    {.id = 103, .kind = ControlKind::Edit, .name = "textb_content", .x = 5, .y = 60, .width = 236, .height = 45,
     .style = editBox | Style::MultiLine},
    {.id = 104, .kind = ControlKind::Label, .name = "label_1", .text = "Http equivalent", .x = 11, .y = 25,
     .width = 96, .height = 10, .style = Style::Centred},
    {.id = 105, .kind = ControlKind::Label, .name = "label_2", .text = "Reply to information", .x = 135, .y = 25,
     .width = 100, .height = 10, .style = Style::Centred},
    {.id = 106, .kind = ControlKind::Label, .name = "label_3", .text = "Content information", .x = 55, .y = 50,
     .width = 140, .height = 10, .style = Style::Centred},
    {.id = 107, .kind = ControlKind::Label, .name = "label_4",
     .text = "Add \"META\" information to your document to be used by search engines.", .x = 5, .y = 5,
     .width = 235, .height = 15, .style = Style::Centred},
    {.id = 108, .kind = ControlKind::PushButton, .name = "cb_1", .text = "OK", .x = 25, .y = 110, .width = 90,
     .height = 15, .style = Style::TabStop | Style::DefaultButton},
    {.id = 109, .kind = ControlKind::PushButton, .name = "cb_2", .text = "Cancel", .x = 125, .y = 110, .width = 90,
     .height = 15},
};

// formName "metainfo" is the key FormRegistry::formNamed matches against.
constexpr forms::DialogTemplate dialog{
    .resourceName = "ID_METAINFO",
    .caption = "Add a meta tag ro your document",
    .width = 248,
    .height = 130,
    .icon = forms::iconPicture(111),
    .formName = "metainfo",
    .controls = controls,
};
// clang-format on

}  // namespace

// Cancel (cb_2) and the close box are the base's.
constexpr forms::EventBinding metainfo::eventTable[] = {
    {"cb_1", forms::FormEvent::Click, forms::bindMember<&metainfo::onOk>()},
};

// The base takes the layout and the single OK binding; the class keeps no state.
metainfo::metainfo() : ResultForm(dialog, eventTable) {}

// Example: http "Content-Type", content "html, editor" and reply "editor team" give two elements.
// The first carries http-equiv="Content-Type", name="Keywords" and content="html, editor". The
// second carries http-equiv="reply to", name="Author" and contents="editor team". Each element
// ends with a newline.
void metainfo::onOk(forms::FormView& view) {
    // Both elements are written whatever is empty; the second one's attribute really is "contents".
    accept(view, "<meta http-equiv=\"" + view.text("textb_http") + "\" name=\"Keywords\" content=\"" +
                     view.text("textb_content") + "\">\n<meta http-equiv=\"reply to\" name=\"Author\" contents=\"" +
                     view.text("textb_reply") + "\">\n");
}

}  // namespace tessalin::wizards
