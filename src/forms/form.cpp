#include "forms/form.h"

namespace tessalin::forms {

bool Form::dispatch(FormView& view, std::string_view control, FormEvent event) {
    bool handled = false;
    for (const auto& binding : bindings()) {
        if (binding.event == event && binding.control == control) {
            binding.handler(*this, view);
            handled = true;
        }
    }
    return handled;
}

void Form::cancelled(FormView& view) {
    view.endDialog(2);
}

std::string selectedText(const FormView& view, std::string_view control) {
    const int index = view.selectedIndex(control);
    const auto entries = view.items(control);
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return {};
    }
    return entries[static_cast<std::size_t>(index)];
}

}  // namespace tessalin::forms
