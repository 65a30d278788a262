/*
 * Builds Qt widgets from control templates for a dialog, and supplies helpers that the dialog view
 * reuses later. create() picks a widget class by control kind in createWidget. applyCommon then
 * sets the name, font, colours, tooltip, focus, pixel geometry and the disabled and hidden flags,
 * in that order. Option buttons share the factory's current button group across calls, so controls
 * must be created in template order for the groups to form. List ordering, drop-down sizing,
 * background painting and focus choice are free functions, so other code can apply the same rules.
 */
#include "qt/dialog/control_factory.h"
#include "qt/strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "qt/dialog/colour_well.h"
#include "qt/dialog/dialog_label.h"
#include "qt/dialog/dialog_line_edit.h"
#include "qt/dialog/preview_grid.h"
#include "qt/dialog/split_bar.h"
#include "qt/platform/desktop_font.h"

namespace tessalin::qt {

namespace {

using forms::ControlKind;
namespace Style = forms::Style;

// True when any bit of flag is set in the control's style word; for a mask of several bits, one
// set bit is enough.
bool has(const forms::ControlTemplate& control, unsigned flag) {
    return (control.style & flag) != 0;
}

// Icons come from the application's compiled Qt resources, one SVG per icon name; callers check
// that the file exists before using the path.
QString iconPath(std::string_view icon) {
    return QStringLiteral(":/resources/icons/%1.svg").arg(toQString(icon));
}

// Picture buttons whose image is missing still show which way they count.
std::optional<Qt::ArrowType> arrowFor(std::string_view icon) {
    // Matching is by substring on the lower-cased name, and the first of up, down, left, right to
    // match wins, so a name holding several gets the earliest in that order.
    const QString name = toQString(icon).toLower();
    if (name.contains(QLatin1String("up"))) {
        return Qt::UpArrow;
    }
    if (name.contains(QLatin1String("down"))) {
        return Qt::DownArrow;
    }
    if (name.contains(QLatin1String("left"))) {
        return Qt::LeftArrow;
    }
    if (name.contains(QLatin1String("right"))) {
        return Qt::RightArrow;
    }
    return std::nullopt;
}

}  // namespace

// Bridges to the forms layer, which decides the order on UTF-8 strings: entries go out as UTF-8
// and come back as QStrings in the order that function returns.
QStringList entriesInListOrder(const forms::ControlTemplate& control, const QStringList& entries) {
    std::vector<std::string> texts;
    for (const QString& entry : entries) {
        texts.push_back(toUtf8(entry));
    }
    QStringList ordered;
    for (const std::string& text : forms::entriesInListOrder(control, std::move(texts))) {
        ordered << toQString(text);
    }
    return ordered;
}

// For a drop height of 150 pixels, a closed box of 24 and entries of 18: (150 - 24) / 18 = 7
// entries. A drop height below the closed one still gives 1, and an item height of 0 counts as 1,
// so there is no division by zero.
int visibleDropDownItems(int dropHeight, int closedHeight, int itemHeight) {
    return std::max(1, (dropHeight - closedHeight) / std::max(itemHeight, 1));
}

void paintBackground(QWidget* widget, const forms::Rgb& colour) {
    QPalette colours = widget->palette();
    // Both Base (the field of edits and lists) and Window (plain widgets) take the shade, so the
    // colour shows whichever role the widget paints with.
    const QColor shade(colour.red, colour.green, colour.blue);
    colours.setColor(QPalette::Base, shade);
    colours.setColor(QPalette::Window, shade);
    // Whatever the theme's text colour, text on the new shade stays legible.
    const QColor text = shade.lightnessF() < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
    // A shade with lightness below one half, such as navy, gets white text; a lighter one, such as
    // pale yellow, gets black.
    colours.setColor(QPalette::Text, text);
    colours.setColor(QPalette::WindowText, text);
    widget->setPalette(colours);
    // Without auto fill, plain widgets such as labels would not paint the Window role behind
    // themselves.
    widget->setAutoFillBackground(true);
    // The property keeps the exact shade for DialogView::background, whatever later palette
    // changes such as a text colour override do.
    widget->setProperty(backgroundProperty, shade);
    widget->update();
}

Qt::FocusPolicy focusPolicyFor(const forms::ControlTemplate& control) {
    switch (control.kind) {
        case ControlKind::Label:
        case ControlKind::PictureBox:
        case ControlKind::GroupBox:
        case ControlKind::BlackFrame:
        case ControlKind::VSplitBar:
        case ControlKind::HSplitBar: return Qt::NoFocus;
        default: return has(control, Style::TabStop) ? Qt::StrongFocus : Qt::ClickFocus;
    }
}

ControlFactory::ControlFactory(QWidget* dialog, const DialogUnits& units) : dialog(dialog), units(units) {}

QWidget* ControlFactory::create(const forms::ControlTemplate& control) {
    QWidget* widget = createWidget(control);
    applyCommon(widget, control);
    return widget;
}

QWidget* ControlFactory::createWidget(const forms::ControlTemplate& control) {
    const QString text = toQString(control.text);
    // Each kind returns from its own case; a kind with no case reaches the bare QWidget at the
    // end, so every control still gets a placeholder that can be placed.
    switch (control.kind) {
        case ControlKind::Label: return createLabel(control);
        case ControlKind::Edit: return createEdit(control);
        case ControlKind::PushButton: {
            // Qt would otherwise make the first push button the default one; Enter is the dialog's to route.
            auto* button = new QPushButton(text, dialog);
            button->setAutoDefault(false);
            button->setDefault(has(control, Style::DefaultButton));
            return button;
        }
        case ControlKind::PictureButton: return createPictureButton(control);
        case ControlKind::PictureBox: return createPictureBox(control);
        case ControlKind::OptionButton: return createOptionButton(control);
        case ControlKind::GroupBox: return new QGroupBox(text, dialog);
        case ControlKind::BlackFrame: {
            auto* frame = new QFrame(dialog);
            frame->setFrameStyle(QFrame::Box | QFrame::Plain);
            frame->setLineWidth(1);
            return frame;
        }
        case ControlKind::DropDown: return createDropDown(control);
        case ControlKind::ColourWell: return createColourWell(control);
        case ControlKind::VScrollBar:
        case ControlKind::HScrollBar: {
            auto* bar = new QScrollBar(control.kind == ControlKind::VScrollBar ? Qt::Vertical : Qt::Horizontal, dialog);
            bar->setRange(control.rangeMin, control.rangeMax);
            bar->setValue(control.rangeMin);
            bar->setSingleStep(1);
            // QScrollBar inverts its key controls, which suits a vertical bar (Down scrolls on) but makes Left move
            // a horizontal one towards its end.
            bar->setInvertedControls(control.kind == ControlKind::VScrollBar);
            return bar;
        }
        case ControlKind::VSplitBar: return new SplitBar(Qt::Vertical, dialog);
        case ControlKind::HSplitBar: return new SplitBar(Qt::Horizontal, dialog);
        case ControlKind::Grid: return new PreviewGrid(control.gridColumns, control.gridRows, dialog);
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(text, dialog);
            box->setChecked(has(control, Style::Checked));
            return box;
        }
        case ControlKind::ListBox: {
            auto* list = new QListWidget(dialog);
            QStringList entries;
            for (auto item : control.items) {
                entries << toQString(item);
            }
            list->addItems(entriesInListOrder(control, entries));
            // A selection index at or past the entry count leaves no row current instead of
            // pointing past the list.
            list->setCurrentRow(control.selected < list->count() ? control.selected : -1);
            // Without the VScroll style the list never shows a vertical bar, even when its entries
            // overflow.
            list->setVerticalScrollBarPolicy(has(control, Style::VScroll) ? Qt::ScrollBarAsNeeded
                                                                          : Qt::ScrollBarAlwaysOff);
            return list;
        }
    }
    return new QWidget(dialog);
}

QWidget* ControlFactory::createLabel(const forms::ControlTemplate& control) {
    // Plain text (the label's default): a label that happens to start with a tag must show the tag.
    auto* label = new DialogLabel(dialog);
    label->setText(toQString(control.text));
    label->setAlignment((has(control, Style::Centred) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setWordWrap(!has(control, Style::NoWrap));
    if (has(control, Style::SunkenEdge)) {
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    }
    return label;
}

QWidget* ControlFactory::createEdit(const forms::ControlTemplate& control) {
    if (has(control, Style::MultiLine)) {
        auto* edit = new QPlainTextEdit(dialog);
        edit->setPlainText(toQString(control.text));
        // Long lines wrap at the widget's width, so a horizontal bar is never needed and stays
        // off.
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setVerticalScrollBarPolicy(has(control, Style::VScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // Tab moves on to the next control instead of typing a tab character.
        edit->setTabChangesFocus(true);
        edit->setReadOnly(has(control, Style::ReadOnly));
        return edit;
    }
    // Style::NoHScroll is left without effect: a box that stopped taking characters at its width silently cut a
    // long path, address or pasted link.
    auto* edit = new DialogLineEdit(dialog);
    edit->setText(toQString(control.text));
    edit->setAlignment((has(control, Style::Centred) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    edit->setReadOnly(has(control, Style::ReadOnly));
    // A maximum length of zero or less keeps the box's own unlimited default.
    if (control.maxLength > 0) {
        edit->setMaxLength(control.maxLength);
    }
    if (has(control, Style::Password)) {
        edit->setEchoMode(QLineEdit::Password);
    }
    return edit;
}

QWidget* ControlFactory::createPictureButton(const forms::ControlTemplate& control) {
    auto* button = new QToolButton(dialog);
    const QString path = iconPath(control.icon);
    // The icon is used only when the name is non-empty and the resource exists. Otherwise an arrow
    // taken from the name stands in, then the text, then the icon name itself.
    if (!control.icon.empty() && QFile::exists(path)) {
        button->setIcon(QIcon(path));
        const QRect place = units.toPixels(0, 0, control.width, control.height);
        // The icon leaves 3 pixels on each side of the button and is at least 8 by 8: a 30 by 23
        // pixel button gets a 24 by 17 icon.
        button->setIconSize(QSize(std::max(place.width() - 6, 8), std::max(place.height() - 6, 8)));
    } else if (const auto arrow = arrowFor(control.icon)) {
        button->setArrowType(*arrow);
    } else {
        button->setText(control.text.empty() ? toQString(control.icon) : toQString(control.text));
    }
    return button;
}

QWidget* ControlFactory::createPictureBox(const forms::ControlTemplate& control) {
    auto* picture = new QLabel(dialog);
    picture->setAlignment(Qt::AlignCenter);
    const QString path = iconPath(control.icon);
    if (!control.icon.empty() && QFile::exists(path)) {
        const QRect place = units.toPixels(0, 0, control.width, control.height);
        picture->setPixmap(QIcon(path).pixmap(place.size()));
    } else {
        picture->setTextFormat(Qt::PlainText);
        picture->setText(toQString(control.text));
    }
    if (has(control, Style::SunkenEdge)) {
        picture->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    }
    return picture;
}

QWidget* ControlFactory::createOptionButton(const forms::ControlTemplate& control) {
    auto* option = new QRadioButton(toQString(control.text), dialog);
    // optionGroup persists between calls. The first option button opens a group even without the
    // Group style, and later buttons join the latest group until one marked Group opens the next.
    if (optionGroup == nullptr || has(control, Style::Group)) {
        optionGroup = new QButtonGroup(dialog);
        optionGroup->setExclusive(true);
    }
    optionGroup->addButton(option);
    // Checking after joining lets the exclusive group uncheck any earlier checked member, so the
    // last checked option of a group wins.
    option->setChecked(has(control, Style::Checked));
    return option;
}

QWidget* ControlFactory::createDropDown(const forms::ControlTemplate& control) {
    auto* box = new QComboBox(dialog);
    QStringList entries;
    for (auto item : control.items) {
        entries << toQString(item);
    }
    box->addItems(entriesInListOrder(control, entries));
    box->setCurrentIndex(control.selected < box->count() ? control.selected : -1);
    return box;
}

QWidget* ControlFactory::createColourWell(const forms::ControlTemplate& control) {
    std::vector<QColor> colours;
    for (const auto& colour : control.wellColours) {
        colours.emplace_back(colour.red, colour.green, colour.blue);
    }
    return new ColourWell(control.wellColumns, control.wellRows, std::move(colours), dialog);
}

void ControlFactory::applyCommon(QWidget* widget, const forms::ControlTemplate& control) {
    widget->setObjectName(toQString(control.name));
    if (!control.font.empty()) {
        widget->setFont(desktopFont(control.font));
    }
    // A text colour the template names wins over the legible one the background picks.
    if (control.background) {
        paintBackground(widget, *control.background);
    }
    if (control.textColour) {
        const QColor colour(control.textColour->red, control.textColour->green, control.textColour->blue);
        QPalette colours = widget->palette();
        // All three text roles are set, so labels, fields and buttons alike draw in the named
        // colour.
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            colours.setColor(role, colour);
        }
        widget->setPalette(colours);
    }
    if (!control.tooltip.empty()) {
        widget->setToolTip(toQString(control.tooltip));
    }
    widget->setFocusPolicy(focusPolicyFor(control));

    // Template coordinates are in dialog units relative to the dialog; place holds them converted
    // to pixels.
    QRect place = units.toPixels(control.x, control.y, control.width, control.height);
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        // The template's height is the height of the open list; the closed box is as high as its font needs.
        const int dropHeight = control.dropHeight > 0 ? control.dropHeight : place.height();
        // The size hint reflects the font set above, which is why the font is applied before this
        // height is read.
        const int closedHeight = box->sizeHint().height();
        box->setMaxVisibleItems(visibleDropDownItems(dropHeight, closedHeight, QFontMetrics(box->font()).height()));
        place.setHeight(closedHeight);
    }
    widget->setGeometry(place);
    if (auto* label = qobject_cast<DialogLabel*>(widget)) {
        // The label's current font, whether from the template or inherited, becomes the base to
        // shrink from. This runs after setGeometry, so the first fit measures the final box.
        label->setBaseFont(label->font());
    }

    if (has(control, Style::Disabled)) {
        widget->setEnabled(false);
    }
    if (has(control, Style::Hidden)) {
        widget->hide();
    }
}

}  // namespace tessalin::qt
