/*
 * Keeps the address book on disk under Add_Data. Each group is a folder named Gro plus its number,
 * each member is one file of code page 932 record lines, and a hidden .vrnames folder holds the
 * group names and print orders. A member's file name is an optional leading mark, then a
 * five-digit sequence and the name; nextMemberNumber, the order keys and the sorting all rely on
 * that form. importEntries builds a complete copy of the group in a hidden staging folder and
 * swaps it in, and removeImportLeftovers tidies up after a run that was stopped partway.
 */
#include "companions/names/book/name_book.h"

#include "core/files/address_book_files.h"
#include "core/files/cp932_lines.h"
#include "core/base/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace vr::names {

namespace {

// Owner-only permissions for the folders and files created here.
constexpr QFile::Permissions ownerOnlyFolder =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions ownerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
const QString groupPrefix = QStringLiteral("Gro");
const QChar mark(0x25A0);
// The longest name part of a member's file name: the name stays readable in the editors' lists
// and the file name stays far below the file system's 255 bytes.
constexpr int longestNamePart = 40;

// An existing folder counts as success and keeps its permissions; only one level is made, so the
// parent must already exist.
bool makeFolder(const QString& path) {
    if (QFileInfo(path).isDir())
        return true;
    return QDir().mkdir(path, ownerOnlyFolder);
}

std::optional<int> groupNumber(const QString& folderName) {
    // Only "Gro" followed by 1 to 6 digits without a leading zero: "Gro12" gives 12, while
    // "Gro012" and "Gro1234567" are not groups.
    static const QRegularExpression pattern(QStringLiteral("^Gro([1-9][0-9]{0,5})$"));
    const auto match = pattern.match(folderName);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

// The mark is a single character at the front, and isMarkedMember decides whether it is there.
QString withoutMark(const QString& fileName) {
    return isMarkedMember(fileName) ? fileName.mid(1) : fileName;
}

// A new file written straight into the hidden staging folder: the whole folder is swapped in at
// the end, which is what makes the import atomic.
bool writeNewFile(const QString& path, const QByteArray& bytes) {
    // NewOnly refuses a file that already exists, so nothing in staging is overwritten; a short
    // write or a failed flush counts as failure.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnlyFile))
        return false;
    return file.write(bytes) == bytes.size() && file.flush();
}

bool linkOrCopy(const QString& from, const QString& to) {
    // A hard link shares the old member's data without copying it; when linking fails, the bytes
    // are copied into a new owner-only file.
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    const FileRead read = readWholeFile(from);
    return read.result == FileReadResult::Read && writeNewFile(to, read.bytes);
}

// Both folders exist: each takes the other's name in one step.
bool exchangeFolders(const QString& a, const QString& b) {
#ifdef RENAME_EXCHANGE
    // Available only when the system headers define RENAME_EXCHANGE; without it this reports
    // failure, and importEntries falls back to two renames.
    return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD,
                       QFile::encodeName(b).constData(), RENAME_EXCHANGE) == 0;
#else
    Q_UNUSED(a);
    Q_UNUSED(b);
    return false;
#endif
}

} // namespace

QString Member::key() const {
    return withoutMark(fileName);
}

QString memberFileName(int sequence, const AddressEntry& entry, bool marked) {
    QString name = entry[Part::Name];
    if (name.isEmpty())
        name = entry[Part::AddressLine1];
    static const QRegularExpression unfit(QStringLiteral("[/\\\\\\x00-\\x1f\\x7f:*?\"<>|]"));
    name.replace(unfit, QStringLiteral("_"));
    // Cut to 40 characters before trimming, so spaces at the cut are dropped. Sequence 7 with a
    // name gives "00007" and the name, with the mark in front when marked; a sequence above 99999
    // simply has more digits.
    name = name.left(longestNamePart).trimmed();
    QString fileName = QStringLiteral("%1").arg(sequence, 5, 10, QLatin1Char('0'));
    if (!name.isEmpty())
        fileName += QLatin1Char(' ') + name;
    return marked ? mark + fileName : fileName;
}

// Besides being a bare file name, a member name must not start with ".", so hidden entries such as
// the staging folders are never treated as members.
bool isSafeMemberName(const QString& fileName) {
    return isBareFileName(fileName) && !fileName.startsWith(QLatin1Char('.'));
}

NameBook::NameBook(QString rootFolder) : root_(std::move(rootFolder)) {
    // The root always ends with "/", so paths are joined by plain concatenation.
    if (!root_.endsWith(QLatin1Char('/')))
        root_ += QLatin1Char('/');
}

QString NameBook::addDataFolder() const {
    return root_ + QStringLiteral("Add_Data");
}

QString NameBook::groupFolder(int number) const {
    return addDataFolder() + QLatin1Char('/') + groupPrefix + QString::number(number);
}

QString NameBook::ownFolder() const {
    return addDataFolder() + QStringLiteral("/.vrnames");
}

QString NameBook::groupNamesFile() const {
    return ownFolder() + QStringLiteral("/groups.txt");
}

QString NameBook::orderFile(int number) const {
    return ownFolder() + QStringLiteral("/order%1.txt").arg(number);
}

QList<GroupInfo> NameBook::storedNames() const {
    QList<GroupInfo> names;
    const FileRead read = readWholeFile(groupNamesFile());
    if (read.result != FileReadResult::Read)
        return names;
    // Lines are number, tab, name; a line with no tab after a number, or with a number that is not
    // positive, is skipped.
    for (const QString& line : readCp932Lines(read.bytes, 100000)) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        bool ok = false;
        const int number = line.left(tab).toInt(&ok);
        if (tab > 0 && ok && number > 0)
            names.append({number, line.mid(tab + 1)});
    }
    return names;
}

// Rewrites the whole file from the list, one line per entry in list order.
bool NameBook::storeNames(const QList<GroupInfo>& names) const {
    if (!makeFolder(ownFolder()))
        return false;
    QStringList lines;
    for (const GroupInfo& group : names)
        lines.append(QStringLiteral("%1\t%2").arg(group.number).arg(group.name));
    return writeWholeFile(groupNamesFile(), cp932Lines(lines));
}

QList<GroupInfo> NameBook::groups() const {
    const QList<GroupInfo> names = storedNames();
    QList<GroupInfo> found;
    // Groups are the folders that exist: a stored name without its folder is not listed, and a
    // folder without a stored name gets a default one. When a number appears on several lines, the
    // last non-empty name wins.
    const QStringList folders = QDir(addDataFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& folder : folders) {
        const auto number = groupNumber(folder);
        if (!number)
            continue;
        GroupInfo group{*number, QStringLiteral("グループ%1").arg(*number)};
        for (const GroupInfo& named : names) {
            if (named.number == *number && !named.name.isEmpty())
                group.name = named.name;
        }
        found.append(group);
    }
    std::sort(found.begin(), found.end(),
              [](const GroupInfo& a, const GroupInfo& b) { return a.number < b.number; });
    return found;
}

std::optional<int> NameBook::addGroup(const QString& name) {
    // The new number is one above the highest existing group, so with groups 1, 2 and 5 it is 6;
    // gaps are not reused.
    int number = 1;
    for (const GroupInfo& group : groups())
        number = std::max(number, group.number + 1);
    if (!ensureGroup(number))
        return std::nullopt;
    // The name is stored once the folder exists; if storing it fails, the number is still
    // returned.
    if (!name.isEmpty())
        renameGroup(number, name);
    return number;
}

bool NameBook::ensureGroup(int number) {
    return number > 0 && makeFolder(addDataFolder()) && makeFolder(groupFolder(number));
}

bool NameBook::renameGroup(int number, const QString& name) {
    QList<GroupInfo> names = storedNames();
    // The old line is removed and a new one appended, which keeps one line per group and moves it
    // to the end.
    names.removeIf([number](const GroupInfo& group) { return group.number == number; });
    names.append({number, oneLine(name)});
    return storeNames(names);
}

bool NameBook::removeGroup(int number) {
    const QString folder = groupFolder(number);
    QDir dir(folder);
    bool removedAll = true;
    // Every file in the folder, hidden and system ones too, is removed before rmdir; a subfolder
    // makes rmdir fail, and false is returned.
    for (const QString& file : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        removedAll = dir.remove(file) && removedAll;
    removedAll = QDir().rmdir(folder) && removedAll;
    QList<GroupInfo> names = storedNames();
    // The stored name and print order are dropped whether or not the folder went away.
    if (names.removeIf([number](const GroupInfo& group) { return group.number == number; }) > 0)
        storeNames(names);
    QFile::remove(orderFile(number));
    return removedAll;
}

QList<Member> NameBook::members(int number) const {
    QList<Member> list;
    const QString folder = groupFolder(number);
    // A member whose file cannot be read is still listed, with an empty entry.
    for (const QString& fileName : listGroupMembers(folder)) {
        Member member{fileName, {}, isMarkedMember(fileName)};
        const FileRead read = readWholeFile(folder + QLatin1Char('/') + fileName);
        if (read.result == FileReadResult::Read)
            member.entry = entryFromRecordLines(readCp932Lines(read.bytes, addressRecordLineCount));
        list.append(member);
    }
    return list;
}

int NameBook::nextMemberNumber(int number) const {
    int next = 1;
    // The number after the highest sequence in the group, read from the text before the first
    // space once the mark is removed: a marked "00012" file gives 13. A name without a space is
    // read whole.
    for (const QString& fileName : listGroupMembers(groupFolder(number))) {
        const QString key = withoutMark(fileName);
        bool ok = false;
        const int sequence = key.left(key.indexOf(QLatin1Char(' '))).toInt(&ok);
        if (ok)
            next = std::max(next, sequence + 1);
    }
    return next;
}

std::optional<QString> NameBook::addMember(int number, const AddressEntry& entry, bool marked) {
    if (!ensureGroup(number))
        return std::nullopt;
    // The file name uses the group's current highest sequence, after ensureGroup has created the
    // group if needed.
    const QString fileName = memberFileName(nextMemberNumber(number), entry, marked);
    if (!writeMember(number, fileName, entry))
        return std::nullopt;
    return fileName;
}

bool NameBook::writeMember(int number, const QString& fileName, const AddressEntry& entry) {
    // Writes only into an existing group folder; unlike addMember, it never creates one.
    if (!isSafeMemberName(fileName) || !QFileInfo(groupFolder(number)).isDir())
        return false;
    return writeWholeFile(groupFolder(number) + QLatin1Char('/') + fileName,
                          cp932Lines(recordLines(entry)));
}

std::optional<QString> NameBook::setMarked(int number, const QString& fileName, bool marked) {
    if (!isSafeMemberName(fileName))
        return std::nullopt;
    // Renaming only adds or removes the leading mark; when the name would not change it returns at
    // once without touching the file.
    const QString renamed = marked ? mark + withoutMark(fileName) : withoutMark(fileName);
    if (renamed == fileName)
        return fileName;
    const QString folder = groupFolder(number) + QLatin1Char('/');
    // Refuses to overwrite a file that already has the new name.
    if (QFileInfo::exists(folder + renamed) || !QFile::rename(folder + fileName, folder + renamed))
        return std::nullopt;
    return renamed;
}

bool NameBook::removeMember(int number, const QString& fileName) {
    return isSafeMemberName(fileName) &&
           QFile::remove(groupFolder(number) + QLatin1Char('/') + fileName);
}

std::optional<QString> NameBook::copyMember(int from, const QString& fileName, int to, bool move) {
    // Copying into the same group is refused; the copy gets the target's next sequence and keeps
    // the mark.
    if (!isSafeMemberName(fileName) || from == to)
        return std::nullopt;
    const FileRead read = readWholeFile(groupFolder(from) + QLatin1Char('/') + fileName);
    if (read.result != FileReadResult::Read)
        return std::nullopt;
    const AddressEntry entry =
        entryFromRecordLines(readCp932Lines(read.bytes, addressRecordLineCount));
    const auto added = addMember(to, entry, isMarkedMember(fileName));
    // A move removes the source only after the copy is written; a failed removal leaves both files
    // and still returns the new name.
    if (added && move)
        removeMember(from, fileName);
    return added;
}

NameBook::ImportResult
NameBook::importEntries(int number, const QList<AddressEntry>& entries, bool marked,
                        const std::function<bool(qsizetype written)>& goingOn) {
    if (!makeFolder(addDataFolder()))
        return ImportResult::Failed;
    const QString group = groupFolder(number);
    // Staging sits in Add_Data beside the group, hidden by its leading dot, so the final rename
    // stays within one folder.
    const QString staging = addDataFolder() + QStringLiteral("/.Gro%1.import").arg(number);
    // A staging folder left by a stopped run is removed first, and mkdir then requires a fresh
    // one.
    QDir(staging).removeRecursively();
    if (!QDir().mkdir(staging, ownerOnlyFolder))
        return ImportResult::Failed;
    auto giveUp = [&staging](ImportResult result) {
        QDir(staging).removeRecursively();
        return result;
    };

    // Numbers continue after the group's current highest, so new files never clash with the old
    // ones linked in.
    int sequence = nextMemberNumber(number);
    // Old members are linked or copied in first, so staging becomes the whole group as it will be.
    for (const QString& fileName : listGroupMembers(group)) {
        if (!linkOrCopy(group + QLatin1Char('/') + fileName, staging + QLatin1Char('/') + fileName))
            return giveUp(ImportResult::Failed);
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // goingOn is asked before each entry with the count written so far, and once at the end
        // with the total; false removes staging and leaves the group untouched.
        if (goingOn && !goingOn(i))
            return giveUp(ImportResult::Stopped);
        const QString fileName = memberFileName(sequence++, entries[i], marked);
        if (!writeNewFile(staging + QLatin1Char('/') + fileName,
                          cp932Lines(recordLines(entries[i]))))
            return giveUp(ImportResult::Failed);
    }
    if (goingOn && !goingOn(entries.size()))
        return giveUp(ImportResult::Stopped);

    // A group that does not exist yet is created by renaming staging to its name.
    if (!QFileInfo(group).isDir()) {
        if (!QDir().rename(staging, group))
            return giveUp(ImportResult::Failed);
        return ImportResult::Done;
    }
    if (exchangeFolders(staging, group))
        return giveUp(ImportResult::Done); // staging now holds the group as it was
    // Without an exchange of two folders in one step, the old group steps aside first; a stop
    // between the two renames leaves it beside, and the next start puts it back.
    const QString aside = addDataFolder() + QStringLiteral("/.Gro%1.old").arg(number);
    QDir(aside).removeRecursively();
    // If the group cannot step aside, nothing has changed yet.
    if (!QDir().rename(group, aside))
        return giveUp(ImportResult::Failed);
    // If staging cannot take the group's name, the old group is moved back before giving up.
    if (!QDir().rename(staging, group)) {
        QDir().rename(aside, group);
        return giveUp(ImportResult::Failed);
    }
    QDir(aside).removeRecursively();
    return ImportResult::Done;
}

// An .old folder whose group is missing is the group left aside by a stopped swap, so it is
// renamed back. Every other leftover, meaning .import folders and .old folders whose group exists,
// is deleted.
void NameBook::removeImportLeftovers() const {
    QDir dir(addDataFolder());
    static const QRegularExpression leftover(
        QStringLiteral("^\\.Gro([1-9][0-9]*)\\.(import|old)$"));
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const auto match = leftover.match(name);
        if (!match.hasMatch())
            continue;
        const QString group = groupFolder(match.captured(1).toInt());
        if (match.captured(2) == QLatin1String("old") && !QFileInfo::exists(group))
            QDir().rename(dir.filePath(name), group);
        else
            QDir(dir.filePath(name)).removeRecursively();
    }
}

QStringList NameBook::order(int number) const {
    const FileRead read = readWholeFile(orderFile(number));
    if (read.result != FileReadResult::Read)
        return {};
    // Blank lines are dropped; the keys are member file names without the mark.
    QStringList keys = readCp932Lines(read.bytes, 100000);
    keys.removeAll(QString());
    return keys;
}

bool NameBook::setOrder(int number, const QStringList& keys) {
    // An empty order removes the file, which order() then reads as no order at all.
    if (keys.isEmpty()) {
        QFile::remove(orderFile(number));
        return true;
    }
    return makeFolder(ownFolder()) && writeWholeFile(orderFile(number), cp932Lines(keys));
}

QStringList NameBook::orderedFileNames(int number) const {
    // By the name without the mark: the same order the editors print the marked ones in, with the
    // unmarked ones in their places between them.
    QStringList files = listGroupMembers(groupFolder(number));
    std::stable_sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return withoutMark(a) < withoutMark(b);
    });
    QStringList ordered;
    for (const QString& key : order(number)) {
        // Each stored key takes the marked file first, then the unmarked one. Keys of removed
        // members are skipped, and members missing from the order follow in sorted order.
        for (const QString& candidate : {QString(mark + key), key}) {
            if (files.removeOne(candidate)) {
                ordered.append(candidate);
                break;
            }
        }
    }
    return ordered + files;
}

} // namespace vr::names
