#pragma once
#include "companions/invoice/document/totals.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vr::invoice {

// A delivery note goes in the parcel; an invoice follows it and asks for payment.
enum class DocumentKind { DeliveryNote, Invoice };
QString kindCaption(DocumentKind kind); // "納品書", "請求書"
std::optional<DocumentKind> readKind(const QString& caption);

// How the recipient is addressed after the name: a person 様, a company or an office 御中.
enum class Honorific { Sama, Onchu };
QString honorificCaption(Honorific honorific);

struct Recipient {
    QString postalCode;
    QString address1;
    QString address2;
    QString name;
    Honorific honorific = Honorific::Sama;
    QString phone;
};

// The shop that issues the documents; kept between runs, and in each document as it was when the
// document was saved, so that a document printed again shows the details it was sent with.
struct Issuer {
    QString name;
    QString address;
    QString phone;
    QString registration; // as typed; readRegistrationNumber() checks its form

    friend bool operator==(const Issuer&, const Issuer&) = default;
};

struct DocumentLine {
    QString item;      // 品名
    QString quantity;  // 数量, as typed
    QString unit;      // 単位
    QString unitPrice; // 単価, as typed
    TaxRate rate = TaxRate::Standard;
};

// What one document holds at most. The document file reads no more than this, so nothing that
// makes a document (the window aside) takes more: what was saved is what is opened again.
inline constexpr qsizetype mostDocumentLines = 1000;
inline constexpr qsizetype longestDocumentText = 2000;

struct Document {
    DocumentKind kind = DocumentKind::DeliveryNote;
    int number = 0;
    QDate issued;
    Recipient recipient;
    Issuer issuer;
    QList<DocumentLine> lines;
    QString remarks;
    Rounding rounding = Rounding::Down;
    // Invoices only: when payment is due and the account it goes to (an entry of the shared
    // account list, symbol‐check digit‐number‐holder).
    QDate due;
    QString bankAccount;
};

// Every line's amount by the document's rounding, and the totals over the lines that have one.
struct Reckoning {
    QList<LineAmount> lineAmounts; // one per line
    Totals totals;
    bool complete = true; // every line's amount could be worked out
};
Reckoning reckon(const Document& document);

// The shared account list's entry as it is printed: "00120-7-1234567 ヤマダ　タロウ".
QString printedBankAccount(const QString& entry);

} // namespace vr::invoice
