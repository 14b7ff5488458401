#pragma once
#include "companions/invoice/document/document.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace vr::invoice {

// What an editor hands over in fromYP.sys: the waybill's acceptance date and its recipient.
struct WaybillHandOver {
    QDate accepted; // invalid when line 11 holds no date
    Recipient recipient;
};

// fromYP.sys in the per-user folder: 26 lines of code page 932; the date as typed on line 11
// ("24/1/5": the year in two digits, as the waybill's year box has it), the recipient's postal
// code, address, the rest of the address, name and phone on lines 17 to 21 with "#$%&" for
// every ",". A short file gives what its lines hold.
WaybillHandOver readWaybillHandOver(const QByteArray& bytes);
QString waybillHandOverPath(const QString& perUserFolder);

// A date typed into the waybill's three boxes: full-width digits count, a two-digit year is one
// of this century, a four-digit one from 2000 on. Invalid when it is no date.
QDate typedWaybillDate(const QString& year, const QString& month, const QString& day);

// A fresh document for the hand-over: the next number, the date of acceptance (today when it
// holds none), the recipient; a company's name (株式会社, 有限会社, …) is addressed 御中.
// An invoice is due dueDays after its date and goes to the given account.
struct DocumentDefaults {
    Issuer issuer;
    Rounding rounding = Rounding::Down;
    int dueDays = 30;
    QString bankAccount;
};
Document documentFromHandOver(const WaybillHandOver& handOver, DocumentKind kind, int number,
                              const DocumentDefaults& defaults, const QDate& today);

} // namespace vr::invoice
