/*
 * Reads and writes the files through which the address book and the editors hand address data
 * over. readSentWaybill reads the editor's file as code page 932 lines: a recipient record after
 * the first line, then a sender section read by SenderKey. The two line builders make the content
 * of add5.sys for one address or for a whole group. writeHandOver writes those lines, and writes
 * the optional order list before them.
 */
#include "companions/names/book/exchange.h"

#include "core/files/address_book_files.h"
#include "core/files/cp932_lines.h"
#include "core/link/address_book.h"
#include "core/text/escapes.h"
#include "core/base/whole_file.h"

namespace vr::names {

namespace {

// The sender section's lines 24 on of add5r.sys, after the "[SendData]" line and the record.
constexpr qsizetype sentRecordLine = 1;
constexpr qsizetype sentSectionLine = sentRecordLine + addressRecordLineCount;

struct SenderLine {
    SenderKey key;
    Part part;
};

// Pairs each sender key with its part; this order is the order the section's lines are written in,
// and these are the keys read back.
constexpr SenderLine senderLines[] = {
    {SenderKey::PostalCode, Part::PostalCode},
    {SenderKey::AddressLine1, Part::AddressLine1},
    {SenderKey::AddressLine2, Part::AddressLine2},
    {SenderKey::AddressLine3, Part::AddressLine3},
    {SenderKey::Name, Part::Name},
    {SenderKey::Phone, Part::Phone},
};

} // namespace

std::optional<SentWaybill> readSentWaybill(const QByteArray& bytes) {
    // At most 200 lines are read; a file with fewer than two lines holds no record and gives
    // nullopt.
    const QStringList lines = readCp932Lines(bytes, 200);
    if (lines.size() < sentRecordLine + 1)
        return std::nullopt;
    SentWaybill sent;
    sent.recipient = entryFromRecordLines(lines, sentRecordLine);
    const SenderSection section = readSenderSection(lines, sentSectionLine);
    // A key missing from the section leaves that part empty rather than failing the read.
    for (const SenderLine& line : senderLines)
        sent.sender[line.part] = section.value(line.key).value_or(QString());
    return sent;
}

QStringList singleHandOverLines(const AddressEntry& recipient,
                                const std::optional<AddressEntry>& sender) {
    // Mode 0 comes first, then a second "0" line, then the recipient's record lines.
    QStringList lines{QStringLiteral("0"), QStringLiteral("0")};
    lines += recordLines(recipient);
    if (sender) {
        // The sender lines sit between two waybill markers, each one the key's text followed by
        // the value escaped for the exchange.
        lines.append(waybillMarker());
        for (const SenderLine& line : senderLines)
            lines.append(senderKeyText(line.key) + text::escapeExchange((*sender)[line.part]));
        lines.append(waybillMarker());
    }
    return lines;
}

QStringList groupHandOverLines(int groupNumber, bool ordered) {
    return {ordered ? QStringLiteral("2") : QStringLiteral("1"), QString::number(groupNumber)};
}

bool writeHandOver(const QString& perUserFolder, const QStringList& handOverLines,
                   const QStringList& orderList) {
    // The order list is written before add5.sys, so by the time add5.sys exists the list beside it
    // is complete; if the list cannot be written, add5.sys is not written at all.
    if (!orderList.isEmpty() &&
        !writeWholeFile(perUserFolder + QLatin1Char('/') + link::orderListFileName(),
                        cp932Lines(orderList)))
        return false;
    return writeWholeFile(perUserFolder + QLatin1Char('/') + link::handOverFileName(),
                          cp932Lines(handOverLines));
}

} // namespace vr::names
