#pragma once

#include <QLineEdit>

namespace tessalin::qt {

// A single-line edit box that never scrolls sideways: typing or pasting that would make the text wider
// than the visible part of the box is refused, so what the user typed is always all in view. Text set by
// the program is taken as it is.
class FittingLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit FittingLineEdit(QWidget* parent = nullptr);

    // The width in pixels that the text may take.
    int textRoom() const;
    bool fits(const QString& text) const;
};

}  // namespace tessalin::qt
