/*
 * Sends both ways of pasting, the paste shortcut and the context menu's paste entry, to
 * pasteFirstLine, which cuts the clipboard text at its first line break and inserts the rest as
 * one edit.
 */
#include "qt/dialog/dialog_line_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <limits>

namespace tessalin::qt {

DialogLineEdit::DialogLineEdit(QWidget* parent) : QLineEdit(parent) {
    // QLineEdit's own default of 32,767 characters would silently cut a long address or a pasted link.
    setMaxLength(std::numeric_limits<int>::max());
}

void DialogLineEdit::pasteFirstLine() {
    if (isReadOnly()) {
        return;
    }
    QString clip = QGuiApplication::clipboard()->text();
    // Both \n and \r end the line, so text with \r\n line ends is cut at the \r.
    for (qsizetype at = 0; at < clip.size(); ++at) {
        if (clip[at] == QLatin1Char('\n') || clip[at] == QLatin1Char('\r')) {
            clip.truncate(at);
            break;
        }
    }
    insert(clip);
}

void DialogLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste) {
        pasteFirstLine();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DialogLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            // Disconnecting every slot of the standard paste action, found by its object name,
            // stops it from also running QLineEdit's own paste.
            action->disconnect();
            connect(action, &QAction::triggered, this, &DialogLineEdit::pasteFirstLine);
        }
    }
    // The caller owns the menu and popup() returns at once, so the menu deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace tessalin::qt
