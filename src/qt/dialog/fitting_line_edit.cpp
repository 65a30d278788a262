#include "qt/dialog/fitting_line_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>
#include <utility>

namespace tessalin::qt {

namespace {

// Refusing through a validator covers every way text gets typed in: keys, drop and input methods. Pasting
// would be refused whole, so the paste paths type it instead.
class FitValidator : public QValidator {
public:
    explicit FitValidator(FittingLineEdit* edit) : QValidator(edit), edit(edit) {}

    State validate(QString& input, int&) const override { return edit->fits(input) ? Acceptable : Invalid; }

private:
    FittingLineEdit* edit;
};

// QLineEdit keeps this much space between the contents rectangle and the text on either side.
constexpr int lineEditSideMargin = 2;
constexpr int cursorWidth = 1;

}  // namespace

FittingLineEdit::FittingLineEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new FitValidator(this));
}

int FittingLineEdit::textRoom() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QRect text = contents.marginsRemoved(textMargins());
    return text.width() - 2 * lineEditSideMargin - cursorWidth;
}

bool FittingLineEdit::fits(const QString& text) const {
    return fontMetrics().horizontalAdvance(text) <= textRoom();
}

void FittingLineEdit::pasteFitting() {
    if (isReadOnly()) {
        return;
    }
    QString clip = QGuiApplication::clipboard()->text();
    // One line is all a single-line box can take, as typing it would.
    const qsizetype lineEnd = clip.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    if (lineEnd >= 0) {
        clip.truncate(lineEnd);
    }
    for (const QChar character : std::as_const(clip)) {
        insert(QString(character));  // the validator refuses what does not fit, and the next one may still fit
    }
}

void FittingLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste) {
        pasteFitting();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FittingLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, &FittingLineEdit::pasteFitting);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace tessalin::qt
