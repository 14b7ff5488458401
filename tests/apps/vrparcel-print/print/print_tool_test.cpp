// vrparcel-print as a process: its exit codes, its one line on stderr, and the document it prints
// through the built-in PDF printer.
#include "cod/cod_kind.h"
#include "cod/settings_layout.h"
#include "core/files/settings_writer.h"
#include "tests/support/pdf_words.h"
#include "tests/support/sample_waybill.h"
#include "tests/support/small_disk.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ostream>

namespace vr {
namespace {

// Outcome of one run. exitCode stays -1, and out and err stay empty, when the tool did not end in
// time or did not exit normally.
struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

class PrintToolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The platform plugin is chosen when the application object is built. The variable is
        // therefore set first, keeping any platform the caller chose, so that the tests run
        // without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "test_print_tool";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
        installFontSubstitutes();
    }

    // The working folder is dir_, so relative paths such as "out.pdf" and "gone/out.pdf" resolve
    // inside the test's temporary folder. The tool inherits this process's environment unchanged.
    Finished runTool(const QStringList& arguments) const {
        QProcess process;
        process.setWorkingDirectory(dir_.path());
        process.start(QStringLiteral(VR_BIN_DIR "/vrparcel-print"), arguments);
        Finished result;
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
            // A run that overstays the 120 s wait is killed and reaped, so no tool process
            // outlives the test.
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.exitCode = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    // The sample with another recipient postal code, written as the editor saves a waybill.
    QString secondWaybill() const {
        // Field 0 is set to 987-6543. FilesPrintAsOneDocumentEachWithItsCopies tells this file's
        // pages from the sample's pages by the 9 that this value puts in the first box.
        auto model = test::loadSampleWaybill();
        model->setField(0, QStringLiteral("987-6543"));
        const QString path = dir_.filePath(QStringLiteral("second.txt"));
        EXPECT_TRUE(writeSettingsFile(*model, path, cod::settingsLayout()));
        return path;
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

// One clear line: text, then a single line end.
void expectOneLine(const QString& err) {
    EXPECT_TRUE(err.endsWith(u'\n')) << err.toStdString();
    EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
    EXPECT_TRUE(err.startsWith(QLatin1String("vrparcel-print: "))) << err.toStdString();
}

// ---------------------------------------------------------------------------------------------
struct UsageCase {
    const char* name;
    // replaceInStrings replaces the substring wherever it occurs in an argument. Each row uses it
    // only as a whole argument.
    QStringList arguments; // "SAMPLE" stands for the sample waybill
    const char* says;      // part of the line on stderr
};

// Test names in ctest's list read as the case, not as the row's bytes.
void PrintTo(const UsageCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintToolUsage : public PrintToolTest, public ::testing::WithParamInterface<UsageCase> {};

// Every usage error exits 2 with one line on stderr that contains the row's text. No PDF appears
// in the working folder, even in rows that name out.pdf.
TEST_P(PrintToolUsage, AnswersTwoWithOneLineAndPrintsNothing) {
    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings(QStringLiteral("SAMPLE"), test::sampleWaybillPath());
    const Finished run = runTool(arguments);
    EXPECT_EQ(run.exitCode, 2);
    expectOneLine(run.err);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().says))) << run.err.toStdString();
    EXPECT_TRUE(QDir(dir_.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

// The rows include these cases: a full-width digit is not accepted as a copy count, and the sample
// stores the built-in PDF printer, so running it without --pdf is itself a usage error. gtest test
// names must be letters, digits and underscores, so the rows are named by their name field.
INSTANTIATE_TEST_SUITE_P(
    Arguments, PrintToolUsage,
    ::testing::Values(
        UsageCase{"nothing_given", {}, "--kind is required"},
        UsageCase{"kind_missing", {"--pdf", "out.pdf", "SAMPLE"}, "--kind is required"},
        UsageCase{"unknown_kind", {"--kind", "express", "SAMPLE"}, "unknown kind"},
        UsageCase{"printer_and_pdf_together",
                  {"--kind", "cod", "--printer", "P", "--pdf", "out.pdf", "SAMPLE"},
                  "not both"},
        UsageCase{"copies_zero",
                  {"--kind", "cod", "--copies", "0", "--pdf", "out.pdf", "SAMPLE"},
                  "--copies"},
        UsageCase{"copies_not_a_number",
                  {"--kind", "cod", "--copies", "two", "--pdf", "out.pdf", "SAMPLE"},
                  "--copies"},
        UsageCase{"copies_full_width",
                  {"--kind", "cod", "--copies", "３", "--pdf", "out.pdf", "SAMPLE"},
                  "--copies"},
        UsageCase{"copies_without_value", {"--kind", "cod", "SAMPLE", "--copies"}, "needs a value"},
        UsageCase{"unknown_option",
                  {"--kind", "cod", "--colour", "red", "SAMPLE"},
                  "unknown option --colour"},
        UsageCase{"no_file", {"--kind", "cod", "--pdf", "out.pdf"}, "no waybill file"},
        UsageCase{"file_missing",
                  {"--kind", "cod", "--pdf", "out.pdf", "SAMPLE", "missing.txt"},
                  "no such waybill file: missing.txt"},
        UsageCase{"folder_instead_of_a_file",
                  {"--kind", "cod", "--pdf", "out.pdf", "."},
                  "no such waybill file"},
        UsageCase{"stored_printer_is_the_pdf_printer", {"--kind", "cod", "SAMPLE"}, "--pdf"},
        UsageCase{"pdf_printer_named_without_a_file",
                  {"--kind", "cod", "--printer", "PDFファイル", "SAMPLE"},
                  "give --pdf"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
TEST_F(PrintToolTest, HelpGoesToStandardOutput) {
    // --help is not an error: it exits 0, prints the usage on stdout, and prints nothing on
    // stderr.
    const Finished run = runTool({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith(QLatin1String("usage: vrparcel-print --kind")))
        << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

// One page, 231 × 127 mm to within 0.4 mm, with each digit of the sample near its expected place.
// Each place is looked up 1 mm above its y_mm.
TEST_F(PrintToolTest, SampleWaybillPrintsIntoThePdfWithItsDigitsInTheirBoxes) {
    const Finished run =
        runTool({QStringLiteral("--kind"), QStringLiteral("cod"), QStringLiteral("--pdf"),
                 QStringLiteral("sample.pdf"), test::sampleWaybillPath()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QList<test::PdfPage> pages = test::pdfWords(path(QStringLiteral("sample.pdf")));
    ASSERT_EQ(pages.size(), 1);
    // The sample's paper: as wide as the cash-on-delivery form prints.
    EXPECT_NEAR(pages[0].width_mm, 231, 0.4);
    EXPECT_NEAR(pages[0].height_mm, 127, 0.4);
    for (const test::FormPlace& place : test::sampleDigitPlaces()) {
        EXPECT_LE(test::distanceToNearest(pages[0], QString::fromUtf8(place.text), place.x_mm,
                                          place.y_mm - 1),
                  test::placeTolerance_mm)
            << place.name;
    }
}

// Both the "--option=value" and the "--option value" forms are accepted. Two files at two copies
// each make 4 pages in file order, each file's copies together. So pages 1–2 carry the sample's
// first postal digit, which is 1, and pages 3–4 carry the 9 of 987-6543.
TEST_F(PrintToolTest, FilesPrintAsOneDocumentEachWithItsCopies) {
    const QString second = secondWaybill();
    const Finished run =
        runTool({QStringLiteral("--kind=cod"), QStringLiteral("--copies"), QStringLiteral("2"),
                 QStringLiteral("--pdf=both.pdf"), test::sampleWaybillPath(), second});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<test::PdfPage> pages = test::pdfWords(path(QStringLiteral("both.pdf")));
    ASSERT_EQ(pages.size(), 4);
    const char* firstBox[] = {"1", "1", "9", "9"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_LE(test::distanceToNearest(pages[i], QString::fromLatin1(firstBox[i]), 31, 15.7),
                  test::placeTolerance_mm)
            << "page " << i + 1;
    }
}

// The sample saved again with settings of the test's choosing.
QString savedSample(const QString& path, const QList<std::pair<Setting, QString>>& settings) {
    auto model = test::loadSampleWaybill();
    for (const auto& [setting, value] : settings) {
        model->setSetting(setting, value);
    }
    EXPECT_TRUE(writeSettingsFile(*model, path, cod::settingsLayout()));
    return path;
}

// The fonts a page of a PDF uses, as pdffonts lists them.
QString fontsOnPage(const QString& pdf, int page) {
    QProcess process;
    const QString number = QString::number(page);
    process.start(QStringLiteral("pdffonts"),
                  {QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// number is the stored PaperSize, width and height are the strings stored with it, and the two
// doubles are the page size the PDF should have.
struct StoredPaperCase {
    const char* name;
    QString number, width, height;
    double width_mm, height_mm; // of the PDF's page
};

// Test names in ctest's list read as the case, not as the row's bytes.
void PrintTo(const StoredPaperCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintToolPaper : public PrintToolTest,
                       public ::testing::WithParamInterface<StoredPaperCase> {};

// A waybill saved on a CUPS queue carries that driver's paper number; the PDF never falls back to
// A4 for it without a word.
TEST_P(PrintToolPaper, PdfPageIsTheStoredPaper) {
    // For example, 220.1 mm is 623.9 pt, which is kept as 624 pt and read back as 220.13 mm,
    // within the 0.4 mm tolerance.
    const StoredPaperCase& c = GetParam();
    const QString file =
        savedSample(path(QStringLiteral("stored.txt")), {{Setting::PaperSize, c.number},
                                                         {Setting::PaperWidth, c.width},
                                                         {Setting::PaperHeight, c.height}});
    const Finished run =
        runTool({QStringLiteral("--kind=cod"), QStringLiteral("--pdf=out.pdf"), file});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<test::PdfPage> pages = test::pdfWords(path(QStringLiteral("out.pdf")));
    ASSERT_EQ(pages.size(), 1);
    // The PDF keeps its page in whole points.
    EXPECT_NEAR(pages[0].width_mm, c.width_mm, 0.4);
    EXPECT_NEAR(pages[0].height_mm, c.height_mm, 0.4);
}

// In jis_b5 the stored 220 × 127 is ignored: paper number 13 gives a 182 × 257 mm page. In the
// queue and user-defined rows (257, 258, 256), the stored width and height are what the page
// takes.
INSTANTIATE_TEST_SUITE_P(
    Papers, PrintToolPaper,
    ::testing::Values(StoredPaperCase{"cups_queue_paper_257", "257", "220.1", "127.0", 220.1, 127},
                      StoredPaperCase{"cups_queue_paper_258", "258", "210.0", "127.0", 210, 127},
                      StoredPaperCase{"user_defined", "256", "220", "127", 220, 127},
                      StoredPaperCase{"a4", "9", "210", "297", 210, 297},
                      StoredPaperCase{"jis_b5", "13", "220", "127", 182, 257}),
    [](const auto& info) { return std::string(info.param.name); });

// The three files print as gothic, mincho, gothic. The middle file also stores offsets of 2 mm
// down and -1 mm right and an A4 paper. Its page still has the first file's 231 × 127 mm, while
// its digits move by its own offsets.
TEST_F(PrintToolTest, EachFilePrintsInItsOwnTypefaceAndOffsetsOnTheFirstFilesPaper) {
    const QString gothic =
        savedSample(path(QStringLiteral("gothic.txt")), {{Setting::Typeface, QStringLiteral("0")}});
    const QString mincho = savedSample(path(QStringLiteral("mincho.txt")),
                                       {{Setting::Typeface, QStringLiteral("1")},
                                        {Setting::OffsetDown, QStringLiteral("2")},
                                        {Setting::OffsetRight, QStringLiteral("-1")},
                                        {Setting::PaperSize, QStringLiteral("9")},
                                        {Setting::PaperWidth, QStringLiteral("210")},
                                        {Setting::PaperHeight, QStringLiteral("297")}});
    const Finished run = runTool(
        {QStringLiteral("--kind=cod"), QStringLiteral("--pdf=both.pdf"), gothic, mincho, gothic});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString pdf = path(QStringLiteral("both.pdf"));
    const QList<test::PdfPage> pages = test::pdfWords(pdf);
    ASSERT_EQ(pages.size(), 3);
    const char* faces[] = {"IPAPGothic", "IPAPMincho", "IPAPGothic"};
    const double down[] = {0, 2, 0}, right[] = {0, -1, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "page " << i + 1);
        const QString fonts = fontsOnPage(pdf, i + 1);
        EXPECT_TRUE(fonts.contains(QLatin1String(faces[i]))) << fonts.toStdString();
        // pdffonts lists each font of the page on its own line, so a single "IPAP" means the page
        // embeds only its file's typeface.
        EXPECT_EQ(fonts.count(QLatin1String("IPAP")), 1) << fonts.toStdString();
        // The first file's paper for the whole document.
        EXPECT_NEAR(pages[i].width_mm, 231, 0.4);
        EXPECT_NEAR(pages[i].height_mm, 127, 0.4);
        for (const test::FormPlace& place : test::sampleDigitPlaces()) {
            EXPECT_LE(test::distanceToNearest(pages[i], QString::fromUtf8(place.text),
                                              place.x_mm + right[i], place.y_mm - 1 + down[i]),
                      test::placeTolerance_mm)
                << place.name;
        }
    }
}

// A printer that is not installed is a failure at print time and exits 1, unlike the usage errors,
// which exit 2.
TEST_F(PrintToolTest, PrinterThatIsNotInstalledFailsWithOne) {
    const Finished run =
        runTool({QStringLiteral("--kind"), QStringLiteral("cod"), QStringLiteral("--printer"),
                 QStringLiteral("no printer of this name"), test::sampleWaybillPath()});
    EXPECT_EQ(run.exitCode, 1);
    expectOneLine(run.err);
    EXPECT_TRUE(run.err.contains(QLatin1String("no printer named \"no printer of this name\"")))
        << run.err.toStdString();
}

// The folder "gone" does not exist in dir_. Beyond exit 1, the working folder must stay entirely
// empty, hidden entries included, so no partial or temporary file is left behind.
TEST_F(PrintToolTest, PdfThatCannotBeWrittenFailsWithOneAndLeavesNothing) {
    const Finished run =
        runTool({QStringLiteral("--kind"), QStringLiteral("cod"), QStringLiteral("--pdf"),
                 QStringLiteral("gone/out.pdf"), test::sampleWaybillPath()});
    EXPECT_EQ(run.exitCode, 1);
    expectOneLine(run.err);
    EXPECT_TRUE(run.err.contains(QLatin1String("could not write the PDF file")))
        << run.err.toStdString();
    EXPECT_TRUE(QDir(dir_.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

// ---------------------------------------------------------------------------------------------
// --pdf into something that is not a file, or onto a full disk: exit 1 with the reason, and
// what stood at the path stays as it was.
enum class PdfTarget { Fifo, Device, FullDiskOverAnOldPdf };

struct PdfTargetCase {
    const char* name;
    PdfTarget target;
    const char* says;
};

void PrintTo(const PdfTargetCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintToolPdfTarget : public PrintToolTest,
                           public ::testing::WithParamInterface<PdfTargetCase> {};

TEST_P(PrintToolPdfTarget, FailsWithOneAndLeavesWhatWasThere) {
    const PdfTargetCase& c = GetParam();
    // Built for every case, but only the full-disk case uses it. That case is skipped, with the
    // disk's reason, when the disk could not be mounted.
    test::SmallDisk disk;
    QString target;
    const QByteArray old = "%PDF-1.4 printed yesterday\n";
    switch (c.target) {
    case PdfTarget::Fifo:
        target = path(QStringLiteral("out.pdf"));
        // A named pipe stands at out.pdf, readable and writable only by its owner.
        ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        break;
    case PdfTarget::Device:
        target = QStringLiteral("/dev/full");
        break;
    case PdfTarget::FullDiskOverAnOldPdf: {
        if (!disk.mounted()) {
            GTEST_SKIP() << disk.why().toStdString();
        }
        target = disk.filePath(QStringLiteral("out.pdf"));
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
        file.close();
        // The disk is filled until only a little room is left, too little for the PDF. The old
        // file written just before keeps its content.
        ASSERT_TRUE(disk.fillLeaving(4));
        break;
    }
    }
    // lstat does not follow links, so this records the entry itself. Afterwards the same file type
    // and inode must be found, meaning the tool neither removed the entry nor put a new file in
    // its place.
    struct stat before {};
    ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &before), 0);

    const Finished run = runTool({QStringLiteral("--kind"), QStringLiteral("cod"),
                                  QStringLiteral("--pdf"), target, test::sampleWaybillPath()});

    EXPECT_EQ(run.exitCode, 1);
    expectOneLine(run.err);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &after), 0);
    EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    EXPECT_EQ(after.st_ino, before.st_ino);
    // On the full disk the old PDF keeps its bytes, and out.pdf stays the disk's only file, so no
    // temporary file is left behind.
    if (c.target == PdfTarget::FullDiskOverAnOldPdf) {
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), old);
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("out.pdf")});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PrintToolPdfTarget,
    ::testing::Values(PdfTargetCase{"fifo_at_the_path", PdfTarget::Fifo, "not a regular file"},
                      PdfTargetCase{"device_at_the_path", PdfTarget::Device, "not a regular file"},
                      PdfTargetCase{"full_disk_over_an_old_pdf", PdfTarget::FullDiskOverAnOldPdf,
                                    "No space left on device"}),
    [](const auto& info) { return std::string(info.param.name); });

// A waybill whose printer is no longer installed prints on the default printer, and the tool
// says so. With no printer installed here the default is the built-in PDF printer, which needs
// --pdf: the note comes before that line.
TEST_F(PrintToolTest, StoredPrinterThatIsGoneIsNamedOnStderr) {
    auto model = test::loadSampleWaybill();
    const QString file = path(QStringLiteral("gone-printer.txt"));
    // The stored printer list holds only a printer that is not installed here, and that printer is
    // also the chosen one.
    model->setPrinters({QStringLiteral("もう無いプリンタ")}, QStringLiteral("もう無いプリンタ"));
    ASSERT_TRUE(writeSettingsFile(*model, file, cod::settingsLayout()));
    // No --pdf is given. The test checks only that the note about the missing printer appears on
    // stderr, not the exit status.
    const Finished run = runTool({QStringLiteral("--kind"), QStringLiteral("cod"), file});
    EXPECT_TRUE(run.err.contains(QStringLiteral("the printer \"もう無いプリンタ\" that ") + file +
                                 QStringLiteral(" names is not installed; printing on the "
                                                "default printer")))
        << run.err.toStdString();
}

} // namespace
} // namespace vr
