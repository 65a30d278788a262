/*
 * Tests the template checker. Every registered form must pass checkForm, and every icon a form
 * names must exist as an SVG under resources/icons. Hand-built broken templates must produce
 * exactly the listed problem strings, in the listed order. A base form's cancel button counts as a
 * Click binding: it must exist in the dialog, and it answers an otherwise unbound push button. The
 * control() helper and the no-op handler let each case state only the fields it tests.
 */
#include "forms/template_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/all_forms.h"

namespace tessalin::forms {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

TEST(TemplateCheck, EveryFormOfTheProgramIsSound) {
    testing::FakeServices services;
    const auto forms = testing::makeAllForms(services);
    ASSERT_FALSE(forms.empty());
    for (const auto* form : forms) {
        SCOPED_TRACE(std::string(form->dialogTemplate().formName));
        EXPECT_THAT(checkForm(*form), IsEmpty());
    }
}

// A window icon or picture that names no drawing would show the toolkit's blank or the program's icon instead.
TEST(TemplateCheck, EveryIconAFormNamesIsDrawnInTheResources) {
    // Resolves the icon folder two levels above the fixtures directory that the build defines.
    const std::filesystem::path icons = std::filesystem::path(TESSALIN_FIXTURES) / ".." / ".." / "resources" / "icons";
    const auto drawn = [&](std::string_view name) {
        return std::filesystem::is_regular_file(icons / (std::string(name) + ".svg"));
    };
    // Checks the lookup itself, with one icon that must exist and one that must not, so a wrong
    // folder fails here instead of under every form.
    ASSERT_TRUE(drawn("tessalin"));
    ASSERT_FALSE(drawn("no_such_icon"));
    testing::FakeServices services;
    for (const auto* form : testing::makeAllForms(services)) {
        const auto& dialog = form->dialogTemplate();
        SCOPED_TRACE(std::string(dialog.formName));
        EXPECT_FALSE(dialog.icon.empty());
        EXPECT_TRUE(drawn(dialog.icon)) << dialog.icon;
        for (const auto& control : dialog.controls) {
            // Only picture buttons and picture boxes are required to name a drawn icon; other
            // kinds are not checked.
            if (control.kind == ControlKind::PictureButton || control.kind == ControlKind::PictureBox) {
                EXPECT_TRUE(drawn(control.icon)) << control.name << ": " << control.icon;
            }
        }
    }
}

// Builds a control from its geometry and style; every field not set here stays value-initialized,
// so text, icon and items start empty.
ControlTemplate control(int id, ControlKind kind, std::string_view name, int x, int y, int width, int height,
                        unsigned style = Style::None) {
    ControlTemplate c{};
    c.id = id;
    c.kind = kind;
    c.name = name;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    c.style = style;
    return c;
}

// A handler that does nothing but is not null, so only an explicit nullptr produces the "missing"
// problem.
void handler(Form&, FormView&) {}

// Two entries, so valid selections are 0 and 1: in the selection case combo_1's 2 is past the end,
// while list_1's 1 passes.
constexpr std::string_view entryNames[] = {"one", "two"};

struct BrokenCase {
    const char* what;
    std::vector<ControlTemplate> controls;
    std::vector<EventBinding> bindings;
    std::vector<std::string> problems;
};

// Every case uses a 190 × 100 dialog. Only the origin and size are judged, not the far edge:
// combo_1 at y 80 with height 77 reaches 157, and label_1 at x 150 with width 120 reaches 270, yet
// both pass. textb_1 at x 200, textb_2 at y -1 and textb_3 at y 100 (equal to the height) lie
// outside, and a width of 0 counts as no size. Problems for a case come in a fixed order, for
// example ids before names.
TEST(TemplateCheck, FindsWhatWouldGoWrongOnlyAtRunTime) {
    const auto ok = control(1, ControlKind::PushButton, "cb_1", 10, 10, 50, 14);
    const auto cancel = control(2, ControlKind::PushButton, "cb_2", 70, 10, 50, 14, Style::CancelButton);
    const BrokenCase cases[] = {
        {"sound, with a drop-down opening past the bottom and a label cut off at the right",
         {ok, cancel, control(3, ControlKind::DropDown, "combo_1", 10, 80, 60, 77),
          control(4, ControlKind::Label, "label_1", 150, 5, 120, 10)},
         {{"", FormEvent::Created, handler},
          {"cb_1", FormEvent::Click, handler},
          {"cb_2", FormEvent::Click, handler},
          {"", FormEvent::CloseRequested, handler},
          {"combo_1", FormEvent::SelectionChanged, handler}},
         {}},
        {"clashing ids and names",
         {ok, control(1, ControlKind::Edit, "textb_1", 10, 30, 50, 12),
          control(3, ControlKind::Edit, "cb_1", 10, 50, 50, 12)},
         {{"cb_1", FormEvent::Click, handler}},
         {"the id 1 is used twice", "the name \"cb_1\" is used twice"}},
        {"unnamed control", {control(7, ControlKind::Label, "", 10, 30, 50, 12)}, {}, {"control 7 has no name"}},
        {"controls outside the dialog or without a size",
         {control(1, ControlKind::Edit, "textb_1", 200, 10, 50, 12),
          control(2, ControlKind::Edit, "textb_2", 10, -1, 50, 12),
          control(3, ControlKind::Edit, "textb_3", 10, 100, 50, 12),
          control(4, ControlKind::Edit, "textb_4", 10, 10, 0, 12)},
         {},
         {"control \"textb_1\" lies outside the dialog", "control \"textb_2\" lies outside the dialog",
          "control \"textb_3\" lies outside the dialog", "control \"textb_4\" has no size"}},
        {"colour well without cells",
         {control(1, ControlKind::ColourWell, "cwell_1", 10, 10, 40, 40)},
         {},
         {"control \"cwell_1\" is a colour well without cells"}},
        {"first selections past the entries or on a control without any",
         {[] {
              auto list = control(1, ControlKind::DropDown, "combo_1", 10, 10, 60, 40);
              list.items = entryNames;
              list.selected = 2;
              return list;
          }(),
          [] {
              auto box = control(2, ControlKind::Edit, "textb_1", 10, 60, 60, 12);
              box.selected = 0;
              return box;
          }(),
          [] {
              auto list = control(3, ControlKind::ListBox, "list_1", 80, 10, 60, 40);
              list.items = entryNames;
              list.selected = 1;
              return list;
          }()},
         {},
         {"control \"combo_1\" starts on an entry it does not have",
          "control \"textb_1\" starts on an entry it does not have"}},
        {"two default and two cancel buttons",
         {control(1, ControlKind::PushButton, "cb_1", 10, 10, 50, 14, Style::DefaultButton | Style::CancelButton),
          control(2, ControlKind::PushButton, "cb_2", 70, 10, 50, 14, Style::DefaultButton | Style::CancelButton)},
         {{"cb_1", FormEvent::Click, handler}, {"cb_2", FormEvent::Click, handler}},
         {"more than one default button", "more than one cancel button"}},
        {"bindings to nothing, to the wrong side and without a handler",
         {ok, cancel},
         {{"cb_3", FormEvent::Click, handler},
          {"", FormEvent::Click, handler},
          {"cb_2", FormEvent::CloseRequested, handler},
          {"cb_1", FormEvent::Click, nullptr},
          {"cb_2", FormEvent::Click, handler}},
         {"a handler is bound to Click of \"cb_3\", which is no control of the dialog",
          "a handler is bound to Click of the form, which the form never raises",
          "a handler is bound to CloseRequested of \"cb_2\", which only the form raises",
          "the handler for Click of \"cb_1\" is missing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Apart from its size and controls, the template is default-constructed, so empty names
        // and icons on the dialog itself raise no problem.
        DialogTemplate dialog;
        dialog.width = 190;
        dialog.height = 100;
        dialog.controls = c.controls;
        EXPECT_THAT(checkTemplate(dialog, c.bindings), ElementsAreArray(c.problems));
    }
}

// A result form whose dialog lacks the cancel button its base answers for.
class NoCancelButton : public ResultForm {
public:
    // The base's cancel button "cb_cancel" is missing from the dialog. It is reported as a Click
    // binding to a control that does not exist, and since cb_2 is not the named cancel, cb_2 is
    // reported as doing nothing.
    NoCancelButton() : ResultForm(dialog, {}, "cb_cancel") {}

private:
    static constexpr ControlTemplate controls[] = {
        {.id = 1,
         .kind = ControlKind::PushButton,
         .name = "cb_2",
         .text = "Cancel",
         .x = 5,
         .y = 5,
         .width = 40,
         .height = 14},
    };
    static constexpr DialogTemplate dialog{.width = 100, .height = 40, .controls = controls};
};

TEST(TemplateCheck, TheBaseFormsCancelButtonMustBeInTheDialog) {
    EXPECT_THAT(checkForm(NoCancelButton()),
                ElementsAre("a handler is bound to Click of \"cb_cancel\", which is no control of the dialog",
                            "the push button \"cb_2\" does nothing: no handler is bound to its Click"));
}

// A form that never named its Cancel passed every other test: its Cancel button did nothing. The cancel button
// the base answers counts as answered, and a disabled button is left to the form that enables it.
class TwoButtons : public Form {
public:
    // The name passed here becomes the base's cancel button; the test builds one form with "" and
    // one with "cb_2".
    explicit TwoButtons(std::string_view cancelButton);

private:
    void onOk(FormView& view) { view.endDialog(EndCode::Ok); }

    static constexpr ControlTemplate controls[] = {
        {.id = 1,
         .kind = ControlKind::PushButton,
         .name = "cb_1",
         .text = "OK",
         .x = 5,
         .y = 5,
         .width = 40,
         .height = 14},
        {.id = 2,
         .kind = ControlKind::PushButton,
         .name = "cb_2",
         .text = "Cancel",
         .x = 50,
         .y = 5,
         .width = 40,
         .height = 14},
        {.id = 3,
         .kind = ControlKind::PushButton,
         .name = "cb_later",
         .text = "Later",
         .x = 5,
         .y = 22,
         .width = 40,
         .height = 14,
         .style = Style::Disabled},
    };
    static constexpr DialogTemplate dialog{.width = 100, .height = 40, .controls = controls};
    static const EventBinding eventTable[];
};

constexpr EventBinding TwoButtons::eventTable[] = {
    {"cb_1", FormEvent::Click, bindMember<&TwoButtons::onOk>()},
};

TwoButtons::TwoButtons(std::string_view cancelButton) : Form(dialog, eventTable, cancelButton) {}

// With "" nothing answers cb_2; naming it as the cancel button clears the problem. cb_later is
// disabled, so it is never reported, though nothing answers it either.
TEST(TemplateCheck, AnEnabledPushButtonNothingAnswersFails) {
    EXPECT_THAT(checkForm(TwoButtons("")),
                ElementsAre("the push button \"cb_2\" does nothing: no handler is bound to its Click"));
    EXPECT_THAT(checkForm(TwoButtons("cb_2")), IsEmpty());
}

}  // namespace
}  // namespace tessalin::forms
