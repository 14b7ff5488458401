#pragma once
#include "companions/names/book/address_entry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vr::names {

// One address of a group: its member file and what it holds.
struct Member {
    QString fileName; // "■00012 山田太郎": the mark, a number that keeps the order, the name
    AddressEntry entry;
    bool marked = false;
    QString key() const; // the file name without its mark: stays the same when marked or not
};

struct GroupInfo {
    int number = 0;
    QString name; // the book's own name for it; "グループN" until the user gives one
};

// The address book on disk, as the editors read it: under the root folder, Add_Data/Gro<N> per
// group with one member file per address (the 21-line record, code page 932, CR LF), a leading
// "■" on a member printed by the editors' group print. What only the book needs (the group names
// and the print orders) lies in the hidden folder Add_Data/.vrnames, where the editors never
// look; a group folder holds member files and nothing else.
class NameBook {
public:
    explicit NameBook(QString rootFolder); // ends with the separator

    QString addDataFolder() const;
    QString groupFolder(int number) const;

    // Every group folder Gro<N> there is, in number order.
    QList<GroupInfo> groups() const;
    // A new, empty group under the next free number; nullopt when its folder cannot be made.
    std::optional<int> addGroup(const QString& name);
    // Makes the folder of this group number when it is missing.
    bool ensureGroup(int number);
    bool renameGroup(int number, const QString& name);
    // The group folder with its member files, its name and its order; false when anything stayed.
    bool removeGroup(int number);

    // The group's members in the folder's name order: the order the editors print mode 1 in.
    QList<Member> members(int number) const;

    // A new member file at the end of the group; its file name, or nullopt when it could not be
    // written.
    std::optional<QString> addMember(int number, const AddressEntry& entry, bool marked);
    // Replaces a member's record, whole and atomic. A file name that would leave the group folder
    // (a separator, "..", NUL) or be hidden from the editors is refused.
    bool writeMember(int number, const QString& fileName, const AddressEntry& entry);
    // Marks or unmarks by renaming the file; the new file name, or nullopt.
    std::optional<QString> setMarked(int number, const QString& fileName, bool marked);
    bool removeMember(int number, const QString& fileName);
    // Copies (or moves) a member to the end of another group; its file name there.
    std::optional<QString> copyMember(int from, const QString& fileName, int to, bool move);

    // Adds the entries to the group all at once: they are written beside it in a hidden folder
    // and swapped in whole, so a failure or a stop (going on() says no, or the program is killed)
    // leaves the group exactly as it was. The group is made when it is missing.
    enum class ImportResult { Done, Stopped, Failed };
    ImportResult importEntries(int number, const QList<AddressEntry>& entries, bool marked,
                               const std::function<bool(qsizetype written)>& goingOn = {});

    // The print order the user set (member keys); empty when none is set.
    QStringList order(int number) const;
    bool setOrder(int number, const QStringList& keys);
    // The group's member file names in the print order: ordered keys first, the rest after
    // them in the folder's order.
    QStringList orderedFileNames(int number) const;

    // Removes what an import that was killed left beside the groups.
    void removeImportLeftovers() const;

private:
    QString ownFolder() const;
    QString groupNamesFile() const;
    QString orderFile(int number) const;
    QList<GroupInfo> storedNames() const;
    bool storeNames(const QList<GroupInfo>& names) const;
    int nextMemberNumber(int number) const;

    QString root_;
};

// "■00012 山田太郎": the file name of a new member. The name is cut short and anything that a
// file name cannot hold becomes "_", so the name can never leave the group folder.
QString memberFileName(int sequence, const AddressEntry& entry, bool marked);

// A member file name the book writes: a bare file name that is not hidden.
bool isSafeMemberName(const QString& fileName);

} // namespace vr::names
