#pragma once
#include "core/kind/editor_kind.h"
#include "core/base/folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The folders of one editor kind inside a temporary folder: a program folder with the address
// book beside it (saved waybills are offered only then), an empty Add_Data under the root and a
// per-user folder. False when a folder or the address book could not be made.
inline bool makeEditorFolders(const QTemporaryDir& temp, const vr::EditorKind& kind,
                              vr::Folders& folders) {
    QDir dir(temp.path());
    if (!dir.mkpath(QStringLiteral("Apps/Parcel")) ||
        !dir.mkpath(QStringLiteral("root/Add_Data")) ||
        !dir.mkpath(QStringLiteral("config/Parcel")))
        return false;
    folders.programFolder = temp.filePath(QStringLiteral("Apps/Parcel"));
    folders.rootFolder = temp.filePath(QStringLiteral("root")) + QLatin1Char('/');
    folders.dataFolder = folders.rootFolder + QStringLiteral("Add_Data/") + kind.dataSubfolder;
    folders.perUserFolder = temp.filePath(QStringLiteral("config/Parcel"));
    folders.settingsFile = folders.perUserFolder + QLatin1Char('/') + kind.settingsFileName;
    QFile addressBook(folders.programFolder + QStringLiteral("/vrnames"));
    return addressBook.open(QIODevice::WriteOnly) && addressBook.write("address book") == 12;
}
