#include "core/ui/select_all_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace vr {

SelectAllEdit::SelectAllEdit(QWidget* parent) : QLineEdit(parent) {}

void SelectAllEdit::setTypingLimit(int characters) {
    setValidator(characters > 0 ? new TypingLimit(characters, this) : nullptr);
}

void SelectAllEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
    // A click that brought the focus would place the cursor and drop the selection.
    selectOnNextClick_ = event->reason() == Qt::MouseFocusReason;
}

void SelectAllEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (selectOnNextClick_) {
        selectOnNextClick_ = false;
        selectAll();
    }
}

void SelectAllEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        Q_EMIT enterPressed();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace vr
