#include "core/print/measuring.h"

#include <cmath>

namespace vr {

namespace {

// Enough steps to come down from any size a row starts with to the smallest one that still
// prints; a text that does not fit even then prints at the size reached.
constexpr int maximumStepsDown = 1000;

bool fits(const TextMeasurer& measurer, const QStringList& lines, double size_pt,
          double widthLimit_mm, double heightLimit_mm) {
    const TextExtent extent = measurer.measure(lines, size_pt);
    return extent.width_mm <= widthLimit_mm && extent.height_mm <= heightLimit_mm;
}

// The largest size of the device's steps that is not larger than the size; the size itself
// when the device prints any size, or when it is below the first step.
double onDeviceStep(double size_pt, double step_pt) {
    if (!(step_pt > 0)) {
        return size_pt;
    }
    // A size that is a whole number of steps up to rounding noise stays that number of steps.
    const double steps = std::floor(size_pt / step_pt + 1e-9);
    return steps >= 1 ? steps * step_pt : size_pt;
}

} // namespace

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
    const double step = measurer.sizeStep_pt();
    if (size == start_pt || !(step > 0)) {
        return size;
    }
    size = onDeviceStep(size, step);
    for (int i = 0; i < maximumStepsDown && size > step &&
                    !fits(measurer, lines, size, widthLimit_mm, heightLimit_mm);
         ++i) {
        size = onDeviceStep(size - step, step);
    }
    return size;
}

} // namespace vr
