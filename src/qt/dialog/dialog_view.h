#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "forms/form_view.h"

namespace tessalin::qt {

// The FormView of a dialog built from a template: forms reach the dialog's widgets through it by control
// name. Changes made through it raise no form events, as only the user's actions do. Naming a control the
// dialog lacks is a programming error: it asserts in debug builds and is ignored otherwise.
// Owned by its FormDialog, which registers every control and is told when a handler ends the dialog.
class DialogView : public forms::FormView {
public:
    explicit DialogView(std::function<void(forms::EndCode)> ended);

    void add(const forms::ControlTemplate& control, QWidget* widget);

    struct Control {
        const forms::ControlTemplate* source = nullptr;
        QWidget* widget = nullptr;
    };
    // In template order.
    const std::vector<Control>& controls() const { return ordered; }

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

private:
    const Control* find(std::string_view control) const;
    QWidget* widget(std::string_view control) const;
    template <typename Widget>
    Widget* as(std::string_view control) const {
        return qobject_cast<Widget*>(widget(control));
    }

    std::vector<Control> ordered;
    std::map<std::string, std::size_t, std::less<>> byName;
    std::function<void(forms::EndCode)> ended;
};

}  // namespace tessalin::qt
