#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;

namespace tessalin::qt {

// Lets a line edit take a text of any length and stay quick. A line edit lays its whole text out and keeps
// an undo step for each character it takes in, so with a text of megabytes every key would take seconds.
// A text longer than `longestShown` is held here, whole, while the box stays empty and says how long the
// text is; typing in the box starts a new text. Made by the box's dialog and owned by the box.
class LongTextHolder : public QObject {
public:
    // About where a line edit's keys still answer at once.
    static constexpr qsizetype longestShown = 32767;

    // `changed` is told whenever the text changes without the box's own signals saying so.
    LongTextHolder(QLineEdit* box, std::function<void()> changed);

    // The box's text, whole.
    QString text() const { return held ? *held : boxText(); }
    bool holding() const { return held.has_value(); }
    // Puts `text` in the box, or holds it there when it is too long to show.
    void setText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString boxText() const;
    void hold(const QString& text);
    void release();

    QLineEdit* box;
    std::function<void()> changed;
    std::optional<QString> held;
};

}  // namespace tessalin::qt
