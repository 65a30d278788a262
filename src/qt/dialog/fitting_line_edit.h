#pragma once

#include <QLineEdit>

namespace tessalin::qt {

// A single-line edit box that never scrolls sideways: a typed character that would make the text wider than
// the visible part of the box is refused, so what the user typed is always all in view. A paste is typed
// character by character, so it inserts what fits. Text set by the program is taken as it is.
class FittingLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit FittingLineEdit(QWidget* parent = nullptr);

    // The width in pixels that the text may take.
    int textRoom() const;
    bool fits(const QString& text) const;

    // Inserts the clipboard's first line as if typed, one character at a time.
    void pasteFitting();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace tessalin::qt
