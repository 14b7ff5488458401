#include "core/ui/image_button.h"

#include "platform/widgets/focus_frame.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vr {

ImageButton::ImageButton(int index, const QString& picture, QWidget* parent)
    : QWidget(parent), index_(index), picture_(picture) {
    setObjectName(QStringLiteral("ImageOp(%1)").arg(index));
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // A click leaves the focus in the field being typed; the keys reach the picture.
    setFocusPolicy(Qt::TabFocus);
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    picture_.render(&painter, QRectF(rect()));
    if (hasFocus())
        drawFocusFrame(painter, rect());
}

void ImageButton::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT hovered(index_);
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // The command runs on release of any button, over the image or not, as the form always did.
    Q_EMIT released(index_, event->button(), event->modifiers());
}

void ImageButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        !event->isAutoRepeat()) {
        event->accept();
        Q_EMIT released(index_, Qt::LeftButton, Qt::NoModifier);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ImageButton::event(QEvent* event) {
    // A picture has no caption: a screen reader names it by what its tooltip first says.
    if (event->type() == QEvent::ToolTipChange && accessibleName().isEmpty())
        setAccessibleName(toolTip());
    return QWidget::event(event);
}

void ImageButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void ImageButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace vr
