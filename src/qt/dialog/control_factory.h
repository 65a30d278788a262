#pragma once

#include <QButtonGroup>
#include <QFont>
#include <QStringList>
#include <QWidget>

#include "forms/form_template.h"
#include "qt/dialog/dialog_units.h"

namespace tessalin::qt {

// Makes the widgets of a dialog template, one control at a time and in template order, each in its opening
// state: the right kind of widget at its place in pixels, named after the control, with its font, colours,
// tooltip, focus policy and style flags applied. Option buttons are put into exclusive groups as it goes:
// every option button marked as a group start opens a new group. Owned by the dialog being built.
class ControlFactory {
public:
    ControlFactory(QWidget* dialog, const DialogUnits& units);

    QWidget* create(const forms::ControlTemplate& control);

private:
    QWidget* createWidget(const forms::ControlTemplate& control);
    QWidget* createLabel(const forms::ControlTemplate& control);
    QWidget* createEdit(const forms::ControlTemplate& control);
    QWidget* createPictureButton(const forms::ControlTemplate& control);
    QWidget* createPictureBox(const forms::ControlTemplate& control);
    QWidget* createOptionButton(const forms::ControlTemplate& control);
    QWidget* createDropDown(const forms::ControlTemplate& control);
    QWidget* createColourWell(const forms::ControlTemplate& control);
    void applyCommon(QWidget* widget, const forms::ControlTemplate& control);

    QWidget* dialog;
    DialogUnits units;
    QButtonGroup* optionGroup = nullptr;
};

// The entries of a list in the order the list shows them (forms::entriesInListOrder).
QStringList entriesInListOrder(const forms::ControlTemplate& control, const QStringList& entries);

// How many entries an open drop-down list shows at once: the room below the closed box, out of the
// drop-down height, divided by the height of one entry; at least one.
int visibleDropDownItems(int dropHeight, int closedHeight, int itemHeight);

// Gives the widget a background of its own in that colour, behind text and around it, and keeps the colour
// in its backgroundProperty, so it reads back whatever the widget does with its palette.
void paintBackground(QWidget* widget, const forms::Rgb& colour);
inline constexpr char backgroundProperty[] = "tessalinBackground";

// The focus a control takes: none for decoration and labels, by Tab and click for tab stops, by click otherwise.
Qt::FocusPolicy focusPolicyFor(const forms::ControlTemplate& control);

}  // namespace tessalin::qt
