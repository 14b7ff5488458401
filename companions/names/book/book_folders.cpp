/*
 * Turns the program's folder inputs into the book's folders and creates what the book needs before
 * first use: the Add_Data and shared account folders under the root, the per-user folder, and a
 * version marker file inside it. prepareBookFolders does not stop at a failure; it returns each
 * path it could not create, and the list is empty when all are in place.
 */
#include "companions/names/book/book_folders.h"

#include "core/files/account_file.h"
#include "core/files/cp932_lines.h"
#include "core/link/address_book.h"
#include "core/base/whole_file.h"

#include <QDir>
#include <QFileInfo>

namespace vr::names {

BookFolders BookFolders::from(const FolderInputs& in) {
    return {in.programFolder, vr::perUserFolder(in), vr::rootFolder(in.driveRoot)};
}

QString versionMarkerFileName(int versionMajor) {
    return QStringLiteral("add%1L.ini").arg(versionMajor);
}

QStringList prepareBookFolders(const BookFolders& folders, int versionMajor) {
    QStringList failed;
    // New folders are readable and writable by their owner only; a folder that already exists is
    // left as it is.
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QString addData = folders.rootFolder + QStringLiteral("Add_Data");
    for (const QString& folder : {addData, sharedAccountFolder(folders.rootFolder)}) {
        if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder, ownerOnly))
            failed.append(folder);
    }
    if (!ensurePerUserFolder(folders.perUserFolder))
        failed.append(folders.perUserFolder);
    const QString marker = link::versionMarkerPath(folders.perUserFolder, versionMajor);
    // An existing marker is never rewritten; a new one holds a section line and the version,
    // written in CP932.
    if (!QFileInfo::exists(marker) &&
        !writeWholeFile(marker, cp932Lines({QStringLiteral("[ナモリス]"),
                                            QStringLiteral("Version=%1").arg(versionMajor)})))
        failed.append(marker);
    return failed;
}

} // namespace vr::names
