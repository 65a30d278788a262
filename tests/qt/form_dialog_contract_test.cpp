/*
 * Runs every registered form, and one small form of its own, through two drivers and requires both
 * to show the same thing. One driver is the fake view, which calls the form's view directly. The
 * other is the real Qt dialog, driven by synthetic keys and mouse clicks. Scripts of steps are
 * built from each form's template. runFake and runQt replay a script and record, after each step,
 * the facts observe collects plus the focused control. World::finish then turns what the services
 * were asked to do into strings. expectSame compares the two outcomes field by field, and every
 * run gets a fresh World and form so neither side can see the other's state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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

// One thing a user does to a dialog. A step on a control that is disabled or hidden at that moment is left
// out, in both views alike.
struct Step {
    // Enter, Escape, Tab and CloseBox carry no control; with an empty control name the usability
    // check in both runners is skipped, so they always act.
    enum Kind { Type, Click, Select, Scroll, Focus, Well, Enter, Escape, Tab, CloseBox } kind;
    std::string control = {};
    std::string text = {};
    // Both runners decode a cell with % 10 for the column and / 10 for the row, so 12 is row 1,
    // column 2.
    int number = 0;  // list index, scroll position, or well cell as row * 10 + column
};

// what is passed to SCOPED_TRACE, so a failure names the script it came from.
struct Script {
    std::string what;
    std::vector<Step> steps;
};

// Formats a colour as decimal "red,green,blue", or "none" when the view reports no colour, so both
// views print an absent background the same way.
std::string rgbText(const std::optional<forms::Rgb>& colour) {
    if (!colour) {
        return "none";
    }
    return std::to_string(colour->red) + "," + std::to_string(colour->green) + "," + std::to_string(colour->blue);
}

// Everything a form or a user can see of a dialog, one line per fact, so a difference names itself.
std::vector<std::string> observe(const forms::FormView& view, const forms::DialogTemplate& dialog) {
    // Controls are walked in template order, so the same index names the same fact in both views
    // and expectSame can pair lines by position.
    std::vector<std::string> seen;
    for (const auto& control : dialog.controls) {
        const std::string name(control.name);
        // Every control reports enabled and background, even the kinds below that add nothing
        // more.
        seen.push_back(name + " enabled " + (view.isEnabled(name) ? "yes" : "no"));
        seen.push_back(name + " background " + rgbText(view.background(name)));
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
                // Each entry is followed by "|", so an empty list prints "items " and a list of
                // one empty entry prints "items |"; the two stay distinct.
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
                // Printed column first, then row; this is the reverse of the row * 10 + column
                // order of a step's number.
                seen.push_back(name + " cell " + std::to_string(cell.column) + "," + std::to_string(cell.row));
                break;
            }
            case ControlKind::Grid:
                seen.push_back(name + " grid " + std::to_string(view.gridColumns(name)) + "x" +
                               std::to_string(view.gridRows(name)));
                break;
            // Every kind not named above is compared by its text.
            default: seen.push_back(name + " text " + view.text(name)); break;
        }
    }
    return seen;
}

// No code means the dialog is still open; any code other than Ok reads as Cancel.
std::string ending(std::optional<EndCode> code) {
    if (!code) {
        return "open";
    }
    return *code == EndCode::Ok ? "ended Ok" : "ended Cancel";
}

// What the dialog showed after each step while it was open, and what it left behind it.
struct Outcome {
    // steps[0] is the look at opening, taken only if the dialog is still open; each later entry
    // follows a step after which it stayed open. A skipped step adds no entry.
    std::vector<std::vector<std::string>> steps;
    std::string end;
    std::string result;
    // The last four fields are filled in by World::finish from the fake services, one string per
    // entry.
    std::vector<std::string> settingsWritten;
    std::vector<std::string> fileDialogs;
    std::vector<std::string> programsStarted;
    std::vector<std::string> messagesShown;
};

// The services of one run: fresh forms over fakes that answer the same way on both sides. The first file
// dialog picks a file, later ones are cancelled.
struct World {
    // Shared by every form in forms; the members read back are settings, chooser, launcher and
    // messages.
    testing::FakeServices services;
    std::unique_ptr<testing::AllForms> forms;
    World() {
        // Queued before the forms are built over services, so it is waiting for the first file
        // dialog any form opens.
        services.chooser.answers.push_back({true, "/home/tester/pictures/sunset over the bay.gif"});
        forms = std::make_unique<testing::AllForms>(services);
    }

    // Called after the run ends, so every request the form made is already logged. A file-dialog
    // line reads title|confirm label|initial path|description=pattern;…, with "|programs" appended
    // when the request asks for programs.
    void finish(Outcome& outcome, const forms::Form& form) const {
        outcome.result = "result " + form.resultText();
        outcome.settingsWritten = services.settings.writeLog();
        for (const auto& request : services.chooser.requests) {
            std::string filters;
            for (const auto& filter : request.filters) {
                filters += filter.description + "=" + filter.pattern + ";";
            }
            outcome.fileDialogs.push_back(request.title + "|" + request.confirmLabel + "|" + request.initialPath + "|" +
                                          filters + (request.programs ? "|programs" : ""));
        }
        for (const auto& start : services.launcher.starts) {
            std::string line = start.program;
            for (const auto& argument : start.arguments) {
                // Each argument is bracketed so argument boundaries, and spaces inside an
                // argument, show in the comparison.
                line += " [" + argument + "]";
            }
            outcome.programsStarted.push_back(line);
        }
        for (const auto& shown : services.messages.shown) {
            outcome.messagesShown.push_back(shown.caption + "|" + shown.text);
        }
    }
};

// Reads the template's style, not the view's current state, so a control the form shows later
// still counts as hidden here; an unknown name gives false.
bool hiddenInTemplate(const forms::Form& form, const std::string& control) {
    const auto* source = forms::findControl(form.dialogTemplate(), control);
    return source != nullptr && (source->style & Style::Hidden) != 0;
}

// True only when the template marks the control TabStop and DialogRun::takesFocus accepts it; an
// unknown name gives false. Both runners use this to choose between walking with Tab and focusing
// directly.
bool tabStop(const forms::Form& form, const std::string& control) {
    const auto* source = forms::findControl(form.dialogTemplate(), control);
    return source != nullptr && (source->style & Style::TabStop) != 0 && forms::DialogRun::takesFocus(*source);
}

Outcome runFake(forms::Form& form, const std::vector<Step>& script, World& world) {
    // The fake view is opened before any look; a form may end during open, and then no look is
    // taken.
    testing::FakeFormView view(form);
    view.open();
    Outcome outcome;
    const auto look = [&] {
        auto seen = observe(view, form.dialogTemplate());
        seen.push_back("focus " + view.focused());
        outcome.steps.push_back(std::move(seen));
    };
    if (view.isOpen()) {
        look();
    }
    // The fake is asked only whether a control is enabled; hiddenness comes from the template,
    // where runQt asks the widget whether it is visible.
    const auto usable = [&](const std::string& control) {
        return view.isEnabled(control) && !hiddenInTemplate(form, control);
    };
    for (const auto& step : script) {
        if (!view.isOpen()) {
            break;
        }
        // The step is skipped without a look, so the count of looks stays paired with runQt, which
        // skips the same steps.
        if (!step.control.empty() && !usable(step.control)) {
            continue;
        }
        switch (step.kind) {
            case Step::Type: view.type(step.control, step.text); break;
            case Step::Click: view.click(step.control); break;
            case Step::Select:
                // An index past the end of the list is skipped, as runQt does with the widget's
                // count.
                if (step.number < static_cast<int>(view.items(step.control).size())) {
                    view.select(step.control, step.number);
                }
                break;
            case Step::Scroll: view.scroll(step.control, step.number); break;
            case Step::Focus:
                // A tab stop is reached by pressing Tab, as a user would. The guard allows at most
                // controls.size() + 1 presses, so a stop Tab never reaches cannot loop forever;
                // any other control is focused directly.
                if (tabStop(form, step.control)) {
                    for (std::size_t guard = 0; view.isOpen() && view.focused() != step.control &&
                                                guard <= form.dialogTemplate().controls.size();
                         ++guard) {
                        view.pressTab();
                    }
                } else {
                    view.focus(step.control);
                }
                break;
            // Braced as column then row, so 12 becomes column 2, row 1.
            case Step::Well: view.clickWell(step.control, {step.number % 10, step.number / 10}); break;
            case Step::Enter: view.pressEnter(); break;
            case Step::Escape: view.pressEscape(); break;
            case Step::Tab: view.pressTab(); break;
            case Step::CloseBox: view.closeBox(); break;
        }
        if (view.isOpen()) {
            look();
        }
    }
    // Read after the loop, whether a step ended the dialog or the script ran out.
    outcome.end = ending(view.endResult());
    world.finish(outcome, form);
    return outcome;
}

// The control of the dialog that holds the focus, named as in the template; "" for none.
std::string focusedControl(const FormDialog& dialog) {
    // Focus may sit in a widget nested inside a control, so this climbs to the direct child of the
    // dialog, whose object name is the template name.
    QWidget* focused = dialog.focusWidget();
    while (focused != nullptr && focused->parentWidget() != &dialog) {
        focused = focused->parentWidget();
    }
    return focused != nullptr ? toUtf8(focused->objectName()) : std::string();
}

void clickArrow(QScrollBar* bar, bool forward) {
    // The option is filled from the bar's current state so the style computes the arrow rectangle
    // as it would draw it.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    option.subControls = QStyle::SC_All;
    // forward picks the add-line arrow, towards the maximum; otherwise the sub-line arrow. One
    // click moves the value by one single step.
    const QRect arrow = bar->style()->subControlRect(
        QStyle::CC_ScrollBar, &option, forward ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine, bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, arrow.center());
}

// Opens the list with a click, walks to the entry with the arrow keys and takes it with Enter. (A click on the
// entry would do as well, but the open list ignores a release for a double-click time after it opens.)
void pickFromList(QComboBox* box, int index) {
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible()) << "the list did not open";
    // At most 100 arrow presses, so a list whose current row never reaches the index cannot hang
    // the test.
    for (int guard = 0; list->currentIndex().row() != index && guard < 100; ++guard) {
        QTest::keyClick(list, list->currentIndex().row() < index ? Qt::Key_Down : Qt::Key_Up);
    }
    QTest::keyClick(list, Qt::Key_Return);
    // Lets the list close and the selection signals reach the form before the next look.
    QApplication::processEvents();
}

// The same script through the real dialog, as keys and mouse clicks wherever a user would use them.
Outcome runQt(forms::Form& form, const std::vector<Step>& script, World& world) {
    FormDialog dialog(form);
    dialog.show();
    // The dialog is made the active window so focus moves and focusWidget() behave as they do for
    // a user working in it.
    QApplication::setActiveWindow(&dialog);
    dialog.start();
    // Pending events are handled before the first look, so what start raised is already shown.
    QApplication::processEvents();
    Outcome outcome;
    const auto look = [&] {
        auto seen = observe(dialog.view(), form.dialogTemplate());
        seen.push_back("focus " + focusedControl(dialog));
        outcome.steps.push_back(std::move(seen));
    };
    // As in runFake, no opening look is taken if the form ended while starting.
    if (!dialog.endResult()) {
        look();
    }
    const auto widget = [&dialog](const std::string& name) {
        // Only direct children are searched, since the template names are given to the dialog's
        // own controls.
        auto* found = dialog.findChild<QWidget*>(toQString(name), Qt::FindDirectChildrenOnly);
        EXPECT_NE(found, nullptr) << name;
        return found;
    };
    // Keys go to the focused widget, or to the dialog itself when nothing holds the focus, as a
    // keyboard would deliver them.
    const auto keyTarget = [&dialog]() -> QWidget* { return dialog.focusWidget() ? dialog.focusWidget() : &dialog; };
    for (const auto& step : script) {
        if (dialog.endResult()) {
            break;
        }
        // Visibility is judged relative to the dialog, so a control counts as visible when the
        // dialog would show it.
        if (!step.control.empty() &&
            (!widget(step.control)->isEnabled() || !widget(step.control)->isVisibleTo(&dialog))) {
            continue;
        }
        switch (step.kind) {
            case Step::Type: {
                QWidget* box = widget(step.control);
                // The box is clicked first to take the focus, as a user would; a handler bound to
                // that may end the dialog, and then nothing is typed.
                QTest::mouseClick(box, Qt::LeftButton);
                if (dialog.endResult()) {
                    break;
                }
                // Ctrl+A then Delete clears what the box held, so the typed text replaces it,
                // matching the fake's type.
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(box, Qt::Key_Delete);
                QTest::keyClicks(box, toQString(step.text));
                break;
            }
            case Step::Click: QTest::mouseClick(widget(step.control), Qt::LeftButton); break;
            case Step::Select:
                if (auto* box = qobject_cast<QComboBox*>(widget(step.control))) {
                    if (step.number < box->count()) {
                        pickFromList(box, step.number);
                    }
                } else if (auto* list = qobject_cast<QListWidget*>(widget(step.control))) {
                    if (step.number < list->count()) {
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                          list->visualItemRect(list->item(step.number)).center());
                    }
                }
                break;
            case Step::Scroll: {
                auto* bar = qobject_cast<QScrollBar*>(widget(step.control));
                if (bar->value() == step.number) {
                    bar->setFocus(Qt::MouseFocusReason);  // a click on the bar's body, which would also scroll
                }
                // Each arrow click moves one single step towards the target; 250 clicks at most,
                // and clicking stops if the dialog ends.
                for (int guard = 0; bar->value() != step.number && guard < 250 && !dialog.endResult(); ++guard) {
                    clickArrow(bar, bar->value() < step.number);
                }
                break;
            }
            case Step::Focus: {
                QWidget* target = widget(step.control);
                if (tabStop(form, step.control)) {
                    // Tab is pressed at most 100 times, and pressing stops if the dialog ends.
                    for (int guard = 0; dialog.focusWidget() != target && guard < 100 && !dialog.endResult(); ++guard) {
                        QTest::keyClick(keyTarget(), Qt::Key_Tab);
                    }
                } else if (auto* box = qobject_cast<QComboBox*>(target)) {
                    // A drop-down that is no tab stop is focused by a click, which also opens its
                    // list; the list is then closed so only the focus remains.
                    QTest::mouseClick(box, Qt::LeftButton);
                    if (box->view()->isVisible()) {
                        QTest::keyClick(box->view(), Qt::Key_Escape);  // closes the list, keeping the focus
                    }
                    QApplication::processEvents();
                } else {
                    QTest::mouseClick(target, Qt::LeftButton);
                }
                break;
            }
            case Step::Well: {
                QWidget* well = widget(step.control);
                const auto* source = forms::findControl(form.dialogTemplate(), step.control);
                const int column = step.number % 10;
                const int row = step.number / 10;
                // Centre of the cell: for a well 40 wide with 2 columns, column 1 gives x = 40 * 3
                // / 4 = 30. The template's well sizes must be non-zero.
                const QPoint centre(well->width() * (2 * column + 1) / (2 * source->wellColumns),
                                    well->height() * (2 * row + 1) / (2 * source->wellRows));
                QTest::mouseClick(well, Qt::LeftButton, {}, centre);
                break;
            }
            case Step::Enter: QTest::keyClick(keyTarget(), Qt::Key_Return); break;
            case Step::Escape: QTest::keyClick(keyTarget(), Qt::Key_Escape); break;
            case Step::Tab: QTest::keyClick(keyTarget(), Qt::Key_Tab); break;
            // close() sends the same close event a click on the close box gives.
            case Step::CloseBox: dialog.close(); break;
        }
        // Runs after every step so queued signals reach the form before the look.
        QApplication::processEvents();
        if (!dialog.endResult()) {
            look();
        }
    }
    outcome.end = ending(dialog.endResult());
    world.finish(outcome, form);
    return outcome;
}

// Compares two runs, naming the first fact that differs after each step.
void expectSame(const Outcome& fake, const Outcome& real) {
    EXPECT_EQ(fake.end, real.end);
    EXPECT_EQ(fake.result, real.result);
    EXPECT_EQ(fake.settingsWritten, real.settingsWritten);
    EXPECT_EQ(fake.fileDialogs, real.fileDialogs);
    EXPECT_EQ(fake.programsStarted, real.programsStarted);
    EXPECT_EQ(fake.messagesShown, real.messagesShown);
    // When the counts differ the looks cannot be paired, so the test stops here rather than
    // comparing step by step.
    ASSERT_EQ(fake.steps.size(), real.steps.size()) << "steps seen with the dialog open";
    for (std::size_t step = 0; step < fake.steps.size(); ++step) {
        const auto& a = fake.steps[step];
        const auto& b = real.steps[step];
        // The four-iterator mismatch stops at the shorter list; whichever side ran out prints
        // "nothing more".
        const auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
        if (left != a.end() || right != b.end()) {
            // The number counts looks taken, so after skipped steps it can lag the script's own
            // step positions.
            ADD_FAILURE() << (step == 0 ? std::string("at opening") : "after step " + std::to_string(step))
                          << ": the fake shows \"" << (left != a.end() ? *left : std::string("nothing more"))
                          << "\", the dialog \"" << (right != b.end() ? *right : std::string("nothing more")) << "\"";
        }
    }
}

// The scripts every form runs, made from its template: type into every box, pick every entry of every
// list, check every option, click in every well, scroll every bar, click every button, Enter on every
// control a user can focus without pressing it, Tab round the dialog, Escape and the close box.
std::vector<Script> scriptsFor(const forms::DialogTemplate& dialog) {
    std::vector<Step> typing;
    std::vector<Step> picking;
    std::vector<Step> checking;
    std::vector<Step> wells;
    std::vector<Step> scrolling;
    std::vector<std::string> buttons;
    std::vector<std::string> focusable;
    int tabStops = 0;
    for (const auto& control : dialog.controls) {
        const std::string name(control.name);
        const bool tabStop = (control.style & Style::TabStop) != 0 && forms::DialogRun::takesFocus(control);
        tabStops += tabStop ? 1 : 0;
        switch (control.kind) {
            case ControlKind::Edit:
                // Every Edit gets one Type step and counts as focusable whatever its style.
                typing.push_back({Step::Type, name, "a long text typed into " + name + ", past the edge #12345678"});
                focusable.push_back(name);
                break;
            case ControlKind::DropDown:
            case ControlKind::ListBox:
                for (int entry = 0; entry < static_cast<int>(control.items.size()); ++entry) {
                    picking.push_back({Step::Select, name, "", entry});
                }
                // A last pick returns to entry 0; with more than one entry this changes the
                // selection again, and with one entry it picks the entry already selected.
                picking.push_back({Step::Select, name, "", 0});
                // A drop-down is always focusable, since runQt focuses one that is no tab stop by
                // a click; a list box is focusable only as a tab stop.
                if (control.kind == ControlKind::DropDown || tabStop) {
                    focusable.push_back(name);
                }
                break;
            case ControlKind::OptionButton:
            case ControlKind::CheckBox:
                checking.push_back({Step::Click, name});
                if (tabStop) {
                    focusable.push_back(name);
                }
                break;
            case ControlKind::ColourWell:
                // Cells visited: top-left, bottom-right, row 0 column 1, and row 1 column 0. For a
                // 2 by 2 well these are 0, 11, 1 and 10.
                for (const int cell : {0, 10 * (control.wellRows - 1) + control.wellColumns - 1, 1, 10}) {
                    wells.push_back({Step::Well, name, "", cell});
                }
                break;
            case ControlKind::VScrollBar:
            case ControlKind::HScrollBar:
                // Positions: one past the minimum, the midpoint, the maximum, then back to the
                // minimum. For a range 0 to 100 these are 1, 50, 100 and 0.
                for (const int position : {control.rangeMin + 1, (control.rangeMin + control.rangeMax) / 2,
                                           control.rangeMax, control.rangeMin}) {
                    scrolling.push_back({Step::Scroll, name, "", position});
                }
                break;
            case ControlKind::PushButton:
            case ControlKind::PictureButton:
                buttons.push_back(name);
                if (tabStop) {
                    focusable.push_back(name);  // Tab reaches it without pressing it
                }
                break;
            default:
                if (tabStop) {
                    focusable.push_back(name);
                }
                break;
        }
    }
    // Takes its vector by value and appends, so typing itself stays unchanged for each later
    // script.
    const auto after = [](std::vector<Step> steps, std::initializer_list<Step> more) {
        steps.insert(steps.end(), more);
        return steps;
    };
    std::vector<Script> scripts = {
        {"opens", {}},
        {"types into every box", typing},
        {"picks every entry of every list", picking},
        {"checks every option", checking},
        {"clicks in every well", wells},
        {"scrolls every bar", scrolling},
        {"Enter at opening", {{Step::Enter}}},
        {"Tab round the dialog", std::vector<Step>(static_cast<std::size_t>(tabStops) + 1, Step{Step::Tab})},
        {"Escape after typing", after(typing, {{Step::Escape}})},
        {"the close box after typing", after(typing, {{Step::CloseBox}})},
    };
    for (const auto& button : buttons) {
        scripts.push_back({"clicks " + button + " after typing", after(typing, {{Step::Click, button}})});
    }
    for (const auto& control : focusable) {
        // The control is focused after the typing, then Enter goes to it, showing what Enter does
        // from each focusable control.
        scripts.push_back({"Enter in " + control, after(typing, {{Step::Focus, control}, {Step::Enter}})});
    }
    return scripts;
}

std::vector<std::string> registeredForms() {
    // Throwaway services used only to read each form's name for the test parameters.
    testing::FakeServices services;
    std::vector<std::string> names;
    for (const forms::Form* form : testing::makeAllForms(services)) {
        names.emplace_back(form->dialogTemplate().formName);
    }
    return names;
}

class EveryForm : public ::testing::TestWithParam<std::string> {};

// Every form the registry holds, with scripts made from its own template: a new dialog is covered as soon as
// it is registered.
TEST_P(EveryForm, TheFakeAndTheRealDialogAgreeOnEveryScriptMadeFromItsTemplate) {
    // The probe world is used only to read the template; each script then gets two fresh worlds,
    // so both sides start with equal services and fake answers.
    World probe;
    const forms::Form* form = probe.forms->registry().formNamed(GetParam());
    ASSERT_NE(form, nullptr);
    for (const auto& script : scriptsFor(form->dialogTemplate())) {
        SCOPED_TRACE(script.what);
        World fakeWorld;
        World realWorld;
        forms::Form* fakeForm = fakeWorld.forms->registry().formNamed(GetParam());
        forms::Form* realForm = realWorld.forms->registry().formNamed(GetParam());
        // The order in which C++ evaluates the two arguments is unspecified, so either run may go
        // first; their worlds and forms are separate, so the order does not matter.
        expectSame(runFake(*fakeForm, script.steps, fakeWorld), runQt(*realForm, script.steps, realWorld));
    }
}

INSTANTIATE_TEST_SUITE_P(FormDialogContract, EveryForm, ::testing::ValuesIn(registeredForms()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A small form for the rules no form of the program shows on its own: a close box handler that leaves the
// dialog open, a per-control Created binding, and a button that disables itself while it has the focus.
class RulesForm : public forms::Form {
public:
    RulesForm();

private:
    // Selects "three" when combo_1 is created; the outcomes test expects "combo_1 selected 2" and
    // "combo_1 text three" at opening.
    void onListCreated(forms::FormView& view) { view.setSelectedIndex("combo_1", 2); }
    void onClose(forms::FormView& view) { view.setText("textb_1", "closing"); }  // ends nothing
    // Copies the drop-down's text into textb_1, which shows whether a pick reached the form.
    void onPick(forms::FormView& view) { view.setText("textb_1", view.text("combo_1")); }
    // cb_1 holds the focus after the click that runs this, so the dialog must move the focus on
    // from a disabled control.
    void onDone(forms::FormView& view) { view.setEnabled("cb_1", false); }

    static constexpr std::string_view entries[] = {"one", "two", "three"};
    // Only textb_1 is a tab stop, and no button has CancelButton, so Escape falls to the close
    // handling.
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
    // Each binding names a control, or "" for the dialog itself as with CloseRequested.
    static const forms::EventBinding eventTable[];
};

constexpr forms::EventBinding RulesForm::eventTable[] = {
    {"combo_1", FormEvent::Created, forms::bindMember<&RulesForm::onListCreated>()},
    {"combo_1", FormEvent::SelectionChanged, forms::bindMember<&RulesForm::onPick>()},
    {"", FormEvent::CloseRequested, forms::bindMember<&RulesForm::onClose>()},
    {"cb_1", FormEvent::Click, forms::bindMember<&RulesForm::onDone>()},
};

// The static template and event table are passed to Form.
RulesForm::RulesForm() : Form(dialog, eventTable) {}

TEST(FormDialogContract, TheRulesFormAgreesInBothViews) {
    // The empty script checks only the look at opening.
    const Script scripts[] = {
        {"a selected drop-down entry reads as its text", {{Step::Select, "combo_1", "", 0}}},
        {"picking the entry already selected raises nothing", {{Step::Select, "combo_1", "", 2}}},
        {"a close handler that ends nothing still ends the dialog", {{Step::CloseBox}}},
        {"a control's Created binding fires at opening", {}},
        {"Escape without a cancel button is the close box", {{Step::Escape}}},
        {"a focused control that is disabled hands the focus on as Tab would", {{Step::Click, "cb_1"}}},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.what);
        World fakeWorld;
        World realWorld;
        RulesForm fakeForm;
        RulesForm realForm;
        expectSame(runFake(fakeForm, script.steps, fakeWorld), runQt(realForm, script.steps, realWorld));
    }
}

// The three faults the contract was written for, with the outcome written out.
TEST(FormDialogContract, TheRulesGiveTheseOutcomesInBothViews) {
    // The same expectations are checked against both runners through a function pointer. One World
    // serves the three runs in each pass, so its logs accumulate, but only looks and endings are
    // checked.
    for (auto* run : {&runFake, &runQt}) {
        SCOPED_TRACE(run == &runFake ? "fake" : "Qt");
        World world;
        RulesForm opening;
        const Outcome opened = run(opening, {{Step::Tab}}, world);
        // Two looks: one at opening and one after the Tab.
        ASSERT_EQ(opened.steps.size(), 2u);
        EXPECT_THAT(opened.steps[0], ::testing::Contains("combo_1 selected 2"));
        EXPECT_THAT(opened.steps[0], ::testing::Contains("combo_1 text three"));
        EXPECT_THAT(opened.steps[1], ::testing::Contains("focus textb_1"));
        RulesForm picking;
        const Outcome picked = run(picking, {{Step::Select, "combo_1", "", 1}}, world);
        ASSERT_EQ(picked.steps.size(), 2u);
        EXPECT_THAT(picked.steps[1], ::testing::Contains("textb_1 text two"));
        RulesForm closing;
        // onClose only sets text, yet the close box still ends the dialog with Cancel.
        EXPECT_EQ(run(closing, {{Step::CloseBox}}, world).end, "ended Cancel");
    }
}

}  // namespace
}  // namespace tessalin::qt
