#pragma once
#include "core/print/text_measurer.h"

#include <limits>

namespace vr {

// The size at which the lines fit: the start size, or, when the widest line is wider than the
// width limit, the start size shrunk in proportion; then, when the block measured at that size is
// taller than the height limit, shrunk once more in proportion. Never larger than the start size.
//
// A shrunk size is then brought down to the device's size steps and measured again, a step lower
// each time while it is still too wide or too tall: the size the device really prints in must
// fit, not only the fraction the proportion gave.
double fittedSize(const TextMeasurer& measurer, const QStringList& lines, double start_pt,
                  double widthLimit_mm,
                  double heightLimit_mm = std::numeric_limits<double>::infinity());

} // namespace vr
