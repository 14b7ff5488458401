#include "platform/widgets/dialogs.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

namespace vr {

namespace {

// The product speaks Japanese whatever the machine's language: the buttons carry our own words,
// not the ones the desktop's translation (or its absence) would give.
QString buttonText(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Yes:
        return QStringLiteral("はい");
    case QMessageBox::No:
        return QStringLiteral("いいえ");
    case QMessageBox::Cancel:
        return QStringLiteral("キャンセル");
    default:
        return QStringLiteral("OK");
    }
}

QMessageBox::StandardButtons standardButtons(Dialogs::Buttons buttons) {
    switch (buttons) {
    case Dialogs::Buttons::Ok:
        return QMessageBox::Ok;
    case Dialogs::Buttons::YesNo:
    case Dialogs::Buttons::YesNoDefaultNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Dialogs::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(Dialogs::Icon icon) {
    switch (icon) {
    case Dialogs::Icon::None:
        return QMessageBox::NoIcon;
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Warning:
        return QMessageBox::Warning;
    case Dialogs::Icon::Critical:
        return QMessageBox::Critical;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Room the window manager takes beside the title: the window's icon and its buttons.
constexpr int titleBarRoom = 160;

// A box as narrow as a short message would show its title cut ("ハコリ...アプリ]"). Window
// managers draw titles in a bold face, so the room is measured in one.
void makeRoomForTitle(QMessageBox& box, const QString& title) {
    QFont titleFont = box.font();
    titleFont.setBold(true);
    int width = QFontMetrics(titleFont).horizontalAdvance(title) + titleBarRoom;
    if (const QScreen* screen = box.screen())
        width = qMin(width, screen->availableGeometry().width() * 9 / 10);
    // QMessageBox sizes itself to its layout's minimum width; a spacer across the bottom row
    // raises that minimum.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

QString Dialogs::okText() {
    return buttonText(QMessageBox::Ok);
}

QString Dialogs::cancelText() {
    return buttonText(QMessageBox::Cancel);
}

Dialogs::Answer QtDialogs::message(const QString& title, const QString& text, Icon icon,
                                   Buttons buttons) {
    QMessageBox box(owner_);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(boxIcon(icon));
    box.setStandardButtons(standardButtons(buttons));
    for (QAbstractButton* button : box.buttons())
        button->setText(buttonText(box.standardButton(button)));
    if (buttons == Buttons::YesNoDefaultNo)
        box.setDefaultButton(QMessageBox::No);
    makeRoomForTitle(box, title);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default: // closed without a button: an OK box was read, any question was not answered
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

std::optional<QString> QtDialogs::input(const QString& title, const QString& prompt,
                                        const QString& initial) {
    QInputDialog box(owner_);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);
    box.setTextValue(initial);
    box.setOkButtonText(okText());
    box.setCancelButtonText(cancelText());
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

} // namespace vr
