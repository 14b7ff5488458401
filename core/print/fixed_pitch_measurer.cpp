/*
 * Measures lines as one block: the width comes from the longest line's character count and the
 * height from the number of lines, both scaled by the point size.
 */
#include "core/print/fixed_pitch_measurer.h"

#include <algorithm>

namespace vr {

TextExtent FixedPitchMeasurer::measure(const QStringList& lines, double size_pt) const {
    qsizetype widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, line.size());
    }
    return {double(widest) * size_pt * charWidthPerPt_mm_,
            double(lines.size()) * size_pt * lineHeightPerPt_mm_};
}

} // namespace vr
