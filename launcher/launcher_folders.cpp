#include "launcher/launcher_folders.h"

namespace vr::launcher {

QString LauncherFolders::programListFile() const {
    const QString separator =
        perUserFolder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return perUserFolder + separator + QStringLiteral("newoldcp.sys");
}

LauncherFolders LauncherFolders::prepare(const FolderInputs& in) {
    LauncherFolders folders{in.programFolder, vr::perUserFolder(in)};
    ensurePerUserFolder(folders.perUserFolder);
    return folders;
}

} // namespace vr::launcher
