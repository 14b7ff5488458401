/*
 * Runs vrparcel-print. The command line is parsed into Options through a table of value options
 * and then a table of whole-command checks. A parsed command either shows the usage, hands a
 * --group run to runGroup, or reads every named waybill into a model of its own. The read models
 * then go either to the pre-check, which prints nothing, or into one PrintJob whose printer comes
 * from the options or the first file. Every refusal goes through usageError, which writes one line
 * on stderr and returns UsageError, and all files are checked and read before any page is started.
 */
#include "apps/vrparcel-print/print_tool.h"

#include "core/files/address_book_files.h"
#include "core/files/cp932_lines.h"
#include "core/files/settings_line_codec.h"
#include "core/files/settings_reader.h"
#include "core/kind/editor_kind.h"
#include "core/model/waybill_model.h"
#include "kinds/registry.h"
#include "core/base/whole_file.h"
#include "platform/qt/print_job.h"
#include "platform/qt/printers.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <functional>
#include <memory>
#include <vector>

namespace vr::print_tool {

namespace {

// Prefixes every message this file writes on err, and stands as the program name the parser
// expects before the arguments.
const QString program = QStringLiteral("vrparcel-print");

// The kinds that have a print layout in this build.
const EditorKind* builtKind(const QString& id) {
    // A kind that is in the registry but lacks a layout is still returned here; printableKind is
    // what refuses it.
    const KindEntry* entry = findKind(id);
    return entry ? &entry->kind() : nullptr;
}

// This is a registry lookup only, so a kind can be known yet unprintable; that case gets its own
// message from printableKind.
bool isKnownKind(const QString& id) {
    return findKind(id) != nullptr;
}

// "cod|ordinary|collect" and "cod, ordinary or collect", from the list of kinds.
QString kindIds(const QString& between, const QString& beforeLast) {
    QString ids;
    const QList<KindEntry>& kinds = kindRegistry();
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        if (i > 0) {
            // With kinds a, b and c, and between ", " and beforeLast " or ": i=1 adds ", " and i=2
            // is the last, so it adds " or ", giving "a, b or c". A single kind gives just its id,
            // and an empty registry gives an empty string.
            ids += i + 1 == kinds.size() ? beforeLast : between;
        }
        ids += kinds[i].id;
    }
    return ids;
}

// Only digits are allowed, so "+3", " 3" and "-1" are refused before toInt sees them. "0" passes
// the digit test but fails value < 1, and a number too large for int leaves ok false. --from uses
// the same rule.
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

// ---------------------------------------------------------------------------------------------
// The command line: the options that take a value, each with what it makes of the value or why it
// cannot be used, and then the checks of the command as a whole.

using TakeValue = std::function<std::optional<QString>(const QString& value, Options& options)>;

// One option that takes a value. Its name is registered with the parser, read back in takeValues
// and matched in parseProblem.
struct ValueOption {
    const char* name;
    TakeValue take; // the reason the value cannot be used, or nothing
};

// Wraps a message as the optional that a take function returns for a refused value.
std::optional<QString> problem(const QString& text) {
    return text;
}

// Built once, on the first call. Its order is the order in which takeValues applies values, so a
// refusal from an earlier option is the one reported. --kind takes any text here, and whether that
// kind exists is left to commandChecks.
const std::vector<ValueOption>& valueOptions() {
    static const std::vector<ValueOption> options{
        {"kind",
         [](const QString& value, Options& o) -> std::optional<QString> {
             o.kind = value;
             return std::nullopt;
         }},
        {"printer",
         [](const QString& value, Options& o) -> std::optional<QString> {
             if (value.isEmpty()) {
                 return problem(QStringLiteral("--printer needs a printer name"));
             }
             o.printer = value;
             return std::nullopt;
         }},
        {"pdf",
         [](const QString& value, Options& o) -> std::optional<QString> {
             if (value.isEmpty()) {
                 return problem(QStringLiteral("--pdf needs a file name"));
             }
             o.pdf = value;
             return std::nullopt;
         }},
        {"copies",
         [](const QString& value, Options& o) -> std::optional<QString> {
             // The result is stored before the test, so a refused value leaves copies unset; the
             // run stops on the returned message anyway.
             o.copies = copiesValue(value);
             if (!o.copies) {
                 return QStringLiteral("--copies needs a whole number of at least 1, not \"%1\"")
                     .arg(value);
             }
             return std::nullopt;
         }},
        {"group",
         [](const QString& value, Options& o) -> std::optional<QString> {
             // The value is kept as typed. An empty folder name from groupFolderName is what marks
             // the value as not a group number.
             if (groupFolderName(value).isEmpty()) {
                 return QStringLiteral("--group needs a group number, not \"%1\"").arg(value);
             }
             o.group = value;
             return std::nullopt;
         }},
        {"order",
         [](const QString& value, Options& o) -> std::optional<QString> {
             if (value.isEmpty()) {
                 return problem(QStringLiteral("--order needs a file name"));
             }
             o.order = value;
             return std::nullopt;
         }},
        {"from",
         [](const QString& value, Options& o) -> std::optional<QString> {
             // The value is used later as a 1-based position: --from 3 makes mid(2) leave out the
             // first two marked members.
             const std::optional<int> from = copiesValue(value);
             if (!from) {
                 return QStringLiteral("--from needs a member number of at least 1, not \"%1\"")
                     .arg(value);
             }
             o.from = *from;
             return std::nullopt;
         }},
        {"readable-size",
         [](const QString& value, Options& o) -> std::optional<QString> {
             bool ok = false;
             const double size = value.toDouble(&ok);
             // !(size > 0) also refuses NaN, which compares false every way. The accepted range is
             // therefore above 0 and up to 100 points: "0" fails, "5.5" passes and "150" fails.
             if (!ok || !(size > 0) || size > 100) {
                 return QStringLiteral("--readable-size needs a size in points, not \"%1\"")
                     .arg(value);
             }
             o.readableSize_pt = size;
             return std::nullopt;
         }},
    };
    return options;
}

// A test of the parsed options as a whole, and the message to give when it fails. Plain function
// pointers are enough because none of these lambdas captures anything.
struct CommandCheck {
    bool (*fails)(const Options& options);
    QString (*says)(const Options& options);
};

// The checks run in this order and only the first failing one is told, so an empty --kind is
// reported as required rather than as unknown, though the unknown-kind test would fail on it too.
// The --from test only catches values above 1, so --from 1 without --group passes.
const std::vector<CommandCheck>& commandChecks() {
    static const std::vector<CommandCheck> checks{
        {[](const Options& o) { return o.kind.isEmpty(); },
         [](const Options&) {
             // The list of ids comes from the registry, so the message always names the kinds of
             // this build.
             return QStringLiteral("--kind is required (%1)")
                 .arg(kindIds(QStringLiteral(", "), QStringLiteral(" or ")));
         }},
        {[](const Options& o) { return !isKnownKind(o.kind); },
         [](const Options& o) {
             return QStringLiteral("unknown kind \"%1\" (%2)")
                 .arg(o.kind, kindIds(QStringLiteral(", "), QStringLiteral(" or ")));
         }},
        {[](const Options& o) { return !o.printer.isEmpty() && !o.pdf.isEmpty(); },
         [](const Options&) { return QStringLiteral("give either --printer or --pdf, not both"); }},
        {[](const Options& o) { return o.files.isEmpty(); },
         [](const Options&) { return QStringLiteral("no waybill file given"); }},
        {[](const Options& o) { return !o.order.isEmpty() && o.group.isEmpty(); },
         [](const Options&) { return QStringLiteral("--order goes with --group"); }},
        {[](const Options& o) { return o.from > 1 && o.group.isEmpty(); },
         [](const Options&) { return QStringLiteral("--from goes with --group"); }},
        {[](const Options& o) { return !o.group.isEmpty() && o.files.size() != 1; },
         [](const Options&) {
             // A group run takes its sender, paper and typeface from exactly one file.
             return QStringLiteral("--group prints with one settings or waybill file");
         }},
    };
    return checks;
}

// The option the parser could not use, as it was typed ("--colour", "-x").
QString typedOption(const QStringList& arguments, const QString& name) {
    // Scans up to "--" for an argument whose part before any "=", with all leading dashes
    // stripped, equals the parser's name. For example "-colour=red" gives back "-colour". If
    // nothing matches, the name is returned as "--name".
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--")) {
            break;
        }
        QString typed = argument.section(u'=', 0, 0);
        QString bare = typed;
        while (bare.startsWith(u'-')) {
            bare.remove(0, 1);
        }
        if (typed.startsWith(u'-') && bare == name) {
            return typed;
        }
    }
    return QStringLiteral("--") + name;
}

// Why the parser refused the command line, in the tool's words.
QString parseProblem(const QCommandLineParser& parser, const QStringList& arguments) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        return QStringLiteral("unknown option %1").arg(typedOption(arguments, unknown.front()));
    }
    // A value given to an option that takes none is an option the tool does not have.
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    // indexOf gives -1 when there is no "--", and mid(0, -1) then takes the whole list. Arguments
    // after "--" are files, so they are never taken for options.
    for (const QString& argument : arguments.mid(0, end)) {
        // --help and --check take no value. For "--check=x" the parser's own text is replaced by
        // calling "--check" an unknown option.
        for (const char* flag : {"--help=", "--check="}) {
            if (argument.startsWith(QLatin1String(flag))) {
                return QStringLiteral("unknown option %1").arg(argument.section(u'=', 0, 0));
            }
        }
    }
    // The parser takes the next argument as the value, whatever it is: only the last option of
    // the line can go without one.
    const QString last = end < 0 ? arguments.value(arguments.size() - 1) : arguments.value(end - 1);
    // With "--kind cod --printer", the last argument equals "--printer", so the message is
    // "--printer needs a value". With no arguments at all, value(-1) gives an empty string, which
    // matches no option, so the parser's text is used.
    for (const ValueOption& option : valueOptions()) {
        if (last == QStringLiteral("--") + QLatin1String(option.name)) {
            return QStringLiteral("%1 needs a value").arg(last);
        }
    }
    // Any other refusal keeps Qt's own wording.
    return parser.errorText();
}

// Every value given, in the order given, the last of an option standing.
std::optional<QString> takeValues(const QCommandLineParser& parser, Options& options) {
    // Options are applied in the table's order, and the values of one option in the order they
    // were typed. Each take overwrites the last, so "--copies 2 --copies 3" leaves 3. The first
    // refused value ends the walk and is the message returned.
    for (const ValueOption& option : valueOptions()) {
        for (const QString& value : parser.values(QLatin1String(option.name))) {
            if (std::optional<QString> problem = option.take(value, options)) {
                return problem;
            }
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// The steps of a print of saved waybills

int usageError(QTextStream& err, const QString& line) {
    // Writes one line prefixed with the program name and flushes it at once. The result lets a
    // caller write return usageError(...).
    err << program << ": " << line << '\n';
    err.flush();
    return UsageError;
}

// Every file is checked before anything is printed, so a wrong name never leaves half a document
// in the printer.
bool filesExist(const QStringList& files, QTextStream& err) {
    // Stops at the first missing file and names only that one.
    for (const QString& file : files) {
        if (!QFileInfo(file).isFile()) {
            usageError(err, QStringLiteral("no such waybill file: %1").arg(file));
            return false;
        }
    }
    return true;
}

// Each waybill is read into a model of its own, as a freshly started editor opening it would
// show it: a waybill never inherits a time band or a size from the file before it. Empty when a
// file cannot be read.
std::vector<std::unique_ptr<WaybillModel>> readWaybills(const Options& options,
                                                        const EditorKind& kind, QTextStream& err) {
    // The printer list and the default printer are looked up once and given to every model.
    const QStringList printers = installedPrinterNames();
    const QString defaultPrinter = defaultPrinterName();
    std::vector<std::unique_ptr<WaybillModel>> waybills;
    for (const QString& file : options.files) {
        auto model = std::make_unique<WaybillModel>(kind);
        model->setPrinters(printers, defaultPrinter);
        // On the first unreadable file, the models read so far are dropped and an empty list is
        // returned. run takes that as a usage error, since parseArguments refuses an empty file
        // list and a full read is therefore never empty.
        if (readSettingsFile(*model, file, *kind.settingsLayout, StoredFile::SavedWaybill, false) !=
            SettingsReadResult::Read) {
            usageError(err, QStringLiteral("cannot read the waybill file %1").arg(file));
            return {};
        }
        // The --copies value, or 1 when it is not given, replaces whatever copy count the file
        // stored.
        model->setSetting(Setting::Copies, QString::number(options.copies.value_or(1)));
        waybills.push_back(std::move(model));
    }
    return waybills;
}

// Lends the models as plain pointers while the vector keeps owning them. The printer checked
// against is the one checkedPrinter picks from the first waybill; waybills is never empty here.
int checkFiles(const Options& options, const std::vector<std::unique_ptr<WaybillModel>>& waybills,
               const EditorKind& kind, QTextStream& out) {
    QList<WaybillModel*> models;
    for (const auto& waybill : waybills) {
        models.append(waybill.get());
    }
    return checkWaybills(options.files, models, kind, checkedPrinter(options, *waybills.front()),
                         options.readableSize_pt, out);
}

// One document on one printer: the printer and paper of the first waybill (or the options) hold
// for all of it, as the editor's group printing sets up once. Nothing when the printer cannot be
// used.
std::optional<PrintTarget> fileTarget(const Options& options, const WaybillModel& first,
                                      const EditorKind& kind, QTextStream& err) {
    // There are three cases. --pdf always uses the built-in PDF printer with an absolute output
    // path. Without --printer, the first file's stored printer is used, and it is refused if it is
    // the PDF printer, since no output file was named. An explicit --printer naming the PDF
    // printer is refused the same way.
    PrintTarget target{options.printer, QString()};
    if (!options.pdf.isEmpty()) {
        target.printer = builtInPdfPrinterName();
        target.pdf = QFileInfo(options.pdf).absoluteFilePath();
    } else if (target.printer.isEmpty()) {
        // noteStoredPrinter tells on stderr when the file names a printer that is not installed,
        // so the change of printer is not silent.
        target.printer = first.setting(Setting::Printer);
        noteStoredPrinter(options.files.front(), *kind.settingsLayout, target.printer, err);
        if (target.printer == builtInPdfPrinterName()) {
            usageError(err, QStringLiteral("%1 prints on the built-in PDF printer; give --pdf "
                                           "OUT.pdf or --printer NAME")
                                .arg(options.files.front()));
            return std::nullopt;
        }
    } else if (target.printer == builtInPdfPrinterName()) {
        usageError(err,
                   QStringLiteral("the built-in PDF printer writes a file: give --pdf OUT.pdf"));
        return std::nullopt;
    }
    return target;
}

// The waybills one after another, each in its own typeface and offsets, in parts on a real
// printer as a group is.
int printFiles(const PrintTarget& target,
               const std::vector<std::unique_ptr<WaybillModel>>& waybills, const EditorKind& kind,
               QTextStream& err) {
    // setGroup(0, count, count) means none done yet, count in this run and count in all, the same
    // three figures runGroup passes with --from.
    PrintJob job(target.printer, target.pdf);
    const int count = int(waybills.size());
    job.setGroup(0, count, count);
    // The first waybill's setup starts the job. If starting fails nothing is printed, but finish
    // still runs and gives the result.
    if (job.start(*waybills.front())) {
        for (int n = 1; n <= count; ++n) {
            // next gets the 1-based number of the waybill. A false answer stops the loop before
            // that waybill is printed, and finish then tells the outcome.
            if (!job.next(n, QString())) {
                break;
            }
            WaybillModel& waybill = *waybills[std::size_t(n - 1)];
            normaliseCopies(waybill);
            job.printWaybill(waybill, *kind.printLayout);
        }
    }
    LineVoice voice(err);
    return job.finish(voice) ? Printed : PrintingFailed;
}

} // namespace

// Reads the file itself, apart from the model, to find the printer name as the file stores it. The
// result is empty when the file cannot be read or names no printer.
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
    // Stays silent when the file names no printer, names the printer in use, or names an installed
    // one. Only a stored printer that is not installed and differs from the chosen one is told.
    if (stored.isEmpty() || stored == printer || installedPrinterNames().contains(stored)) {
        return;
    }
    err << program << ": the printer \"" << stored << "\" that " << file
        << " names is not installed; printing on the default printer \"" << printer << "\"\n";
    err.flush();
}

// The kind list in the first line is built from the registry with "|" between ids.
QString usage() {
    return QStringLiteral(
               "usage: vrparcel-print --kind %1 [--printer NAME | --pdf OUT.pdf]\n"
               "                      [--copies N] FILE...\n"
               "Prints saved waybills of one kind as one document, each FILE with its copies and "
               "a new\n"
               "page between them. Each waybill prints in its own file's typeface and offsets; "
               "the\n"
               "paper and the printer come from the first FILE.\n"
               "  --printer NAME  print on this installed printer instead of the one the file "
               "names\n"
               "  --pdf OUT.pdf   print into this PDF file through the built-in PDF printer\n"
               "  --copies N      copies of each waybill (default 1)\n"
               "  --group N       print the marked members of the address book's group folder N\n"
               "                  (Add_Data/GroN under the root folder), each once with the "
               "sender,\n"
               "                  paper, offsets and typeface of the one FILE given (a settings "
               "file\n"
               "                  or a saved waybill); members that cannot be read are named on "
               "stderr\n"
               "  --order LIST    with --group: print in the order of this member list\n"
               "                  (as vrnamesNList.sys)\n"
               "  --from K        with --group: start at the K-th member to print, to resume a "
               "group\n"
               "                  print that stopped after K-1 members\n"
               "  --check         print nothing: one line per warning on stdout (FILE or member, "
               "field,\n"
               "                  what, by how much) for text off the paper or its printable "
               "area, text\n"
               "                  fitted below 6 pt, characters code page 932 or the print font "
               "lack\n"
               "  --readable-size PT  with --check: text fitted below PT points is a warning "
               "(default 6)\n"
               "Exit status: 0 printed (--check: no warnings), 1 printing failed, 2 usage error "
               "or a\n"
               "FILE that does not exist, 3 --check found warnings.\n")
        .arg(kindIds(QStringLiteral("|"), QStringLiteral("|")));
}

std::variant<Options, QString> parseArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    // Long options only, as the tool has always read them; a FILE may follow "--".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption(QStringLiteral("help")));
    parser.addOption(QCommandLineOption(QStringLiteral("check")));
    for (const ValueOption& option : valueOptions()) {
        parser.addOption(
            QCommandLineOption(QLatin1String(option.name), QString(), QStringLiteral("value")));
    }
    parser.addPositionalArgument(QStringLiteral("FILE"), QString());
    // The parser expects the program name first, so it is put in front of the arguments.
    if (!parser.parse(QStringList{program} + arguments)) {
        return parseProblem(parser, arguments);
    }
    Options options;
    options.help = parser.isSet(QStringLiteral("help"));
    options.check = parser.isSet(QStringLiteral("check"));
    // Everything that is not an option, including anything after "--", is a file.
    options.files = parser.positionalArguments();
    if (std::optional<QString> problem = takeValues(parser, options)) {
        return *problem;
    }
    // --help returns before the command checks, so "--help" alone is not refused for lacking
    // --kind or files. Values are still taken first, so "--help --copies 0" is refused.
    if (options.help) {
        return options;
    }
    for (const CommandCheck& check : commandChecks()) {
        if (check.fails(options)) {
            return check.says(options);
        }
    }
    return options;
}

// Picks the printer a print would use, without fileTarget's refusals: the built-in PDF printer
// with --pdf, otherwise --printer, otherwise the first waybill's setting. --check prints nothing,
// so a stored PDF printer with no output file is no reason to stop here.
QString checkedPrinter(const Options& options, const WaybillModel& first) {
    if (!options.pdf.isEmpty()) {
        return builtInPdfPrinterName();
    }
    return !options.printer.isEmpty() ? options.printer : first.setting(Setting::Printer);
}

// Both layouts are needed: settingsLayout to read the files and printLayout to place the text.
const EditorKind* printableKind(const Options& options, QTextStream& err) {
    const EditorKind* kind = builtKind(options.kind);
    if (!kind || !kind->settingsLayout || !kind->printLayout) {
        usageError(
            err,
            QStringLiteral("the %1 waybill has no print layout in this build").arg(options.kind));
        return nullptr;
    }
    return kind;
}

// The order matters. The options are parsed first, then the kind is checked, then --group leaves
// for runGroup, which checks its own single file. Otherwise every file must exist and be read
// before --check or any printing begins.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const auto parsed = parseArguments(arguments);
    if (const QString* problem = std::get_if<QString>(&parsed)) {
        return usageError(err, *problem + QStringLiteral(" (see --help)"));
    }
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        out << usage();
        out.flush();
        return Printed;
    }
    const EditorKind* kind = printableKind(options, err);
    if (!kind) {
        return UsageError;
    }
    if (!options.group.isEmpty()) {
        return runGroup(options, *kind, out, err);
    }
    if (!filesExist(options.files, err)) {
        return UsageError;
    }
    const auto waybills = readWaybills(options, *kind, err);
    if (waybills.empty()) {
        return UsageError;
    }
    if (options.check) {
        return checkFiles(options, waybills, *kind, out);
    }
    const std::optional<PrintTarget> target = fileTarget(options, *waybills.front(), *kind, err);
    if (!target) {
        return UsageError;
    }
    return printFiles(*target, waybills, *kind, err);
}

} // namespace vr::print_tool
