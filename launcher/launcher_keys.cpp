#include "launcher/launcher_keys.h"

#include "launcher/choices.h"
#include "launcher/launcher_texts.h"
#include "launcher/launcher_window.h"
#include "platform/widgets/focus_frame.h"

#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace vr::launcher {

namespace {

bool isPress(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

LauncherKeys::LauncherKeys(LauncherWindow& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("LauncherKeys"));
    QList<std::pair<int, int>> shown; // row, choice
    for (int choice = 0; choice < choiceCount; ++choice) {
        if (isOnWindow(choice))
            shown.append({choices[choice].row, choice});
    }
    std::sort(shown.begin(), shown.end());
    for (auto [row, choice] : shown) {
        rows_.append(window.CommandNApp[choice]);
        rowChoice_.append(choice);
    }
    icons_ = {window.ImageOp3, window.ImageOp4};

    QWidget* previous = nullptr;
    for (QLabel* stop : rows_ + icons_) {
        // A click still starts at once; the focus comes by the keys.
        stop->setFocusPolicy(Qt::TabFocus);
        stop->installEventFilter(this);
        if (previous)
            QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
    window.installEventFilter(this);
    frame_ = new FocusFrame(&window);
    frame_->setObjectName(QStringLiteral("FocusFrame"));
    nameChoices();
    // Enter right away starts the first kind; the frame shows which.
    if (!rows_.isEmpty())
        rows_.first()->setFocus(Qt::OtherFocusReason);
    frameFocused();
}

int LauncherKeys::choiceOf(const QWidget* widget) const {
    const qsizetype row = rows_.indexOf(widget);
    return row < 0 ? -1 : rowChoice_[row];
}

void LauncherKeys::nameChoices() {
    for (qsizetype row = 0; row < rows_.size(); ++row) {
        const int choice = rowChoice_[row];
        QLabel* name = window_.LabelNApp[choice];
        const bool old = window_.Labelnewold[choice]->isVisibleTo(&window_);
        rows_[row]->setAccessibleName(
            name->text() + (old ? QStringLiteral(" ") + texts::oldFormatMark() : QString()));
        rows_[row]->setAccessibleDescription(
            QStringLiteral("%1 または Enter で起動します。Shift+Enter で旧書式と新書式を"
                           "切り替えます")
                .arg(row + 1));
    }
    for (QLabel* icon : icons_)
        icon->setAccessibleName(icon->toolTip());
}

bool LauncherKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched->isWidgetType() &&
            keyPressed(static_cast<QWidget*>(watched), key->key(), key->modifiers()))
            return true;
        break;
    }
    case QEvent::FocusIn:
        frameFocused();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool LauncherKeys::keyPressed(QWidget* on, int key, Qt::KeyboardModifiers modifiers) {
    // 1, 2, 3: the kinds from the top, from wherever the focus is.
    if (key >= Qt::Key_1 && key < Qt::Key_1 + rows_.size() && !(modifiers & ~Qt::KeypadModifier)) {
        window_.runChoice(rowChoice_[key - Qt::Key_1], {});
        return true;
    }
    const qsizetype row = rows_.indexOf(on);
    if (row >= 0 && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        const qsizetype count = rows_.size();
        rows_[(row + (key == Qt::Key_Down ? 1 : -1) + count) % count]->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (!isPress(key))
        return false;
    if (row >= 0) {
        // Shift, Ctrl or Alt with the key switches the format first, as with a click.
        window_.runChoice(rowChoice_[row], modifiers);
        return true;
    }
    if (icons_.contains(on)) {
        window_.openPage(static_cast<QLabel*>(on));
        return true;
    }
    return false;
}

void LauncherKeys::frameFocused() {
    // The window's own focus, also while another window is in front: the frame tells which kind
    // Enter starts when the launcher comes back.
    QWidget* focused = window_.focusWidget();
    if (const int choice = choiceOf(focused); choice >= 0) {
        // The icon with the kind's name beside it, as one choice.
        frame_->surround(
            focused->geometry().united(window_.LabelNApp[choice]->geometry()).adjusted(0, 0, 3, 0));
        return;
    }
    if (focused && icons_.contains(focused)) {
        frame_->surround(focused->geometry());
        return;
    }
    frame_->surround({});
}

} // namespace vr::launcher
