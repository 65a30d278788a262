/*
 * Applies the dialog rules on top of a Form and its FormView. open raises the Created events, and
 * raise forwards later events to Form::dispatch until end has recorded an ending. The key and
 * focus queries answer from the template together with the view's enabled state. The view calls
 * end from its endDialog, so once a handler ends the dialog every later raise does nothing;
 * requestClose relies on this to see whether the CloseRequested handler ended it.
 */
#include "forms/dialog_run.h"

namespace tessalin::forms {

DialogRun::DialogRun(Form& form, FormView& view) : form(form), view(view) {}

void DialogRun::open() {
    // Clearing the ending first means no ending left over from before can make raise drop the
    // Created events below.
    ended.reset();
    raise("", FormEvent::Created);
    // Created is raised for every control, and dispatch runs nothing for a control without a
    // binding; if a Created handler ends the dialog, raise drops the rest.
    for (const auto& control : form.dialogTemplate().controls) {
        raise(control.name, FormEvent::Created);
    }
}

void DialogRun::raise(std::string_view control, FormEvent event) {
    if (ended) {
        return;  // the dialog is closing; late signals of its controls are not the user's doing
    }
    form.dispatch(view, control, event);
}

bool DialogRun::end(EndCode code) {
    if (ended) {
        return false;
    }
    ended = code;
    return true;
}

const ControlTemplate* DialogRun::pushButton(std::string_view control) const {
    // An empty name would match a template control left without a name, so it is turned away
    // before the lookup.
    const ControlTemplate* found = control.empty() ? nullptr : findControl(form.dialogTemplate(), control);
    if (found == nullptr || found->kind != ControlKind::PushButton || !view.isEnabled(found->name)) {
        return nullptr;
    }
    return found;
}

bool DialogRun::typesLineBreak(std::string_view focusedControl) const {
    const ControlTemplate* focused =
        focusedControl.empty() ? nullptr : findControl(form.dialogTemplate(), focusedControl);
    // All five conditions must hold, so a read-only or disabled multi-line box leaves Enter to the
    // buttons.
    return focused != nullptr && focused->kind == ControlKind::Edit && (focused->style & Style::MultiLine) != 0 &&
           (focused->style & Style::ReadOnly) == 0 && view.isEnabled(focused->name);
}

std::string_view DialogRun::enterButton(std::string_view focusedControl) const {
    if (typesLineBreak(focusedControl)) {
        return {};
    }
    if (const ControlTemplate* focused = pushButton(focusedControl)) {
        return focused->name;
    }
    // The first usable DefaultButton in template order wins; a disabled one is skipped, so a later
    // marked button may answer instead.
    for (const auto& control : form.dialogTemplate().controls) {
        if ((control.style & Style::DefaultButton) != 0 && pushButton(control.name) != nullptr) {
            return control.name;
        }
    }
    return {};
}

bool DialogRun::takesFocus(const ControlTemplate& control) {
    switch (control.kind) {
        case ControlKind::Label:
        case ControlKind::PictureBox:
        case ControlKind::GroupBox:
        case ControlKind::BlackFrame:
        case ControlKind::VSplitBar:
        case ControlKind::HSplitBar: return false;
        // Disabled state is not checked here; tabReaches adds it.
        default: return (control.style & Style::Hidden) == 0;
    }
}

bool DialogRun::tabReaches(const ControlTemplate& control) const {
    return (control.style & Style::TabStop) != 0 && takesFocus(control) && view.isEnabled(control.name);
}

std::string_view DialogRun::firstFocus() const {
    for (const auto& control : form.dialogTemplate().controls) {
        if (tabReaches(control)) {
            return control.name;
        }
    }
    return {};
}

std::string_view DialogRun::nextTabStop(std::string_view control) const {
    const auto controls = form.dialogTemplate().controls;
    std::size_t from = controls.size();
    // The scan does not stop at a match, so with duplicate names the last one is where Tab starts.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].name == control) {
            from = i;
        }
    }
    // An empty or unknown name starts Tab from the top, as the first focus.
    if (from == controls.size()) {
        return firstFocus();
    }
    // Stepping size times ends on the start itself, so a lone reachable control returns its own
    // name. With 3 controls and from = 2, steps 1 to 3 visit indices 0, 1 and 2.
    for (std::size_t step = 1; step <= controls.size(); ++step) {
        const auto& next = controls[(from + step) % controls.size()];
        if (tabReaches(next)) {
            return next.name;
        }
    }
    return {};
}

std::string_view DialogRun::focusAfterDisabling(std::string_view control) const {
    const std::string_view next = nextTabStop(control);
    // nextTabStop returns the control itself only when no other control is reachable, and that
    // case becomes empty.
    return next == control ? std::string_view() : next;
}

std::string_view DialogRun::escapeButton() const {
    for (const auto& control : form.dialogTemplate().controls) {
        if ((control.style & Style::CancelButton) != 0 && pushButton(control.name) != nullptr) {
            return control.name;
        }
    }
    return {};
}

void DialogRun::requestClose() {
    if (ended) {
        return;
    }
    // The handler may end the dialog itself: the base's cancel binding does, unless the form's
    // table binds CloseRequested too.
    form.dispatch(view, "", FormEvent::CloseRequested);
    // ended is set through end, which the view calls from endDialog, so it shows whether the
    // handler ended the dialog.
    if (!ended) {
        view.endDialog(EndCode::Cancel);  // a close box always closes, whatever its handler did
    }
}

}  // namespace tessalin::forms
