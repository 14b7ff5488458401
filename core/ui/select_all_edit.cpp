#include "core/ui/select_all_edit.h"

#include "core/text/numbers.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace vr {

SelectAllEdit::SelectAllEdit(QWidget* parent) : QLineEdit(parent) {}

void SelectAllEdit::setTypingLimit(int characters, LimitCounts counts) {
    setValidator(characters > 0 ? new TypingLimit(characters, counts, this) : nullptr);
}

qsizetype TypingLimit::counted(const QString& input) const {
    if (counts_ == LimitCounts::Characters)
        return input.size();
    // The commas between thousands, the yen signs and blanks take no digit box.
    return text::amountCharacterCount(input);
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

void SelectAllEdit::setMarks(bool wrongValue, const QString& underlined, const QString& toolTip) {
    if (wrongValue == wrongValue_ && underlined == underlined_ && toolTip == this->toolTip())
        return;
    wrongValue_ = wrongValue;
    underlined_ = underlined;
    setToolTip(toolTip);
    update();
}

void SelectAllEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!wrongValue_ && underlined_.isEmpty())
        return;
    QPainter painter(this);
    if (wrongValue_) {
        painter.setPen(QPen(Qt::red, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    if (!underlined_.isEmpty())
        underline(painter);
}

// QLineEdit tells only where its cursor stands; every other place is the cursor's x plus the
// width of the text between, measured in the box's own font.
void SelectAllEdit::underline(QPainter& painter) {
    const QString text = displayText();
    const QFontMetricsF metrics(font());
    const QRect cursor = cursorRect();
    // The cursor rectangle stands five pixels left of the cursor line.
    const double cursorX = cursor.left() + 5;
    const double cursorAdvance = metrics.horizontalAdvance(text.left(cursorPosition()));
    const double y = cursor.top() + metrics.ascent() + 2;
    painter.setClipRect(contentsRect());
    painter.setPen(QPen(Qt::red, 2));
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (underlined_.contains(text.mid(i, length))) {
            const double left = cursorX + metrics.horizontalAdvance(text.left(i)) - cursorAdvance;
            const double right = left + metrics.horizontalAdvance(text.mid(i, length));
            painter.drawLine(QPointF(left, y), QPointF(std::max(right, left + 4), y));
        }
        i += length;
    }
}

} // namespace vr
