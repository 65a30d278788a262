#include "forms/form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "document/memory_settings_store.h"
#include "forms/template_check.h"
#include "support/fake_form_view.h"
#include "support/ways_out.h"

namespace tessalin::forms {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// How one class is configured for one of its dialogs: the template, its table, its Cancel and what it stores.
struct PathSetup {
    const DialogTemplate& dialog;
    std::span<const EventBinding> bindings;
    std::string_view cancelButton;
    std::string_view box;
    std::string_view valueName;
};

// One form class serving two dialogs whose buttons and boxes are named differently, as the tool path dialogs
// are: OK stores the box under the dialog's own value name.
class PathForm : public Form {
public:
    explicit PathForm(const PathSetup& setup, SettingsStore& settings)
        : Form(setup.dialog, setup.bindings, setup.cancelButton), setup(setup), settings(settings) {}

    static const EventBinding firstTable[];
    static const EventBinding secondTable[];

private:
    void onOk(FormView& view) {
        settings.setValue(setup.valueName, view.text(setup.box));
        view.endDialog(EndCode::Ok);
    }

    PathSetup setup;
    SettingsStore& settings;
};

constexpr ControlTemplate firstControls[] = {
    {.id = 1, .kind = ControlKind::Edit, .name = "textb_prm", .x = 5, .y = 5, .width = 80, .height = 12},
    {.id = 2,
     .kind = ControlKind::PushButton,
     .name = "cb_2",
     .text = "OK",
     .x = 5,
     .y = 20,
     .width = 40,
     .height = 14,
     .style = Style::TabStop},
    {.id = 3,
     .kind = ControlKind::PushButton,
     .name = "cb_3",
     .text = "Cancel",
     .x = 50,
     .y = 20,
     .width = 40,
     .height = 14},
};
constexpr DialogTemplate firstDialog{.width = 100, .height = 40, .formName = "first", .controls = firstControls};

constexpr ControlTemplate secondControls[] = {
    {.id = 1,
     .kind = ControlKind::Edit,
     .name = "textb_1",
     .x = 5,
     .y = 5,
     .width = 80,
     .height = 12,
     .style = Style::TabStop},
    {.id = 2,
     .kind = ControlKind::PushButton,
     .name = "cb_1",
     .text = "OK",
     .x = 5,
     .y = 20,
     .width = 40,
     .height = 14,
     .style = Style::TabStop},
    {.id = 3,
     .kind = ControlKind::PushButton,
     .name = "cb_2",
     .text = "Cancel",
     .x = 50,
     .y = 20,
     .width = 40,
     .height = 14,
     .style = Style::TabStop},
};
constexpr DialogTemplate secondDialog{.width = 100, .height = 40, .formName = "second", .controls = secondControls};

constexpr EventBinding PathForm::firstTable[] = {{"cb_2", FormEvent::Click, bindMember<&PathForm::onOk>()}};
constexpr EventBinding PathForm::secondTable[] = {{"cb_1", FormEvent::Click, bindMember<&PathForm::onOk>()}};

const PathSetup first{firstDialog, PathForm::firstTable, "cb_3", "textb_prm", "browserrun"};
const PathSetup second{secondDialog, PathForm::secondTable, "cb_2", "textb_1", "FTPrun"};

TEST(Form, OneClassServesSeveralTemplatesEachWithItsOwnTableAndCancel) {
    document::MemorySettingsStore settings;
    PathForm browser(first, settings);
    PathForm ftp(second, settings);
    EXPECT_THAT(checkForm(browser), IsEmpty());
    EXPECT_THAT(checkForm(ftp), IsEmpty());
    EXPECT_EQ(browser.dialogTemplate().formName, "first");
    EXPECT_EQ(ftp.cancelButton(), "cb_2");

    testing::FakeFormView browserView(browser);
    browserView.open();
    browserView.type("textb_prm", "/usr/bin/viewer");
    // Neither table marks a default button: Enter in the box presses nothing, Enter on the focused OK presses it.
    browserView.pressEnter();
    EXPECT_TRUE(browserView.isOpen());
    browserView.pressTab();
    EXPECT_EQ(browserView.focused(), "cb_2");
    browserView.pressEnter();
    testing::FakeFormView ftpView(ftp);
    ftpView.open();
    ftpView.type("textb_1", "/usr/bin/ftp");
    ftpView.click("cb_1");
    EXPECT_THAT(settings.writeLog(), ElementsAre("browserrun=/usr/bin/viewer", "FTPrun=/usr/bin/ftp"));

    // Each one's Cancel is its own: the first dialog's cb_2 is its OK.
    for (PathForm* form : {&browser, &ftp}) {
        testing::FakeFormView view(*form);
        view.open();
        view.type(form == &browser ? "textb_prm" : "textb_1", "typed");
        testing::leave(view, *form, testing::WayOut::CancelButton);
        EXPECT_EQ(view.endResult(), EndCode::Cancel);
    }
    EXPECT_EQ(settings.writeLog().size(), 2u);
}

}  // namespace
}  // namespace tessalin::forms
