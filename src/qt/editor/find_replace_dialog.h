#pragma once

#include <QDialog>

#include "document/find_replace.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessalin::qt {

class LongTextHolder;

// The modeless find/replace dialog: "Find what", "Replace with", whole word and match case, Find Next,
// Replace, Replace All and Cancel; no search direction (every search runs forward). Created once by the
// main window, which owns it, and only shown and hidden, so its texts and options last between openings.
// Find mode hides the replace box and its two buttons. It decides nothing: it reports each request.
// Beyond these, a regular expression option (off at first, kept like the others) and, below the options,
// a line that says why a pattern searched nothing; it shows only then.
class FindReplaceDialog : public QDialog {
    Q_OBJECT

public:
    explicit FindReplaceDialog(QWidget* owner);

    // Shows the dialog in `mode` beside its owner, raised, with the find text selected for typing over.
    void showMode(document::SearchMode mode);
    document::SearchMode mode() const { return shownMode; }

    void setFindText(const QString& text);
    // Shows `problem` below the options, with the caret in the find box at `offset` (UTF-16 units) when
    // it is not -1; an empty text takes the line away.
    void showPatternProblem(const QString& problem, int offset);
    // The request of `kind` with the texts as typed and the options as ticked.
    document::SearchRequest request(document::SearchKind kind) const;

signals:
    void requested(document::SearchKind kind);

private:
    void updateButtons();

    document::SearchMode shownMode = document::SearchMode::Find;
    QLineEdit* findWhat = nullptr;
    QLabel* replaceLabel = nullptr;
    QLineEdit* replaceWith = nullptr;
    LongTextHolder* findText = nullptr;  // the boxes' texts, whole however long
    LongTextHolder* replaceText = nullptr;
    QCheckBox* wholeWord = nullptr;
    QCheckBox* matchCase = nullptr;
    QCheckBox* regularExpression = nullptr;
    QLabel* patternProblem = nullptr;
    QPushButton* findNext = nullptr;
    QPushButton* replace = nullptr;
    QPushButton* replaceAll = nullptr;
};

}  // namespace tessalin::qt
