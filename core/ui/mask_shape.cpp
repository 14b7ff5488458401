/*
 * Paints the hover highlight, which starts hidden until the main window moves it over an image and
 * shows it.
 */
#include "core/ui/mask_shape.h"
#include "core/ui/colours.h"

#include <QPainter>

namespace vr {

MaskShape::MaskShape(int index, QWidget* container) : QWidget(container) {
    setObjectName(QStringLiteral("ShapeCMask(%1)").arg(index));
    // Mouse events pass through to the image beneath, so its hover and release signals still
    // arrive.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void MaskShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.fillRect(rect(), colour::hover);
}

} // namespace vr
