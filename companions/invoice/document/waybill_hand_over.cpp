#include "companions/invoice/document/waybill_hand_over.h"

#include "core/files/cp932_lines.h"
#include "core/link/delivery_note.h"
#include "core/text/escapes.h"
#include "core/text/width.h"

#include <QDir>

#include <algorithm>

namespace vr::invoice {

namespace {

constexpr int lineCount = 26;
constexpr int dateLine = 11;
constexpr int firstRecipientLine = 17;

// Digits only: a sign ("-24") is no date box's number, and would be read as a year before 2000.
std::optional<int> wholeNumber(const QString& typed) {
    const QString narrow = text::toHalfWidth(typed).trimmed();
    if (narrow.isEmpty() || narrow.size() > 4 ||
        !std::all_of(narrow.cbegin(), narrow.cend(),
                     [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return narrow.toInt();
}

// Words that make a name a company's or an office's, addressed 御中 rather than 様.
bool namesAnOrganisation(const QString& name) {
    static const QStringList words = {
        QStringLiteral("株式会社"), QStringLiteral("有限会社"), QStringLiteral("合同会社"),
        QStringLiteral("合資会社"), QStringLiteral("合名会社"), QStringLiteral("(株)"),
        QStringLiteral("（株）"),   QStringLiteral("(有)"),     QStringLiteral("（有）"),
        QStringLiteral("㈱"),       QStringLiteral("㈲"),       QStringLiteral("法人"),
        QStringLiteral("組合"),     QStringLiteral("事務所"),   QStringLiteral("御中")};
    for (const QString& word : words) {
        if (name.contains(word))
            return true;
    }
    return false;
}

} // namespace

QDate typedWaybillDate(const QString& year, const QString& month, const QString& day) {
    const auto y = wholeNumber(year), m = wholeNumber(month), d = wholeNumber(day);
    if (!y || !m || !d)
        return {};
    // The year box holds the year's last two digits or the whole year; a year before 2000
    // ("0957", a slip of the keys) would date the document a thousand years back.
    if (*y >= 100 && *y < 2000)
        return {};
    const int fullYear = *y < 100 ? 2000 + *y : *y;
    return QDate(fullYear, *m, *d);
}

WaybillHandOver readWaybillHandOver(const QByteArray& bytes) {
    const QStringList lines = readCp932Lines(bytes, lineCount);
    WaybillHandOver handOver;
    const QStringList date = lines.value(dateLine - 1).split(u'/');
    if (date.size() == 3)
        handOver.accepted = typedWaybillDate(date[0], date[1], date[2]);
    // A field longer than a document keeps is cut here, so the document saved is the one shown.
    auto recipientLine = [&](int i) {
        return text::unescapeExchange(lines.value(firstRecipientLine - 1 + i))
            .trimmed()
            .left(longestDocumentText)
            .trimmed();
    };
    Recipient& to = handOver.recipient;
    to.postalCode = recipientLine(0);
    to.address1 = recipientLine(1);
    to.address2 = recipientLine(2);
    to.name = recipientLine(3);
    to.phone = recipientLine(4);
    to.honorific = namesAnOrganisation(to.name) ? Honorific::Onchu : Honorific::Sama;
    if (to.name.endsWith(QStringLiteral("御中")))
        to.name = to.name.chopped(2).trimmed();
    else if (to.name.endsWith(u'様'))
        to.name = to.name.chopped(1).trimmed();
    return handOver;
}

QString waybillHandOverPath(const QString& perUserFolder) {
    return QDir(perUserFolder).filePath(link::deliveryNoteFileName());
}

Document documentFromHandOver(const WaybillHandOver& handOver, DocumentKind kind, int number,
                              const DocumentDefaults& defaults, const QDate& today) {
    Document document;
    document.kind = kind;
    document.number = number;
    document.issued = handOver.accepted.isValid() ? handOver.accepted : today;
    document.recipient = handOver.recipient;
    document.issuer = defaults.issuer;
    document.rounding = defaults.rounding;
    if (kind == DocumentKind::Invoice) {
        document.due = document.issued.addDays(defaults.dueDays);
        document.bankAccount = defaults.bankAccount;
    }
    return document;
}

} // namespace vr::invoice
