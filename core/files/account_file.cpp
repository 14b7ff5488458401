#include "core/files/account_file.h"

#include "core/text/codepage.h"
#include "core/base/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace vr {

namespace {

const QChar partSign(0x2010); // ‐
constexpr int partCount = 4;

// A list of accounts is a few hundred lines at most; a longer file is no list of ours.
constexpr qsizetype mostEntries = 100000;

QString pathIn(const QString& folder) {
    return QDir(folder).filePath(accountFileName());
}

// The file's lines as bytes, split as readCp932Lines splits them. A change writes the other
// program's lines back byte for byte, also those that are no code page 932 at all. Nothing when
// the file is there but cannot be read (no permission, far too long). A folder or a pipe in its
// place holds no list; writing over it fails by itself.
std::optional<QList<QByteArray>> byteLines(const QString& path) {
    const FileRead read = readWholeFile(path);
    QList<QByteArray> lines;
    if (read.result == FileReadResult::Unreadable || read.result == FileReadResult::TooLarge)
        return std::nullopt;
    if (read.result != FileReadResult::Read)
        return lines;
    const QByteArray& bytes = read.bytes;
    const char lineEnd = bytes.contains('\r') ? '\r' : '\n';
    qsizetype start = 0;
    while (start < bytes.size() && lines.size() < mostEntries) {
        qsizetype end = bytes.indexOf(lineEnd, start);
        if (end < 0)
            end = bytes.size();
        lines.append(bytes.mid(start, end - start));
        start = end + 1;
        if (lineEnd == '\r' && start < bytes.size() && bytes.at(start) == '\n')
            ++start;
    }
    return lines;
}

QStringList decoded(const QList<QByteArray>& lines) {
    QStringList entries;
    for (const QByteArray& line : lines)
        entries << text::fromCp932(line);
    return entries;
}

bool writeAccounts(const QString& path, const QList<QByteArray>& lines, bool keepEmptyFile) {
    if (lines.isEmpty() && !keepEmptyFile) {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            return true;
        return QFile::remove(path);
    }
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return writeWholeFile(path, bytes);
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
    return decoded(byteLines(path).value_or(QList<QByteArray>()));
}

bool accountFileUnreadable(const QString& sharedFolder) {
    return !byteLines(pathIn(sharedFolder)).has_value();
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
    // The other program's entries are in a file this user cannot read: writing would put the
    // one new entry in their place.
    std::optional<QList<QByteArray>> read = byteLines(path);
    if (!read)
        return AccountChange{false, {}, true};
    QList<QByteArray>& lines = *read;
    AccountChange change{true, decoded(lines)};
    if (change.entries.contains(entry))
        return change;
    lines << text::toCp932(entry);
    change.entries << entry;
    change.written = writeAccounts(path, lines, false);
    return change;
}

AccountChange deleteAccount(const QString& sharedFolder, const QString& perUserFolder,
                            const QString& entry) {
    const QString path = pathIn(sharedFolder);
    std::optional<QList<QByteArray>> read = byteLines(path);
    if (!read)
        return AccountChange{false, {}, true};
    QList<QByteArray>& lines = *read;
    AccountChange change{true, decoded(lines)};
    const qsizetype at = change.entries.lastIndexOf(entry);
    if (at < 0)
        return change;
    lines.removeAt(at);
    change.entries.removeAt(at);
    const QFileInfo seed(pathIn(perUserFolder));
    change.written = writeAccounts(path, lines, seed.exists());
    return change;
}

} // namespace vr
