/*
 * Plays a dialog window for tests: it keeps per-control state built from the form's dialog
 * template and passes user events to the DialogRun that drives the form. The user actions (type,
 * click, select, scroll, clickWell, the key presses) require an open dialog, move the focus first
 * as a real dialog does, and stop if handling that focus change closed the dialog. The getters and
 * setters are what the run and the form call back through; they change state without raising
 * events, except setFocus, which raises FocusReceived. Controls are reached through state(), which
 * throws out_of_range for a name the template lacks.
 */
#include "support/fake_form_view.h"

#include <algorithm>
#include <stdexcept>

namespace tessalin::testing {

using forms::ControlKind;
using forms::FormEvent;

// The run is handed this view, through which it reads and changes control state.
FakeFormView::FakeFormView(forms::Form& form) : form(form), run(form, *this) {}

void FakeFormView::open() {
    // Reopening starts again from the template, dropping any state left by an earlier run.
    controls.clear();
    focusName.clear();
    const auto& dialog = form.dialogTemplate();
    for (const auto& control : dialog.controls) {
        State s;
        s.source = &control;
        s.text = std::string(control.text);
        s.enabled = (control.style & forms::Style::Disabled) == 0;
        s.checked = (control.style & forms::Style::Checked) != 0;
        // Items go through entriesInListOrder, as in setItems, so every index refers to the order
        // the list shows.
        s.items = forms::entriesInListOrder(control, {control.items.begin(), control.items.end()});
        // A template selection outside the items becomes -1, meaning no selection.
        s.selected =
            control.selected >= 0 && control.selected < static_cast<int>(s.items.size()) ? control.selected : -1;
        s.background = control.background;
        s.position = control.rangeMin;
        s.wellColours.assign(control.wellColours.begin(), control.wellColours.end());
        // Template units become pixels: x and width count quarters of baseWidth, y and height
        // eighths of baseHeight; for example x 12 with a baseWidth of 6 starts at pixel 18.
        s.rect = {control.x * baseWidth / 4, control.y * baseHeight / 8, control.width * baseWidth / 4,
                  control.height * baseHeight / 8};
        s.gridColumns = control.gridColumns;
        s.gridRows = control.gridRows;
        controls.emplace(std::string(control.name), std::move(s));
    }
    // opened is set before the run opens, since the run's open handling may already call back into
    // the view.
    opened = true;
    run.open();
    // The open handling may have ended the dialog, so the first focus is given only while it is
    // still open.
    if (const std::string first(run.firstFocus()); !first.empty() && isOpen()) {
        setFocus(first);
    }
}

void FakeFormView::requireOpen() const {
    if (!isOpen()) {
        throw std::logic_error("the dialog is not open");
    }
}

// The map is searched with a string_view, so its comparator must accept one without building a
// string.
FakeFormView::State& FakeFormView::state(std::string_view control) {
    auto it = controls.find(control);
    if (it == controls.end()) {
        throw std::out_of_range("no control named " + std::string(control));
    }
    return it->second;
}

const FakeFormView::State& FakeFormView::state(std::string_view control) const {
    auto it = controls.find(control);
    if (it == controls.end()) {
        throw std::out_of_range("no control named " + std::string(control));
    }
    return it->second;
}

// The view's state is already updated when the run calls the form's handlers for the event.
void FakeFormView::dispatch(std::string_view control, FormEvent event) {
    run.raise(control, event);
}

// What a box keeps of a text: a single-line box with a maximum length keeps that many UTF-16 units, never half
// of a character.
std::string FakeFormView::keptText(const forms::ControlTemplate& control, std::string_view text) {
    // Only a single-line edit box with a positive maxLength cuts the text; every other control
    // keeps it whole.
    const bool limited =
        control.kind == ControlKind::Edit && (control.style & forms::Style::MultiLine) == 0 && control.maxLength > 0;
    if (!limited) {
        return std::string(text);
    }
    int units = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte gives the UTF-8 length: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, else four, and a four-byte character takes two UTF-16 units. With maxLength 3,
        // "ab😀" keeps "ab", since the emoji would need units 3 and 4.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const int needed = length == 4 ? 2 : 1;
        // Stops before the first character that would pass the limit, so no character is split.
        if (units + needed > control.maxLength) {
            break;
        }
        units += needed;
        at += length;
    }
    return std::string(text.substr(0, at));
}

void FakeFormView::type(std::string_view control, std::string_view text) {
    requireOpen();
    auto& s = state(control);
    if (!s.enabled) {
        throw std::logic_error("cannot type into disabled control " + std::string(control));
    }
    setFocus(control);  // a user types only into the focused box
    // The FocusReceived handler may have closed the dialog; a read-only box takes the focus but
    // keeps its text.
    if (isOpen() && (s.source->style & forms::Style::ReadOnly) == 0) {
        s.text = keptText(*s.source, text);
    }
}

void FakeFormView::click(std::string_view control) {
    requireOpen();
    auto& s = state(control);
    if (!s.enabled) {
        // Unlike type, clicking a disabled control is silently ignored rather than an error.
        return;  // a disabled control ignores the mouse
    }
    if (forms::DialogRun::takesFocus(*s.source)) {
        setFocus(control);  // the press gives the focus before the release clicks
        if (!isOpen()) {
            return;
        }
    }
    // An option button is checked, unchecking its group, and a check box toggles before Click is
    // raised, so the handler sees the new state.
    if (s.source->kind == ControlKind::OptionButton) {
        setChecked(control, true);
    } else if (s.source->kind == ControlKind::CheckBox) {
        s.checked = !s.checked;
    }
    dispatch(control, FormEvent::Click);
}

void FakeFormView::focus(std::string_view control) {
    requireOpen();
    setFocus(control);
}

void FakeFormView::select(std::string_view control, int index) {
    requireOpen();
    const auto& s = state(control);
    if (!s.enabled) {
        return;
    }
    if (forms::DialogRun::takesFocus(*s.source)) {
        setFocus(control);
    }
    const int before = s.selected;
    setSelectedIndex(control, index);
    // setSelectedIndex turns an out-of-range index into -1, and SelectionChanged is raised only
    // when the selection really changed.
    if (isOpen() && s.selected != before) {
        dispatch(control, FormEvent::SelectionChanged);
    }
}

void FakeFormView::scroll(std::string_view control, int position) {
    requireOpen();
    if (!state(control).enabled) {
        return;
    }
    setFocus(control);
    if (isOpen()) {
        // The position is clamped to the template's range, and Scrolled is raised even if clamping
        // left it unchanged.
        setScrollPosition(control, position);
        dispatch(control, FormEvent::Scrolled);
    }
}

void FakeFormView::clickWell(std::string_view control, forms::WellCell cell) {
    requireOpen();
    if (!state(control).enabled) {
        return;
    }
    setFocus(control);
    if (!isOpen()) {
        return;
    }
    // Throws out_of_range for a cell outside the well's columns and rows, before any Click is
    // raised.
    setWellSelection(control, cell);
    dispatch(control, FormEvent::Click);
}

void FakeFormView::pressEnter() {
    requireOpen();
    // Where Enter types a line break in the focused box, a newline is appended and no button is
    // clicked; otherwise the run names the button Enter presses from that control, if any.
    if (run.typesLineBreak(focusName)) {
        state(focusName).text += '\n';
        return;
    }
    const std::string button(run.enterButton(focusName));
    if (!button.empty()) {
        click(button);
    }
}

void FakeFormView::pressEscape() {
    requireOpen();
    const std::string button(run.escapeButton());
    if (!button.empty()) {
        click(button);
    } else {
        // With no escape button, Escape asks the run to close, as the close box does.
        run.requestClose();
    }
}

void FakeFormView::pressTab() {
    requireOpen();
    const std::string next(run.nextTabStop(focusName));
    if (!next.empty()) {
        setFocus(next);
    }
}

void FakeFormView::closeBox() {
    requireOpen();
    run.requestClose();
}

std::optional<forms::Rgb> FakeFormView::background(std::string_view control) const {
    return state(control).background;
}

int FakeFormView::lineStep(std::string_view control) const {
    return state(control).lineStep;
}

// A list has no text of its own: it reads as its selected entry, and setting a text selects the entry that
// reads so, as in the real dialog.
std::string FakeFormView::text(std::string_view control) const {
    const auto& s = state(control);
    if (s.source->kind == ControlKind::DropDown || s.source->kind == ControlKind::ListBox) {
        // A list with no selection, or one out of range, reads as empty text.
        const bool selected = s.selected >= 0 && s.selected < static_cast<int>(s.items.size());
        return selected ? s.items[static_cast<std::size_t>(s.selected)] : std::string();
    }
    return s.text;
}

void FakeFormView::setText(std::string_view control, std::string_view text) {
    auto& s = state(control);
    // A text that no entry reads as clears the selection; other controls keep the text as keptText
    // cuts it, like typed text.
    if (s.source->kind == ControlKind::DropDown || s.source->kind == ControlKind::ListBox) {
        const auto entry = std::find(s.items.begin(), s.items.end(), text);
        s.selected = entry == s.items.end() ? -1 : static_cast<int>(entry - s.items.begin());
        return;
    }
    s.text = keptText(*s.source, text);
}

bool FakeFormView::isEnabled(std::string_view control) const {
    return state(control).enabled;
}

void FakeFormView::setEnabled(std::string_view control, bool enabled) {
    state(control).enabled = enabled;
    // Disabling the focused control moves the focus where the run says; the focus is cleared
    // first, so with no next control nothing is focused.
    if (!enabled && focusName == control) {
        const std::string next(run.focusAfterDisabling(control));
        focusName.clear();
        if (!next.empty()) {
            setFocus(next);
        }
    }
}

bool FakeFormView::isChecked(std::string_view control) const {
    return state(control).checked;
}

void FakeFormView::uncheckGroupOf(std::string_view control) {
    // An option group runs from a Group-styled option button to the next one, in template order.
    const auto& dialog = form.dialogTemplate();
    // The first loop stops at the control, leaving groupStart at the last Group button at or
    // before it. With buttons A (Group), B, C (Group), D, checking B unchecks only A and checking
    // D unchecks only C.
    std::size_t groupStart = 0;
    std::size_t index = 0;
    for (; index < dialog.controls.size(); ++index) {
        const auto& c = dialog.controls[index];
        if (c.kind == ControlKind::OptionButton && (c.style & forms::Style::Group) != 0) {
            groupStart = index;
        }
        if (c.name == control) {
            break;
        }
    }
    for (std::size_t i = groupStart; i < dialog.controls.size(); ++i) {
        const auto& c = dialog.controls[i];
        if (i > groupStart && c.kind == ControlKind::OptionButton && (c.style & forms::Style::Group) != 0) {
            break;
        }
        // Controls other than option buttons inside the group neither end it nor are touched.
        if (c.kind == ControlKind::OptionButton && c.name != control) {
            state(c.name).checked = false;
        }
    }
}

void FakeFormView::setChecked(std::string_view control, bool checked) {
    auto& s = state(control);
    // Only checking an option button clears its group; unchecking one leaves the others as they
    // are.
    if (checked && s.source->kind == ControlKind::OptionButton) {
        uncheckGroupOf(control);
    }
    s.checked = checked;
}

std::vector<std::string> FakeFormView::items(std::string_view control) const {
    return state(control).items;
}

void FakeFormView::setItems(std::string_view control, const std::vector<std::string>& items) {
    auto& s = state(control);
    s.items = forms::entriesInListOrder(*s.source, items);
    // New items always drop the selection.
    s.selected = -1;
}

int FakeFormView::selectedIndex(std::string_view control) const {
    return state(control).selected;
}

void FakeFormView::setSelectedIndex(std::string_view control, int index) {
    auto& s = state(control);
    // Any out-of-range index, negative ones included, means no selection.
    s.selected = (index >= 0 && index < static_cast<int>(s.items.size())) ? index : -1;
}

forms::WellCell FakeFormView::wellSelection(std::string_view control) const {
    return state(control).wellCell;
}

void FakeFormView::setWellSelection(std::string_view control, forms::WellCell cell) {
    auto& s = state(control);
    // Cells are checked against the template's well size, not against the colours held.
    if (cell.column < 0 || cell.row < 0 || cell.column >= s.source->wellColumns || cell.row >= s.source->wellRows) {
        throw std::out_of_range("no such well cell");
    }
    s.wellCell = cell;
}

forms::Rgb FakeFormView::wellColour(std::string_view control, int cellIndex) const {
    const auto& s = state(control);
    // An index past the colours held reads as a default Rgb rather than throwing.
    if (cellIndex < 0 || cellIndex >= static_cast<int>(s.wellColours.size())) {
        return {};
    }
    return s.wellColours[static_cast<std::size_t>(cellIndex)];
}

void FakeFormView::setWellColour(std::string_view control, int cellIndex, forms::Rgb colour) {
    auto& s = state(control);
    if (cellIndex < 0) {
        return;
    }
    // Setting past the end grows the colours, filling the gap with default Rgb; a negative index
    // is ignored.
    if (cellIndex >= static_cast<int>(s.wellColours.size())) {
        s.wellColours.resize(static_cast<std::size_t>(cellIndex) + 1);
    }
    s.wellColours[static_cast<std::size_t>(cellIndex)] = colour;
}

void FakeFormView::setBackground(std::string_view control, forms::Rgb colour) {
    state(control).background = colour;
}

int FakeFormView::scrollPosition(std::string_view control) const {
    return state(control).position;
}

void FakeFormView::setScrollPosition(std::string_view control, int position) {
    auto& s = state(control);
    // For example a range of 0 to 100 turns 150 into 100 and -5 into 0.
    s.position = std::clamp(position, s.source->rangeMin, s.source->rangeMax);
}

void FakeFormView::setLineStep(std::string_view control, int step) {
    state(control).lineStep = step;
}

// Only the position moves; the size stays.
void FakeFormView::moveControl(std::string_view control, int x, int y) {
    auto& s = state(control);
    s.rect.x = x;
    s.rect.y = y;
}

forms::PixelRect FakeFormView::controlRect(std::string_view control) const {
    return state(control).rect;
}

void FakeFormView::raiseControl(std::string_view control) {
    // Only checks that the name exists; no stacking order is kept.
    state(control);
}

int FakeFormView::gridColumns(std::string_view control) const {
    return state(control).gridColumns;
}

int FakeFormView::gridRows(std::string_view control) const {
    return state(control).gridRows;
}

void FakeFormView::setGridSize(std::string_view control, int columns, int rows) {
    auto& s = state(control);
    s.gridColumns = columns;
    s.gridRows = rows;
}

void FakeFormView::setFocus(std::string_view control) {
    // The lookup throws for an unknown name before the focus changes; focusing the already focused
    // control raises nothing.
    state(control);
    if (focusName == control) {
        return;
    }
    focusName = std::string(control);
    dispatch(control, FormEvent::FocusReceived);
}

void FakeFormView::endDialog(forms::EndCode code) {
    // Ending is left to the run, which decides how the form is closed with this code.
    run.end(code);
}

}  // namespace tessalin::testing
