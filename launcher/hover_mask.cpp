/*
 * Tints the image under the mouse without taking its clicks; hidden until cover moves it over an
 * image.
 */
#include "launcher/hover_mask.h"

#include "launcher/window_layout.h"

#include <QPainter>

namespace vr::launcher {

HoverMask::HoverMask(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ShapeCMask(0)"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void HoverMask::cover(const QWidget* image) {
    setGeometry(image->geometry());
    raise();
    show();
}

void HoverMask::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Each pixel keeps only the bits both colours share.
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.fillRect(rect(), layout::hoverTint());
}

} // namespace vr::launcher
