#include "core/base/folders.h"

#include "core/text/codepage.h"
#include "core/base/whole_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vr {

FolderInputs FolderInputs::fromSystem() {
    FolderInputs in;
    in.programFolder = QCoreApplication::applicationDirPath();
    in.appDataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The home folder plays the part of the drive the programs were installed on.
    in.driveRoot = QDir::homePath();
    if (!in.driveRoot.endsWith(QLatin1Char('/')))
        in.driveRoot += QLatin1Char('/');
    return in;
}

QString programFolderTail(const QString& programFolder) {
    QString folder = programFolder;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const qsizetype cut = folder.lastIndexOf(QLatin1Char('/'));
    if (cut < 0 || folder == QLatin1String("/"))
        return QStringLiteral("/");
    return folder.mid(cut);
}

QString perUserFolder(const FolderInputs& in) {
    QString appData = in.appDataFolder;
    while (appData.size() > 1 && appData.endsWith(QLatin1Char('/')))
        appData.chop(1);
    return appData + programFolderTail(in.programFolder);
}

bool ensurePerUserFolder(const QString& folder) {
    if (QFileInfo(folder).isDir())
        return true;
    // The folder holds addresses (exchange files, the last waybill): its owner's alone. The
    // application-data folder above it is the desktop's and keeps what it is given.
    const QString above = QFileInfo(folder).absolutePath();
    if (!QFileInfo(above).isDir() && !QDir().mkpath(above))
        return false;
    return QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
           QFileInfo(folder).isDir();
}

QString rootFolder(const QString& driveRoot) {
    // Read like every other file: a regular file of bounded size only, so a vrpath.txt that is a
    // pipe or a link to a device neither stops the start nor fills the memory.
    const FileRead read = readWholeFile(driveRoot + QStringLiteral("vrpath.txt"));
    if (read.result != FileReadResult::Read)
        return driveRoot;
    const QByteArray& bytes = read.bytes;
    // Only the first line counts, without its line end (CR LF, or a lone CR or LF).
    qsizetype end = bytes.size();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            end = i;
            break;
        }
    }
    const QString line = text::fromCp932(bytes.left(end));
    // A NUL would end the path early, at another folder.
    if (!line.isEmpty() && !line.contains(QChar(0)) && QFileInfo(line).isDir())
        return line;
    return driveRoot;
}

Folders resolveFolders(const FolderInputs& in, const QString& dataSubfolder,
                       const QString& settingsFileName) {
    Folders f;
    f.programFolder = in.programFolder;
    f.driveRoot = in.driveRoot;
    f.perUserFolder = perUserFolder(in);
    f.rootFolder = rootFolder(in.driveRoot);
    f.dataFolder = f.rootFolder + QStringLiteral("Add_Data/") + dataSubfolder;
    QString sep = f.perUserFolder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    f.settingsFile = f.perUserFolder + sep + settingsFileName;
    return f;
}

} // namespace vr
