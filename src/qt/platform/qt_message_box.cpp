/*
 * Builds a modal QMessageBox under the owner window, shows caption, text and any details as plain
 * text, and turns the pressed button into the toolkit-free answer; show is showWithDetails with no
 * details.
 */
#include "qt/platform/qt_message_box.h"
#include "qt/strings.h"

#include <QLabel>
#include <QMessageBox>

namespace tessalin::qt {

forms::MessageAnswer QtMessageBox::show(std::string_view caption, std::string_view text, forms::MessageIcon icon,
                                        forms::MessageButtons buttons) {
    return showWithDetails(caption, text, {}, icon, buttons);
}

forms::MessageAnswer QtMessageBox::showWithDetails(std::string_view caption, std::string_view text,
                                                   std::string_view details, forms::MessageIcon icon,
                                                   forms::MessageButtons buttons) {
    // With no owner set, the box has no parent window.
    QMessageBox box(owner);
    box.setWindowTitle(toQString(caption));
    box.setText(toQString(text));
    box.setTextFormat(Qt::PlainText);
    if (!details.empty()) {
        box.setInformativeText(toQString(details));
        // A file name holding "<" must not be taken for markup.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
            label->setTextFormat(Qt::PlainText);
        }
    }
    // A value outside these cases leaves the box without an icon.
    switch (icon) {
        case forms::MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
        case forms::MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case forms::MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case forms::MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
        case forms::MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case forms::MessageButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case forms::MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case forms::MessageButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    // Any result other than Yes, No or Ok, such as a pressed Cancel, becomes Cancel.
    switch (box.exec()) {
        case QMessageBox::Yes: return forms::MessageAnswer::Yes;
        case QMessageBox::No: return forms::MessageAnswer::No;
        case QMessageBox::Ok: return forms::MessageAnswer::Ok;
        default: return forms::MessageAnswer::Cancel;
    }
}

}  // namespace tessalin::qt
