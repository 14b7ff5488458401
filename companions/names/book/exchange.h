#pragma once
#include "companions/names/book/address_entry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace vr::names {

// What an editor hands over with the key "123_1" (add5r.sys): its recipient and its sender.
struct SentWaybill {
    AddressEntry recipient;
    AddressEntry sender;
};

// add5r.sys read leniently: nullopt when it holds no record at all.
std::optional<SentWaybill> readSentWaybill(const QByteArray& bytes);

// add5.sys for one address (mode 0): the recipient and, when given, the sender's section.
QStringList singleHandOverLines(const AddressEntry& recipient,
                                const std::optional<AddressEntry>& sender);
// add5.sys for a group: mode 1 in the folder's order, mode 2 in the order of vrnamesNList.sys.
QStringList groupHandOverLines(int groupNumber, bool ordered);

// Writes add5.sys (and for an ordered group vrnamesNList.sys, every member file name of the
// group in print order) into the per-user folder, whole and private. False when a file could not
// be written.
[[nodiscard]] bool writeHandOver(const QString& perUserFolder, const QStringList& handOverLines,
                                 const QStringList& orderList = {});

} // namespace vr::names
