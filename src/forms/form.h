#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "forms/form_template.h"
#include "forms/form_view.h"

namespace tessalin::forms {

// What a control (or the form itself) tells its form.
enum class FormEvent {
    Created,  // the dialog opened: the form's own binding first, then each control's, in template order
    Click,
    SelectionChanged,
    Scrolled,
    FocusReceived,
    CloseRequested,  // the close box (or Escape without a cancel button); control name is empty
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
    std::string_view control = {};
    FormEvent event = FormEvent::Click;
    void (*handler)(Form& form, FormView& view) = nullptr;
};

// A dialog form: one object per dialog class, created with the main window and kept until it ends.
// Its controls exist only while the dialog is open; handlers reach them through FormView.
//
// A form class declares its handlers and its table private:
//     static const forms::EventBinding eventTable[];
// and returns the table from bindings(). The base answers the cancel button (when the constructor names one)
// and the close box itself; a binding of the form's own table for the same control and event replaces it.
class Form {
public:
    virtual ~Form() = default;

    virtual const DialogTemplate& dialogTemplate() const = 0;
    virtual std::span<const EventBinding> bindings() const = 0;

    // The bindings the base class answers: the cancel button's click and the close box.
    std::span<const EventBinding> baseBindings() const;

    // Runs every handler of the form's table bound to (control, event), or else the base's; returns whether
    // any ran.
    bool dispatch(FormView& view, std::string_view control, FormEvent event);

protected:
    // cancelButton: the push button that cancels, e.g. "cb_2"; empty when the form has none of its own.
    explicit Form(std::string_view cancelButton = {});

    // The cancel button and the close box: the default ends the dialog with EndCode::Cancel.
    virtual void cancel(FormView& view);

private:
    static void cancelOf(Form& form, FormView& view) { form.cancel(view); }

    std::array<EventBinding, 2> cancelBindings;
    std::size_t cancelBindingCount = 0;
};

// A form that produces a text for the main window to insert: OK sets it (accept), Cancel and the close box
// empty it, opening leaves it alone.
class ResultForm : public Form {
public:
    const std::string& result() const { return resultText; }

protected:
    explicit ResultForm(std::string_view cancelButton = "cb_2") : Form(cancelButton) {}

    // Keeps text as the result and ends the dialog with EndCode::Ok.
    void accept(FormView& view, std::string text);
    void cancel(FormView& view) override;

private:
    std::string resultText;
};

// Turns a member function of a form class into a handler: bindMember<&tables::onOk>(). The table is a static
// member of the class, so it may name private handlers.
template <auto Member>
constexpr auto bindMember() {
    return +[](Form& form, FormView& view) {
        using Class = typename MemberClass<decltype(Member)>::type;
        (static_cast<Class&>(form).*Member)(view);
    };
}

}  // namespace tessalin::forms
