/*
 * Checks a dialog template and its event bindings for faults that would otherwise appear only at
 * run time, and collects one sentence per problem. checkTemplate first tests the dialog's own
 * size. It then runs the control checks, the binding checks and the unanswered-button check in
 * that order, each appending to one shared list, so the problems come out grouped that way.
 * checkForm merges the form's own bindings with the base's before checking, so a Cancel that the
 * base answers counts as answered.
 */
#include "forms/template_check.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace tessalin::forms {

namespace {

std::string quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// Names each event for the problem sentences; the trailing "?" covers a value that matches none of
// the switch's cases.
const char* eventName(FormEvent event) {
    switch (event) {
        case FormEvent::Created: return "Created";
        case FormEvent::Click: return "Click";
        case FormEvent::SelectionChanged: return "SelectionChanged";
        case FormEvent::Scrolled: return "Scrolled";
        case FormEvent::FocusReceived: return "FocusReceived";
        case FormEvent::CloseRequested: return "CloseRequested";
    }
    return "?";
}

// Walks the controls once, keeping the ids and names seen so far, so every repeat after the first
// gives its own sentence. An empty name is reported by id and never enters the name set, so two
// unnamed controls are not reported as a duplicate name.
void checkControls(const DialogTemplate& dialog, std::vector<std::string>& problems) {
    std::set<int> ids;
    std::set<std::string_view> names;
    int defaultButtons = 0;
    int cancelButtons = 0;
    for (const auto& control : dialog.controls) {
        const std::string who = "control " + quoted(control.name);
        if (control.name.empty()) {
            problems.push_back("control " + std::to_string(control.id) + " has no name");
        } else if (!names.insert(control.name).second) {
            problems.push_back("the name " + quoted(control.name) + " is used twice");
        }
        if (!ids.insert(control.id).second) {
            problems.push_back("the id " + std::to_string(control.id) + " is used twice");
        }
        if (control.width <= 0 || control.height <= 0) {
            problems.push_back(who + " has no size");
        }
        // The top left corner must lie in the dialog; the rest may run past its edge and be cut off, as
        // drop-down lists reaching below the dialog and a few long labels do.
        if (control.x < 0 || control.y < 0 || control.x >= dialog.width || control.y >= dialog.height) {
            problems.push_back(who + " lies outside the dialog");
        }
        if (control.kind == ControlKind::ColourWell && (control.wellColumns <= 0 || control.wellRows <= 0)) {
            problems.push_back(who + " is a colour well without cells");
        }
        const bool list = control.kind == ControlKind::DropDown || control.kind == ControlKind::ListBox;
        // A selected value of -1 means no first entry. Any other value must index the items of a
        // drop-down or list box, so a control of another kind with selected 0 fails, and a list of
        // three items accepts 0 to 2.
        if (control.selected < -1 ||
            (control.selected >= 0 && (!list || control.selected >= std::ssize(control.items)))) {
            problems.push_back(who + " starts on an entry it does not have");
        }
        // These are counted rather than reported at once, so any number of extra default or cancel
        // buttons gives a single sentence after the loop.
        defaultButtons += (control.style & Style::DefaultButton) != 0 ? 1 : 0;
        cancelButtons += (control.style & Style::CancelButton) != 0 ? 1 : 0;
    }
    if (defaultButtons > 1) {
        problems.push_back("more than one default button");
    }
    if (cancelButtons > 1) {
        problems.push_back("more than one cancel button");
    }
}

// A push button nobody answers looks like it works and does nothing; a forgotten Cancel is the usual one.
void checkButtonsAnswered(const DialogTemplate& dialog, std::span<const EventBinding> bindings,
                          std::vector<std::string>& problems) {
    for (const auto& control : dialog.controls) {
        // A disabled button cannot be clicked and so needs no handler; controls of every other
        // kind are skipped too.
        if (control.kind != ControlKind::PushButton || (control.style & Style::Disabled) != 0) {
            continue;
        }
        const bool answered = std::any_of(bindings.begin(), bindings.end(), [&](const EventBinding& binding) {
            return binding.event == FormEvent::Click && binding.control == control.name;
        });
        if (!answered) {
            problems.push_back("the push button " + quoted(control.name) +
                               " does nothing: no handler is bound to its Click");
        }
    }
}

// A binding with an empty control belongs to the form, which raises only Created and
// CloseRequested. A named binding must name an existing control and may not take CloseRequested. A
// null handler is reported in addition to any placement fault, so one binding can give two
// sentences.
void checkBindings(const DialogTemplate& dialog, std::span<const EventBinding> bindings,
                   std::vector<std::string>& problems) {
    for (const auto& binding : bindings) {
        const std::string what = std::string(eventName(binding.event)) + " of " +
                                 (binding.control.empty() ? std::string("the form") : quoted(binding.control));
        if (binding.handler == nullptr) {
            problems.push_back("the handler for " + what + " is missing");
        }
        const bool formEvent = binding.event == FormEvent::Created || binding.event == FormEvent::CloseRequested;
        if (binding.control.empty()) {
            if (!formEvent) {
                problems.push_back("a handler is bound to " + what + ", which the form never raises");
            }
        } else if (findControl(dialog, binding.control) == nullptr) {
            problems.push_back("a handler is bound to " + what + ", which is no control of the dialog");
        } else if (binding.event == FormEvent::CloseRequested) {
            problems.push_back("a handler is bound to " + what + ", which only the form raises");
        }
    }
}

}  // namespace

std::vector<std::string> checkTemplate(const DialogTemplate& dialog, std::span<const EventBinding> bindings) {
    std::vector<std::string> problems;
    if (dialog.width <= 0 || dialog.height <= 0) {
        problems.push_back("the dialog has no size");
    }
    checkControls(dialog, problems);
    checkBindings(dialog, bindings, problems);
    checkButtonsAnswered(dialog, bindings, problems);
    return problems;
}

std::vector<std::string> checkForm(const Form& form) {
    std::vector<EventBinding> answered(form.bindings().begin(), form.bindings().end());
    answered.insert(answered.end(), form.baseBindings().begin(), form.baseBindings().end());
    return checkTemplate(form.dialogTemplate(), answered);
}

}  // namespace tessalin::forms
