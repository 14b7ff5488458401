#pragma once
#include "core/base/folders.h"

#include <QString>

namespace vr::launcher {

// Where the launcher finds the programs it starts and keeps its program list.
struct LauncherFolders {
    QString programFolder; // the launcher's own folder; the editors lie beside it
    QString perUserFolder; // the same per-user folder the editors of this folder use

    QString programListFile() const; // newoldcp.sys in the per-user folder

    // Works out the folders and makes the per-user folder when it is missing. A folder that
    // cannot be made is no reason to stop: reading the list then finds nothing. Temporary files
    // of a killed write of newoldcp.sys are removed.
    static LauncherFolders prepare(const FolderInputs& in);
};

} // namespace vr::launcher
