#pragma once
#include <QImage>
#include <QRectF>

#include <algorithm>
#include <climits>
#include <optional>

// The box around the dark pixels of a printed page's image inside an area, in millimetres: where
// the ink of a text really landed.
inline std::optional<QRectF> inkBox(const QImage& image, double dotsPerMm,
                                    QRectF area_mm = {0, 0, 1000, 1000}, int darkBelow = 128) {
    const QRect area = QRect(int(area_mm.left() * dotsPerMm), int(area_mm.top() * dotsPerMm),
                             int(area_mm.width() * dotsPerMm), int(area_mm.height() * dotsPerMm))
                           .intersected(image.rect());
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < darkBelow) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return std::nullopt;
    return QRectF(left / dotsPerMm, top / dotsPerMm, (right + 1 - left) / dotsPerMm,
                  (bottom + 1 - top) / dotsPerMm);
}
