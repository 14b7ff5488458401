#include "core/ui/copies_box.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace vr {

CopiesBox::CopiesBox(QWidget* parent) : SelectAllEdit(parent) {}

void CopiesBox::showCopies(const QString& copies) {
    if (text() != copies)
        setText(copies);
    if (hasFocus()) {
        selectAll();
        selectOnClick_ = true;
    }
}

void CopiesBox::focusInEvent(QFocusEvent* event) {
    SelectAllEdit::focusInEvent(event);
    selectAll();
    // Whatever brought the focus (a click, a key, the window coming back to the front after a
    // message), the click that follows must not undo the selection.
    selectOnClick_ = true;
}

void CopiesBox::focusOutEvent(QFocusEvent* event) {
    selectOnClick_ = false;
    holdSelection_ = false;
    SelectAllEdit::focusOutEvent(event);
}

void CopiesBox::mousePressEvent(QMouseEvent* event) {
    SelectAllEdit::mousePressEvent(event);
    if (selectOnClick_ && event->button() == Qt::LeftButton) {
        selectOnClick_ = false;
        holdSelection_ = true;
        selectAll();
    }
}

void CopiesBox::mouseMoveEvent(QMouseEvent* event) {
    // A hand that shakes while clicking would otherwise turn the selection into a part of it.
    if (holdSelection_) {
        event->accept();
        return;
    }
    SelectAllEdit::mouseMoveEvent(event);
}

void CopiesBox::mouseReleaseEvent(QMouseEvent* event) {
    SelectAllEdit::mouseReleaseEvent(event);
    if (holdSelection_) {
        holdSelection_ = false;
        selectAll();
    }
}

void CopiesBox::keyPressEvent(QKeyEvent* event) {
    selectOnClick_ = false;
    SelectAllEdit::keyPressEvent(event);
}

} // namespace vr
