#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace vr {

// The address book's layout of one address: 21 lines, of which the editors use the first seven.
inline constexpr int addressRecordLineCount = 21;

// The lines of one address record that the editors use, "#$%&" already turned back into ",".
// A value is missing when the file ended before its line.
struct AddressRecord {
    enum Line { PostalCode, AddressLine1, AddressLine2, AddressLine3, Name, Unused, Phone };
    static constexpr int usedLines = 7;
    std::array<std::optional<QString>, usedLines> lines;

    std::optional<QString> value(Line line) const { return lines[line]; }
};

// The record that starts at lines[first]; lines beyond the end are missing.
AddressRecord readAddressRecord(const QStringList& lines, qsizetype first = 0);

// The sender keys of an address-book section, each with its short form without "(送元)".
enum class SenderKey { PostalCode, AddressLine1, AddressLine2, AddressLine3, Name, Phone };
inline constexpr int senderKeyCount = 6;

// "(送元)郵便番号:" and the others: the full keys the editor writes.
QString senderKeyText(SenderKey key);

// The values a section gave, "#$%&" turned back into ","; a key given twice keeps its last value.
struct SenderSection {
    std::array<std::optional<QString>, senderKeyCount> values;
    std::optional<QString> value(SenderKey key) const { return values[int(key)]; }
};

// The marker lines that open and close a section.
QString recipientMarker(); // "-----相手情報-----"
QString waybillMarker();   // "-----送状情報-----"

// The first section found from lines[from] on: lines before its opening marker are passed over,
// the next marker line closes it. A key on the very last line is applied like any other; a file
// that ends inside a section closes it there.
SenderSection readSenderSection(const QStringList& lines, qsizetype from);

// add5.sys: what the address book hands over with a start "napp5".
struct AddressHandOver {
    // 0 one address; 1 a group in the folder's order; 2 a group in the order list's order; any
    // other value a group without an order list. A line that is no byte leaves 0.
    int mode = 0;
    // The group folder's name under Add_Data ("Gro3"); empty when the file names no group.
    QString groupFolderName;
    // Mode 0: the recipient, and the sender fields of the first section.
    AddressRecord recipient;
    SenderSection sender;
};

inline constexpr qsizetype handOverRecordLine = 2;   // file line 3, counted from 0
inline constexpr qsizetype handOverSectionLine = 23; // file line 24, where a section may begin

AddressHandOver readAddressHandOver(const QByteArray& bytes);

// "Gro" and the group number as plain decimal ("03" names Gro3); empty for a line that holds no
// number a folder could be named by.
QString groupFolderName(const QString& groupLine);

// A member name from the order list that can only name a file directly in the group folder: no
// separator, not "." nor "..", no NUL, not empty.
bool isBareFileName(const QString& name);

// A member is printed when its file name begins with "■".
bool isMarkedMember(const QString& fileName);

// The group folder's members: its regular files in name order, hidden (dot) files left out. A
// folder that does not exist, or cannot be listed, is an empty group.
QStringList listGroupMembers(const QString& groupFolder);

// vrnamesNList.sys: the first `count` lines, one member file name each, in print order.
QStringList readOrderList(const QByteArray& bytes, qsizetype count);

// One member's record from its file; nullopt when the file cannot be read (missing, not a
// regular file, no permission, far too long).
std::optional<AddressRecord> readMemberFile(const QString& path);

// The 21 lines of an address record as the editor writes it, "," written as "#$%&".
QStringList addressRecordLines(const QString& postalCode, const QString& addressLine1,
                               const QString& addressLine2, const QString& addressLine3,
                               const QString& name, const QString& phone);

} // namespace vr
