#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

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

// A dialog form: one object per dialog, created with the main window and kept until it ends. Its controls
// exist only while the dialog is open; handlers reach them through FormView.
//
// A form class hands its template and its event table to the base:
//     static const forms::EventBinding eventTable[];   // private, so it may name private handlers
//     Mailtoform::Mailtoform() : ResultForm(dialog, eventTable) {}
// One class may serve several templates, each with its own table, chosen when the object is made. The base
// answers the cancel button (when the constructor names one) and the close box itself; a binding of the form's
// own table for the same control and event replaces it.
class Form {
public:
    virtual ~Form() = default;

    // The template and the table given to the constructor. A form that makes its template at run time may
    // override both.
    virtual const DialogTemplate& dialogTemplate() const { return *shown; }
    virtual std::span<const EventBinding> bindings() const { return table; }

    // The bindings the base class answers: the cancel button's click and the close box.
    std::span<const EventBinding> baseBindings() const;

    // The push button the base answers as Cancel; empty when the form names none.
    std::string_view cancelButton() const { return cancelName; }

    // What the last ending left for the caller, written as text: the text a wizard inserts, the value a chooser
    // picked. Empty when the dialog leaves nothing (Cancel, the close box), and always for a form that only
    // shows something or stores settings.
    virtual std::string resultText() const { return {}; }

    // Runs every handler of the form's table bound to (control, event), or else the base's; returns whether
    // any ran.
    bool dispatch(FormView& view, std::string_view control, FormEvent event);

protected:
    // dialog and bindings must outlive the form: a constexpr template and the class's static table.
    // cancelButton: the push button that cancels, e.g. "cb_2"; empty when the form has none of its own.
    Form(const DialogTemplate& dialog, std::span<const EventBinding> bindings, std::string_view cancelButton = {});

    // The cancel button and the close box: the default ends the dialog with EndCode::Cancel.
    virtual void cancel(FormView& view);

private:
    static void cancelOf(Form& form, FormView& view) { form.cancel(view); }

    const DialogTemplate* shown;
    std::span<const EventBinding> table;
    std::string_view cancelName;
    std::array<EventBinding, 2> cancelBindings;
    std::size_t cancelBindingCount = 0;
};

// The text of a form's value for resultText(); a value of another type needs an overload of its own.
inline std::string resultTextOf(const std::string& value) {
    return value;
}

// A form that leaves one value for its caller: set while the dialog runs (keep) or by OK (accept), emptied by
// Cancel and the close box, left alone by an opening. The cancel button is cb_2 unless the constructor names
// another.
template <typename Value>
class ValueForm : public Form {
public:
    const Value& value() const { return kept; }
    std::string resultText() const override { return resultTextOf(kept); }

protected:
    ValueForm(const DialogTemplate& dialog, std::span<const EventBinding> bindings,
              std::string_view cancelButton = "cb_2")
        : Form(dialog, bindings, cancelButton) {}

    // Sets the value without ending the dialog.
    void keep(Value value) { kept = std::move(value); }
    // Keeps the value and ends the dialog with EndCode::Ok.
    void accept(FormView& view, Value value) {
        kept = std::move(value);
        view.endDialog(EndCode::Ok);
    }
    // Ends the dialog with EndCode::Ok, leaving the value as it is.
    void accept(FormView& view) { view.endDialog(EndCode::Ok); }
    void cancel(FormView& view) override {
        kept = Value{};
        Form::cancel(view);
    }

private:
    Value kept{};
};

// A form that produces a text for the main window to insert: OK sets it (accept), Cancel and the close box
// empty it, opening leaves it alone. The main window inserts result() after every opening of a ResultForm.
class ResultForm : public ValueForm<std::string> {
public:
    const std::string& result() const { return value(); }

protected:
    using ValueForm::ValueForm;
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
