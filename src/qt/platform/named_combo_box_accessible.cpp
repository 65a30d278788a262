/*
 * Installs an accessibility factory for non-editable QComboBox widgets that have an accessible
 * name. Their interface gives that name as the name and the current text as the value. It reports
 * expanded or collapsed from the popup view's visibility, offers the view as its only child, and
 * toggles the popup on the show-menu and press actions.
 */
#include "qt/platform/named_combo_box_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace tessalin::qt {

namespace {

class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name: return list()->accessibleName();
            case QAccessible::Value: return list()->currentText();
            default: return QAccessibleWidget::text(kind);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Expanded follows whether the popup's view is on screen at the moment of the query;
        // collapsed is always its opposite.
        state.expanded = list()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }
    // The open list of entries, as Qt's own drop-down list offers it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == list()->view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    // Both actions toggle, so pressing while the list is open closes it rather than opening it
    // again.
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            if (list()->view()->isVisible()) {
                list()->hidePopup();
            } else {
                list()->showPopup();
            }
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* namedComboBoxes(const QString& className, QObject* object) {
    auto* list = qobject_cast<QComboBox*>(object);
    // Returning nullptr leaves the object to Qt's usual lookup, so editable or unnamed lists keep
    // Qt's own interface.
    if (className != QLatin1String("QComboBox") || list == nullptr || list->isEditable() ||
        list->accessibleName().isEmpty()) {
        return nullptr;
    }
    return new NamedComboBox(list);
}

}  // namespace

void nameDropDownListsByTheirAccessibleName() {
    // The static initializer runs the installation once per process, so repeated calls do not
    // register the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(namedComboBoxes);
        return true;
    }();
    (void)installed;
}

}  // namespace tessalin::qt
