/*
 * Qt forms of the kind's twip rectangles and packed colours.
 */
#pragma once
#include "core/kind/editor_kind.h"
#include "core/kind/twips.h"

#include <QColor>
#include <QRect>

namespace vr {

inline QRect px(const TwipRect& r) {
    return QRect(px(r.left), px(r.top), px(r.width), px(r.height));
}

// Red comes from bits 16–23, green from 8–15, blue from 0–7.
inline QColor rgb(Rgb value) {
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

} // namespace vr
