#include "qt/editor/long_text_holder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <limits>

namespace tessalin::qt {

LongTextHolder::LongTextHolder(QLineEdit* box, std::function<void()> changed)
    : QObject(box), box(box), changed(std::move(changed)) {
    // A line edit keeps 32,767 characters unless told otherwise, and drops the rest without a word.
    box->setMaxLength(std::numeric_limits<int>::max());
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (typed.size() > longestShown) {
            // Put in by a way the paste key does not see (the box's menu, the middle button, a drop).
            hold(typed);
        } else if (held) {
            release();
        }
    });
}

QString LongTextHolder::boxText() const {
    return box->text();
}

void LongTextHolder::setText(const QString& text) {
    if (text.size() > longestShown) {
        hold(text);
        return;
    }
    if (held) {
        release();
    }
    box->setText(text);
}

void LongTextHolder::hold(const QString& text) {
    held = text;
    box->clear();
    box->setPlaceholderText(QStringLiteral("%L1 characters, not shown").arg(text.size()));
    if (changed) {
        changed();
    }
}

void LongTextHolder::release() {
    held.reset();
    box->setPlaceholderText(QString());
    if (changed) {
        changed();
    }
}

// The paste key would hand the box the whole clipboard character by character; a text too long to show
// goes to the holder instead.
bool LongTextHolder::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box || event->type() != QEvent::KeyPress || box->isReadOnly() ||
        !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        return false;
    }
    const QString pasted = QGuiApplication::clipboard()->text();
    if (held) {
        // A held text is not in the box: a paste takes its place, as it would a selected text's.
        if (pasted.size() <= longestShown) {
            release();
            return false;
        }
        hold(pasted);
        return true;
    }
    if (pasted.size() <= longestShown) {
        return false;
    }
    QString result = box->text();
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    result.replace(start, box->hasSelectedText() ? box->selectedText().size() : 0, pasted);
    hold(result);
    return true;
}

}  // namespace tessalin::qt
