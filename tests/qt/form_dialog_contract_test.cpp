#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qt/dialog/colour_well.h"
#include "qt/dialog/form_dialog.h"
#include "qt/strings.h"
#include "support/all_forms.h"
#include "support/fake_form_view.h"

namespace tessalin::qt {
namespace {

using forms::ControlKind;
using forms::EndCode;
using forms::FormEvent;
namespace Style = forms::Style;

// One thing a user does to a dialog.
struct Step {
    enum Kind { Type, Click, Select, Scroll, Focus, Well, Enter, Escape, CloseBox } kind;
    std::string control = {};
    std::string text = {};
    int number = 0;  // list index, scroll position, or well cell as row * 10 + column
};

// Everything a form or a user can see of a dialog, one line per fact, so a difference names itself.
std::vector<std::string> observe(const forms::FormView& view, const forms::DialogTemplate& dialog) {
    std::vector<std::string> seen;
    for (const auto& control : dialog.controls) {
        const std::string name(control.name);
        seen.push_back(name + " enabled " + (view.isEnabled(name) ? "yes" : "no"));
        switch (control.kind) {
            case ControlKind::BlackFrame:
            case ControlKind::VSplitBar:
            case ControlKind::HSplitBar:
            case ControlKind::PictureBox: break;
            case ControlKind::OptionButton:
            case ControlKind::CheckBox:
                seen.push_back(name + " checked " + (view.isChecked(name) ? "yes" : "no"));
                break;
            case ControlKind::DropDown:
            case ControlKind::ListBox: {
                std::string entries;
                for (const auto& entry : view.items(name)) {
                    entries += entry + "|";
                }
                seen.push_back(name + " items " + entries);
                seen.push_back(name + " selected " + std::to_string(view.selectedIndex(name)));
                seen.push_back(name + " text " + view.text(name));
                break;
            }
            case ControlKind::VScrollBar:
            case ControlKind::HScrollBar:
                seen.push_back(name + " position " + std::to_string(view.scrollPosition(name)));
                break;
            case ControlKind::ColourWell: {
                const auto cell = view.wellSelection(name);
                seen.push_back(name + " cell " + std::to_string(cell.column) + "," + std::to_string(cell.row));
                break;
            }
            case ControlKind::Grid:
                seen.push_back(name + " grid " + std::to_string(view.gridColumns(name)) + "x" +
                               std::to_string(view.gridRows(name)));
                break;
            default: seen.push_back(name + " text " + view.text(name)); break;
        }
    }
    return seen;
}

std::string ending(std::optional<EndCode> code) {
    if (!code) {
        return "open";
    }
    return *code == EndCode::Ok ? "ended Ok" : "ended Cancel";
}

std::string resultOf(const forms::Form& form) {
    const auto* wizard = dynamic_cast<const forms::ResultForm*>(&form);
    return wizard ? "result " + wizard->result() : "no result";
}

struct Outcome {
    std::vector<std::string> seen;  // empty once the dialog has ended: its controls are gone
    std::string end;
    std::string result;
};

Outcome runFake(forms::Form& form, const std::vector<Step>& script) {
    testing::FakeFormView view(form);
    view.open();
    for (const auto& step : script) {
        if (!view.isOpen()) {
            break;
        }
        switch (step.kind) {
            case Step::Type: view.type(step.control, step.text); break;
            case Step::Click: view.click(step.control); break;
            case Step::Select: view.select(step.control, step.number); break;
            case Step::Scroll: view.scroll(step.control, step.number); break;
            case Step::Focus: view.focus(step.control); break;
            case Step::Well: view.clickWell(step.control, {step.number % 10, step.number / 10}); break;
            case Step::Enter: view.pressEnter(); break;
            case Step::Escape: view.pressEscape(); break;
            case Step::CloseBox: view.closeBox(); break;
        }
    }
    Outcome outcome{{}, ending(view.endResult()), resultOf(form)};
    if (view.isOpen()) {
        outcome.seen = observe(view, form.dialogTemplate());
    }
    return outcome;
}

// The same script through the real dialog, as keys and mouse clicks wherever a user would use them.
Outcome runQt(forms::Form& form, const std::vector<Step>& script) {
    FormDialog dialog(form);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.start();
    const auto widget = [&dialog](const std::string& name) {
        auto* found = dialog.findChild<QWidget*>(toQString(name), Qt::FindDirectChildrenOnly);
        EXPECT_NE(found, nullptr) << name;
        return found;
    };
    for (const auto& step : script) {
        if (dialog.endResult()) {
            break;
        }
        switch (step.kind) {
            case Step::Type: {
                QWidget* box = widget(step.control);
                QTest::mouseClick(box, Qt::LeftButton);
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(box, Qt::Key_Delete);
                QTest::keyClicks(box, toQString(step.text));
                break;
            }
            case Step::Click:
            case Step::Focus: QTest::mouseClick(widget(step.control), Qt::LeftButton); break;
            case Step::Select: {
                auto* box = qobject_cast<QComboBox*>(widget(step.control));
                for (int guard = 0; box->currentIndex() != step.number && guard < 50; ++guard) {
                    QTest::keyClick(box, box->currentIndex() < step.number ? Qt::Key_Down : Qt::Key_Up);
                }
                break;
            }
            case Step::Scroll: {
                auto* bar = qobject_cast<QScrollBar*>(widget(step.control));
                for (int guard = 0; bar->value() != step.number && guard < 200; ++guard) {
                    bar->triggerAction(bar->value() < step.number ? QAbstractSlider::SliderSingleStepAdd
                                                                  : QAbstractSlider::SliderSingleStepSub);
                }
                break;
            }
            case Step::Well: {
                QWidget* well = widget(step.control);
                const auto* source = forms::findControl(form.dialogTemplate(), step.control);
                const int column = step.number % 10;
                const int row = step.number / 10;
                const QPoint centre(well->width() * (2 * column + 1) / (2 * source->wellColumns),
                                    well->height() * (2 * row + 1) / (2 * source->wellRows));
                QTest::mouseClick(well, Qt::LeftButton, {}, centre);
                break;
            }
            case Step::Enter:
                QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Return);
                break;
            case Step::Escape:
                QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Escape);
                break;
            case Step::CloseBox: dialog.close(); break;
        }
    }
    Outcome outcome{{}, ending(dialog.endResult()), resultOf(form)};
    if (!dialog.endResult()) {
        outcome.seen = observe(dialog.view(), form.dialogTemplate());
    }
    return outcome;
}

// A small form for the rules no form of the program shows on its own: a close box handler that leaves the
// dialog open, and a per-control Created binding.
class RulesForm : public forms::Form {
public:
    const forms::DialogTemplate& dialogTemplate() const override { return dialog; }
    std::span<const forms::EventBinding> bindings() const override;

private:
    void onListCreated(forms::FormView& view) { view.setSelectedIndex("combo_1", 2); }
    void onClose(forms::FormView& view) { view.setText("textb_1", "closing"); }  // ends nothing
    void onPick(forms::FormView& view) { view.setText("textb_1", view.text("combo_1")); }

    static constexpr std::string_view entries[] = {"one", "two", "three"};
    static constexpr forms::ControlTemplate controls[] = {
        {.id = 1,
         .kind = ControlKind::Edit,
         .name = "textb_1",
         .x = 5,
         .y = 5,
         .width = 60,
         .height = 12,
         .style = Style::TabStop},
        {.id = 2,
         .kind = ControlKind::DropDown,
         .name = "combo_1",
         .x = 5,
         .y = 20,
         .width = 60,
         .height = 50,
         .items = entries},
        {.id = 3,
         .kind = ControlKind::PushButton,
         .name = "cb_1",
         .text = "Pick",
         .x = 5,
         .y = 40,
         .width = 40,
         .height = 14},
    };
    static constexpr forms::DialogTemplate dialog{.caption = "Rules",
                                                  .width = 100,
                                                  .height = 60,
                                                  .icon = "tessalin",
                                                  .formName = "RulesForm",
                                                  .controls = controls};
    static const forms::EventBinding eventTable[];
};

constexpr forms::EventBinding RulesForm::eventTable[] = {
    {"combo_1", FormEvent::Created, forms::bindMember<&RulesForm::onListCreated>()},
    {"combo_1", FormEvent::SelectionChanged, forms::bindMember<&RulesForm::onPick>()},
    {"", FormEvent::CloseRequested, forms::bindMember<&RulesForm::onClose>()},
};

std::span<const forms::EventBinding> RulesForm::bindings() const {
    return eventTable;
}

struct ContractCase {
    const char* what;
    const char* formName;  // a form of the program, or "RulesForm"
    std::vector<Step> script;
};

std::unique_ptr<testing::AllForms> formsOver(testing::FakeServices& services) {
    return std::make_unique<testing::AllForms>(services);
}

TEST(FormDialogContract, TheFakeAndTheRealDialogAgreeOnEveryScript) {
    const ContractCase cases[] = {
        {"a selected drop-down entry reads as its text", "RulesForm", {{Step::Select, "combo_1", "", 0}}},
        {"a close handler that ends nothing still ends the dialog", "RulesForm", {{Step::CloseBox}}},
        {"a control's Created binding fires at opening", "RulesForm", {}},
        {"Escape without a cancel button is the close box", "RulesForm", {{Step::Escape}}},
        {"the frame wizard opens with auto and Width", "Frame", {}},
        {"frame scrolling and a selected mode",
         "Frame",
         {{Step::Scroll, "hscroll_1", "", 30},
          {Step::Scroll, "vscroll_1", "", 60},
          {Step::Select, "combo_1", "", 2},
          {Step::Click, "optb_long"},
          {Step::Type, "textb_1", "top"}}},
        {"frame OK by Enter", "Frame", {{Step::Type, "textb_1", "a"}, {Step::Type, "src1", "a.htm"}, {Step::Enter}}},
        {"button types enable their boxes", "buttonform", {{Step::Select, "combo_type", "", 2}}},
        {"a button made by OK",
         "buttonform",
         {{Step::Select, "combo_type", "", 1},
          {Step::Type, "textb_1", "Go"},
          {Step::Type, "textb_frame", "main"},
          {Step::Click, "cb_1"}}},
        {"table arrows",
         "tables",
         {{Step::Click, "columnup"}, {Step::Click, "columnup"}, {Step::Click, "rowup"}, {Step::Click, "columndown"}}},
        {"a table made by Enter",
         "tables",
         {{Step::Click, "rowup"},
          {Step::Type, "borderbox", "1"},
          {Step::Select, "combo_valign", "", 0},
          {Step::Enter}}},
        {"palette colour into a property box",
         "proppage",
         {{Step::Well, "cwell_1", "", 12},
          {Step::Focus, "txtcolor"},
          {Step::Well, "cwell_1", "", 31},
          {Step::Focus, "alink"}}},
        {"page properties cancelled by Escape", "proppage", {{Step::Type, "bgimage", "x.gif"}, {Step::Escape}}},
        {"mail link typed", "Mailtoform", {{Step::Type, "textb_1", "me"}, {Step::Type, "textb_2", "example.com"}}},
        {"mail link closed", "Mailtoform", {{Step::Type, "textb_1", "me"}, {Step::CloseBox}}},
        {"author options", "Author", {{Step::Click, "optb_no"}, {Step::Type, "textb_author", "Ann"}}},
        {"author stored by OK", "Author", {{Step::Click, "optb_1"}, {Step::Click, "cb_1"}}},
        {"about box left by Escape", "about1", {{Step::Escape}}},
        {"message types and activators enable their boxes",
         "Messages",
         {{Step::Select, "combo_mess", "", 3},
          {Step::Click, "optb_img"},
          {Step::Type, "textb_http", "next.htm"},
          {Step::Select, "combo_mess", "", 1},
          {Step::Click, "optb_text"}}},
        {"a message made by OK",
         "Messages",
         {{Step::Select, "combo_mess", "", 5},
          {Step::Click, "optb_but"},
          {Step::Type, "textb_mess", "Sure?"},
          {Step::Type, "textb_but", "Go"},
          {Step::Click, "cb_1"}}},
        {"a message without an activator stays open", "Messages", {{Step::Click, "cb_1"}}},
        {"Enter in the message wizard is Cancel", "Messages", {{Step::Type, "textb_mess", "Hi"}, {Step::Enter}}},
        {"a new window with an image link",
         "Newwindow",
         {{Step::Click, "optb_img"}, {Step::Click, "optb_statno"}, {Step::Type, "textb_name", "f"}, {Step::Enter}}},
        {"a new window without a function name stays open", "Newwindow", {{Step::Click, "cb_1"}}},
        {"status bar effects enable their boxes, OK by Enter",
         "StatusBar",
         {{Step::Select, "combo_stat", "", 5},
          {Step::Type, "textb_url", "a.htm"},
          {Step::Select, "combo_stat", "", 4},
          {Step::Type, "textb_text", "Home"},
          {Step::Enter}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::FakeServices fakeServices;
        testing::FakeServices realServices;
        const auto fakeForms = formsOver(fakeServices);
        const auto realForms = formsOver(realServices);
        RulesForm fakeRules;
        RulesForm realRules;
        const std::string_view name = c.formName;
        forms::Form* fakeForm = name == "RulesForm" ? &fakeRules : fakeForms->registry().formNamed(name);
        forms::Form* realForm = name == "RulesForm" ? &realRules : realForms->registry().formNamed(name);
        ASSERT_NE(fakeForm, nullptr);
        ASSERT_NE(realForm, nullptr);

        const Outcome fake = runFake(*fakeForm, c.script);
        const Outcome real = runQt(*realForm, c.script);
        EXPECT_EQ(fake.end, real.end);
        EXPECT_EQ(fake.result, real.result);
        EXPECT_EQ(fake.seen, real.seen);
        for (const char* value : {"Author", "Company", "Stamp"}) {
            EXPECT_EQ(fakeServices.settings.value(value), realServices.settings.value(value)) << value;
        }
    }
}

// The three faults the contract was written for, with the outcome written out.
TEST(FormDialogContract, TheRulesGiveTheseOutcomesInBothViews) {
    RulesForm fakeForm;
    RulesForm realForm;
    for (auto* run : {&runFake, &runQt}) {
        forms::Form& form = run == &runFake ? static_cast<forms::Form&>(fakeForm) : realForm;
        const Outcome opened = run(form, {});
        EXPECT_THAT(opened.seen, ::testing::Contains("combo_1 selected 2"));
        EXPECT_THAT(opened.seen, ::testing::Contains("combo_1 text three"));
        const Outcome picked = run(form, {{Step::Select, "combo_1", "", 1}});
        EXPECT_THAT(picked.seen, ::testing::Contains("textb_1 text two"));
        EXPECT_EQ(run(form, {{Step::CloseBox}}).end, "ended Cancel");
    }
}

}  // namespace
}  // namespace tessalin::qt
