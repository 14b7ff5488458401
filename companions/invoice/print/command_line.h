#pragma once
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace vr::invoice {

// Where the command line finds the issuer, the documents and the account list.
struct InvoiceFolders {
    QString perUserFolder;
    QString rootFolder;
};

// `vrinvoice --pdf OUT.pdf --kind 納品書|請求書 --items ITEMS.csv [--from fromYP.sys]
// [--number N] [--a5]`: one document printed to a PDF with the issuer kept by the window, the
// recipient and date of a waybill's hand-over file, and the next free number unless given; the
// document is saved under its number when that number is new. Exit 0 printed, 1 printed
// without the rows that were refused (each named on stderr as FILE:LINE: reason), 2 usage or
// a file that cannot be read or written. Nothing when the arguments are no command line of its
// own (the window starts).
std::optional<int> runInvoiceCommandLine(const QStringList& arguments,
                                         const InvoiceFolders& folders, QTextStream& out,
                                         QTextStream& err);

} // namespace vr::invoice
