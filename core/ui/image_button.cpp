#include "core/ui/image_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace vr {

ImageButton::ImageButton(int index, const QString& picture, QWidget* parent)
    : QWidget(parent), index_(index), picture_(picture) {
    setObjectName(QStringLiteral("ImageOp(%1)").arg(index));
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    picture_.render(&painter, QRectF(rect()));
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

} // namespace vr
