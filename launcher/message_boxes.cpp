/*
 * Shows the launcher's modal boxes over owner_, which may still be null before the window exists.
 * message translates the platform's Icon and Buttons values into QMessageBox ones and maps the
 * clicked button back to an Answer. input wraps QInputDialog and tells a cancelled prompt apart
 * from an accepted one.
 */
#include "launcher/message_boxes.h"

#include <QInputDialog>
#include <QMessageBox>

namespace vr::launcher {

namespace {

QMessageBox::Icon boxIcon(Dialogs::Icon icon) {
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Warning:
        return QMessageBox::Warning;
    case Dialogs::Icon::Critical:
        return QMessageBox::Critical;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    case Dialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(Dialogs::Buttons buttons) {
    switch (buttons) {
    case Dialogs::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Dialogs::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Dialogs::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

Dialogs::Answer MessageBoxes::message(const QString& title, const QString& text, Icon icon,
                                      Buttons buttons) {
    QMessageBox box(boxIcon(icon), title, text, boxButtons(buttons), owner_);
    // exec blocks until the box is closed and returns the standard button that ended it.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        // Any other result, such as Cancel or a box closed without a button, counts as Ok for an
        // Ok-only box and as Cancel otherwise.
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

std::optional<QString> MessageBoxes::input(const QString& title, const QString& prompt,
                                           const QString& initial) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(owner_, title, prompt, QLineEdit::Normal, initial, &ok);
    // ok stays false when the dialog is dismissed, so an accepted empty text still comes back as
    // an empty string rather than nothing.
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace vr::launcher
