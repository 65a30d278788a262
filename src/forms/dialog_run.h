#pragma once

#include <optional>
#include <string_view>

#include "forms/form.h"
#include "forms/form_view.h"

namespace tessalin::forms {

// The rules every dialog keeps, whatever draws it: which events an opening raises, that a closed dialog
// raises no more, which button Enter and Escape press, and that the close box always ends the dialog.
// Each view (the Qt dialog, the tests' fake) owns one per opening and reports the user's actions to it;
// the view only finds the widget and presses it.
class DialogRun {
public:
    DialogRun(Form& form, FormView& view);

    // Raises Created for the form, then for every control that binds it, in template order.
    void open();

    // Hands an event to the form unless the dialog has ended.
    void raise(std::string_view control, FormEvent event);

    // Records the ending; returns false when the dialog had already ended (the first ending counts). The view
    // calls it from its endDialog.
    bool end(EndCode code);
    std::optional<EndCode> endCode() const { return ended; }
    bool isOpen() const { return !ended.has_value(); }

    // Whether Enter belongs to the focused control: a multi-line box that can be typed in takes it as a line
    // break, and no button is pressed.
    bool typesLineBreak(std::string_view focusedControl) const;

    // The push button Enter presses: none when the focused control types a line break, else the focused push
    // button, else the button the template marks as default; only an enabled one. A template that marks none
    // has no default: Enter then presses only a focused push button. Empty: Enter does nothing.
    std::string_view enterButton(std::string_view focusedControl) const;

    // Whether Tab reaches the control: an enabled, shown tab stop that takes the focus.
    bool tabReaches(const ControlTemplate& control) const;

    // Where Tab goes from the control: the next control in template order that Tab reaches, going round to the
    // first; the control itself when it is the only one; empty when there is none.
    std::string_view nextTabStop(std::string_view control) const;

    // Where the focus goes when the focused control is disabled: as Tab from it, but never back to it.
    std::string_view focusAfterDisabling(std::string_view control) const;

    // The control that has the focus when the dialog shows: the first enabled tab stop in template order, or
    // empty.
    std::string_view firstFocus() const;

    // Whether clicking the control moves the focus to it (labels, frames and split bars never take it).
    static bool takesFocus(const ControlTemplate& control);

    // The push button Escape presses: the enabled one the template marks as cancel button. Empty: Escape acts
    // as the close box.
    std::string_view escapeButton() const;

    // The close box: raises CloseRequested (the form's binding, or the base's cancel), and ends the dialog with
    // EndCode::Cancel (through the view's endDialog) when the handler left it open.
    void requestClose();

private:
    const ControlTemplate* pushButton(std::string_view control) const;

    Form& form;
    FormView& view;
    std::optional<EndCode> ended;
};

}  // namespace tessalin::forms
