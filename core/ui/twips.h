#pragma once
#include "core/kind/editor_kind.h"

#include <QColor>
#include <QRect>

namespace vr {

// The form is laid out in twips; 15 twips are one pixel at 96 dots per inch, and Qt scales
// logical pixels for screens of other densities.
constexpr int twipsPerPixel = 15;

constexpr int px(int twips) {
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

inline QRect px(const TwipRect& r) {
    return QRect(px(r.left), px(r.top), px(r.width), px(r.height));
}

inline QColor rgb(Rgb value) {
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

} // namespace vr
