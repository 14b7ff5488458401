/*
 * Returns the desktop folder Qt reports as writable, or the home folder when it reports none.
 */
#include "platform/base/desktop_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace vr {

QString desktopFolder() {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return desktop.isEmpty() ? QDir::homePath() : desktop;
}

} // namespace vr
