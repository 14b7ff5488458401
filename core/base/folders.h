#pragma once
#include <QString>

namespace vr {

// What the folder rule starts from; fromSystem() asks the platform, tests give their own.
struct FolderInputs {
    QString programFolder; // the folder holding the running program, no trailing separator
    QString appDataFolder; // the per-user application-data folder (XDG config home)
    QString driveRoot;     // where vrpath.txt is looked for, with a trailing separator

    static FolderInputs fromSystem();
};

// The folders every file of an editor lies in, fixed for the life of the program.
struct Folders {
    QString programFolder;
    QString driveRoot;
    QString rootFolder;    // ends with the separator; "Add_Data" is put directly after it
    QString perUserFolder; // application-data folder plus the program folder's own name
    QString dataFolder;    // saved waybills of one kind; not created here
    QString settingsFile;  // in the per-user folder
};

// The program folder's last component with its leading separator ("/Parcel"), or a lone
// separator when the program folder is itself the root.
QString programFolderTail(const QString& programFolder);

// The per-user folder: application-data folder followed by the program folder's tail.
QString perUserFolder(const FolderInputs& in);

// Creates the per-user folder when it is missing, readable by its owner only (the folder above
// it too when that is missing). Returns false when it could not be made;
// the programs go on without it (files there then simply fail to be read or written).
bool ensurePerUserFolder(const QString& folder);

// The root folder: the first line of vrpath.txt in the drive root when it names an existing
// folder (used unchanged), otherwise the drive root.
QString rootFolder(const QString& driveRoot);

// Everything an editor needs: dataSubfolder is the kind's folder under Add_Data
// ("ハコリオ_代金引換"), settingsFileName its settings file ("yuuP_D.ini").
Folders resolveFolders(const FolderInputs& in, const QString& dataSubfolder,
                       const QString& settingsFileName);

} // namespace vr
