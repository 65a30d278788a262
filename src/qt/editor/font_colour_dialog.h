#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QComboBox;
class QFontDialog;

namespace tessalin::qt {

// Format > Font: face, style, size, underline and strikeout from Qt's font chooser, plus the text colour
// that Qt's chooser lacks, offered as the sixteen classic colours and the text's present one.
class FontColourDialog : public QDialog {
    Q_OBJECT

public:
    FontColourDialog(const QFont& font, const QColor& colour, QWidget* parent);

    QFont chosenFont() const;
    QColor chosenColour() const;

private:
    QFontDialog* fonts;
    QComboBox* colours;
};

}  // namespace tessalin::qt
