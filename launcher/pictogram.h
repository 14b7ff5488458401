#pragma once
#include <QPixmap>
#include <QSize>
#include <QString>

namespace vr::launcher {

// One of the launcher's SVG pictures, drawn at the given size in logical pixels, sharp on
// screens of the given density.
QPixmap pictogram(const QString& resource, QSize size, qreal devicePixelRatio);

} // namespace vr::launcher
