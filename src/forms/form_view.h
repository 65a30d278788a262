#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/form_template.h"

namespace tessalin::forms {

// How a dialog ended. OK is every ending a form accepts (including the about box's only way out), Cancel
// the Cancel button, Escape and the close box.
enum class EndCode { Ok = 1, Cancel = 2 };

// A cell of a colour well, as column and row.
struct WellCell {
    int column = 0;
    int row = 0;
    friend constexpr bool operator==(const WellCell&, const WellCell&) = default;
};

// A rectangle in pixels of the dialog's client area.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The open dialog as a form's handlers see it. Controls are named as in the form's template; naming a
// control the dialog does not have is a programming error (the Qt view asserts, the fake view throws).
// Implemented by the Qt dialog builder and by FakeFormView for tests.
class FormView {
public:
    virtual ~FormView() = default;

    virtual std::string text(std::string_view control) const = 0;
    virtual void setText(std::string_view control, std::string_view text) = 0;

    virtual bool isEnabled(std::string_view control) const = 0;
    virtual void setEnabled(std::string_view control, bool enabled) = 0;

    // Option buttons and check boxes. Checking an option button unchecks the others of its group.
    virtual bool isChecked(std::string_view control) const = 0;
    virtual void setChecked(std::string_view control, bool checked) = 0;

    // Drop-down lists: entries in display order, and the selected index (-1: none).
    virtual std::vector<std::string> items(std::string_view control) const = 0;
    virtual void setItems(std::string_view control, const std::vector<std::string>& items) = 0;
    virtual int selectedIndex(std::string_view control) const = 0;
    virtual void setSelectedIndex(std::string_view control, int index) = 0;

    // Colour wells: the selected cell, and the colour of a cell numbered row * columns + column.
    virtual WellCell wellSelection(std::string_view control) const = 0;
    virtual void setWellSelection(std::string_view control, WellCell cell) = 0;
    virtual Rgb wellColour(std::string_view control, int cellIndex) const = 0;
    virtual void setWellColour(std::string_view control, int cellIndex, Rgb colour) = 0;

    // Background colour of a control (a colour swatch, a preview grid); none while it has the desktop's.
    virtual std::optional<Rgb> background(std::string_view control) const = 0;
    virtual void setBackground(std::string_view control, Rgb colour) = 0;

    // Scroll bars.
    virtual int scrollPosition(std::string_view control) const = 0;
    virtual void setScrollPosition(std::string_view control, int position) = 0;
    virtual void setLineStep(std::string_view control, int step) = 0;

    // Moves a control to a pixel position of the client area, keeping its size.
    virtual void moveControl(std::string_view control, int x, int y) = 0;
    virtual PixelRect controlRect(std::string_view control) const = 0;
    virtual void raiseControl(std::string_view control) = 0;

    // Preview grids.
    virtual int gridColumns(std::string_view control) const = 0;
    virtual int gridRows(std::string_view control) const = 0;
    virtual void setGridSize(std::string_view control, int columns, int rows) = 0;

    virtual void setFocus(std::string_view control) = 0;

    // Ends the modal run with that code; the dialog closes once the handler returns. The first ending counts.
    virtual void endDialog(EndCode code) = 0;
};

// The text of the selected entry of a drop-down list, or "" when nothing is selected.
std::string selectedText(const FormView& view, std::string_view control);

// Enables exactly the boxes a choice uses and disables the others: used[choice][i] says whether boxes[i] is
// used. A choice outside the table (nothing selected) changes nothing. Disabling keeps what was typed.
template <std::size_t Boxes, std::size_t Choices>
void enableBoxesOfChoice(FormView& view, const std::array<std::string_view, Boxes>& boxes,
                         const std::array<std::array<bool, Boxes>, Choices>& used, int choice) {
    if (choice < 0 || choice >= static_cast<int>(Choices)) {
        return;
    }
    for (std::size_t box = 0; box < Boxes; ++box) {
        view.setEnabled(boxes[box], used[static_cast<std::size_t>(choice)][box]);
    }
}

}  // namespace tessalin::forms
