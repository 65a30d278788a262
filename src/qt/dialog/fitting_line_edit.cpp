#include "qt/dialog/fitting_line_edit.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

namespace tessalin::qt {

namespace {

// Refusing through a validator covers every way text gets typed in: keys, paste, drop and input methods.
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

}  // namespace tessalin::qt
