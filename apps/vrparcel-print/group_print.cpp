// vrparcel-print --group: the continuous print of an address-book group without a window.
#include "apps/vrparcel-print/print_tool.h"

#include "core/files/address_book_files.h"
#include "core/files/settings_reader.h"
#include "core/kind/editor_kind.h"
#include "core/link/address_book.h"
#include "core/model/waybill_model.h"
#include "core/base/folders.h"
#include "core/base/whole_file.h"
#include "platform/qt/print_job.h"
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

void skipped(QTextStream& err, const QString& why, const QString& folder,
             const QStringList& members) {
    for (const QString& member : members) {
        err << program << ": " << why << ": "
            << QDir::toNativeSeparators(folder + QLatin1Char('/') + member) << '\n';
    }
    err.flush();
}

// The group folder lies where the editors look for it: under the root folder. Its members and
// the order list as the hand-over of the address book would give them; nothing when the folder
// has no members or the list cannot be read.
std::optional<link::GroupHandOver> groupToPrint(const Options& options, QStringList& inFolder,
                                                QTextStream& err) {
    link::GroupHandOver group;
    group.mode = options.order.isEmpty() ? 1 : 2;
    group.groupFolder = rootFolder(FolderInputs::fromSystem().driveRoot) +
                        QStringLiteral("Add_Data/") + groupFolderName(options.group);
    inFolder = listGroupMembers(group.groupFolder);
    if (inFolder.isEmpty()) {
        usageError(err, QStringLiteral("the group folder %1 has no members")
                            .arg(QDir::toNativeSeparators(group.groupFolder)));
        return std::nullopt;
    }
    if (!options.order.isEmpty()) {
        const FileRead order = readWholeFile(options.order);
        if (order.result != FileReadResult::Read) {
            usageError(err, QStringLiteral("cannot read the order list %1").arg(options.order));
            return std::nullopt;
        }
        group.orderList = readOrderList(order.bytes, inFolder.size());
    }
    return group;
}

// The printer of the options or of the settings file; nothing when that is the built-in PDF
// printer without a file to write.
std::optional<PrintTarget> groupTarget(const Options& options, const WaybillModel& model,
                                       const EditorKind& kind, QTextStream& err) {
    PrintTarget target{options.printer, QString()};
    if (!options.pdf.isEmpty()) {
        target.printer = builtInPdfPrinterName();
        target.pdf = QFileInfo(options.pdf).absoluteFilePath();
    } else if (target.printer.isEmpty()) {
        target.printer = model.setting(Setting::Printer);
        noteStoredPrinter(options.files.front(), *kind.settingsLayout, target.printer, err);
    }
    if (target.printer == builtInPdfPrinterName() && target.pdf.isEmpty()) {
        usageError(err, QStringLiteral("the built-in PDF printer writes a file: give --pdf "
                                       "OUT.pdf or --printer NAME"));
        return std::nullopt;
    }
    return target;
}

// The members from --from on, each with the one settings file's sender, paper and typeface; in
// parts on a real printer.
int printMembers(const PrintTarget& target, WaybillModel& model, const EditorKind& kind,
                 const QString& groupFolder, const QStringList& members, int done, int total,
                 QTextStream& err) {
    PrintJob job(target.printer, target.pdf);
    job.setGroup(done, int(members.size()), total);
    link::GroupPrintOutcome outcome;
    if (job.start(model)) {
        outcome = link::printGroupMembers(
            model, groupFolder, members,
            [&job](int n, int, const QString&) { return job.next(n, QString()); },
            [&] { job.printWaybill(model, *kind.printLayout); });
    }
    skipped(err, QStringLiteral("skipped the member file that cannot be read"), groupFolder,
            outcome.unreadable);
    LineVoice voice(err, true);
    return job.finish(voice) ? Printed : PrintingFailed;
}

} // namespace

int runGroup(const Options& options, const EditorKind& kind, QTextStream& out, QTextStream& err) {
    const QString& settings = options.files.front();
    if (!QFileInfo(settings).isFile())
        return usageError(err, QStringLiteral("no such waybill file: %1").arg(settings));

    QStringList inFolder;
    const std::optional<link::GroupHandOver> group = groupToPrint(options, inFolder, err);
    if (!group)
        return UsageError;

    WaybillModel model(kind);
    model.setPrinters(installedPrinterNames(), defaultPrinterName());
    if (readSettingsFile(model, settings, *kind.settingsLayout, StoredFile::SavedWaybill, false) !=
        SettingsReadResult::Read) {
        return usageError(err, QStringLiteral("cannot read the waybill file %1").arg(settings));
    }
    model.setSetting(Setting::Copies, QString::number(options.copies.value_or(1)));
    if (options.check) {
        return checkGroup(model, group->groupFolder,
                          link::membersToPrint(*group, inFolder).mid(options.from - 1), kind,
                          checkedPrinter(options, model), options.readableSize_pt, out, err);
    }

    const std::optional<PrintTarget> target = groupTarget(options, model, kind, err);
    if (!target)
        return UsageError;

    // Nothing marked: nothing printed and no file, but said, as a group print that did nothing
    // would otherwise look like one that worked.
    const QStringList marked = link::membersToPrint(*group, inFolder);
    const QStringList missing = link::missingMembers(*group, inFolder);
    if (marked.isEmpty() && missing.isEmpty()) {
        err << program << ": no member of the group folder "
            << QDir::toNativeSeparators(group->groupFolder)
            << QStringLiteral(" is marked for printing (a file name beginning with ■); nothing "
                              "printed\n");
        err.flush();
        return Printed;
    }
    skipped(err, QStringLiteral("skipped the marked member whose file is missing"),
            group->groupFolder, missing);
    // --from K resumes a run that stopped after K-1 members: the first K-1 are left out.
    const QStringList members = marked.mid(options.from - 1);
    if (members.isEmpty())
        return Printed;
    return printMembers(*target, model, kind, group->groupFolder, members, options.from - 1,
                        int(marked.size()), err);
}

} // namespace vr::print_tool
