#pragma once
#include "core/print/text_measurer.h"

namespace vr {

// A measurer with round numbers for tests: every character is the same width, every line the
// same height, both in proportion to the point size. With the defaults a 10 pt character is
// 2.5 mm wide and a 10 pt line 3.75 mm high; both factors are binary fractions, so sums come
// out exact.
class FixedPitchMeasurer final : public TextMeasurer {
public:
    explicit FixedPitchMeasurer(double charWidthPerPt_mm = 0.25, double lineHeightPerPt_mm = 0.375)
        : charWidthPerPt_mm_(charWidthPerPt_mm), lineHeightPerPt_mm_(lineHeightPerPt_mm) {}

    TextExtent measure(const QStringList& lines, double size_pt) const override;

private:
    double charWidthPerPt_mm_;
    double lineHeightPerPt_mm_;
};

} // namespace vr
