#pragma once
#include "core/print/print_surface.h"

#include <QPainter>
#include <QString>

class QPaintDevice;

namespace vr {

// Prints through a QPainter on any paint device: a QPrinter, a QPdfWriter or a preview QImage.
// Millimetres become device units at the device's own resolution. The painter starts on the first
// operation, so a run that prints nothing opens no document; end() (or destruction) finishes it.
// On a device without pages (an image) a new page changes nothing.
class PainterSurface final : public PrintSurface {
public:
    PainterSurface(QPaintDevice& device, const QString& typeface);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    // The typeface of the texts that follow: each waybill of a run may bring its own.
    void setTypeface(const QString& typeface) { typeface_ = typeface; }

    void setFontSize(double size_pt) override;
    void drawText(const QString& text, PointMm at) override;
    double lineEndY_mm() const override { return lineEndY_mm_; }
    void drawLine(PointMm from, PointMm to) override;
    void newPage() override;
    void end() override;

    // The device refused to start painting or to add a page: the output is incomplete.
    bool failed() const { return failed_; }

private:
    bool begin();
    QPointF toDevice(PointMm at) const;

    QPaintDevice& device_;
    QString typeface_;
    QPainter painter_;
    double size_pt_ = 12;
    double lineEndY_mm_ = 0;
    bool begun_ = false;
    bool failed_ = false;
};

} // namespace vr
