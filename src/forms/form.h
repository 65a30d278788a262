#pragma once

#include <span>
#include <string>
#include <string_view>

#include "forms/form_template.h"
#include "forms/form_view.h"

namespace tessalin::forms {

// What a control (or the form itself) tells its form.
enum class FormEvent {
    Created,  // the dialog's controls exist; control name is empty for the form itself
    Click,
    SelectionChanged,
    Scrolled,
    FocusReceived,
    CloseRequested,  // the close box; control name is empty
};

class Form;

template <typename T>
struct MemberClass;
template <typename C>
struct MemberClass<void (C::*)(FormView&)> {
    using type = C;
};

// A handler bound to (control, event). An empty control name stands for the form itself.
struct EventBinding {
    std::string_view control;
    FormEvent event;
    void (*handler)(Form& form, FormView& view);
};

// A dialog form: one object per dialog class, created with the main window and kept until it ends.
// Its controls exist only while the dialog is open; handlers reach them through FormView.
class Form {
public:
    virtual ~Form() = default;

    virtual const DialogTemplate& dialogTemplate() const = 0;
    virtual std::span<const EventBinding> bindings() const = 0;

    // Runs every handler bound to (control, event); returns whether any was bound.
    bool dispatch(FormView& view, std::string_view control, FormEvent event);

    // Escape or the close box with no CloseRequested binding: the form's cancel behaviour.
    // The default ends the dialog with result 2.
    virtual void cancelled(FormView& view);
};

// A form that produces a text for the main window to insert: OK sets it, Cancel and the close box empty it,
// opening leaves it alone.
class ResultForm : public Form {
public:
    const std::string& result() const { return resultText; }

protected:
    std::string resultText;
};

// Turns a member function of a form class into a handler: bindMember<&tables::onOk>().
template <auto Member>
constexpr auto bindMember() {
    return +[](Form& form, FormView& view) {
        using Class = typename MemberClass<decltype(Member)>::type;
        (static_cast<Class&>(form).*Member)(view);
    };
}

}  // namespace tessalin::forms
