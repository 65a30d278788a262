/*
 * Gives the form layer read and write access to a built dialog's widgets by control name. add()
 * records each control's template and widget in creation order, together with a name index. Every
 * accessor resolves a name through find() and then acts according to the widget's Qt class; it
 * does nothing, or returns an empty or default value, when the name is unknown or the widget is of
 * another kind. The drop-down, list and scroll bar setters block the widget's signals, so these
 * programmatic changes emit no change signals. endDialog hands the end code to the callback given
 * at construction.
 */
#include "qt/dialog/dialog_view.h"
#include "qt/strings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>

#include "qt/dialog/colour_well.h"
#include "qt/dialog/control_factory.h"
#include "qt/dialog/dialog_label.h"
#include "qt/dialog/preview_grid.h"

namespace tessalin::qt {

namespace {

// Converts each entry from UTF-8, keeping the order.
QStringList toQStringList(const std::vector<std::string>& entries) {
    QStringList list;
    for (const auto& entry : entries) {
        list << QString::fromStdString(entry);
    }
    return list;
}

}  // namespace

DialogView::DialogView(std::function<void(forms::EndCode)> ended) : ended(std::move(ended)) {}

void DialogView::add(const forms::ControlTemplate& control, QWidget* widget) {
    // Stores an index into ordered rather than a pointer, which would dangle when the vector
    // grows. Only the template's address is kept, so the template must outlive the view.
    byName.emplace(std::string(control.name), ordered.size());
    ordered.push_back({&control, widget});
}

const DialogView::Control* DialogView::find(std::string_view control) const {
    const auto it = byName.find(control);
    // In debug builds an unknown name stops here; in release builds callers get null and fall back
    // to doing nothing or to an empty result.
    Q_ASSERT_X(it != byName.end(), "FormView", "a form named a control its dialog does not have");
    return it == byName.end() ? nullptr : &ordered[it->second];
}

QWidget* DialogView::widget(std::string_view control) const {
    const Control* found = find(control);
    return found ? found->widget : nullptr;
}

std::string DialogView::text(std::string_view control) const {
    QWidget* w = widget(control);
    QString text;
    // The first matching class wins; a widget matching none, or a missing one, yields an empty
    // string.
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        text = line->text();
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        text = edit->toPlainText();
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        text = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        text = button->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        text = group->title();
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
        text = box->currentText();
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        // A list without a current row reads as empty text.
        text = list->currentItem() ? list->currentItem()->text() : QString();
    }
    // The text comes back as UTF-8.
    return text.toStdString();
}

void DialogView::setText(std::string_view control, std::string_view text) {
    QWidget* w = widget(control);
    const QString value = toQString(text);
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setText(value);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        edit->setPlainText(value);
    } else if (auto* fitted = qobject_cast<DialogLabel*>(w)) {
        fitted->setFittedText(value);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(value);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(value);
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
        // A drop-down list has no free text: setting a text selects the entry that reads so.
        const QSignalBlocker quiet(box);
        // An entry that is not found gives index -1, which leaves the box with no selection.
        box->setCurrentIndex(box->findText(value, Qt::MatchExactly));
    }
}

bool DialogView::isEnabled(std::string_view control) const {
    QWidget* w = widget(control);
    // An unknown control reads as disabled.
    return w && w->isEnabled();
}

void DialogView::setEnabled(std::string_view control, bool enabled) {
    if (QWidget* w = widget(control)) {
        w->setEnabled(enabled);
    }
}

bool DialogView::isChecked(std::string_view control) const {
    auto* button = as<QAbstractButton>(control);
    return button && button->isChecked();
}

void DialogView::setChecked(std::string_view control, bool checked) {
    auto* button = as<QAbstractButton>(control);
    if (!button) {
        return;
    }
    // An exclusive group refuses to uncheck its checked button; a form may still clear all its options.
    QButtonGroup* group = button->group();
    if (!checked && group && group->exclusive()) {
        // Exclusivity is off only around this one uncheck and comes back at once, so the group's
        // other buttons keep their rule.
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
        return;
    }
    button->setChecked(checked);
}

std::vector<std::string> DialogView::items(std::string_view control) const {
    std::vector<std::string> entries;
    if (auto* box = as<QComboBox>(control)) {
        // Entries come back in the order the widget shows them, which after setItems is the list
        // order rather than the order they were given in.
        for (int i = 0; i < box->count(); ++i) {
            entries.push_back(box->itemText(i).toStdString());
        }
    } else if (auto* list = as<QListWidget>(control)) {
        for (int i = 0; i < list->count(); ++i) {
            entries.push_back(list->item(i)->text().toStdString());
        }
    }
    return entries;
}

void DialogView::setItems(std::string_view control, const std::vector<std::string>& items) {
    const Control* found = find(control);
    if (!found) {
        return;
    }
    // The template kept at add() time supplies the ordering rule for the new entries.
    const QStringList entries = entriesInListOrder(*found->source, toQStringList(items));
    if (auto* box = qobject_cast<QComboBox*>(found->widget)) {
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItems(entries);
        // Replacing the entries clears the selection; with signals blocked, neither the clear nor
        // the refill reports a change.
        box->setCurrentIndex(-1);
    } else if (auto* list = qobject_cast<QListWidget*>(found->widget)) {
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItems(entries);
        list->setCurrentRow(-1);
    }
}

int DialogView::selectedIndex(std::string_view control) const {
    if (auto* box = as<QComboBox>(control)) {
        return box->currentIndex();
    }
    if (auto* list = as<QListWidget>(control)) {
        return list->currentRow();
    }
    return -1;
}

void DialogView::setSelectedIndex(std::string_view control, int index) {
    if (auto* box = as<QComboBox>(control)) {
        const QSignalBlocker quiet(box);
        // An index outside 0 to count - 1 clears the selection rather than being passed through.
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    } else if (auto* list = as<QListWidget>(control)) {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
    }
}

forms::WellCell DialogView::wellSelection(std::string_view control) const {
    auto* well = as<ColourWell>(control);
    // A control that is not a colour well reads as a default-constructed cell.
    return well ? forms::WellCell{well->selection().x(), well->selection().y()} : forms::WellCell{};
}

void DialogView::setWellSelection(std::string_view control, forms::WellCell cell) {
    if (auto* well = as<ColourWell>(control)) {
        well->setSelection({cell.column, cell.row});
    }
}

forms::Rgb DialogView::wellColour(std::string_view control, int cellIndex) const {
    auto* well = as<ColourWell>(control);
    const QColor colour = well ? well->colour(cellIndex) : QColor();
    // A cell index with no colour, or a control that is not a colour well, gives a default Rgb
    // rather than the invalid colour's components.
    if (!colour.isValid()) {
        return {};
    }
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

void DialogView::setWellColour(std::string_view control, int cellIndex, forms::Rgb colour) {
    if (auto* well = as<ColourWell>(control)) {
        well->setColour(cellIndex, QColor(colour.red, colour.green, colour.blue));
    }
}

std::optional<forms::Rgb> DialogView::background(std::string_view control) const {
    QWidget* w = widget(control);
    const QVariant painted = w ? w->property(backgroundProperty) : QVariant();
    // Only widgets that went through paintBackground, from the template or from setBackground,
    // carry the property; all others report no background.
    if (!painted.isValid()) {
        return std::nullopt;
    }
    const auto colour = painted.value<QColor>();
    return forms::Rgb{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                      static_cast<std::uint8_t>(colour.blue())};
}

void DialogView::setBackground(std::string_view control, forms::Rgb colour) {
    if (QWidget* w = widget(control)) {
        paintBackground(w, colour);
    }
}

int DialogView::scrollPosition(std::string_view control) const {
    auto* bar = as<QScrollBar>(control);
    return bar ? bar->value() : 0;
}

void DialogView::setScrollPosition(std::string_view control, int position) {
    if (auto* bar = as<QScrollBar>(control)) {
        const QSignalBlocker quiet(bar);
        // QScrollBar clamps the value into its range, and with signals blocked no valueChanged is
        // emitted for this change.
        bar->setValue(position);
    }
}

void DialogView::setLineStep(std::string_view control, int step) {
    if (auto* bar = as<QScrollBar>(control)) {
        // Sets how far one arrow click or arrow key press moves the bar.
        bar->setSingleStep(step);
    }
}

void DialogView::moveControl(std::string_view control, int x, int y) {
    if (QWidget* w = widget(control)) {
        // x and y are pixels in the parent's coordinates, the same frame that controlRect reports.
        w->move(x, y);
    }
}

forms::PixelRect DialogView::controlRect(std::string_view control) const {
    QWidget* w = widget(control);
    if (!w) {
        // An unknown control gives a default rectangle.
        return {};
    }
    const QRect place = w->geometry();
    return {place.x(), place.y(), place.width(), place.height()};
}

void DialogView::raiseControl(std::string_view control) {
    if (QWidget* w = widget(control)) {
        // Puts the widget above its siblings where they overlap.
        w->raise();
    }
}

int DialogView::gridColumns(std::string_view control) const {
    auto* grid = as<PreviewGrid>(control);
    // A control that is not a grid reports zero columns and zero rows.
    return grid ? grid->columnCount() : 0;
}

int DialogView::gridRows(std::string_view control) const {
    auto* grid = as<PreviewGrid>(control);
    return grid ? grid->rowCount() : 0;
}

void DialogView::setGridSize(std::string_view control, int columns, int rows) {
    if (auto* grid = as<PreviewGrid>(control)) {
        grid->setGridSize(columns, rows);
    }
}

void DialogView::setFocus(std::string_view control) {
    if (QWidget* w = widget(control)) {
        w->setFocus(Qt::OtherFocusReason);
    }
}

void DialogView::endDialog(forms::EndCode code) {
    // The callback from the constructor decides what ending the dialog means; nothing here closes
    // a window.
    ended(code);
}

}  // namespace tessalin::qt
