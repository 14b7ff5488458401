// vrnames as scripts run it, with a fresh home each time: the import and export commands, their
// exit codes and messages, and the pipeline from an order list to a PDF of waybills.
#include "core/files/address_book_files.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The exit code stays -1 when the process did not exit normally; both output streams are decoded
// as UTF-8.
struct ProcessRun {
    int exitCode = -1;
    QString out, err;
};

// Each test gets its own temporary home. run points HOME and XDG_CONFIG_HOME into it, so every
// program started sees an empty book and creates its folders there.
class NamesProcess : public testing::Test {
protected:
    QTemporaryDir home;

    ProcessRun run(const QString& program, const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VR_BIN_DIR "/") + program, arguments);
        // A run still going after 60 seconds fails the test.
        EXPECT_TRUE(process.waitForFinished(60000));
        // An abnormal exit is reported as -1, so it can never match an expected code of 0, 1 or 2.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    // Writes the bytes to a file under the home and returns its path, ready to pass as a command
    // argument.
    QString file(const QString& name, const QByteArray& bytes) const {
        const QString path = home.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    // The folder of group n as the programs lay it out under HOME, for example group(2) is
    // <home>/Add_Data/Gro2.
    QString group(int n) const { return home.path() + QStringLiteral("/Add_Data/Gro%1").arg(n); }
};

// One import command: CSV bytes, the arguments after "--import file", the expected exit code, the
// member count then in group 2, and text that stderr must contain (an empty text matches any
// output).
struct CommandCase {
    const char* name;
    QByteArray csv;
    QStringList extra;
    int exitCode;
    int members;
    QString errContains;
};

class ImportCommand : public NamesProcess, public testing::WithParamInterface<CommandCase> {};

// Group 2 is counted even for failing runs, so a rejected command must leave nothing to list
// there.
TEST_P(ImportCommand, ExitCodeMessageAndMembers) {
    const CommandCase& c = GetParam();
    const QString csv = file(QStringLiteral("in.csv"), c.csv);
    const ProcessRun result =
        run(QStringLiteral("vrnames"), QStringList{QStringLiteral("--import"), csv} + c.extra);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(c.errContains)) << result.err.toStdString();
    EXPECT_EQ(vr::listGroupMembers(group(2)).size(), c.members);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ImportCommand,
    testing::Values(
        CommandCase{"all_rows", "氏名,住所\r\n甲,東京\r\n乙,大阪\r\n", {"--group", "2"}, 0, 2, {}},
        CommandCase{"refused_row_named_with_its_line",
                    "氏名,住所\r\n甲,東京\r\n,\r\n丙,\r\n,,x\r\n",
                    {"--group", "2"},
                    1,
                    2,
                    "in.csv:5: 氏名も住所もありません"},
        CommandCase{
            "cp932_forced",
            QByteArray("\x8e\x81\x96\xbc,\x8f\x5a\x8f\x8a\r\n\x8d\x62,\x93\x8c\x8b\x9e\r\n"),
            {"--group", "2", "--encoding", "cp932"},
            0,
            1,
            {}},
        CommandCase{"map_option",
                    "a,b\r\n東京,甲\r\n",
                    {"--group", "2", "--map", "a=住所1,b=name"},
                    0,
                    1,
                    {}},
        CommandCase{"unknown_map_field",
                    "a,b\r\n東京,甲\r\n",
                    {"--group", "2", "--map", "a=x"},
                    2,
                    0,
                    "--map"},
        CommandCase{"no_group", "氏名\r\n甲\r\n", {}, 2, 0, "使い方"},
        CommandCase{"nul_bytes",
                    QByteArray("氏名\r\n甲\0\r\n", sizeof("氏名\r\n甲\0\r\n") - 1),
                    {"--group", "2"},
                    2,
                    0,
                    "NUL"}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// A CSV path that doesn't exist is a usage error with code 2, not an import of nothing.
TEST_F(NamesProcess, MissingFileIsAUsageError) {
    const ProcessRun result =
        run(QStringLiteral("vrnames"),
            {QStringLiteral("--import"), home.filePath(QStringLiteral("none.csv")),
             QStringLiteral("--group"), QStringLiteral("1")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(QStringLiteral("ファイルがありません")));
}

// The first import also creates the book folders and the add3L.ini marker. Exporting group 1 gives
// a UTF-8 BOM, the full six-column header, the empty 住所2 and 住所3 as empty fields, and the comma
// and doubled quote quoted again.
TEST_F(NamesProcess, FirstImportMakesTheBookFoldersAndExportGivesTheRowsBack) {
    const QString csv =
        file(QStringLiteral("in.csv"),
             "郵便番号,住所1,氏名,電話番号\r\n100-0001,\"千代田区,1\",\"山\"\"田\",03\r\n");
    ASSERT_EQ(run(QStringLiteral("vrnames"),
                  {QStringLiteral("--import"), csv, QStringLiteral("--group"), QStringLiteral("1")})
                  .exitCode,
              0);
    EXPECT_TRUE(
        QFileInfo(home.path() + QStringLiteral("/Add_Data/マネリオ・ハコリオ_口座番号")).isDir());
    EXPECT_TRUE(QFileInfo::exists(home.path() + QStringLiteral("/.config/vrparcel/add3L.ini")));
    const QString out = home.filePath(QStringLiteral("out.csv"));
    ASSERT_EQ(run(QStringLiteral("vrnames"), {QStringLiteral("--export"), QStringLiteral("1"), out})
                  .exitCode,
              0);
    QFile exported(out);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(),
              QByteArray("\xEF\xBB\xBF郵便番号,住所1,住所2,住所3,氏名,電話番号\r\n"
                         "100-0001,\"千代田区,1\",,,\"山\"\"田\",03\r\n"));
    // Exporting group 9, which was never imported, ends with code 2.
    EXPECT_EQ(run(QStringLiteral("vrnames"), {QStringLiteral("--export"), QStringLiteral("9"), out})
                  .exitCode,
              2);
}

// An order list is imported into group 3 and printed to a PDF with no window. pdftotext separates
// pages with form feeds, and the two recipients must appear on the first two pages in row order.
TEST_F(NamesProcess, OrderListToWaybillsWithoutAWindow) {
    const QString csv =
        file(QStringLiteral("orders.csv"),
             "注文番号,配送先郵便番号,配送先住所,配送先氏名,配送先電話番号\r\n"
             "1,100-0001,東京都千代田区,一郎,03\r\n2,530-0001,大阪市北区,二郎,06\r\n");
    ASSERT_EQ(run(QStringLiteral("vrnames"),
                  {QStringLiteral("--import"), csv, QStringLiteral("--group"), QStringLiteral("3")})
                  .exitCode,
              0);
    const QString pdf = home.filePath(QStringLiteral("waybills.pdf"));
    const ProcessRun print =
        run(QStringLiteral("vrparcel-print"),
            {QStringLiteral("--kind"), QStringLiteral("cod"), QStringLiteral("--pdf"), pdf,
             QStringLiteral("--group"), QStringLiteral("3"),
             QStringLiteral(VR_SOURCE_DIR "/resources/samples/cod-sample.txt")});
    ASSERT_EQ(print.exitCode, 0) << print.err.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("一郎")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("二郎")));
}

// The runtime folder is pointed at the home, so the window's socket appears under home/vrparcel.
// The first start with no arguments must still be running with the folders at 0700 and the marker
// at 0600. A second start must then end with code 0 while the first runs, and the first is
// terminated at the end.
TEST_F(NamesProcess, FirstWindowStartMakesTheFoldersAndASecondStartLeavesTheWorkToIt) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(VR_BIN_DIR "/vrnames"), {});
    ASSERT_TRUE(first.waitForStarted());
    // The window listens once its start is through: its socket appears in the private folder.
    const QString marker = home.path() + QStringLiteral("/.config/vrparcel/add3L.ini");
    QDeadlineTimer deadline(30000);
    // QDir::System lists sockets, so an empty list means the window isn't listening yet. After 30
    // seconds the loop gives up, and the running-state check reports the failure.
    while (!deadline.hasExpired() &&
           QDir(home.path() + QStringLiteral("/vrparcel")).entryList(QDir::System).isEmpty())
        first.waitForFinished(20); // returns at once when it ended; else a short poll
    ASSERT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(QFileInfo::exists(marker));
    for (const QString& folder :
         {QStringLiteral("/Add_Data"), QStringLiteral("/Add_Data/マネリオ・ハコリオ_口座番号"),
          QStringLiteral("/.config/vrparcel")}) {
        EXPECT_TRUE(QFileInfo(home.path() + folder).isDir()) << folder.toStdString();
        EXPECT_EQ(QFileInfo(home.path() + folder).permissions() & 0x0777, 0x0700);
    }
    EXPECT_EQ(QFileInfo(marker).permissions() & 0x0777, 0x0600);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(VR_BIN_DIR "/vrnames"), {});
    EXPECT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0);
    first.terminate();
    EXPECT_TRUE(first.waitForFinished(30000));
}

} // namespace
