/*
 * Forwards Shell calls to Qt: URLs go to the desktop handlers, and programs start detached with
 * their own folder as working directory.
 */
#include "platform/widgets/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace vr {

bool DesktopShell::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
}

} // namespace vr
