#include "core/base/desktop_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vr {

QString desktopFolder() {
    // Qt names ~/Desktop also where there is no such folder (a desktop without one, a server):
    // the notice then goes to the home folder, which is there.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return !desktop.isEmpty() && QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

} // namespace vr
