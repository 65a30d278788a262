#include "qt/dialog/form_dialog.h"
#include "qt/strings.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "qt/dialog/colour_well.h"
#include "qt/dialog/control_factory.h"
#include "qt/platform/desktop_font.h"

namespace tessalin::qt {

namespace {

using forms::ControlKind;
using forms::FormEvent;

bool plainKey(const QKeyEvent* event) {
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

FormDialog::FormDialog(forms::Form& form, QWidget* parent)
    : QDialog(parent),
      form(form),
      dialogUnits(desktopFont(form.dialogTemplate().font)),
      controls([this](forms::EndCode code) { finish(code); }),
      rules(form, controls) {
    build();
}

void FormDialog::build() {
    const auto& dialog = form.dialogTemplate();
    setObjectName(toQString(dialog.formName));
    setFont(desktopFont(dialog.font));
    setWindowTitle(toQString(dialog.caption));
    // Every template names an icon of resources/icons; the template tests hold them to it.
    if (!dialog.icon.empty()) {
        setWindowIcon(QIcon(QStringLiteral(":/resources/icons/%1.svg").arg(toQString(dialog.icon))));
    }
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (dialog.closeBox) {
        flags |= Qt::WindowCloseButtonHint;
    }
    setWindowFlags(flags);
    setModal(true);

    const QSize size(dialogUnits.toPixelsX(dialog.width), dialogUnits.toPixelsY(dialog.height));
    if (dialog.sizingBorder) {
        resize(size);
    } else {
        setFixedSize(size);
    }

    ControlFactory factory(this, dialogUnits);
    std::vector<QWidget*> decorations;
    for (const auto& control : dialog.controls) {
        QWidget* widget = factory.create(control);
        controls.add(control, widget);
        connectEvents(control, widget);
        if (control.kind == ControlKind::GroupBox || control.kind == ControlKind::BlackFrame) {
            decorations.push_back(widget);
        }
    }
    // Frames and group boxes are drawn around other controls and often come after them in the template;
    // kept underneath and deaf to the mouse, they never swallow a click meant for what they surround.
    for (QWidget* decoration : decorations) {
        decoration->setAttribute(Qt::WA_TransparentForMouseEvents);
        decoration->lower();
    }
}

void FormDialog::connectEvents(const forms::ControlTemplate& control, QWidget* widget) {
    const std::string name(control.name);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::clicked, this, [this, name] { dispatch(name, FormEvent::Click); });
    } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
        // Every change the user makes, by the list, the keys or the wheel; picking the entry already shown is
        // none. The form's own changes come with the signals blocked.
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, name] { dispatch(name, FormEvent::SelectionChanged); });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        connect(list, &QListWidget::currentRowChanged, this,
                [this, name] { dispatch(name, FormEvent::SelectionChanged); });
    } else if (auto* well = qobject_cast<ColourWell*>(widget)) {
        connect(well, &ColourWell::clicked, this, [this, name] { dispatch(name, FormEvent::Click); });
    } else if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
        connect(bar, &QScrollBar::valueChanged, this, [this, name] { dispatch(name, FormEvent::Scrolled); });
    }
    if (widget->focusPolicy() != Qt::NoFocus) {
        widget->installEventFilter(this);
    }
}

bool FormDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // A drop-down closing its list hands the focus back to itself; that is no new focus.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            dispatch(watched->objectName().toStdString(), FormEvent::FocusReceived);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FormDialog::dispatch(std::string_view control, FormEvent event) {
    rules.raise(control, event);
}

void FormDialog::finish(forms::EndCode code) {
    if (rules.end(code) && running) {
        done(static_cast<int>(code));
    }
}

void FormDialog::press(std::string_view button) {
    const auto& all = controls.controls();
    const auto found = std::find_if(all.begin(), all.end(), [&](const auto& c) { return c.source->name == button; });
    if (found != all.end()) {
        if (auto* pushed = qobject_cast<QAbstractButton*>(found->widget)) {
            pushed->click();
        }
    }
}

void FormDialog::pressEnter() {
    const QWidget* focused = focusWidget();
    const std::string focusedName = focused ? toUtf8(focused->objectName()) : std::string();
    if (rules.typesLineBreak(focusedName)) {
        // The box takes the key itself, so this is reached only when it is handed Enter some other way.
        if (auto* box = qobject_cast<QPlainTextEdit*>(focusWidget())) {
            box->textCursor().insertBlock();
        }
        return;
    }
    press(rules.enterButton(focusedName));
}

void FormDialog::pressEscape() {
    const std::string_view button = rules.escapeButton();
    if (button.empty()) {
        requestClose();
    } else {
        press(button);
    }
}

void FormDialog::requestClose() {
    rules.requestClose();
}

void FormDialog::reject() {
    requestClose();
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
    // Both keys reach the dialog only when the focused control has no use for them (a multi-line box keeps
    // Enter, an open list keeps both).
    if (event->key() == Qt::Key_Escape && plainKey(event)) {
        pressEscape();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plainKey(event)) {
        pressEnter();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormDialog::closeEvent(QCloseEvent* event) {
    requestClose();
    event->setAccepted(!rules.isOpen());
}

void FormDialog::centre() {
    QRect area;
    if (parentWidget() && parentWidget()->window()->isVisible()) {
        area = parentWidget()->window()->frameGeometry();
    } else if (QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid()) {
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void FormDialog::start() {
    rules.open();
    const std::string_view first = rules.firstFocus();
    const auto& all = controls.controls();
    const auto found = std::find_if(all.begin(), all.end(), [&](const auto& c) { return c.source->name == first; });
    if (!first.empty() && found != all.end()) {
        found->widget->setFocus(Qt::TabFocusReason);
    }
}

forms::EndCode FormDialog::run() {
    start();
    if (const auto ended = rules.endCode()) {
        return *ended;
    }
    centre();
    running = true;
    exec();
    running = false;
    // Nothing ends the modal loop but finish(), so the rules know the ending.
    return rules.endCode().value_or(forms::EndCode::Cancel);
}

forms::EndCode runForm(forms::Form& form, QWidget* parent) {
    FormDialog dialog(form, parent);
    return dialog.run();
}

}  // namespace tessalin::qt
