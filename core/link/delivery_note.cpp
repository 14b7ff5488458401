/*
 * Builds the 26-line delivery-note file from a waybill. The acceptance date and the recipient
 * block are read through the kind's field roles and escaped. The lines are then encoded by
 * cp932Lines and written whole into the per-user folder.
 */
#include "core/link/delivery_note.h"

#include "core/files/cp932_lines.h"
#include "core/model/waybill_model.h"
#include "core/text/escapes.h"
#include "core/base/whole_file.h"

namespace vr::link {

namespace {

// Line numbers here are one-based, as in the file's description, so each line is stored at index
// number minus one.
constexpr int lineCount = 26;
constexpr int dateLine = 11;
constexpr int firstRecipientLine = 17;

// A role of -1 means the kind has no such field and gives an empty text. A kind without a year
// field therefore still gets "/" + month + "/" + day.
QString fieldOrEmpty(const WaybillModel& model, int index) {
    return index >= 0 ? model.field(index) : QString();
}

} // namespace

QString deliveryNoteFileName() {
    return QStringLiteral("fromYP.sys");
}

QStringList deliveryNoteLines(const WaybillModel& model) {
    const FieldRoles& roles = model.kind().roles;
    QStringList lines(lineCount);
    const DateFields& date = roles.acceptanceDate;
    lines[dateLine - 1] = fieldOrEmpty(model, date.year) + QLatin1Char('/') +
                          fieldOrEmpty(model, date.month) + QLatin1Char('/') +
                          fieldOrEmpty(model, date.day);

    const AddressBlock& to = roles.recipient;
    QString firstLine;
    QString restOfAddress;
    // Example: address lines A, B and C give firstLine A and restOfAddress "BC", joined with no
    // separator. With no address lines, both stay empty.
    for (qsizetype i = 0; i < to.addressLines.size(); ++i)
        (i == 0 ? firstLine : restOfAddress) += fieldOrEmpty(model, to.addressLines[i]);
    const QStringList recipient = {fieldOrEmpty(model, to.postalCode), firstLine, restOfAddress,
                                   fieldOrEmpty(model, to.name), fieldOrEmpty(model, to.phone)};
    for (qsizetype i = 0; i < recipient.size(); ++i)
        lines[firstRecipientLine - 1 + i] = text::escapeExchange(recipient[i]);
    return lines;
}

bool writeDeliveryNote(const WaybillModel& model, const QString& perUserFolder) {
    return writeWholeFile(perUserFolder + QLatin1Char('/') + deliveryNoteFileName(),
                          cp932Lines(deliveryNoteLines(model)));
}

} // namespace vr::link
