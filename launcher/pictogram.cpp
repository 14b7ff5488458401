#include "launcher/pictogram.h"

#include <QPainter>
#include <QSvgRenderer>

// The pictures live in a static library: nothing would pull them into the program unless they
// are registered by hand.
static void registerLauncherPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(launcher);
        return true;
    }();
    (void)registered;
}

namespace vr::launcher {

QPixmap pictogram(const QString& resource, QSize size, qreal devicePixelRatio) {
    registerLauncherPictures();
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(resource).render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace vr::launcher
