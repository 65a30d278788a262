/*
 * Tests how a dialog run routes events to a form, using LoggingForm to record each handler it runs
 * and FakeFormView to open the dialog, click, press keys and report focus and the end code. On
 * opening, the form's Created fires first, then each control's Created in template order. Enter
 * and Escape pick a button by its style, by focus and by whether it is enabled. The close box ends
 * the dialog once, with Cancel. Most tests clear the log after opening, so only the handlers the
 * action under test runs are compared.
 */
#include "forms/dialog_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_form_view.h"

namespace tessalin::forms {
namespace {

using ::testing::ElementsAre;

// A form that writes down every handler it runs; the template varies which buttons Enter and Escape find.
class LoggingForm : public Form {
public:
    LoggingForm(std::vector<ControlTemplate> rows, bool bindClose)
        : Form(dialog, {}, "cb_cancel"), rows(std::move(rows)), bindClose(bindClose) {
        dialog = {.caption = "Log", .width = 100, .height = 100, .icon = "tessalin", .formName = "LoggingForm"};
        // Uses this->rows, the member the parameter was moved into; the parameter of the same name
        // no longer holds the rows.
        dialog.controls = this->rows;
    }

    const DialogTemplate& dialogTemplate() const override { return dialog; }
    std::span<const EventBinding> bindings() const override;

    // Handler names in call order; the tests compare it whole against the expected sequence.
    std::vector<std::string> log;

private:
    // Logs and then ends with Ok, so a case that presses OK expects both "ok" and EndCode::Ok.
    void onOk(FormView& view) {
        log.push_back("ok");
        view.endDialog(EndCode::Ok);
    }
    // Does not end the dialog, so pressing cb_other leaves endResult() empty.
    void onOther(FormView&) { log.push_back("other"); }
    void onCreated(FormView&) { log.push_back("form created"); }
    void onListCreated(FormView&) { log.push_back("list created"); }
    void onEditCreated(FormView&) { log.push_back("edit created"); }
    void onClose(FormView&) { log.push_back("close asked"); }
    // Logs, then calls the base cancel, which ends the dialog with Cancel: the Escape and
    // close-box cases expect "cancelled" together with EndCode::Cancel.
    void cancel(FormView& view) override {
        log.push_back("cancelled");
        Form::cancel(view);
    }

    std::vector<ControlTemplate> rows;
    DialogTemplate dialog;
    bool bindClose;
    static const EventBinding eventTable[];
};

// Table order is not raise order: "list" is listed before the form and "edit", yet opening logs
// form, then edit, then list, following the template. The CloseRequested row must stay last so
// that bindings() can cut it off.
const EventBinding LoggingForm::eventTable[] = {
    {"list", FormEvent::Created, bindMember<&LoggingForm::onListCreated>()},
    {"", FormEvent::Created, bindMember<&LoggingForm::onCreated>()},
    {"edit", FormEvent::Created, bindMember<&LoggingForm::onEditCreated>()},
    {"cb_ok", FormEvent::Click, bindMember<&LoggingForm::onOk>()},
    {"cb_other", FormEvent::Click, bindMember<&LoggingForm::onOther>()},
    {"", FormEvent::CloseRequested, bindMember<&LoggingForm::onClose>()},
};

std::span<const EventBinding> LoggingForm::bindings() const {
    // With bindClose the table has 6 entries and the close box reaches onClose; without it the
    // first 5 are kept and the close request falls to the base cancel, which logs "cancelled".
    return std::span<const EventBinding>(eventTable).first(bindClose ? 6 : 5);
}

// Five controls. The edit comes first and is the only one given TabStop here, and the opening test
// expects focus on it. cb_cancel matches the cancel name LoggingForm passes to Form, and okStyle
// and cancelStyle decide which buttons Enter and Escape find.
std::vector<ControlTemplate> buttons(unsigned okStyle, unsigned cancelStyle) {
    return {
        {.id = 1,
         .kind = ControlKind::Edit,
         .name = "edit",
         .x = 1,
         .y = 1,
         .width = 40,
         .height = 12,
         .style = Style::TabStop},
        {.id = 2, .kind = ControlKind::DropDown, .name = "list", .x = 1, .y = 20, .width = 40, .height = 40},
        {.id = 3,
         .kind = ControlKind::PushButton,
         .name = "cb_other",
         .text = "Other",
         .x = 1,
         .y = 40,
         .width = 20,
         .height = 12},
        {.id = 4,
         .kind = ControlKind::PushButton,
         .name = "cb_ok",
         .text = "OK",
         .x = 1,
         .y = 60,
         .width = 20,
         .height = 12,
         .style = okStyle},
        {.id = 5,
         .kind = ControlKind::PushButton,
         .name = "cb_cancel",
         .text = "Cancel",
         .x = 1,
         .y = 80,
         .width = 20,
         .height = 12,
         .style = cancelStyle},
    };
}

TEST(DialogRun, AnOpeningRaisesTheFormsCreatedThenEachControlsInTemplateOrder) {
    LoggingForm form(buttons(Style::None, Style::None), false);
    testing::FakeFormView view(form);
    view.open();
    // Form first, then controls in template order: edit (id 1) before list (id 2), though the
    // table lists "list" first.
    EXPECT_THAT(form.log, ElementsAre("form created", "edit created", "list created"));
    EXPECT_EQ(view.focused(), "edit");
}

TEST(DialogRun, KeysPressTheButtonsTheRulesName) {
    const struct {
        const char* what;
        unsigned okStyle;
        unsigned cancelStyle;
        bool disableOk;
        const char* focusFirst;  // a button clicked (and so focused) before the key, or nullptr
        bool enter;              // otherwise Escape
        std::vector<std::string> log;
        // std::nullopt means the dialog has not ended.
        std::optional<EndCode> end;
    } cases[] = {
        {"Enter presses the default button",
         Style::DefaultButton,
         Style::None,
         false,
         nullptr,
         true,
         {"ok"},
         EndCode::Ok},
        {"Enter presses a focused push button",
         Style::DefaultButton,
         Style::None,
         false,
         "cb_other",
         true,
         {"other", "other"},
         std::nullopt},
        {"Enter without a default button does nothing",
         Style::None,
         Style::None,
         false,
         nullptr,
         true,
         {},
         std::nullopt},
        {"a disabled default button is not pressed",
         Style::DefaultButton,
         Style::None,
         true,
         nullptr,
         true,
         {},
         std::nullopt},
        {"Escape presses the cancel button",
         Style::None,
         Style::CancelButton,
         false,
         nullptr,
         false,
         {"cancelled"},
         EndCode::Cancel},
        {"Escape without a cancel button asks the close box, which ends the dialog",
         Style::None,
         Style::None,
         false,
         nullptr,
         false,
         {"close asked"},
         EndCode::Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The close binding is on here, so Escape without a cancel button logs "close asked"
        // rather than "cancelled". The dialog still ends with Cancel even though onClose never
        // calls endDialog.
        LoggingForm form(buttons(c.okStyle, c.cancelStyle), true);
        testing::FakeFormView view(form);
        view.open();
        if (c.disableOk) {
            // Disabled after open(), so the Created handlers have already run with the button
            // enabled.
            view.setEnabled("cb_ok", false);
        }
        // Drops the three Created entries from open(), so each case's log holds only what the
        // click and the key caused.
        form.log.clear();
        if (c.focusFirst != nullptr) {
            view.click(c.focusFirst);
        }
        // In the focused case, cb_other logs once for the click and once for Enter. The default
        // cb_ok is not pressed, so the focused button takes the key.
        c.enter ? view.pressEnter() : view.pressEscape();
        EXPECT_EQ(form.log, c.log);
        EXPECT_EQ(view.endResult(), c.end);
    }
}

TEST(DialogRun, TheCloseBoxEndsTheDialogOnceAndNothingIsRaisedAfterwards) {
    // Without a close binding the close box goes to the base cancel, which the override logs as
    // "cancelled".
    LoggingForm form(buttons(Style::None, Style::None), false);
    testing::FakeFormView view(form);
    view.open();
    form.log.clear();
    view.closeBox();
    EXPECT_THAT(form.log, ElementsAre("cancelled"));
    EXPECT_EQ(view.endResult(), EndCode::Cancel);
    EXPECT_FALSE(view.isOpen());
    // The first ending counts: a late handler ending with OK changes nothing.
    view.endDialog(EndCode::Ok);
    EXPECT_EQ(view.endResult(), EndCode::Cancel);
}

}  // namespace
}  // namespace tessalin::forms
