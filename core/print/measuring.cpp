#include "core/print/measuring.h"

namespace vr {

double fittedSize(const TextMeasurer& measurer, const QStringList& lines, double start_pt,
                  double widthLimit_mm, double heightLimit_mm) {
    double size = start_pt;
    const double width = measurer.measure(lines, size).width_mm;
    if (width > widthLimit_mm) {
        size = size * widthLimit_mm / width;
    }
    if (heightLimit_mm < std::numeric_limits<double>::infinity()) {
        const double height = measurer.measure(lines, size).height_mm;
        if (height > heightLimit_mm) {
            size = size * heightLimit_mm / height;
        }
    }
    return size;
}

} // namespace vr
