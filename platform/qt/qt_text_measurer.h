#pragma once
#include "core/print/text_measurer.h"

#include <QString>

class QPaintDevice;

namespace vr {

// Measures with the font metrics of the device that prints: the printer itself, the PDF writer or
// the preview image. The device must outlive the measurer.
class QtTextMeasurer final : public TextMeasurer {
public:
    QtTextMeasurer(const QString& typeface, const QPaintDevice& device)
        : typeface_(typeface), device_(device) {}

    TextExtent measure(const QStringList& lines, double size_pt) const override;
    // One device pixel of font height: Qt draws a font in whole pixels at the device's
    // resolution, and rounds a size between two to the nearer one.
    double sizeStep_pt() const override;

private:
    QString typeface_;
    const QPaintDevice& device_;
};

} // namespace vr
