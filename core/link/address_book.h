#pragma once
#include "core/files/address_book_files.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vr {
class WaybillModel;
}

namespace vr::link {

// add5r.sys, add5.sys and vrnamesNList.sys in the per-user folder.
QString sendFileName();
QString handOverFileName();
QString orderListFileName();

// The address book's version marker in the per-user folder: "add", the major version, "L.ini".
QString versionMarkerPath(const QString& perUserFolder, int versionMajor);
// Shown, titled "Vorelle", when the marker is missing; the editor then ends.
QString versionMismatchMessage(int versionMajor);
QString versionMismatchTitle();

// The lines of add5r.sys for the waybill on screen, taken from the kind's field roles: the
// recipient as an address record (address line 3 empty where the form has none), the sender's
// keys (address line 3 only where the form has one), the acceptance date and the item name.
QStringList sendFileLines(const WaybillModel& model);

// Written whole, readable by its owner only; false when it could not be written.
[[nodiscard]] bool writeSendFile(const WaybillModel& model, const QString& perUserFolder);

// Every recipient field emptied: postal code, address lines, name, phone.
void emptyRecipient(WaybillModel& model);

// The lines the record holds go to the recipient fields; address line 3 is appended to address
// line 2 after one blank where the form has no line of its own for it. A missing line leaves
// its field alone.
void applyRecipient(WaybillModel& model, const AddressRecord& record);

// The section's values go to the sender fields. Where the form has no sender address line 3,
// its value is appended after one blank to address line 2, whichever of the two keys came first.
void applySender(WaybillModel& model, const SenderSection& section);

// A group handed over: the window turns to group mode with it.
struct GroupHandOver {
    int mode = 1;
    QString groupFolder; // empty when add5.sys named no group: an empty group
    QStringList orderList;
};

// The import of a start with "napp5". One address fills the recipient fields (emptied first, so
// a short file never leaves an old name beside a new address) and, from its section, the sender
// fields. A group empties the recipient fields and is returned. A missing or unreadable add5.sys
// changes nothing.
std::optional<GroupHandOver> importHandOver(WaybillModel& model, const QString& perUserFolder,
                                            const QString& rootFolder);

// The members a group print prints, in order: mode 1 the marked files of the folder in its
// order; other modes the marked names of the order list, one per file of the folder, taken only
// when the name is a bare file name that the folder holds.
QStringList membersToPrint(const GroupHandOver& group, const QStringList& folderMembers);

// The marked names of the order list (other modes than 1) that are bare file names the folder
// does not hold: members the address book meant to print whose file is gone. They are named with
// the members that cannot be read, never dropped in silence.
QStringList missingMembers(const GroupHandOver& group, const QStringList& folderMembers);

// How a group print went.
struct GroupPrintOutcome {
    int printed = 0;
    QStringList unreadable; // members whose file could not be read, skipped
    bool stopped = false;   // beforeMember said no
};

// For each member: beforeMember(n, total, name) (false stops the run before it), the recipient
// fields emptied, the member's file read into them, then printOne(). A member whose file cannot
// be read is skipped and named in the outcome; it never prints with another member's recipient.
GroupPrintOutcome
printGroupMembers(WaybillModel& model, const QString& groupFolder, const QStringList& members,
                  const std::function<bool(int n, int total, const QString& member)>& beforeMember,
                  const std::function<void()>& printOne);

// The member's name as the progress and the messages show it: the file name without its "■".
QString memberDisplayName(const QString& member);

// Told once after a group print that had to skip members.
QString unreadableMembersMessage(const QStringList& members);
// Told when the group folder holds no member.
QString emptyGroupMessage();

} // namespace vr::link
