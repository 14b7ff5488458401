/*
 * Draws print output with a QPainter, turning millimetre positions into device units at the
 * device's logical resolution. The painter starts lazily through begin() on the first drawing or
 * page call. drawText measures in the same font it draws with. A refusal to start or to add a page
 * sets failed_ for the caller to read.
 */
#include "platform/qt/painter_surface.h"

#include "platform/qt/print_font.h"

#include <QPagedPaintDevice>
#include <QPen>

namespace vr {

PainterSurface::PainterSurface(QPaintDevice& device, const QString& typeface)
    : device_(device), typeface_(typeface) {}

PainterSurface::~PainterSurface() {
    end();
}

bool PainterSurface::begin() {
    // begun_ lets only the first call try QPainter::begin. After a refusal, later calls return
    // false without trying again, and failed_ stays set.
    if (!begun_) {
        begun_ = true;
        if (painter_.begin(&device_)) {
            // A cosmetic pen: one device pixel wide at any resolution.
            painter_.setPen(QPen(Qt::black, 0));
        } else {
            failed_ = true;
        }
    }
    return painter_.isActive();
}

QPointF PainterSurface::toDevice(PointMm at) const {
    // At 600 dpi, 10 mm becomes 10 × 600 / 25.4 ≈ 236 device units.
    return {at.x_mm * dotsPerMmX(device_), at.y_mm * dotsPerMmY(device_)};
}

void PainterSurface::setFontSize(double size_pt) {
    size_pt_ = size_pt;
}

void PainterSurface::drawText(const QString& text, PointMm at) {
    const QFont font = printFont(typeface_, size_pt_);
    const FontMetricsMm metrics(font, device_);
    // Set before the empty-text and begin checks, so the caller still learns where the line box
    // ends when nothing is drawn.
    lineEndY_mm_ = at.y_mm + metrics.lineHeight_mm();
    if (text.isEmpty() || !begin()) {
        return;
    }
    painter_.setFont(font);
    // The point is the line box's top-left corner; QPainter draws from the baseline.
    painter_.drawText(toDevice({at.x_mm, at.y_mm + metrics.ascent_mm()}), text);
}

void PainterSurface::drawLine(PointMm from, PointMm to) {
    if (begin()) {
        painter_.drawLine(toDevice(from), toDevice(to));
    }
}

void PainterSurface::newPage() {
    if (!begin()) {
        return;
    }
    // A device without pages fails the cast and is left alone.
    if (auto* paged = dynamic_cast<QPagedPaintDevice*>(&device_); paged && !paged->newPage()) {
        failed_ = true;
    }
}

void PainterSurface::end() {
    // end() may run twice, once called and once from the destructor; the active check makes the
    // second call do nothing.
    if (painter_.isActive()) {
        painter_.end();
    }
}

} // namespace vr
