/*
 * Builds the modeless find and replace dialog and turns each button press into a `requested`
 * signal that carries only the kind of search. The caller then reads the texts and options through
 * `request`. Both line edits are wrapped in a LongTextHolder, so a text too long to show still
 * counts for the enabled buttons and goes whole into the request. The line explaining a pattern
 * problem is cleared whenever the pattern or the regular expression option changes. `showMode`
 * hides or shows the replace row and buttons, then puts the selected find text under the caret.
 */
#include "qt/editor/find_replace_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/editor/long_text_holder.h"
#include "qt/strings.h"

namespace tessalin::qt {

FindReplaceDialog::FindReplaceDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("findReplaceDialog"));
    setWindowTitle(QStringLiteral("Find and or Replace"));
    setModal(false);

    findWhat = new QLineEdit(this);
    findWhat->setObjectName(QStringLiteral("findWhat"));
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    findLabel->setBuddy(findWhat);
    replaceWith = new QLineEdit(this);
    replaceWith->setObjectName(QStringLiteral("replaceWith"));
    replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
    replaceLabel->setBuddy(replaceWith);
    wholeWord = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    wholeWord->setObjectName(QStringLiteral("wholeWord"));
    matchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    matchCase->setObjectName(QStringLiteral("matchCase"));
    regularExpression = new QCheckBox(QStringLiteral("Regular e&xpression"), this);
    regularExpression->setObjectName(QStringLiteral("regularExpression"));
    patternProblem = new QLabel(this);
    patternProblem->setObjectName(QStringLiteral("patternProblem"));
    patternProblem->setTextFormat(Qt::PlainText);
    patternProblem->hide();
    // The holder calls this when it starts or stops holding a long text, changes the box's own
    // signals may not report, so the buttons and the problem line still follow the whole text.
    findText = new LongTextHolder(findWhat, [this] {
        updateButtons();
        showPatternProblem(QString(), -1);
    });
    // Nothing here depends on the replace text changing, so its holder needs no callback.
    replaceText = new LongTextHolder(replaceWith, {});

    findNext = new QPushButton(QStringLiteral("&Find Next"), this);
    findNext->setObjectName(QStringLiteral("findNext"));
    // Find Next is the default, and the other buttons are not auto-default, so Enter runs Find
    // Next even after one of them has had focus.
    findNext->setDefault(true);
    replace = new QPushButton(QStringLiteral("&Replace"), this);
    replace->setObjectName(QStringLiteral("replace"));
    replaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
    replaceAll->setObjectName(QStringLiteral("replaceAll"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    for (QPushButton* button : {replace, replaceAll, cancel}) {
        button->setAutoDefault(false);
    }

    auto* boxes = new QGridLayout;
    boxes->addWidget(findLabel, 0, 0);
    boxes->addWidget(findWhat, 0, 1);
    boxes->addWidget(replaceLabel, 1, 0);
    boxes->addWidget(replaceWith, 1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(boxes);
    left->addSpacing(8);
    left->addWidget(wholeWord);
    left->addWidget(matchCase);
    left->addWidget(regularExpression);
    left->addWidget(patternProblem);
    left->addStretch();
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {findNext, replace, replaceAll, cancel}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    // Hiding the replace row in find mode shrinks the dialog to what it shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // With the fixed size constraint this sets the dialog's width, about 32 average characters of
    // the find box.
    findWhat->setMinimumWidth(fontMetrics().averageCharWidth() * 32);

    // textChanged also fires for text set by code, so the buttons follow `setFindText` as well as
    // typing.
    connect(findWhat, &QLineEdit::textChanged, this, &FindReplaceDialog::updateButtons);
    // A problem is about the pattern as it was searched with; changing it or the option makes it stale.
    connect(findWhat, &QLineEdit::textEdited, this, [this] { showPatternProblem(QString(), -1); });
    // Switching regular expressions on or off changes what the pattern means, so the old problem
    // no longer applies.
    connect(regularExpression, &QCheckBox::toggled, this, [this] { showPatternProblem(QString(), -1); });
    connect(findNext, &QPushButton::clicked, this, [this] { emit requested(document::SearchKind::FindNext); });
    connect(replace, &QPushButton::clicked, this, [this] { emit requested(document::SearchKind::Replace); });
    connect(replaceAll, &QPushButton::clicked, this, [this] { emit requested(document::SearchKind::ReplaceAll); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The find text starts empty, so the three action buttons start disabled.
    updateButtons();
}

void FindReplaceDialog::showMode(document::SearchMode mode) {
    shownMode = mode;
    const bool replacing = mode == document::SearchMode::Replace;
    // The casts give the initializer list one element type for its mixed widget pointers.
    for (QWidget* part : {static_cast<QWidget*>(replaceLabel), static_cast<QWidget*>(replaceWith),
                          static_cast<QWidget*>(replace), static_cast<QWidget*>(replaceAll)}) {
        part->setVisible(replacing);
    }
    show();
    raise();
    activateWindow();
    findWhat->setFocus();
    // Showing a hidden dialog clears the line edit's selection in a queued step of its own; selecting
    // after that leaves the find text ready to be typed over.
    QMetaObject::invokeMethod(findWhat, &QLineEdit::selectAll, Qt::QueuedConnection);
}

void FindReplaceDialog::setFindText(const QString& text) {
    findText->setText(text);
    // textEdited fires only for the user's edits, so text set by code clears the problem line
    // here.
    showPatternProblem(QString(), -1);
}

void FindReplaceDialog::showPatternProblem(const QString& problem, int offset) {
    patternProblem->setText(problem);
    patternProblem->setVisible(!problem.isEmpty());
    // A held text is not in the line edit, so an offset into it has no place for the caret; for
    // example, with offset 5 and the text in the box, the caret goes after its fifth UTF-16 unit.
    if (!problem.isEmpty() && offset >= 0 && !findText->holding()) {
        findWhat->setFocus();
        findWhat->setCursorPosition(offset);
    }
}

document::SearchRequest FindReplaceDialog::request(document::SearchKind kind) const {
    // The texts come from the holders, so a held text goes in whole. The options are listed in the
    // order of SearchOptions' fields.
    return {kind, std::u16string(toU16View(findText->text())), std::u16string(toU16View(replaceText->text())),
            document::SearchOptions{matchCase->isChecked(), wholeWord->isChecked(), regularExpression->isChecked()}};
}

// As in the desktop's own find dialogs, there is nothing to ask for until something is typed.
void FindReplaceDialog::updateButtons() {
    // Reads the holder rather than the box, so a held long text counts as typed even though the
    // box is empty.
    const bool any = !findText->text().isEmpty();
    for (QPushButton* button : {findNext, replace, replaceAll}) {
        button->setEnabled(any);
    }
}

}  // namespace tessalin::qt
