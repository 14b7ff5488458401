/*
 * Measures text, and the smallest size step, against the paint device given at construction.
 */
#include "platform/qt/qt_text_measurer.h"

#include "platform/qt/print_font.h"

#include <QPaintDevice>

#include <algorithm>

namespace vr {

TextExtent QtTextMeasurer::measure(const QStringList& lines, double size_pt) const {
    const FontMetricsMm metrics(printFont(typeface_, size_pt), device_);
    double widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.advance_mm(line));
    }
    // Three lines at a 5 mm line height give 15 mm, blank ones included; no lines give zero by
    // zero.
    return {widest, double(lines.size()) * metrics.lineHeight_mm()};
}

double QtTextMeasurer::sizeStep_pt() const {
    constexpr double pointsPerInch = 72;
    const int dpi = device_.logicalDpiY();
    // At 600 dpi the step is 72 / 600 = 0.12 pt; a device with no resolution gives 0.
    return dpi > 0 ? pointsPerInch / dpi : 0;
}

} // namespace vr
