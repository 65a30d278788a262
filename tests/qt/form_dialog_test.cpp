/*
 * Checks that FormDialog turns each form template into widgets as the template describes. For
 * every form from makeAllForms it builds the dialog, measures the template font on its own through
 * Measured, and compares window title, size, sizing, close button, font and icon. Then, for each
 * control, it checks the widget class, place, focus policy, state, tooltip, colours and the
 * settings of its kind. Template sizes are in dialog units, which Measured turns into pixels from
 * the average letter width and the line height.
 */
#include "qt/dialog/form_dialog.h"
#include "qt/strings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <map>

#include "qt/dialog/colour_well.h"
#include "qt/dialog/dialog_label.h"
#include "qt/dialog/preview_grid.h"
#include "qt/dialog/split_bar.h"
#include "support/all_forms.h"

namespace tessalin::qt {
using tessalin::qt::toQString;

namespace {

using forms::ControlKind;
namespace Style = forms::Style;

// The dialog font and its base units, measured here without the builder's help.
struct Measured {
    // The template font rebuilt here, so that the expected sizes do not depend on the builder's
    // own measuring.
    QFont font;
    int baseWidth = 0;
    int baseHeight = 0;

    // Takes the system general font family at the template's point size, or 8 points when the spec
    // does not parse, and makes it bold only if the spec says so.
    explicit Measured(std::string_view described) {
        const auto parsed = forms::parseFontSpec(described);
        font = QFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), parsed ? parsed->pointSize : 8);
        font.setBold(parsed && parsed->bold);
        const QFontMetrics metrics(font);
        // The base width is the average advance of the 52 letters, rounded; for example, 312
        // pixels for all of them gives 6.
        baseWidth = static_cast<int>(std::lround(
            metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0));
        baseHeight = metrics.height();
    }
    // A horizontal unit is a quarter of the base width, rounded: with base width 6, 10 units give
    // 15 pixels.
    int x(int units) const { return static_cast<int>(std::lround(units * baseWidth / 4.0)); }
    // A vertical unit is an eighth of the line height, rounded: with height 16, 14 units give 28
    // pixels.
    int y(int units) const { return static_cast<int>(std::lround(units * baseHeight / 8.0)); }
};

// The resource path where an icon named in a template is looked for; it is used both for the
// dialog icon and for whether a picture button should show a picture.
QString iconPath(std::string_view icon) {
    return QStringLiteral(":/resources/icons/%1.svg").arg(toQString(icon));
}

// Tells whether the widget has the class its kind must be built as; an edit depends on the
// MultiLine style, a black frame must be a box-shaped QFrame, a drop-down a combo box that cannot
// be edited, and scroll and split bars must lie the way their kind names.
bool isKind(ControlKind kind, QWidget* widget, const forms::ControlTemplate& control) {
    switch (kind) {
        case ControlKind::Label: return qobject_cast<QLabel*>(widget) != nullptr;
        case ControlKind::Edit:
            return (control.style & Style::MultiLine) != 0 ? qobject_cast<QPlainTextEdit*>(widget) != nullptr
                                                           : qobject_cast<QLineEdit*>(widget) != nullptr;
        case ControlKind::PushButton: return qobject_cast<QPushButton*>(widget) != nullptr;
        case ControlKind::PictureButton: return qobject_cast<QToolButton*>(widget) != nullptr;
        case ControlKind::PictureBox: return qobject_cast<QLabel*>(widget) != nullptr;
        case ControlKind::OptionButton: return qobject_cast<QRadioButton*>(widget) != nullptr;
        case ControlKind::GroupBox: return qobject_cast<QGroupBox*>(widget) != nullptr;
        case ControlKind::BlackFrame: {
            auto* frame = qobject_cast<QFrame*>(widget);
            return frame && frame->frameShape() == QFrame::Box;
        }
        case ControlKind::DropDown: {
            auto* box = qobject_cast<QComboBox*>(widget);
            return box && !box->isEditable();
        }
        case ControlKind::ColourWell: return qobject_cast<ColourWell*>(widget) != nullptr;
        case ControlKind::VScrollBar:
        case ControlKind::HScrollBar: {
            auto* bar = qobject_cast<QScrollBar*>(widget);
            return bar && bar->orientation() == (kind == ControlKind::VScrollBar ? Qt::Vertical : Qt::Horizontal);
        }
        case ControlKind::VSplitBar:
        case ControlKind::HSplitBar: {
            auto* bar = qobject_cast<SplitBar*>(widget);
            return bar && bar->orientation() == (kind == ControlKind::VSplitBar ? Qt::Vertical : Qt::Horizontal);
        }
        case ControlKind::Grid: return qobject_cast<PreviewGrid*>(widget) != nullptr;
        case ControlKind::CheckBox: return qobject_cast<QCheckBox*>(widget) != nullptr;
        case ControlKind::ListBox: return qobject_cast<QListWidget*>(widget) != nullptr;
    }
    // Any kind not listed above counts as a mismatch.
    return false;
}

TEST(FormDialog, BuildsEveryDialogOfTheProgramFromItsTemplate) {
    testing::FakeServices services;
    const auto forms = testing::makeAllForms(services);
    // An empty set would pass every loop below without checking anything.
    ASSERT_FALSE(forms.empty());
    for (const auto& form : forms) {
        const auto& dialog = form->dialogTemplate();
        SCOPED_TRACE(std::string(dialog.formName));
        FormDialog built(*form);
        const Measured units(dialog.font);

        EXPECT_EQ(built.windowTitle(), toQString(dialog.caption));
        EXPECT_EQ(built.size(), QSize(units.x(dialog.width), units.y(dialog.height)));
        // A dialog without a sizing border is fixed: its minimum and maximum sizes are equal.
        EXPECT_EQ(built.minimumSize() == built.maximumSize(), !dialog.sizingBorder);
        EXPECT_EQ(built.windowFlags().testFlag(Qt::WindowCloseButtonHint), dialog.closeBox);
        EXPECT_EQ(built.font().pointSize(), units.font.pointSize());
        // ASSERT rather than EXPECT: a missing icon file stops the whole test, not just this form.
        ASSERT_TRUE(QFile::exists(iconPath(dialog.icon))) << dialog.icon;
        EXPECT_FALSE(built.windowIcon().isNull());

        for (const auto& control : dialog.controls) {
            SCOPED_TRACE(std::string(control.name));
            // Only direct children are searched, so every control must sit straight on the dialog,
            // not inside a group box.
            auto* widget = built.findChild<QWidget*>(toQString(control.name), Qt::FindDirectChildrenOnly);
            ASSERT_NE(widget, nullptr);
            EXPECT_TRUE(isKind(control.kind, widget, control));

            const QRect place = widget->geometry();
            EXPECT_EQ(place.x(), units.x(control.x));
            EXPECT_EQ(place.y(), units.y(control.y));
            EXPECT_EQ(place.width(), units.x(control.width));
            if (control.kind == ControlKind::DropDown) {
                // The template height is that of the open list; the closed box is as tall as its text needs.
                EXPECT_EQ(place.height(), widget->sizeHint().height());
                // The closed drop-down also starts on the template's selected entry.
                EXPECT_EQ(static_cast<QComboBox*>(widget)->currentIndex(), control.selected);
            } else {
                EXPECT_EQ(place.height(), units.y(control.height));
            }

            const bool tabStop = (control.style & Style::TabStop) != 0;
            // A tab stop must give exactly StrongFocus, and any other policy counts as not a tab
            // stop.
            EXPECT_EQ(widget->focusPolicy() == Qt::StrongFocus, tabStop);
            EXPECT_EQ(widget->isEnabled(), (control.style & Style::Disabled) == 0);
            EXPECT_EQ(widget->isHidden(), (control.style & Style::Hidden) != 0);
            EXPECT_EQ(widget->toolTip(), toQString(control.tooltip));
            if (!control.font.empty()) {
                const auto described = forms::parseFontSpec(control.font);
                ASSERT_TRUE(described.has_value());
                // For a DialogLabel the font is read from baseFont rather than from the widget's
                // own font.
                auto* label = qobject_cast<DialogLabel*>(widget);
                const QFont asked = label ? label->baseFont() : widget->font();
                EXPECT_EQ(asked.pointSize(), described->pointSize);
                EXPECT_EQ(asked.bold(), described->bold);
            }
            if (control.background) {
                const auto& rgb = *control.background;
                EXPECT_TRUE(widget->autoFillBackground());
                // The template background is checked in the Base role of the palette.
                EXPECT_EQ(widget->palette().color(QPalette::Base), QColor(rgb.red, rgb.green, rgb.blue));
                if (!control.textColour) {
                    // Whatever the theme, the text stands out from a background the template gives.
                    const QColor shade(rgb.red, rgb.green, rgb.blue);
                    const QColor text = widget->palette().color(QPalette::Text);
                    // Lightness runs from 0 to 1 and must differ by at least half, so on white at
                    // 1.0 the text must be at 0.5 or darker.
                    EXPECT_GE(std::abs(text.lightnessF() - shade.lightnessF()), 0.5) << control.name;
                }
            }
            if (control.textColour) {
                const auto& rgb = *control.textColour;
                // A template text colour goes into the WindowText role.
                EXPECT_EQ(widget->palette().color(QPalette::WindowText), QColor(rgb.red, rgb.green, rgb.blue));
            }
            if (auto* label = qobject_cast<QLabel*>(widget); label && control.kind == ControlKind::Label) {
                EXPECT_EQ(label->text(), toQString(control.text));
                // Centred becomes horizontal centring, and word wrap is on unless the NoWrap style
                // is set.
                EXPECT_EQ(label->alignment().testFlag(Qt::AlignHCenter), (control.style & Style::Centred) != 0);
                EXPECT_EQ(label->wordWrap(), (control.style & Style::NoWrap) == 0);
            }
            // Every button but a picture button shows the template text and starts checked only
            // with the Checked style.
            if (auto* button = qobject_cast<QAbstractButton*>(widget);
                button && control.kind != ControlKind::PictureButton) {
                EXPECT_EQ(button->text(), toQString(control.text));
                EXPECT_EQ(button->isChecked(), (control.style & Style::Checked) != 0);
            }
            if (auto* picture = qobject_cast<QToolButton*>(widget)) {
                // The picture if there is one, else an arrow when the name says which way, else a word.
                const bool hasPicture = !control.icon.empty() && QFile::exists(iconPath(control.icon));
                // An icon is set exactly when the template names one whose file exists.
                EXPECT_EQ(!picture->icon().isNull(), hasPicture);
                EXPECT_TRUE(hasPicture || picture->arrowType() != Qt::NoArrow || !picture->text().isEmpty());
            }
            if (auto* push = qobject_cast<QPushButton*>(widget)) {
                EXPECT_EQ(push->isDefault(), (control.style & Style::DefaultButton) != 0);
            }
            if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
                EXPECT_EQ(bar->minimum(), control.rangeMin);
                EXPECT_EQ(bar->maximum(), control.rangeMax);
                // A scroll bar starts at its minimum.
                EXPECT_EQ(bar->value(), control.rangeMin);
            }
            if (auto* well = qobject_cast<ColourWell*>(widget)) {
                EXPECT_EQ(well->columns(), control.wellColumns);
                EXPECT_EQ(well->rows(), control.wellRows);
                // Colours are compared by index, in template order.
                for (std::size_t i = 0; i < control.wellColours.size(); ++i) {
                    const auto& rgb = control.wellColours[i];
                    EXPECT_EQ(well->colour(static_cast<int>(i)), QColor(rgb.red, rgb.green, rgb.blue));
                }
            }
            if (auto* grid = qobject_cast<PreviewGrid*>(widget)) {
                EXPECT_EQ(grid->columnCount(), control.gridColumns);
                EXPECT_EQ(grid->rowCount(), control.gridRows);
            }
        }
    }
}

}  // namespace
}  // namespace tessalin::qt
