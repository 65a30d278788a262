#include "forms/dialog_run.h"

namespace tessalin::forms {

DialogRun::DialogRun(Form& form, FormView& view) : form(form), view(view) {}

void DialogRun::open() {
    ended.reset();
    raise("", FormEvent::Created);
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
    const ControlTemplate* found = control.empty() ? nullptr : findControl(form.dialogTemplate(), control);
    if (found == nullptr || found->kind != ControlKind::PushButton || !view.isEnabled(found->name)) {
        return nullptr;
    }
    return found;
}

std::string_view DialogRun::enterButton(std::string_view focusedControl) const {
    if (const ControlTemplate* focused = pushButton(focusedControl)) {
        return focused->name;
    }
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
        default: return (control.style & Style::Hidden) == 0;
    }
}

std::string_view DialogRun::firstFocus() const {
    for (const auto& control : form.dialogTemplate().controls) {
        if ((control.style & Style::TabStop) != 0 && takesFocus(control) && view.isEnabled(control.name)) {
            return control.name;
        }
    }
    return {};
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
    form.dispatch(view, "", FormEvent::CloseRequested);
    if (!ended) {
        view.endDialog(EndCode::Cancel);  // a close box always closes, whatever its handler did
    }
}

}  // namespace tessalin::forms
