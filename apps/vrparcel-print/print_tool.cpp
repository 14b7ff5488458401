#include "apps/vrparcel-print/print_tool.h"

#include "cod/cod_kind.h"
#include "collect/collect_kind.h"
#include "core/files/address_book_files.h"
#include "core/files/cp932_lines.h"
#include "core/files/settings_line_codec.h"
#include "core/files/settings_reader.h"
#include "core/model/waybill_model.h"
#include "ordinary/ordinary_kind.h"
#include "platform/base/whole_file.h"
#include "platform/qt/print_run.h"
#include "platform/qt/printers.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstring>
#include <memory>
#include <vector>

namespace vr::print_tool {

namespace {

const QString program = QStringLiteral("vrparcel-print");

// The kinds that have a print layout in this build.
const EditorKind* builtKind(const QString& kind) {
    if (kind == QLatin1String("cod")) {
        return &cod::codKind();
    }
    if (kind == QLatin1String("ordinary")) {
        return &ordinary::ordinaryKind();
    }
    if (kind == QLatin1String("collect")) {
        return &collect::collectKind();
    }
    return nullptr;
}

bool isKnownKind(const QString& kind) {
    return kind == QLatin1String("cod") || kind == QLatin1String("ordinary") ||
           kind == QLatin1String("collect");
}

std::optional<int> copiesValue(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1) {
        return std::nullopt;
    }
    return value;
}

QString failureLine(const PrintRun& run, const QString& printer, const QString& pdf) {
    const QString file = QDir::toNativeSeparators(pdf);
    switch (run.failure()) {
    case PrintFailure::NoPrinter:
        return printer.isEmpty()
                   ? QStringLiteral("no printer is installed or chosen")
                   : QStringLiteral("no printer named \"%1\" is installed").arg(printer);
    case PrintFailure::PdfNotWritten:
        if (run.writeError() != 0) {
            return QStringLiteral("could not write the PDF file %1: %2")
                .arg(file, QString::fromLocal8Bit(std::strerror(run.writeError())));
        }
        return QStringLiteral("could not write the PDF file %1").arg(file);
    case PrintFailure::PdfNotAFile:
        return QStringLiteral("could not write the PDF file %1: it exists and is not a regular "
                              "file, so it is left as it is")
            .arg(file);
    case PrintFailure::QueueRejects:
        return QStringLiteral("printer \"%1\" does not accept jobs%2; nothing was printed")
            .arg(printer, run.queueReason().isEmpty()
                              ? QString()
                              : QStringLiteral(" (%1)").arg(run.queueReason()));
    case PrintFailure::PrinterFailed:
    case PrintFailure::None:
        break;
    }
    return QStringLiteral("printer \"%1\" could not print the document").arg(printer);
}

} // namespace

QString storedPrinterName(const QString& file, const SettingsLayout& layout) {
    const FileRead read = readWholeFile(file);
    if (read.result != FileReadResult::Read) {
        return {};
    }
    // The reader's own rule: the last printer line of the file that a saved waybill restores.
    const QStringList lines = readCp932Lines(read.bytes, layout.lines.size());
    QString name;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const SettingsLine& line = layout.lines[i];
        if (line.kind == LineKind::Printer && line.inSavedWaybill != OnRead::Ignore) {
            const QString read = settings_line::readPrinter(lines[i]);
            if (!read.isEmpty()) {
                name = read;
            }
        }
    }
    return name;
}

void noteStoredPrinter(const QString& file, const SettingsLayout& layout, const QString& printer,
                       QTextStream& err) {
    const QString stored = storedPrinterName(file, layout);
    if (stored.isEmpty() || stored == printer || installedPrinterNames().contains(stored)) {
        return;
    }
    err << program << ": the printer \"" << stored << "\" that " << file
        << " names is not installed; printing on the default printer \"" << printer << "\"\n";
    err.flush();
}

int finishRun(PrintRun& run, const QString& printer, const QString& pdf, QTextStream& err) {
    if (!run.finish()) {
        err << program << ": " << failureLine(run, printer, pdf) << '\n';
        err.flush();
        return PrintingFailed;
    }
    if (run.queueStopped()) {
        // Taken, not printed yet: it prints when the printer is started again.
        err << program << ": printer \"" << printer << "\" is stopped"
            << (run.queueReason().isEmpty() ? QString()
                                            : QStringLiteral(" (%1)").arg(run.queueReason()))
            << "; the document waits in its queue until the printer is started again\n";
        err.flush();
    }
    return Printed;
}

QString usage() {
    return QStringLiteral(
        "usage: vrparcel-print --kind cod|ordinary|collect [--printer NAME | --pdf OUT.pdf]\n"
        "                      [--copies N] FILE...\n"
        "Prints saved waybills of one kind as one document, each FILE with its copies and a new\n"
        "page between them. Each waybill prints in its own file's typeface and offsets; the\n"
        "paper and the printer come from the first FILE.\n"
        "  --printer NAME  print on this installed printer instead of the one the file names\n"
        "  --pdf OUT.pdf   print into this PDF file through the built-in PDF printer\n"
        "  --copies N      copies of each waybill (default 1)\n"
        "  --group N       print the marked members of the address book's group folder N\n"
        "                  (Add_Data/GroN under the root folder), each once with the sender,\n"
        "                  paper, offsets and typeface of the one FILE given (a settings file\n"
        "                  or a saved waybill); members that cannot be read are named on stderr\n"
        "  --order LIST    with --group: print in the order of this member list\n"
        "                  (as vrnamesNList.sys)\n"
        "  --from K        with --group: start at the K-th member to print, to resume a group\n"
        "                  print that stopped after K-1 members\n"
        "  --check         print nothing: one line per warning on stdout (FILE or member, field,\n"
        "                  what, by how much) for text off the paper or its printable area, text\n"
        "                  fitted below 6 pt, characters code page 932 or the print font lack\n"
        "  --readable-size PT  with --check: text fitted below PT points is a warning (default 6)\n"
        "Exit status: 0 printed (--check: no warnings), 1 printing failed, 2 usage error or a\n"
        "FILE that does not exist, 3 --check found warnings.\n");
}

std::variant<Options, QString> parseArguments(const QStringList& arguments) {
    Options options;
    bool onlyFiles = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        if (onlyFiles || !argument.startsWith(QLatin1String("--"))) {
            options.files.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            onlyFiles = true;
            continue;
        }
        if (argument == QLatin1String("--help")) {
            options.help = true;
            continue;
        }
        if (argument == QLatin1String("--check")) {
            options.check = true;
            continue;
        }
        QString value;
        bool hasValue = false;
        if (const qsizetype equals = argument.indexOf(u'='); equals > 0) {
            value = argument.mid(equals + 1);
            argument.truncate(equals);
            hasValue = true;
        }
        const bool known =
            argument == QLatin1String("--kind") || argument == QLatin1String("--printer") ||
            argument == QLatin1String("--pdf") || argument == QLatin1String("--copies") ||
            argument == QLatin1String("--group") || argument == QLatin1String("--order") ||
            argument == QLatin1String("--from") || argument == QLatin1String("--readable-size");
        if (!known) {
            return QStringLiteral("unknown option %1").arg(argument);
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                return QStringLiteral("%1 needs a value").arg(argument);
            }
            value = arguments[++i];
        }
        if (argument == QLatin1String("--kind")) {
            options.kind = value;
        } else if (argument == QLatin1String("--printer")) {
            if (value.isEmpty()) {
                return QStringLiteral("--printer needs a printer name");
            }
            options.printer = value;
        } else if (argument == QLatin1String("--group")) {
            if (groupFolderName(value).isEmpty()) {
                return QStringLiteral("--group needs a group number, not \"%1\"").arg(value);
            }
            options.group = value;
        } else if (argument == QLatin1String("--readable-size")) {
            bool ok = false;
            const double size = value.toDouble(&ok);
            if (!ok || !(size > 0) || size > 100) {
                return QStringLiteral("--readable-size needs a size in points, not \"%1\"")
                    .arg(value);
            }
            options.readableSize_pt = size;
        } else if (argument == QLatin1String("--from")) {
            const std::optional<int> from = copiesValue(value);
            if (!from) {
                return QStringLiteral("--from needs a member number of at least 1, not \"%1\"")
                    .arg(value);
            }
            options.from = *from;
        } else if (argument == QLatin1String("--order")) {
            if (value.isEmpty()) {
                return QStringLiteral("--order needs a file name");
            }
            options.order = value;
        } else if (argument == QLatin1String("--pdf")) {
            if (value.isEmpty()) {
                return QStringLiteral("--pdf needs a file name");
            }
            options.pdf = value;
        } else {
            options.copies = copiesValue(value);
            if (!options.copies) {
                return QStringLiteral("--copies needs a whole number of at least 1, not \"%1\"")
                    .arg(value);
            }
        }
    }
    if (options.help) {
        return options;
    }
    if (options.kind.isEmpty()) {
        return QStringLiteral("--kind is required (cod, ordinary or collect)");
    }
    if (!isKnownKind(options.kind)) {
        return QStringLiteral("unknown kind \"%1\" (cod, ordinary or collect)").arg(options.kind);
    }
    if (!options.printer.isEmpty() && !options.pdf.isEmpty()) {
        return QStringLiteral("give either --printer or --pdf, not both");
    }
    if (options.files.isEmpty()) {
        return QStringLiteral("no waybill file given");
    }
    if (!options.order.isEmpty() && options.group.isEmpty()) {
        return QStringLiteral("--order goes with --group");
    }
    if (options.from > 1 && options.group.isEmpty()) {
        return QStringLiteral("--from goes with --group");
    }
    if (!options.group.isEmpty() && options.files.size() != 1) {
        return QStringLiteral("--group prints with one settings or waybill file");
    }
    return options;
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const auto parsed = parseArguments(arguments);
    if (const QString* problem = std::get_if<QString>(&parsed)) {
        err << program << ": " << *problem << " (see --help)\n";
        err.flush();
        return UsageError;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        out << usage();
        out.flush();
        return Printed;
    }
    const EditorKind* kind = builtKind(options.kind);
    if (!kind || !kind->settingsLayout || !kind->printLayout) {
        err << program << ": the " << options.kind
            << " waybill has no print layout in this build\n";
        err.flush();
        return UsageError;
    }
    if (!options.group.isEmpty()) {
        return runGroup(options, *kind, out, err);
    }

    // Every file is checked before anything is printed, so a wrong name never leaves half a
    // document in the printer.
    for (const QString& file : options.files) {
        if (!QFileInfo(file).isFile()) {
            err << program << ": no such waybill file: " << file << '\n';
            err.flush();
            return UsageError;
        }
    }

    // Each waybill is read into a model of its own, as a freshly started editor opening it would
    // show it: a waybill never inherits a time band or a size from the file before it.
    const QStringList printers = installedPrinterNames();
    const QString defaultPrinter = defaultPrinterName();
    std::vector<std::unique_ptr<WaybillModel>> waybills;
    for (const QString& file : options.files) {
        auto model = std::make_unique<WaybillModel>(*kind);
        model->setPrinters(printers, defaultPrinter);
        if (readSettingsFile(*model, file, *kind->settingsLayout, StoredFile::SavedWaybill,
                             false) != SettingsReadResult::Read) {
            err << program << ": cannot read the waybill file " << file << '\n';
            err.flush();
            return UsageError;
        }
        model->setSetting(Setting::Copies, QString::number(options.copies.value_or(1)));
        waybills.push_back(std::move(model));
    }

    if (options.check) {
        QList<WaybillModel*> models;
        for (const auto& waybill : waybills) {
            models.append(waybill.get());
        }
        const QString checkedOn = !options.pdf.isEmpty() ? builtInPdfPrinterName()
                                  : !options.printer.isEmpty()
                                      ? options.printer
                                      : waybills.front()->setting(Setting::Printer);
        return checkWaybills(options.files, models, *kind, checkedOn, options.readableSize_pt, out);
    }

    // One document on one printer: the printer and paper of the first waybill (or the options)
    // hold for all of it, as the editor's group printing sets up once; each waybill prints in its
    // own typeface and offsets.
    QString printer = options.printer;
    QString pdf;
    if (!options.pdf.isEmpty()) {
        printer = builtInPdfPrinterName();
        pdf = QFileInfo(options.pdf).absoluteFilePath();
    } else if (printer.isEmpty()) {
        printer = waybills.front()->setting(Setting::Printer);
        noteStoredPrinter(options.files.front(), *kind->settingsLayout, printer, err);
        if (printer == builtInPdfPrinterName()) {
            err << program << ": " << options.files.front()
                << " prints on the built-in PDF printer; give --pdf OUT.pdf or --printer NAME\n";
            err.flush();
            return UsageError;
        }
    } else if (printer == builtInPdfPrinterName()) {
        err << program << ": the built-in PDF printer writes a file: give --pdf OUT.pdf\n";
        err.flush();
        return UsageError;
    }

    PrintRun run(printer, pdf);
    if (run.setUp(*waybills.front())) {
        for (const auto& waybill : waybills) {
            normaliseCopies(*waybill);
            run.printWaybill(*waybill, *kind->printLayout);
        }
    }
    return finishRun(run, printer, pdf, err);
}

} // namespace vr::print_tool
