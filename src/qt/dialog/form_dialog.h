#pragma once

#include <QDialog>
#include <optional>

#include "forms/dialog_run.h"
#include "forms/form.h"
#include "qt/dialog/dialog_units.h"
#include "qt/dialog/dialog_view.h"

namespace tessalin::qt {

// A modal dialog built afresh from a form's template, whose user actions go to the form's event table:
// clicks, selection changes, scrolling, focus and the close box. What Enter, Escape and the close box do and
// which events an opening raises are the shared rules of forms::DialogRun; this class finds the widgets.
// Made and destroyed by runForm for each opening; the form outlives it.
class FormDialog : public QDialog {
    Q_OBJECT

public:
    FormDialog(forms::Form& form, QWidget* parent = nullptr);

    // The form's handlers see the dialog through this view.
    forms::FormView& view() { return controls; }
    const DialogUnits& units() const { return dialogUnits; }
    // How a handler or the close box ended the dialog; nothing while it is open.
    std::optional<forms::EndCode> endResult() const { return rules.endCode(); }

    // Raises the opening's Created events and gives the focus to the first tab stop. run() begins with it; tests
    // that drive a shown dialog without its modal loop call it themselves.
    void start();

    // Starts the dialog, centres the dialog on its parent's window (or on the screen) and
    // runs it modally; returns how the form ended it.
    forms::EndCode run();

    // What pressing Enter, Escape and the close box do; public so the main window's tests can drive them.
    void pressEnter();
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
    void finish(forms::EndCode code);
    void press(std::string_view button);
    void centre();

    forms::Form& form;
    DialogUnits dialogUnits;
    DialogView controls;
    forms::DialogRun rules;
    bool running = false;
};

// Builds the form's dialog, runs it modally over parent and returns how it ended.
forms::EndCode runForm(forms::Form& form, QWidget* parent);

}  // namespace tessalin::qt
