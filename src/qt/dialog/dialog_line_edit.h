#pragma once

#include <QLineEdit>

namespace tessalin::qt {

// The single-line edit box of the dialogs. It takes and keeps the whole text it is given, typed, pasted or
// dropped, however long (only a template's maximum length limits it), and shows as much as its width allows.
// A paste keeps the clipboard's first line, as a box of one line can only take one, and goes in as one
// insertion however big it is.
class DialogLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DialogLineEdit(QWidget* parent = nullptr);

    // Inserts the clipboard's first line in place of the selection, in one step.
    void pasteFirstLine();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace tessalin::qt
