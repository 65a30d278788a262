/*
 * Routes a control's event to the form's own handlers, falling back to the base's cancel bindings,
 * and reads a list's selected entry through the view. The base bindings sit in a two-slot array
 * filled by the constructor, and baseBindings exposes only the filled slots.
 */
#include "forms/form.h"

namespace tessalin::forms {

Form::Form(const DialogTemplate& dialog, std::span<const EventBinding> bindings, std::string_view cancelButton)
    : shown(&dialog), table(bindings), cancelName(cancelButton) {
    // The close box is always bound, and the cancel button's click only when a name is given, so
    // the count is 1 or 2.
    cancelBindings[cancelBindingCount++] = {"", FormEvent::CloseRequested, &cancelOf};
    if (!cancelButton.empty()) {
        cancelBindings[cancelBindingCount++] = {cancelButton, FormEvent::Click, &cancelOf};
    }
}

std::span<const EventBinding> Form::baseBindings() const {
    return std::span<const EventBinding>(cancelBindings.data(), cancelBindingCount);
}

bool Form::dispatch(FormView& view, std::string_view control, FormEvent event) {
    bool handled = false;
    for (const auto& binding : bindings()) {
        if (binding.event == event && binding.control == control) {
            binding.handler(*this, view);
            handled = true;
        }
    }
    // Any match in the form's own table suppresses every base binding for that control and event,
    // so the form's handler replaces the default cancel.
    if (handled) {
        return true;
    }
    for (const auto& binding : baseBindings()) {
        if (binding.event == event && binding.control == control) {
            binding.handler(*this, view);
            handled = true;
        }
    }
    return handled;
}

void Form::cancel(FormView& view) {
    view.endDialog(EndCode::Cancel);
}

std::string selectedText(const FormView& view, std::string_view control) {
    const int index = view.selectedIndex(control);
    const auto entries = view.items(control);
    // An index of -1, or one at or past the number of entries, gives empty text instead of reading
    // out of range.
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return {};
    }
    return entries[static_cast<std::size_t>(index)];
}

}  // namespace tessalin::forms
