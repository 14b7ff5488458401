#pragma once

namespace vr {

// A point on the paper in millimetres from the top-left corner of the printable area, y growing
// downwards. Only a surface turns it into device units.
struct PointMm {
    double x_mm = 0;
    double y_mm = 0;
};

inline PointMm operator+(PointMm a, PointMm b) {
    return {a.x_mm + b.x_mm, a.y_mm + b.y_mm};
}

inline bool operator==(PointMm a, PointMm b) {
    return a.x_mm == b.x_mm && a.y_mm == b.y_mm;
}

} // namespace vr
