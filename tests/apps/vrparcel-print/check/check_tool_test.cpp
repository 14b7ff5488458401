// vrparcel-print --check and --group N --from K as a process: the warnings on stdout and the exit
// status, and a group print resumed from the command line (real PDFs read back).
#include "cod/cod_kind.h"
#include "cod/settings_layout.h"
#include "core/files/address_book_files.h"
#include "core/files/cp932_lines.h"
#include "core/files/settings_reader.h"
#include "core/files/settings_writer.h"
#include "core/model/waybill_model.h"
#include "tests/support/pdf_words.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vr {
namespace {

// Outcome of one run of the tool. exitCode stays -1, and out and err stay empty, when the process
// did not end within the wait or did not exit normally, so a test expecting 0, 2 or 3 then fails
// on the exit code.
struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

class CheckToolTest : public ::testing::Test {
protected:
    // One QCoreApplication serves the whole suite and is built only once. argc and argv are static
    // because the application object keeps referring to them for as long as it lives.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_check_tool";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }

    // gtest builds a new fixture for each test, so each test gets a fresh folder. It is the tool's
    // HOME and XDG_CONFIG_HOME, and it holds the waybills and PDFs, so no run sees another run's
    // files.
    QTemporaryDir home;

    // Runs vrparcel-print with "--kind cod" put before the given arguments, waiting up to 120 s.
    // Standard output and standard error are read from the process's buffers only after it has
    // finished, and both are decoded as UTF-8.
    Finished tool(const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VR_BIN_DIR "/vrparcel-print"),
                      QStringList{QStringLiteral("--kind"), QStringLiteral("cod")} + arguments);
        Finished result;
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.exitCode = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    // The sample waybill with changes, saved as the editor saves it.
    // On the carrier's 220 mm paper, narrower than the cash-on-delivery form prints.
    QString waybill(const QString& name, double offsetRight,
                    const QString& senderAddress = QStringLiteral("大阪府例示市例示町三丁目")) {
        // Loads the sample waybill from the source tree and expects it to read fully. It then
        // overrides the paper width, the right offset and the first sender address line, and
        // writes the result into home under name. The tests below rely on an offset of -10 keeping
        // every field inside the 220 mm paper, and on 0 leaving some outside.
        WaybillModel model(cod::codKind());
        EXPECT_EQ(readSettingsFile(
                      model, QStringLiteral(VR_SOURCE_DIR "/resources/samples/cod-sample.txt"),
                      cod::settingsLayout(), StoredFile::SavedWaybill, false),
                  SettingsReadResult::Read);
        model.setSetting(Setting::PaperWidth, QStringLiteral("220"));
        model.setSetting(Setting::OffsetRight, QString::number(offsetRight));
        model.setField(cod::SenderAddress1, senderAddress);
        const QString path = home.filePath(name);
        EXPECT_TRUE(writeSettingsFile(model, path, cod::settingsLayout()));
        return path;
    }
};

// The exit status is 3 when any warning is printed, 0 when none is, and 2 for a bad option value.
// Every warning line begins with the file's path and ": ".
TEST_F(CheckToolTest, OneLinePerWarningAndTheExitStatus) {
    // The sample on a 220 mm paper: its acceptance and delivery days lie beyond its edge.
    const QString sample = waybill(QStringLiteral("sample.txt"), 0);
    const Finished atZero = tool({QStringLiteral("--check"), sample});
    EXPECT_EQ(atZero.exitCode, 3) << atZero.err.toStdString();
    EXPECT_TRUE(
        atZero.out.contains(sample + QStringLiteral(": 受付日（日）: outside the paper by ")))
        << atZero.out.toStdString();
    EXPECT_TRUE(atZero.err.isEmpty()) << atZero.err.toStdString();
    // Every non-empty line must name the checked file, which holds the one-line-per-warning
    // format.
    for (const QString& line : atZero.out.split(u'\n', Qt::SkipEmptyParts)) {
        EXPECT_TRUE(line.startsWith(sample + QStringLiteral(": "))) << line.toStdString();
    }

    const QString inside = waybill(QStringLiteral("inside.txt"), -10);
    const Finished clean = tool({QStringLiteral("--check"), inside});
    EXPECT_EQ(clean.exitCode, 0) << clean.out.toStdString();
    EXPECT_TRUE(clean.out.isEmpty()) << clean.out.toStdString();

    // Sixty copies of one ideograph are too long for the address line, so the tool fits the line
    // to a smaller size and reports it.
    const QString longAddress =
        waybill(QStringLiteral("long.txt"), -10, QString(60, QChar(0x6771)));
    // Two files in one run: the run exits 3 because of the long address alone, and the file that
    // fits adds no lines.
    const Finished small = tool({QStringLiteral("--check"), inside, longAddress});
    EXPECT_EQ(small.exitCode, 3);
    // Only the long address's file is named; its block of lines is fitted as one.
    EXPECT_TRUE(small.out.startsWith(longAddress +
                                     QStringLiteral(": ご依頼主 おところ（1行目）: fitted to ")))
        << small.out.toStdString();
    for (const QString& line : small.out.split(u'\n', Qt::SkipEmptyParts)) {
        EXPECT_TRUE(line.startsWith(longAddress + QStringLiteral(": "))) << line.toStdString();
    }
    // A smaller readable size of the user's own: the 2.6 pt address is read as readable.
    const Finished readable = tool({QStringLiteral("--check"), QStringLiteral("--readable-size"),
                                    QStringLiteral("2"), longAddress});
    EXPECT_EQ(readable.exitCode, 0) << readable.out.toStdString();
    EXPECT_EQ(tool({QStringLiteral("--check"), QStringLiteral("--readable-size"),
                    QStringLiteral("small"), longAddress})
                  .exitCode,
              2);
    // Nothing printed: no PDF is asked for and none is written.
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

// Five address records go into Add_Data/Gro7 under home, which the tool reads for --group 7. The
// files are named ■1 to ■5 in member order.
TEST_F(CheckToolTest, GroupFromTheKthMember) {
    const QStringList names = {QStringLiteral("一郎"), QStringLiteral("二郎"),
                               QStringLiteral("三郎"), QStringLiteral("四郎"),
                               QStringLiteral("五郎")};
    const QString folder = home.path() + QStringLiteral("/Add_Data/Gro7");
    QDir().mkpath(folder);
    for (int n = 0; n < names.size(); ++n) {
        QStringList record(addressRecordLineCount);
        record[0] = QStringLiteral("1000001");
        record[1] = n == 3 ? QString(60, QChar(0x6771)) : QStringLiteral("東京都");
        record[4] = names[n];
        QFile file(folder + QStringLiteral("/■%1").arg(n + 1));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cp932Lines(record));
    }
    const QString sender = waybill(QStringLiteral("sender.txt"), -10);

    const Finished check =
        tool({QStringLiteral("--group"), QStringLiteral("7"), QStringLiteral("--check"), sender});
    EXPECT_EQ(check.exitCode, 3) << check.err.toStdString();
    // Only the fourth member, with its long address, is named.
    EXPECT_TRUE(check.out.contains(QStringLiteral("4: お届け先 おところ（1行目）: fitted to ")))
        << check.out.toStdString();
    for (const QString& line : check.out.split(u'\n', Qt::SkipEmptyParts)) {
        EXPECT_TRUE(line.startsWith(QStringLiteral("4: "))) << line.toStdString();
    }

    const QString pdf = home.filePath(QStringLiteral("rest.pdf"));
    // --from 3 starts at the third member, so the PDF should hold 三郎, 四郎 and 五郎, one per page.
    const Finished rest =
        tool({QStringLiteral("--group"), QStringLiteral("7"), QStringLiteral("--from"),
              QStringLiteral("3"), QStringLiteral("--pdf"), pdf, sender});
    ASSERT_EQ(rest.exitCode, 0) << rest.err.toStdString();
    QStringList printed;
    // The member names found on each page are joined with commas. A page with two names or with
    // none then shows up as a mismatch against names.mid(2).
    for (const test::PdfPage& page : test::pdfWords(pdf)) {
        QStringList onPage;
        for (const QString& word : test::texts(page)) {
            if (names.contains(word))
                onPage << word;
        }
        printed << onPage.join(u',');
    }
    EXPECT_EQ(printed, names.mid(2));

    // --from without --group, and --from 0 (members count from 1), are both usage errors with exit
    // status 2.
    EXPECT_EQ(tool({QStringLiteral("--from"), QStringLiteral("3"), sender}).exitCode, 2);
    EXPECT_EQ(tool({QStringLiteral("--group"), QStringLiteral("7"), QStringLiteral("--from"),
                    QStringLiteral("0"), sender})
                  .exitCode,
              2);
}

} // namespace
} // namespace vr
