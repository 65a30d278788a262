/*
 * Helpers that lead a FakeFormView out of a form's dialog. They list the ways to leave without OK,
 * name each way and take one. They also find the OK button and fill every control a user can
 * reach, so that a way out or a confirm has changes to act on. confirm clicks OK. If the dialog is
 * still open, it types "1" into each box and clicks OK a second time.
 */
#include "support/ways_out.h"

namespace tessalin::testing {

using forms::ControlKind;

const char* nameOf(WayOut way) {
    switch (way) {
        case WayOut::CancelButton: return "the cancel button";
        case WayOut::Escape: return "Escape";
        case WayOut::CloseBox: return "the close box";
    }
    // Reached only for a value that is not one of the three enumerators, such as one made by a
    // cast.
    return "?";
}

std::vector<WayOut> waysOut(const forms::Form& form) {
    std::vector<WayOut> ways;
    // An empty cancel name means the form has no cancel button, so Escape and the close box are
    // then the only two ways.
    if (!form.cancelButton().empty()) {
        ways.push_back(WayOut::CancelButton);
    }
    ways.push_back(WayOut::Escape);
    ways.push_back(WayOut::CloseBox);
    return ways;
}

void leave(FakeFormView& view, const forms::Form& form, WayOut way) {
    switch (way) {
        case WayOut::CancelButton: view.click(form.cancelButton()); break;
        case WayOut::Escape: view.pressEscape(); break;
        case WayOut::CloseBox: view.closeBox(); break;
    }
}

std::string okButton(const forms::Form& form) {
    const auto& dialog = form.dialogTemplate();
    for (const auto& control : dialog.controls) {
        // The default-button pass runs first and skips the cancel button even when the template
        // marks it default. The pass on the "OK" or "&OK" caption runs only when that first pass
        // finds nothing.
        if (control.kind == ControlKind::PushButton && (control.style & forms::Style::DefaultButton) != 0 &&
            control.name != form.cancelButton()) {
            return std::string(control.name);
        }
    }
    for (const auto& control : dialog.controls) {
        if (control.kind == ControlKind::PushButton && (control.text == "OK" || control.text == "&OK")) {
            return std::string(control.name);
        }
    }
    return {};
}

namespace {

void typeEverywhere(FakeFormView& view, const forms::Form& form, bool numbers) {
    for (const auto& control : form.dialogTemplate().controls) {
        const std::string name(control.name);
        // Checked again for each control, because a click or a type can end the dialog or disable
        // a later control. Hidden controls are skipped, since a user can't reach them.
        if (!view.isOpen() || !view.isEnabled(name) || (control.style & forms::Style::Hidden) != 0) {
            continue;
        }
        if (control.kind == ControlKind::Edit) {
            // With numbers set, each box gets "1" and option and check boxes are left as they are.
            // Otherwise each box gets a text naming it, so every value differs.
            view.type(name, numbers ? std::string("1") : "changed in " + name);
        } else if (!numbers && (control.kind == ControlKind::OptionButton || control.kind == ControlKind::CheckBox)) {
            view.click(name);
        }
    }
}

}  // namespace

void changeEverything(FakeFormView& view, const forms::Form& form) {
    typeEverywhere(view, form, false);
}

void confirm(FakeFormView& view, const forms::Form& form) {
    const std::string ok = okButton(form);
    view.click(ok);
    // A dialog still open after the first OK gets every box retyped as "1" and one more click.
    // Whether it closes then is up to the caller to check.
    if (view.isOpen()) {
        typeEverywhere(view, form, true);
        view.click(ok);
    }
}

}  // namespace tessalin::testing
