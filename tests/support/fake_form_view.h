#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/dialog_run.h"
#include "forms/form.h"
#include "forms/form_view.h"

namespace tessalin::testing {

// A FormView without a toolkit, built from a form's template, for driving forms in tests the way a user
// would: open it, type, click, focus, scroll, close it. Naming a control the template lacks throws. The
// dialog rules (events of an opening, Enter, Escape, Tab, the close box) are the shared ones of DialogRun,
// and the controls behave as the Qt dialog's do: a box keeps at most its maximum length, a disabled control
// hands the focus on as Tab would, a list raises SelectionChanged only when its entry changes.
// tests/qt/form_dialog_contract_test.cpp holds the two to it for every form.
class FakeFormView : public forms::FormView {
public:
    explicit FakeFormView(forms::Form& form);

    // Builds the controls in their template state, raises the opening's Created events and focuses the first
    // tab stop.
    void open();

    // User actions; each raises the event a real dialog would.
    // Focuses the box, then replaces its text (a read-only box keeps its own); a box with a maximum length keeps
    // that many UTF-16 units.
    void type(std::string_view control, std::string_view text);
    void click(std::string_view control);  // focuses it if it takes focus; an option button is checked first
    void focus(std::string_view control);  // FocusReceived unless it has the focus
    // Focuses the list, as the click that opens it does, then picks the entry: SelectionChanged if it changed.
    void select(std::string_view control, int index);
    void scroll(std::string_view control, int position);  // focuses the bar, as a click on it does; Scrolled
    void clickWell(std::string_view control, forms::WellCell cell);
    // A line break in a focused multi-line box; else presses the focused push button, else the default button.
    void pressEnter();
    void pressEscape();
    void pressTab();  // the focus moves to the next tab stop, as DialogRun::nextTabStop says
    void closeBox();

    bool isOpen() const { return opened && run.isOpen(); }
    std::optional<forms::EndCode> endResult() const { return run.endCode(); }
    std::string focused() const { return focusName; }
    int lineStep(std::string_view control) const;

    // FormView
    std::string text(std::string_view control) const override;
    void setText(std::string_view control, std::string_view text) override;
    bool isEnabled(std::string_view control) const override;
    void setEnabled(std::string_view control, bool enabled) override;
    bool isChecked(std::string_view control) const override;
    void setChecked(std::string_view control, bool checked) override;
    std::vector<std::string> items(std::string_view control) const override;
    void setItems(std::string_view control, const std::vector<std::string>& items) override;
    int selectedIndex(std::string_view control) const override;
    void setSelectedIndex(std::string_view control, int index) override;
    forms::WellCell wellSelection(std::string_view control) const override;
    void setWellSelection(std::string_view control, forms::WellCell cell) override;
    forms::Rgb wellColour(std::string_view control, int cellIndex) const override;
    void setWellColour(std::string_view control, int cellIndex, forms::Rgb colour) override;
    std::optional<forms::Rgb> background(std::string_view control) const override;
    void setBackground(std::string_view control, forms::Rgb colour) override;
    int scrollPosition(std::string_view control) const override;
    void setScrollPosition(std::string_view control, int position) override;
    void setLineStep(std::string_view control, int step) override;
    void moveControl(std::string_view control, int x, int y) override;
    forms::PixelRect controlRect(std::string_view control) const override;
    void raiseControl(std::string_view control) override;
    int gridColumns(std::string_view control) const override;
    int gridRows(std::string_view control) const override;
    void setGridSize(std::string_view control, int columns, int rows) override;
    void setFocus(std::string_view control) override;
    void endDialog(forms::EndCode code) override;

    // Dialog-unit to pixel factors of the fake: 6 pixels per 4 x-units, 13 pixels per 8 y-units.
    static constexpr int baseWidth = 6;
    static constexpr int baseHeight = 13;

private:
    struct State {
        const forms::ControlTemplate* source = nullptr;
        std::string text;
        bool enabled = true;
        bool checked = false;
        std::vector<std::string> items;
        int selected = -1;
        forms::WellCell wellCell;
        std::vector<forms::Rgb> wellColours;
        std::optional<forms::Rgb> background;
        int position = 0;
        int lineStep = 1;
        forms::PixelRect rect;
        int gridColumns = 1;
        int gridRows = 1;
    };

    State& state(std::string_view control);
    const State& state(std::string_view control) const;
    void requireOpen() const;
    void uncheckGroupOf(std::string_view control);
    void dispatch(std::string_view control, forms::FormEvent event);
    static std::string keptText(const forms::ControlTemplate& control, std::string_view text);

    forms::Form& form;
    forms::DialogRun run;
    std::map<std::string, State, std::less<>> controls;
    std::string focusName;
    bool opened = false;
};

}  // namespace tessalin::testing
