#pragma once
#include <QStringList>

namespace vr {

struct TextExtent {
    double width_mm = 0;  // the widest line
    double height_mm = 0; // all lines, one line height each
};

// Measures texts in the typeface the waybill is printed in, with the metrics of the device that
// prints them, so that a text fitted to a box really fits on paper.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual TextExtent measure(const QStringList& lines, double size_pt) const = 0;

    // The steps in which the device prints font sizes, in points: a printer draws a font in whole
    // device pixels, so a size between two steps prints at the nearer one, which may be the
    // larger. 0: the device prints any size as asked.
    virtual double sizeStep_pt() const { return 0; }
};

} // namespace vr
