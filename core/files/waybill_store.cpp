#include "core/files/waybill_store.h"

#include "core/files/settings_writer.h"
#include "core/model/waybill_model.h"
#include "core/base/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vr {

namespace {

// The characters no saved waybill's name keeps: the ones Windows refuses in file names, so a
// name works on every desktop the suite runs on, and their full-width twins, which a Japanese
// input mode types in their place.
const QString& forbiddenInNames() {
    static const QString chars =
        QStringLiteral("\"\\/:*?<>|") + QStringLiteral("\uFF02\uFFE5\uFF0F\uFF1A\uFF0A\uFF1F\uFF1C"
                                                       "\uFF1E\uFF5C");
    return chars;
}

constexpr qsizetype longestFileName = 255; // bytes

QString programSuffix() {
#ifdef Q_OS_WIN
    return QStringLiteral(".exe");
#else
    return QString();
#endif
}

// Removes the regular files directly inside the companion folder. The folder is opened without
// following a link, and every file is looked at and removed relative to what was opened, so
// nothing swapped in meanwhile leads anywhere else. Links, folders and special files inside
// stay.
void emptyCompanionFolder(const QString& folder) {
#ifdef Q_OS_WIN
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!entry.isSymLink() && entry.isFile())
            QFile::remove(entry.filePath());
    }
#else
    const int fd = ::open(QFile::encodeName(folder).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    QList<QByteArray> files;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat status = {};
        if (::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode))
            files.append(QByteArray(entry->d_name));
    }
    for (const QByteArray& file : files)
        ::unlinkat(fd, file.constData(), 0);
    ::closedir(dir);
#endif
}

} // namespace

QString cleanWaybillName(const QString& typed) {
    QString cleaned;
    cleaned.reserve(typed.size());
    for (QChar c : typed) {
        if (!forbiddenInNames().contains(c))
            cleaned.append(c);
    }
    return cleaned;
}

NameCheck checkWaybillName(const QString& name) {
    if (name.isEmpty())
        return NameCheck::Empty;
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return NameCheck::DotName;
    if (name.contains(QChar(0)))
        return NameCheck::HasNul;
    if (name.toUtf8().size() > longestFileName)
        return NameCheck::TooLong;
    return NameCheck::Usable;
}

QString addressBookProgram(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("vrnames") + programSuffix());
}

bool savedWaybillsOffered(const QString& rootFolder, const QString& programFolder) {
    return QFileInfo(rootFolder + QStringLiteral("Add_Data")).isDir() &&
           QFileInfo(addressBookProgram(programFolder)).isFile();
}

bool WaybillStore::ensureFolder() const {
    if (QFileInfo(folder_).isDir())
        return true;
    // The saved waybills hold addresses: their names alone tell who was sent what.
    return QDir().mkdir(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList WaybillStore::names() const {
    QStringList names = QDir(folder_).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    names.removeIf(isWriteLeftover);
    return names;
}

QString WaybillStore::pathFor(const QString& name) const {
    return folder_ + QLatin1Char('/') + name;
}

bool WaybillStore::holds(const QString& name) const {
    return checkWaybillName(name) == NameCheck::Usable && QFileInfo(pathFor(name)).isFile();
}

SettingsReadResult WaybillStore::open(WaybillModel& model, const QString& name,
                                      const SettingsLayout& layout, bool optionOffExists) const {
    if (checkWaybillName(name) != NameCheck::Usable)
        return SettingsReadResult::Unreadable;
    const QString path = pathFor(name);
    if (QFileInfo(path).isDir())
        return SettingsReadResult::Missing;
    // The saved waybill replaces the one on screen and its settings: one step to undo.
    const UndoableStep step(model, QStringLiteral("開く"));
    return readSettingsFile(model, path, layout, StoredFile::SavedWaybill, optionOffExists);
}

bool WaybillStore::save(const WaybillModel& model, const QString& name,
                        const SettingsLayout& layout) const {
    if (checkWaybillName(name) != NameCheck::Usable)
        return false;
    return writeSettingsFile(model, pathFor(name), layout);
}

void WaybillStore::remove(const QString& name) const {
    if (checkWaybillName(name) != NameCheck::Usable)
        return;
    const QString path = pathFor(name);
    // A link is removed as a link; what it points to stays.
    const QFileInfo saved(path);
    if (saved.isSymLink() || saved.isFile())
        QFile::remove(path);
    const QString companion = path + QStringLiteral(".files");
    const QFileInfo folder(companion);
    if (folder.isSymLink()) {
        // A companion "folder" that is a link may lead to any folder, another user's included:
        // only the link goes.
        QFile::remove(companion);
        return;
    }
    if (folder.isDir())
        emptyCompanionFolder(companion);
}

} // namespace vr
