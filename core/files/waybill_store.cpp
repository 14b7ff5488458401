#include "core/files/waybill_store.h"

#include "core/files/settings_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    return QDir().mkdir(folder_);
}

QStringList WaybillStore::names() const {
    return QDir(folder_).entryList(QDir::Files | QDir::Hidden, QDir::Name);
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
    if (QFileInfo(path).isFile())
        QFile::remove(path);
    const QDir companion(path + QStringLiteral(".files"));
    if (!QFileInfo(companion.path()).isDir())
        return;
    const QStringList files =
        companion.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& file : files)
        QFile::remove(companion.filePath(file));
}

} // namespace vr
