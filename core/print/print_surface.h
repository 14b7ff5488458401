#pragma once
#include "core/print/point_mm.h"

#include <QString>

namespace vr {

// Where a waybill is printed: a printer, a PDF, a preview image or a recording for tests.
// The typeface is the surface's own (chosen at the print set-up); the engine sets only sizes.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // Points; fractions allowed. Stays in force for every following text.
    virtual void setFontSize(double size_pt) = 0;

    // One piece of text whose line box has its top-left corner at the point. An empty text
    // shows nothing but still ends a line, as every print does.
    virtual void drawText(const QString& text, PointMm at) = 0;

    // The y at which the line of the last printed text ends: its top plus one line height of the
    // font it was printed in. Stacked lines start there.
    virtual double lineEndY_mm() const = 0;

    // A thin black line.
    virtual void drawLine(PointMm from, PointMm to) = 0;

    virtual void newPage() = 0;

    // Ends the document and hands it to the device.
    virtual void end() = 0;
};

} // namespace vr
