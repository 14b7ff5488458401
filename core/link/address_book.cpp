/*
 * Moves addresses between the waybill model and the address book's exchange files. It writes
 * add5r.sys from the kind's recipient and sender roles, and reads add5.sys either to fill the
 * recipient and sender fields or to start a group. For a group, it picks which members to print
 * and in what order, then prints them one member at a time. Every field is reached through the
 * kind's roles: a role of -1 writes as empty text and receives nothing. The texts of the version
 * check and the group-print messages live here too.
 */
#include "core/link/address_book.h"

#include "core/files/cp932_lines.h"
#include "core/model/waybill_model.h"
#include "core/text/bounded.h"
#include "core/text/escapes.h"
#include "core/base/whole_file.h"

#include <QSet>

#include <algorithm>

namespace vr::link {

namespace {

const QString blank = QStringLiteral(" ");

// Writes only when the form has the field and the source held the line; an absent value leaves the
// field's current text.
void setIfPresent(WaybillModel& model, int field, const std::optional<QString>& value) {
    if (field >= 0 && value)
        model.setField(field, *value);
}

// A role the form lacks reads as empty text, so the written file carries an empty value for it.
QString fieldOrEmpty(const WaybillModel& model, int index) {
    return index >= 0 ? model.field(index) : QString();
}

// Address line 3 has a field of its own, or is appended to line 2 after one blank, also when it
// is empty.
void setAddressLines(WaybillModel& model, const QList<int>& fields,
                     const std::optional<QString>& line1, const std::optional<QString>& line2,
                     const std::optional<QString>& line3) {
    setIfPresent(model, fields.value(0, -1), line1);
    setIfPresent(model, fields.value(1, -1), line2);
    if (fields.size() > 2) {
        setIfPresent(model, fields[2], line3);
    } else if (line3 && fields.size() == 2) {
        model.setField(fields[1], model.field(fields[1]) + blank + *line3);
    }
}

} // namespace

QString sendFileName() {
    return QStringLiteral("add5r.sys");
}

QString handOverFileName() {
    return QStringLiteral("add5.sys");
}

QString orderListFileName() {
    return QStringLiteral("vrnamesNList.sys");
}

// With versionMajor 5 the marker is <folder>/add5L.ini.
QString versionMarkerPath(const QString& perUserFolder, int versionMajor) {
    return perUserFolder + QStringLiteral("/add%1L.ini").arg(versionMajor);
}

QString versionMismatchMessage(int versionMajor) {
    return QStringLiteral(
               "ナモリスのバージョンが違います\r\nナモリス Ver%1 をインストールする必要があります"
               "\r\nVorelleホームページへアクセスしますか？")
        .arg(versionMajor);
}

QString versionMismatchTitle() {
    return QStringLiteral("Vorelle");
}

QStringList sendFileLines(const WaybillModel& model) {
    const FieldRoles& roles = model.kind().roles;
    const AddressBlock& to = roles.recipient;
    const AddressBlock& from = roles.sender;
    auto value = [&model](int field) { return text::escapeExchange(fieldOrEmpty(model, field)); };

    QStringList lines{QStringLiteral("[SendData]")};
    // The recipient's raw field texts go to addressRecordLines, while sender, date and item values
    // are escaped here with text::escapeExchange.
    lines += addressRecordLines(fieldOrEmpty(model, to.postalCode),
                                fieldOrEmpty(model, to.addressLines.value(0, -1)),
                                fieldOrEmpty(model, to.addressLines.value(1, -1)),
                                fieldOrEmpty(model, to.addressLines.value(2, -1)),
                                fieldOrEmpty(model, to.name), fieldOrEmpty(model, to.phone));
    // The sender keys, date and item name sit between two waybillMarker lines, and [TextEnd]
    // closes the file.
    lines += waybillMarker();
    lines += senderKeyText(SenderKey::PostalCode) + value(from.postalCode);
    lines += senderKeyText(SenderKey::AddressLine1) + value(from.addressLines.value(0, -1));
    lines += senderKeyText(SenderKey::AddressLine2) + value(from.addressLines.value(1, -1));
    if (from.addressLines.size() > 2)
        lines += senderKeyText(SenderKey::AddressLine3) + value(from.addressLines[2]);
    lines += senderKeyText(SenderKey::Name) + value(from.name);
    lines += senderKeyText(SenderKey::Phone) + value(from.phone);
    const DateFields& date = roles.acceptanceDate;
    // A date part the form lacks leaves only its unit, so a kind without a year box writes "年"
    // with nothing before it.
    lines += QStringLiteral("受付日　:") + value(date.year) + QStringLiteral("年") +
             value(date.month) + QStringLiteral("月") + value(date.day) + QStringLiteral("日");
    lines += QStringLiteral("品　名　:") + value(roles.itemName);
    lines += waybillMarker();
    lines += QStringLiteral("[TextEnd]");
    return lines;
}

// The lines are encoded by cp932Lines; writeWholeFile keeps the previous add5r.sys when the write
// fails.
bool writeSendFile(const WaybillModel& model, const QString& perUserFolder) {
    return writeWholeFile(perUserFolder + QLatin1Char('/') + sendFileName(),
                          cp932Lines(sendFileLines(model)));
}

void emptyRecipient(WaybillModel& model) {
    const AddressBlock& to = model.kind().roles.recipient;
    QList<int> fields{to.postalCode};
    fields += to.addressLines;
    fields += {to.name, to.phone};
    // Postal code, each address line, name and phone in turn; parts the form lacks are passed
    // over.
    for (int field : fields) {
        if (field >= 0)
            model.setField(field, QString());
    }
}

void applyRecipient(WaybillModel& model, const AddressRecord& record) {
    const AddressBlock& to = model.kind().roles.recipient;
    setIfPresent(model, to.postalCode, record.value(AddressRecord::PostalCode));
    setAddressLines(model, to.addressLines, record.value(AddressRecord::AddressLine1),
                    record.value(AddressRecord::AddressLine2),
                    record.value(AddressRecord::AddressLine3));
    setIfPresent(model, to.name, record.value(AddressRecord::Name));
    setIfPresent(model, to.phone, record.value(AddressRecord::Phone));
}

void applySender(WaybillModel& model, const SenderSection& section) {
    const AddressBlock& from = model.kind().roles.sender;
    setIfPresent(model, from.postalCode, section.value(SenderKey::PostalCode));
    setAddressLines(model, from.addressLines, section.value(SenderKey::AddressLine1),
                    section.value(SenderKey::AddressLine2), section.value(SenderKey::AddressLine3));
    setIfPresent(model, from.name, section.value(SenderKey::Name));
    setIfPresent(model, from.phone, section.value(SenderKey::Phone));
}

// Returns nullopt both when add5.sys cannot be read and for mode 0, so the caller enters group
// mode only on a returned value.
std::optional<GroupHandOver> importHandOver(WaybillModel& model, const QString& perUserFolder,
                                            const QString& rootFolder) {
    const FileRead read = readWholeFile(perUserFolder + QLatin1Char('/') + handOverFileName());
    if (read.result != FileReadResult::Read)
        return std::nullopt;
    const AddressHandOver handOver = readAddressHandOver(read.bytes);
    // The addresses handed over replace what the settings file brought back: one step to undo.
    const UndoableStep step(model, QStringLiteral("住所の取り込み"));
    if (handOver.mode == 0) {
        // A hand-over without a single record line brings no recipient: the one the settings
        // file restored stays. Once a record has begun, its missing lines are empty rather than
        // the old recipient's, so that no waybill shows two recipients side by side.
        const auto present = [](const std::optional<QString>& line) { return line.has_value(); };
        if (std::ranges::any_of(handOver.recipient.lines, present))
            emptyRecipient(model);
        applyRecipient(model, handOver.recipient);
        applySender(model, handOver.sender);
        return std::nullopt;
    }

    GroupHandOver group;
    group.mode = handOver.mode;
    // The group folder is rootFolder plus "Add_Data/" plus the name, with no separator added, e.g.
    // "C:/VR/" and "G1" give "C:/VR/Add_Data/G1".
    if (!handOver.groupFolderName.isEmpty())
        group.groupFolder = rootFolder + QStringLiteral("Add_Data/") + handOver.groupFolderName;
    // Only mode 2 reads the order list, and only when the folder holds members, whose count
    // readOrderList receives; an unreadable list leaves orderList empty and membersToPrint then
    // returns nothing.
    if (group.mode == 2) {
        const qsizetype files = listGroupMembers(group.groupFolder).size();
        if (files > 0) {
            const FileRead order =
                readWholeFile(perUserFolder + QLatin1Char('/') + orderListFileName());
            if (order.result == FileReadResult::Read)
                group.orderList = readOrderList(order.bytes, files);
        }
    }
    // The recipient is emptied inside the same undo step; each member's address is filled in at
    // print time.
    emptyRecipient(model);
    return group;
}

QStringList membersToPrint(const GroupHandOver& group, const QStringList& folderMembers) {
    QStringList members;
    // Mode 1 keeps the folder's order and takes every marked name.
    if (group.mode == 1) {
        for (const QString& name : folderMembers) {
            if (isMarkedMember(name))
                members += name;
        }
        return members;
    }
    const QSet<QString> inFolder(folderMembers.begin(), folderMembers.end());
    // Only as many order-list positions are read as the folder has files: with 3 files and 5
    // listed names, names 4 and 5 are never considered.
    const qsizetype positions = std::min(folderMembers.size(), group.orderList.size());
    for (qsizetype j = 0; j < positions; ++j) {
        const QString& name = group.orderList[j];
        // A name must be marked, a bare file name and in the folder; a name listed twice within
        // range is taken twice.
        if (isMarkedMember(name) && isBareFileName(name) && inFolder.contains(name))
            members += name;
    }
    return members;
}

QStringList missingMembers(const GroupHandOver& group, const QStringList& folderMembers) {
    QStringList missing;
    // Mode 1 reads straight from the folder, so nothing can be missing.
    if (group.mode == 1)
        return missing;
    const QSet<QString> inFolder(folderMembers.begin(), folderMembers.end());
    const qsizetype positions = std::min(folderMembers.size(), group.orderList.size());
    for (qsizetype j = 0; j < positions; ++j) {
        const QString& name = group.orderList[j];
        // The tests of membersToPrint with the folder test inverted; each missing name is listed
        // once.
        if (isMarkedMember(name) && isBareFileName(name) && !inFolder.contains(name) &&
            !missing.contains(name))
            missing += name;
    }
    return missing;
}

GroupPrintOutcome
printGroupMembers(WaybillModel& model, const QString& groupFolder, const QStringList& members,
                  const std::function<bool(int n, int total, const QString& member)>& beforeMember,
                  const std::function<void()>& printOne) {
    GroupPrintOutcome outcome;
    const int total = int(members.size());
    // The callback sees a 1-based position: the first of 4 members gives (1, 4, name).
    for (int i = 0; i < total; ++i) {
        const QString& member = members[i];
        // An empty beforeMember never stops the run; a false answer stops before this member's
        // fields are emptied, so the previous member's recipient stays.
        if (beforeMember && !beforeMember(i + 1, total, member)) {
            outcome.stopped = true;
            break;
        }
        // Emptied first: a member whose file is short or unreadable must never print with the
        // recipient of the member before it.
        emptyRecipient(model);
        const std::optional<AddressRecord> record =
            readMemberFile(groupFolder + QLatin1Char('/') + member);
        // The member is recorded and skipped with its recipient fields left empty; nothing is
        // printed for it.
        if (!record) {
            outcome.unreadable += member;
            continue;
        }
        applyRecipient(model, *record);
        printOne();
        // Counts calls to printOne, which prints whatever the model now holds.
        ++outcome.printed;
    }
    return outcome;
}

QString memberDisplayName(const QString& member) {
    // A marked name loses its first character, the mark; other names come back whole.
    return isMarkedMember(member) ? member.mid(1) : member;
}

QString unreadableMembersMessage(const QStringList& members) {
    QStringList names;
    for (const QString& member : members)
        names += memberDisplayName(member);
    // The names, without their mark, are joined by text::listedNames under a fixed first line
    // ending in CR LF.
    return QStringLiteral("次のお届け先はファイルを読み込めなかったため、印刷しませんでした\r\n") +
           text::listedNames(names);
}

QString emptyGroupMessage() {
    return QStringLiteral("このグループには登録がありません");
}

} // namespace vr::link
