// vrparcel-print --group: the continuous print of an address-book group without a window.
#include "apps/vrparcel-print/print_tool.h"

#include "core/files/address_book_files.h"
#include "core/files/settings_reader.h"
#include "core/kind/editor_kind.h"
#include "core/link/address_book.h"
#include "core/model/waybill_model.h"
#include "platform/base/folders.h"
#include "platform/base/whole_file.h"
#include "platform/qt/print_run.h"
#include "platform/qt/printers.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace vr::print_tool {

namespace {

const QString program = QStringLiteral("vrparcel-print");

int usageError(QTextStream& err, const QString& line) {
    err << program << ": " << line << '\n';
    err.flush();
    return UsageError;
}

} // namespace

int runGroup(const Options& options, const EditorKind& kind, QTextStream& out, QTextStream& err) {
    const QString& settings = options.files.front();
    if (!QFileInfo(settings).isFile())
        return usageError(err, QStringLiteral("no such waybill file: %1").arg(settings));

    // The group folder lies where the editors look for it: under the root folder.
    link::GroupHandOver group;
    group.mode = options.order.isEmpty() ? 1 : 2;
    group.groupFolder = rootFolder(FolderInputs::fromSystem().driveRoot) +
                        QStringLiteral("Add_Data/") + groupFolderName(options.group);
    const QStringList inFolder = listGroupMembers(group.groupFolder);
    if (inFolder.isEmpty()) {
        return usageError(err, QStringLiteral("the group folder %1 has no members")
                                   .arg(QDir::toNativeSeparators(group.groupFolder)));
    }
    if (!options.order.isEmpty()) {
        const FileRead order = readWholeFile(options.order);
        if (order.result != FileReadResult::Read)
            return usageError(err,
                              QStringLiteral("cannot read the order list %1").arg(options.order));
        group.orderList = readOrderList(order.bytes, inFolder.size());
    }

    WaybillModel model(kind);
    model.setPrinters(installedPrinterNames(), defaultPrinterName());
    if (readSettingsFile(model, settings, *kind.settingsLayout, StoredFile::SavedWaybill, false) !=
        SettingsReadResult::Read) {
        return usageError(err, QStringLiteral("cannot read the waybill file %1").arg(settings));
    }
    model.setSetting(Setting::Copies, QString::number(options.copies.value_or(1)));
    if (options.check) {
        const QString checkedOn = !options.pdf.isEmpty()       ? builtInPdfPrinterName()
                                  : !options.printer.isEmpty() ? options.printer
                                                               : model.setting(Setting::Printer);
        return checkGroup(model, group.groupFolder,
                          link::membersToPrint(group, inFolder).mid(options.from - 1), kind,
                          checkedOn, options.readableSize_pt, out, err);
    }

    QString printer = options.printer;
    QString pdf;
    if (!options.pdf.isEmpty()) {
        printer = builtInPdfPrinterName();
        pdf = QFileInfo(options.pdf).absoluteFilePath();
    } else if (printer.isEmpty()) {
        printer = model.setting(Setting::Printer);
        noteStoredPrinter(settings, *kind.settingsLayout, printer, err);
    }
    if (printer == builtInPdfPrinterName() && pdf.isEmpty()) {
        return usageError(err, QStringLiteral("the built-in PDF printer writes a file: give --pdf "
                                              "OUT.pdf or --printer NAME"));
    }

    // Nothing marked: nothing printed and no file, but said, as a group print that did nothing
    // would otherwise look like one that worked.
    const QStringList marked = link::membersToPrint(group, inFolder);
    const QStringList missing = link::missingMembers(group, inFolder);
    if (marked.isEmpty() && missing.isEmpty()) {
        err << program << ": no member of the group folder "
            << QDir::toNativeSeparators(group.groupFolder)
            << QStringLiteral(" is marked for printing (a file name beginning with ■); nothing "
                              "printed\n");
        err.flush();
        return Printed;
    }
    for (const QString& member : missing) {
        err << program << ": skipped the marked member whose file is missing: "
            << QDir::toNativeSeparators(group.groupFolder + QLatin1Char('/') + member) << '\n';
    }
    err.flush();
    // --from K resumes a run that stopped after K-1 members: the first K-1 are left out.
    const QStringList members = marked.mid(options.from - 1);
    if (members.isEmpty())
        return Printed;

    PrintRun run(printer, pdf);
    link::GroupPrintOutcome outcome;
    if (run.setUp(model)) {
        outcome = link::printGroupMembers(
            model, group.groupFolder, members,
            [&run](int, int, const QString&) { return run.failure() == PrintFailure::None; },
            [&] { run.printWaybill(model, *kind.printLayout); });
    }
    for (const QString& member : outcome.unreadable) {
        err << program << ": skipped the member file that cannot be read: "
            << QDir::toNativeSeparators(group.groupFolder + QLatin1Char('/') + member) << '\n';
    }
    err.flush();
    if (run.failure() == PrintFailure::None && outcome.printed == 0)
        return Printed; // every marked member unreadable: no document at all
    return finishRun(run, printer, pdf, err);
}

} // namespace vr::print_tool
