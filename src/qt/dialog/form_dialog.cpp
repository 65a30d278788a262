#include "qt/dialog/form_dialog.h"
#include "qt/strings.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>

#include "qt/dialog/colour_well.h"
#include "qt/dialog/control_factory.h"
#include "qt/platform/desktop_font.h"

namespace tessalin::qt {

namespace {

using forms::ControlKind;
using forms::FormEvent;

// Result of a dialog closed without the form choosing one: the cancel answer.
constexpr int closedResult = 2;

}  // namespace

FormDialog::FormDialog(forms::Form& form, QWidget* parent)
    : QDialog(parent),
      form(form),
      dialogUnits(desktopFont(form.dialogTemplate().font)),
      controls([this](int result) { finish(result); }) {
    build();
}

void FormDialog::build() {
    const auto& dialog = form.dialogTemplate();
    setObjectName(toQString(dialog.formName));
    setFont(desktopFont(dialog.font));
    setWindowTitle(toQString(dialog.caption));
    const QString icon = QStringLiteral(":/resources/icons/%1.svg").arg(toQString(dialog.icon));
    if (!dialog.icon.empty() && QFile::exists(icon)) {
        setWindowIcon(QIcon(icon));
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
        connect(box, &QComboBox::activated, this, [this, name] { dispatch(name, FormEvent::SelectionChanged); });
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
    if (endedWith) {
        return;  // the dialog is closing; late signals of its widgets are not the user's doing
    }
    form.dispatch(controls, control, event);
}

void FormDialog::finish(int result) {
    if (endedWith) {
        return;
    }
    endedWith = result;
    if (running) {
        done(result);
    }
}

void FormDialog::pressEscape() {
    for (const auto& control : controls.controls()) {
        if ((control.source->style & forms::Style::CancelButton) == 0 || !control.widget->isEnabled()) {
            continue;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(control.widget)) {
            button->click();
            return;
        }
    }
    requestClose();
}

void FormDialog::requestClose() {
    if (endedWith) {
        return;
    }
    if (!form.dispatch(controls, "", FormEvent::CloseRequested)) {
        form.cancelled(controls);
    }
    finish(closedResult);
}

void FormDialog::reject() {
    requestClose();
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        pressEscape();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormDialog::closeEvent(QCloseEvent* event) {
    requestClose();
    event->setAccepted(endedWith.has_value());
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

int FormDialog::run() {
    dispatch("", FormEvent::Created);
    if (endedWith) {
        return *endedWith;
    }
    centre();
    running = true;
    const int result = exec();
    running = false;
    return endedWith.value_or(result);
}

int runForm(forms::Form& form, QWidget* parent) {
    FormDialog dialog(form, parent);
    return dialog.run();
}

}  // namespace tessalin::qt
