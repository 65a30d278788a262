#pragma once

#include <QFont>
#include <QLabel>

namespace tessalin::qt {

// A static text of a dialog. Dialog layouts were measured for a narrower face than the desktop's, so a text
// that needs more room than its box gives is drawn a little smaller, down to three quarters of its size,
// rather than running into the control below or losing its last line.
class DialogLabel : public QLabel {
    Q_OBJECT

public:
    explicit DialogLabel(QWidget* parent = nullptr);

    // The font the template asks for; the label may draw in a smaller size of it.
    QFont baseFont() const { return base; }
    void setBaseFont(const QFont& font);
    void setFittedText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    bool fits(const QFont& font) const;

    QFont base;
};

}  // namespace tessalin::qt
