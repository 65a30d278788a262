#pragma once

#include <QDialog>
#include <optional>

#include "forms/form.h"
#include "qt/dialog/dialog_units.h"
#include "qt/dialog/dialog_view.h"

namespace tessalin::qt {

// A modal dialog built afresh from a form's template, whose user actions go to the form's event table:
// clicks, selection changes, scrolling, focus and the close box. Enter presses the default button; Escape
// presses the cancel button, or closes the dialog when there is none. Closing (close box, or Escape without
// a cancel button) raises the form's CloseRequested event when the form binds one, and its cancel behaviour
// otherwise; a dialog that is still open after that ends with result 2, so a close box always closes.
// Made and destroyed by runForm for each opening; the form outlives it.
class FormDialog : public QDialog {
    Q_OBJECT

public:
    FormDialog(forms::Form& form, QWidget* parent = nullptr);

    // The form's handlers see the dialog through this view.
    forms::FormView& view() { return controls; }
    const DialogUnits& units() const { return dialogUnits; }
    // The result a handler or the close behaviour ended the dialog with; nothing while it is open.
    std::optional<int> endResult() const { return endedWith; }

    // Raises the form's Created event, centres the dialog on its parent's window (or on the screen) and runs it
    // modally; returns the result the form ended it with.
    int run();

    // What pressing Escape and the close box do; public so the main window's tests can drive them.
    void pressEscape();
    void requestClose();

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void connectEvents(const forms::ControlTemplate& control, QWidget* widget);
    void dispatch(std::string_view control, forms::FormEvent event);
    void finish(int result);
    void centre();

    forms::Form& form;
    DialogUnits dialogUnits;
    DialogView controls;
    std::optional<int> endedWith;
    bool running = false;
};

// Builds the form's dialog, runs it modally over parent and returns its result.
int runForm(forms::Form& form, QWidget* parent);

}  // namespace tessalin::qt
