/*
 * Prints one document from the command line. Option values are parsed first. Item rows come from a
 * CSV file, and the recipient and date come from an optional hand-over file. The document is then
 * built, checked against the total limit, written to a PDF through the built-in PDF printer, and
 * saved in the store when its number is still free. Every failure up to and including printing
 * ends through fail with exit code 2. Refused item rows are reported only after printing, and they
 * turn the exit code into 1.
 */
#include "companions/invoice/print/command_line.h"

#include "companions/invoice/document/document_file.h"
#include "companions/invoice/document/items_csv.h"
#include "companions/invoice/document/waybill_hand_over.h"
#include "companions/invoice/print/document_print.h"
#include "core/base/whole_file.h"
#include "platform/qt/printers.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace vr::invoice {

namespace {

// Shown for every argument error: an unknown option, a missing value, a repeated option or a
// missing required one.
const QString usage = QStringLiteral(
    "使い方: vrinvoice --pdf OUT.pdf --kind 納品書|請求書 --items ITEMS.csv [--from fromYP.sys] "
    "[--number N] [--a5]");

// Writes the message after the program's name and returns 2, the code of every usage or file
// error, so callers can return its result directly.
int fail(QTextStream& err, const QString& message) {
    err << "vrinvoice: " << message << Qt::endl;
    return 2;
}

// Unreadable, and Read (which callers never pass here), fall through to the general "cannot read"
// text after the switch.
QString fileProblem(FileReadResult result) {
    switch (result) {
    case FileReadResult::Missing:
        return QStringLiteral("ファイルがありません");
    case FileReadResult::NotRegular:
        return QStringLiteral("ファイルではありません");
    case FileReadResult::TooLarge:
        return QStringLiteral("ファイルが大きすぎます");
    case FileReadResult::Unreadable:
    case FileReadResult::Read:
        break;
    }
    return QStringLiteral("読み取れません");
}

} // namespace

std::optional<int> runInvoiceCommandLine(const QStringList& arguments,
                                         const InvoiceFolders& folders, QTextStream& out,
                                         QTextStream& err) {
    // Arguments that do not open with an option are not this command line's. The result is
    // nullopt, not an exit code, and the caller starts the window.
    if (arguments.isEmpty() || !arguments.front().startsWith(QLatin1String("--")))
        return std::nullopt;
    QString pdf, kindText, items, from, numberText;
    bool a5 = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (option == QLatin1String("--a5")) {
            a5 = true;
            continue;
        }
        // Every option except --a5 takes the following argument as its value. An unknown option,
        // one left at the end without a value, or one whose value is already set is a usage error;
        // for example, "--pdf a.pdf --pdf b.pdf" fails on the second --pdf.
        QString* value = option == QLatin1String("--pdf")      ? &pdf
                         : option == QLatin1String("--kind")   ? &kindText
                         : option == QLatin1String("--items")  ? &items
                         : option == QLatin1String("--from")   ? &from
                         : option == QLatin1String("--number") ? &numberText
                                                               : nullptr;
        if (value == nullptr || i + 1 >= arguments.size() || !value->isEmpty())
            return fail(err, usage);
        *value = arguments[++i];
    }
    const auto kind = readKind(kindText);
    // A PDF path, an items file and a kind that reads as one of the two captions are all required.
    if (pdf.isEmpty() || items.isEmpty() || !kind)
        return fail(err, usage);

    const DocumentStore store(folders.rootFolder);
    std::optional<int> number;
    if (!numberText.isEmpty()) {
        // A given number must read as one from 1 to largestDocumentNumber; otherwise the run ends
        // with code 2 before any file is read.
        number = readDocumentNumber(numberText);
        if (!number)
            return fail(err, QStringLiteral("番号「%1」は1から%2までの数ではありません")
                                 .arg(numberText)
                                 .arg(largestDocumentNumber));
    }

    // The settings kept by the window supply the issuer, rounding, due days and bank account.
    // Rounding also decides how item amounts are read.
    const InvoiceSettings settings = loadSettings(folders.perUserFolder);
    const FileRead itemsFile = readWholeFile(items);
    if (itemsFile.result != FileReadResult::Read)
        return fail(err, items + QStringLiteral(": ") + fileProblem(itemsFile.result));
    const ItemsRead read = readItems(itemsFile.bytes, settings.rounding);
    // A non-empty error stops the run. Rows merely refused let it go on and are reported at the
    // end.
    if (!read.error.isEmpty())
        return fail(err, items + QStringLiteral(": ") + read.error);

    // Without --from, the hand-over keeps its defaults: no valid acceptance date and an empty
    // recipient.
    WaybillHandOver handOver;
    if (!from.isEmpty()) {
        const FileRead fromFile = readWholeFile(from);
        if (fromFile.result != FileReadResult::Read)
            return fail(err, from + QStringLiteral(": ") + fileProblem(fromFile.result));
        handOver = readWaybillHandOver(fromFile.bytes);
    }

    Document document = documentFromHandOver(
        handOver, *kind, number.value_or(store.nextFreeNumber()),
        {settings.issuer, settings.rounding, settings.dueDays, settings.bankAccount},
        QDate::currentDate());
    // The CSV rows replace any lines documentFromHandOver put into the document, so totals are
    // reckoned from them alone.
    document.lines = read.lines;
    const Reckoning reckoning = reckon(document);
    // An over-limit total ends the run before any PDF is written.
    if (reckoning.totals.tooLarge)
        return fail(err, QStringLiteral("合計が999,999,999円を超えます"));

    const DocumentPrinted printed =
        printDocument(document, a5 ? Paper::A5 : Paper::A4, builtInPdfPrinterName(), pdf);
    if (!printed.printed)
        return fail(err, pdf + QStringLiteral(": ") + printed.reason);

    // A number already used keeps its document: the command line prints, it never replaces.
    if (store.exists(document.number)) {
        // Only a warning: the PDF is already written, and the exit code still depends on refused
        // rows alone.
        err << "vrinvoice: "
            << QStringLiteral("番号 %1 の帳票は保存済みのため保存しませんでした")
                   .arg(document.number)
            << Qt::endl;
    } else if (!store.save(document)) {
        // A failed save is reported in the same way and does not change the exit code either.
        err << "vrinvoice: " << QStringLiteral("帳票を保存できませんでした: ")
            << QDir::toNativeSeparators(store.pathOf(document.number)) << Qt::endl;
    }
    // Each refused row is named as FILE:LINE: reason, after the document has been printed.
    for (const RefusedItem& refused : read.refused)
        err << items << ":" << refused.line << ": " << refused.reason << Qt::endl;
    // stdout gets one line: the kind's caption, the number and the printed total.
    out << kindCaption(document.kind) << " " << document.number << " "
        << printedYen(reckoning.totals.total) << Qt::endl;
    return read.refused.isEmpty() ? 0 : 1;
}

} // namespace vr::invoice
