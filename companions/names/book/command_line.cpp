/*
 * Runs the address book from the command line without a window. runCommandLine chooses import or
 * export from the arguments, and each path reads its own options; every error goes to err with
 * exit code 2. Import reads and decodes the CSV, builds a column plan from the header and any
 * --map items, and turns the rows into entries while it collects the refused rows. It then
 * prepares the folders, clears leftovers of earlier imports and writes all entries into the group
 * in one swap. Export checks that the group folder exists, reads its members and writes them to
 * the named file whole.
 */
#include "companions/names/book/command_line.h"

#include "companions/names/book/csv_import.h"
#include "companions/names/book/name_book.h"
#include "core/base/whole_file.h"

#include <QFileInfo>

#include "version.h"

namespace vr::names {

namespace {

const QString usage = QStringLiteral(
    "使い方: vrnames --import FILE.csv --group N [--encoding utf-8|cp932] [--map 列=項目,...]\n"
    "        vrnames --export N FILE.csv");

// Accepts 1 to 999999, the numbers a group folder name can carry; "0", "-3", "1000000" and "abc"
// all give nullopt.
std::optional<int> groupArgument(const QString& text) {
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < 1 || number > 999999)
        return std::nullopt;
    return number;
}

// Each failure path returns 2, the exit code for a usage or file error.
int fail(QTextStream& err, const QString& message) {
    err << "vrnames: " << message << Qt::endl;
    return 2;
}

int runImport(const QStringList& args, const BookFolders& folders, QTextStream& out,
              QTextStream& err) {
    QString file, map;
    std::optional<int> group;
    CsvEncoding encoding = CsvEncoding::Detect;
    // One pass over all arguments, so "--import" may stand anywhere among the options. An option
    // whose value is missing because it is last, and any argument not recognised, fall to the
    // usage error.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--import") && hasValue) {
            file = args[++i];
        } else if (arg == QLatin1String("--group") && hasValue) {
            group = groupArgument(args[++i]);
            if (!group)
                return fail(err, QStringLiteral("グループ番号は1以上の数字です: %1").arg(args[i]));
        } else if (arg == QLatin1String("--encoding") && hasValue) {
            // Encoding names are compared in lower case, so "UTF-8", "SJIS" and "Shift_JIS" are
            // accepted too.
            const QString name = args[++i].toLower();
            if (name == QLatin1String("utf-8") || name == QLatin1String("utf8"))
                encoding = CsvEncoding::Utf8;
            else if (name == QLatin1String("cp932") || name == QLatin1String("shift_jis") ||
                     name == QLatin1String("sjis"))
                encoding = CsvEncoding::Cp932;
            else
                return fail(err,
                            QStringLiteral("文字コードは utf-8 か cp932 です: %1").arg(args[i]));
        } else if (arg == QLatin1String("--map") && hasValue) {
            map = args[++i];
        } else {
            return fail(err, usage);
        }
    }
    // The file and the group are both required; without --encoding the encoding is detected.
    if (file.isEmpty() || !group)
        return fail(err, usage);

    const CsvTable table = readCsvFile(file, encoding);
    if (!table.error.isEmpty())
        return fail(err, QStringLiteral("%1: %2").arg(file, table.error));
    // The detected plan is the base, and --map items then override single columns of it.
    ImportPlan plan = detectPlan(table);
    if (!map.isEmpty()) {
        const QString problem = applyMap(plan, table, map);
        if (!problem.isEmpty())
            return fail(err, problem);
    }
    const ImportRows rows = rowsToEntries(table, plan);
    // Refused rows are reported but do not stop the import; they only turn the exit code into 1.
    for (const RefusedRow& refused : rows.refused)
        err << file << ":" << refused.line << ": " << refused.reason << Qt::endl;

    // The folders are prepared and leftovers of a stopped import cleaned up first, so a group left
    // aside by an interrupted swap is back in place before it is written to.
    prepareBookFolders(folders, versionMajor);
    NameBook book(folders.rootFolder);
    book.removeImportLeftovers();
    // With no accepted rows nothing is written, yet the message still reports 0 entries.
    // importEntries replaces the group whole, so a failure leaves the group as it was; imported
    // entries are written marked.
    if (!rows.entries.isEmpty() &&
        book.importEntries(*group, rows.entries, true) != NameBook::ImportResult::Done)
        return fail(
            err,
            QStringLiteral("グループ%1に書き込めませんでした（何も変更していません）").arg(*group));
    out << QStringLiteral("%1件をグループ%2に取り込みました").arg(rows.entries.size()).arg(*group);
    if (!rows.refused.isEmpty())
        out << QStringLiteral("（%1行は取り込みませんでした）").arg(rows.refused.size());
    out << Qt::endl;
    // Exit 1 whenever any row was refused, even though the other rows were imported.
    return rows.refused.isEmpty() ? 0 : 1;
}

int runExport(const QStringList& args, const BookFolders& folders, QTextStream& out,
              QTextStream& err) {
    // Exactly "--export N FILE", since runCommandLine sends only arguments whose first item is
    // --export.
    if (args.size() != 3)
        return fail(err, usage);
    const auto group = groupArgument(args[1]);
    if (!group)
        return fail(err, QStringLiteral("グループ番号は1以上の数字です: %1").arg(args[1]));
    NameBook book(folders.rootFolder);
    // Checked before reading, so a missing group gets its own message rather than an export with
    // only the header row.
    if (!QFileInfo(book.groupFolder(*group)).isDir())
        return fail(err, QStringLiteral("グループ%1がありません").arg(*group));
    const QList<Member> members = book.members(*group);
    if (!writeWholeFile(args[2], exportCsv(members)))
        return fail(err, QStringLiteral("%1 に書き込めませんでした").arg(args[2]));
    out << QStringLiteral("グループ%1の%2件を書き出しました").arg(*group).arg(members.size())
        << Qt::endl;
    return 0;
}

} // namespace

std::optional<int> runCommandLine(const QStringList& arguments, const BookFolders& folders,
                                  QTextStream& out, QTextStream& err) {
    // "--import" anywhere selects the import, while "--export" must come first. Any other leading
    // "--" argument is a usage error. No arguments, or a first argument without "--", give nullopt
    // so the window opens.
    if (arguments.contains(QLatin1String("--import")))
        return runImport(arguments, folders, out, err);
    if (!arguments.isEmpty() && arguments.front() == QLatin1String("--export"))
        return runExport(arguments, folders, out, err);
    if (!arguments.isEmpty() && arguments.front().startsWith(QLatin1String("--")))
        return fail(err, usage);
    return std::nullopt;
}

} // namespace vr::names
