#pragma once
#include "core/print/pre_check.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

class QTextStream;

namespace vr {
struct EditorKind;
struct SettingsLayout;
class WaybillModel;
} // namespace vr

namespace vr::print_tool {

enum ExitCode {
    Printed = 0,
    PrintingFailed = 1,
    UsageError = 2, // also a waybill file that does not exist
    Warned = 3,     // --check: a waybill would not print as typed or where it belongs
};

struct Options {
    QString kind;    // cod, ordinary or collect
    QString printer; // empty: the printer stored in the first waybill
    QString pdf;     // a PDF to print into through the built-in PDF printer
    std::optional<int> copies;
    QStringList files; // saved waybills, printed in this order
    // --group N: the marked members of the address book's group folder N, each printed with the
    // one settings or saved-waybill file given; --order FILE prints them in that list's order.
    QString group;
    QString order;
    // --from K with --group: start at the K-th member to print, as a cancelled run resumes.
    int from = 1;
    // --check: nothing printed; the pre-check's warnings, one line each, on stdout.
    bool check = false;
    // --readable-size PT: text fitted below this size is a warning of --check.
    double readableSize_pt = defaultReadableSize_pt;
    bool help = false;
};

// The command line without the program's name; a one-line reason when it cannot be used.
std::variant<Options, QString> parseArguments(const QStringList& arguments);

QString usage();

// Prints the saved waybills as one document, each with its copies and a new page between them,
// through the editor's own print set-up and engine. Failures are one line on err.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

// Where a print goes: an installed printer, or the built-in PDF printer writing into pdf.
struct PrintTarget {
    QString printer;
    QString pdf;
};

// The kind named by --kind, when this build can print it; else a line on err says why.
const EditorKind* printableKind(const Options& options, QTextStream& err);

// The printer --check asks about: the PDF printer for --pdf, else --printer, else the one the
// first file names.
QString checkedPrinter(const Options& options, const WaybillModel& first);

// The printer a settings or waybill file names, as it stands in the file; empty when none.
QString storedPrinterName(const QString& file, const SettingsLayout& layout);

// A file whose printer is not installed prints on the default printer, as the editor does; one
// line on err says so.
void noteStoredPrinter(const QString& file, const SettingsLayout& layout, const QString& printer,
                       QTextStream& err);

// --check over saved waybills, each named by its file: one line per warning on out.
int checkWaybills(const QStringList& names, const QList<WaybillModel*>& waybills,
                  const EditorKind& kind, const QString& printer, double readableSize_pt,
                  QTextStream& out);

// --check over the members of a group, each named by its display name; unreadable members are
// named on err.
int checkGroup(WaybillModel& model, const QString& groupFolder, const QStringList& members,
               const EditorKind& kind, const QString& printer, double readableSize_pt,
               QTextStream& out, QTextStream& err);

// The --group form of run(), once the options are checked and the kind is known.
int runGroup(const Options& options, const EditorKind& kind, QTextStream& out, QTextStream& err);

} // namespace vr::print_tool
