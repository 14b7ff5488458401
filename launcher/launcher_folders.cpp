#include "launcher/launcher_folders.h"

#include "core/base/whole_file.h"

namespace vr::launcher {

QString LauncherFolders::programListFile() const {
    const QString separator =
        perUserFolder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return perUserFolder + separator + QStringLiteral("newoldcp.sys");
}

LauncherFolders LauncherFolders::prepare(const FolderInputs& in) {
    LauncherFolders folders{in.programFolder, vr::perUserFolder(in)};
    ensurePerUserFolder(folders.perUserFolder);
    // A switch killed while it wrote the list leaves its temporary file; the next start clears it.
    removeWriteLeftovers(folders.perUserFolder, QStringLiteral("newoldcp.sys"));
    return folders;
}

} // namespace vr::launcher
