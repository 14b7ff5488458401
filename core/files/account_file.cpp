#include "core/files/account_file.h"

#include "core/files/cp932_lines.h"
#include "platform/base/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vr {

namespace {

const QChar partSign(0x2010); // ‐
constexpr int partCount = 4;

// A list of accounts is a few hundred lines at most; a longer file is no list of ours.
constexpr qsizetype mostEntries = 100000;

QString pathIn(const QString& folder) {
    return QDir(folder).filePath(accountFileName());
}

bool writeAccounts(const QString& path, const QStringList& entries, bool keepEmptyFile) {
    if (entries.isEmpty() && !keepEmptyFile) {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            return true;
        return QFile::remove(path);
    }
    return writeWholeFile(path, cp932Lines(entries));
}

} // namespace

QString accountFileName() {
    return QStringLiteral("yuuKouza.ini");
}

QString sharedAccountFolder(const QString& rootFolder) {
    return QDir(rootFolder).filePath(QStringLiteral("Add_Data/マネリオ・ハコリオ_口座番号"));
}

QString accountEntry(const QStringList& parts) {
    return parts.join(partSign);
}

QStringList accountParts(const QString& entry) {
    QStringList parts;
    qsizetype start = 0;
    while (parts.size() < partCount - 1) {
        const qsizetype at = entry.indexOf(partSign, start);
        if (at < 0)
            break;
        parts << entry.mid(start, at - start);
        start = at + 1;
    }
    // An entry with fewer parts than four fills the ones it has; the others become empty.
    parts << entry.mid(start);
    while (parts.size() < partCount)
        parts << QString();
    return parts;
}

QStringList readAccounts(const QString& path) {
    const FileRead read = readWholeFile(path);
    if (read.result != FileReadResult::Read)
        return {};
    return readCp932Lines(read.bytes, mostEntries);
}

bool seedSharedAccounts(const QString& sharedFolder, const QString& perUserFolder) {
    const QString shared = pathIn(sharedFolder);
    const QFileInfo sharedInfo(shared);
    if (sharedInfo.exists() || sharedInfo.isSymLink())
        return true;
    const FileRead seed = readWholeFile(pathIn(perUserFolder));
    if (seed.result != FileReadResult::Read)
        return true;
    return writeWholeFile(shared, seed.bytes);
}

AccountChange saveAccount(const QString& sharedFolder, const QString& entry) {
    const QString path = pathIn(sharedFolder);
    AccountChange change{false, readAccounts(path)};
    if (change.entries.contains(entry)) {
        change.written = true;
        return change;
    }
    change.entries << entry;
    change.written = writeAccounts(path, change.entries, false);
    return change;
}

AccountChange deleteAccount(const QString& sharedFolder, const QString& perUserFolder,
                            const QString& entry) {
    const QString path = pathIn(sharedFolder);
    AccountChange change{false, readAccounts(path)};
    const qsizetype at = change.entries.lastIndexOf(entry);
    if (at < 0) {
        change.written = true;
        return change;
    }
    change.entries.removeAt(at);
    const QFileInfo seed(pathIn(perUserFolder));
    change.written = writeAccounts(path, change.entries, seed.exists());
    return change;
}

} // namespace vr
