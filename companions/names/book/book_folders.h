#pragma once
#include "core/base/folders.h"

#include <QString>
#include <QStringList>

namespace vr::names {

// The folders the address book works in: the same program folder, per-user folder and root
// folder as the editors beside it, so both sides find the same files.
struct BookFolders {
    QString programFolder;
    QString perUserFolder;
    QString rootFolder; // ends with the separator

    static BookFolders from(const FolderInputs& in);
};

// The version marker the editors look for before they take up a hand-over.
QString versionMarkerFileName(int versionMajor);

// What the editors rely on the address book to have made: Add_Data under the root folder, the
// shared bank-account folder in it and the version marker in the per-user folder. Folders are
// made readable by their owner only, the marker likewise; what exists is left as it is. The
// paths that could not be made; none when everything is there.
QStringList prepareBookFolders(const BookFolders& folders, int versionMajor);

} // namespace vr::names
