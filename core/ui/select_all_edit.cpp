#include "core/ui/select_all_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace vr {

SelectAllEdit::SelectAllEdit(QWidget* parent) : QLineEdit(parent) {}

void SelectAllEdit::setTypingLimit(int characters, LimitCounts counts) {
    setValidator(characters > 0 ? new TypingLimit(characters, counts, this) : nullptr);
}

qsizetype TypingLimit::counted(const QString& input) const {
    if (counts_ == LimitCounts::Characters)
        return input.size();
    // The commas between thousands, half- or full-width, take no digit box.
    return input.size() - input.count(u',') - input.count(u'，');
}

void SelectAllEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
    // A click that brought the focus would place the cursor and drop the selection.
    selectOnNextClick_ = event->reason() == Qt::MouseFocusReason;
}

void SelectAllEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A text longer than its box scrolled while it was typed; left so, the box would show its
    // end ("23,456" of 123,456). Away from the box it shows its start. A context menu of the
    // box itself takes the focus only for a moment and keeps the selection.
    if (event->reason() != Qt::PopupFocusReason)
        home(false);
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
