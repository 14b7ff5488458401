/*
 * Turns document kinds and honorifics into their printed captions and reads a kind back from its
 * caption. It also works out every line's amount and the document's totals, and turns an
 * account-list entry into the text printed on an invoice.
 */
#include "companions/invoice/document/document.h"

#include "core/files/account_file.h"

namespace vr::invoice {

QString kindCaption(DocumentKind kind) {
    return kind == DocumentKind::Invoice ? QStringLiteral("請求書") : QStringLiteral("納品書");
}

// The caption is trimmed first, so " 請求書 " reads as an invoice; any other text gives nothing, and
// the caller picks the default.
std::optional<DocumentKind> readKind(const QString& caption) {
    for (DocumentKind kind : {DocumentKind::DeliveryNote, DocumentKind::Invoice}) {
        if (caption.trimmed() == kindCaption(kind))
            return kind;
    }
    return std::nullopt;
}

QString honorificCaption(Honorific honorific) {
    return honorific == Honorific::Onchu ? QStringLiteral("御中") : QStringLiteral("様");
}

// The line amounts are appended in line order, so lineAmounts[i] belongs to lines[i]. A blank line
// (None) is not totalled and does not make the reckoning incomplete; any other state that is not
// an amount does both.
Reckoning reckon(const Document& document) {
    Reckoning result;
    QList<PricedLine> priced;
    for (const DocumentLine& line : document.lines) {
        const LineAmount amount = lineAmount(line.quantity, line.unitPrice, document.rounding);
        result.lineAmounts.append(amount);
        if (amount.state == LineAmount::State::Amount)
            priced.append({line.rate, amount.yen});
        else if (amount.state != LineAmount::State::None)
            result.complete = false;
    }
    result.totals = computeTotals(priced, document.rounding);
    return result;
}

// Parts 0 to 2 are joined by hyphens with empty parts skipped, and part 3, the holder, follows
// after a space.
QString printedBankAccount(const QString& entry) {
    if (entry.trimmed().isEmpty())
        return {};
    const QStringList parts = accountParts(entry);
    QStringList number;
    for (int i = 0; i < 3; ++i) {
        if (!parts.value(i).isEmpty())
            number.append(parts.value(i));
    }
    const QString holder = parts.value(3);
    return holder.isEmpty() ? number.join(u'-') : number.join(u'-') + u' ' + holder;
}

} // namespace vr::invoice
