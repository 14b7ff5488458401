// Printing on real paper, as far as a machine without printers has any: a private CUPS server
// (started by cups_test.sh) with test queues made from PPD files. The paper check asks the real
// drivers; vrparcel-print prints to the queues and to the built-in PDF printer, and the digits of
// the sample waybill are found in their boxes on what comes out.
#include "cod/cod_kind.h"
#include "cod/settings_layout.h"
#include "core/files/settings_writer.h"
#include "core/model/waybill_model.h"
#include "core/print/paper_check.h"
#include "core/ui/editor_context.h"
#include "core/ui/print_commands.h"
#include "platform/qt/fonts.h"
#include "platform/qt/print_queue.h"
#include "platform/qt/printer_driver.h"
#include "platform/qt/printers.h"
#include "tests/platform/qt/cups/cups_server.h"
#include "tests/support/editor_process.h"
#include "tests/support/pdf_words.h"
#include "tests/support/sample_waybill.h"

#include "tests/support/ink_box.h"
#include "tests/support/scripted_dialogs.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include <optional>

namespace vr {
namespace {

using test::FormPlace;
using test::PdfPage;

// The queues' hardware margins: 12 pt, where the printable area and so the form's origin begin.
constexpr double margin_mm = 12 * test::mmPerPoint;
constexpr int rasterDpi = 300;
constexpr double dotsPerMm = rasterDpi / 25.4;

using cups_testing::env;
using cups_testing::jobsDrained;
using cups_testing::output;

struct Finished {
    int exitCode = -1;
    QString err;
};

Finished runTool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(VR_BIN_DIR "/vrparcel-print"), arguments);
    Finished result;
    if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit) {
        result.exitCode = process.exitCode();
    }
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// cups-pdf names its files after the job title, so a later job may write over an earlier one of
// the same title: a file counts as new when its name or its time is.
QHash<QString, QDateTime> pdfFolderFiles() {
    QHash<QString, QDateTime> files;
    const QDir folder(env("VR_CUPS_PDF_FOLDER"));
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files)) {
        files.insert(file.fileName(), file.lastModified());
    }
    return files;
}

// A page of a PDF as a grey image at the raster resolution.
QImage raster(const QString& pdf, int page = 1) {
    const QString prefix = QDir(env("VR_CUPS_WORK")).filePath(QStringLiteral("raster"));
    QFile::remove(prefix + QStringLiteral(".png"));
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(rasterDpi), QStringLiteral("-gray"),
                   QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                   QString::number(page), QStringLiteral("-l"), QString::number(page), pdf,
                   prefix});
    process.waitForFinished(60000);
    return QImage(prefix + QStringLiteral(".png"));
}

// Around a character's line box, clear of its neighbours on the form.
QRectF placeArea(const FormPlace& place) {
    const double width = 4.2 * double(QString::fromUtf8(place.text).size());
    return {place.x_mm - 0.6, place.y_mm - 1 - 0.6, width, 7.5};
}

class CupsPrinting : public ::testing::Test {
protected:
    // The editor's print commands are asked too, which need widgets.
    static void SetUpTestSuite() { cups_testing::startApplication("test_cups_printing"); }

    void SetUp() override {
        ASSERT_FALSE(env("CUPS_SERVER").isEmpty())
            << "run through tests/platform/qt/cups/cups_test.sh";
        ASSERT_TRUE(QFileInfo(env("VR_CUPS_WORK")).isDir());
    }

    QString work(const QString& name) const { return QDir(env("VR_CUPS_WORK")).filePath(name); }

    // The sample waybill with its paper boxes as given, saved as the editor saves a waybill.
    QString sampleWithPaper(const QString& number, const QString& width, const QString& height) {
        auto model = test::loadSampleWaybill();
        model->setSetting(Setting::PaperSize, number);
        model->setSetting(Setting::PaperWidth, width);
        model->setSetting(Setting::PaperHeight, height);
        QString path = work(QStringLiteral("paper-%1.txt").arg(number));
        EXPECT_TRUE(writeSettingsFile(*model, path, cod::settingsLayout()));
        return path;
    }

    // Prints through the file-device queue, whose output keeps the PDF's fonts.
    QList<PdfPage> printToFileQueue(const QStringList& extra, const QString& waybill) {
        QFile::remove(env("VR_CUPS_FILE_OUTPUT"));
        const Finished run =
            runTool(QStringList{QStringLiteral("--kind"), QStringLiteral("cod"),
                                QStringLiteral("--printer"), QStringLiteral("waybill_file")} +
                    extra + QStringList{waybill});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(jobsDrained());
        return test::pdfWords(env("VR_CUPS_FILE_OUTPUT"));
    }

    // Prints through a cups-pdf queue and finds the PDF it wrote.
    QString printToCupsPdf(const QString& queue, const QString& waybill) {
        const QHash<QString, QDateTime> before = pdfFolderFiles();
        const Finished run = runTool({QStringLiteral("--kind"), QStringLiteral("cod"),
                                      QStringLiteral("--printer"), queue, waybill});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(jobsDrained());
        const QHash<QString, QDateTime> after = pdfFolderFiles();
        for (auto file = after.cbegin(); file != after.cend(); ++file) {
            if (!before.contains(file.key()) || before.value(file.key()) != file.value()) {
                return QDir(env("VR_CUPS_PDF_FOLDER")).filePath(file.key());
            }
        }
        return {};
    }

    // The built-in PDF printer's page, the picture every printer's output is held against.
    const QImage& referenceRaster() {
        static QImage image;
        if (image.isNull()) {
            const QString pdf = work(QStringLiteral("reference.pdf"));
            const Finished run = runTool({QStringLiteral("--kind"), QStringLiteral("cod"),
                                          QStringLiteral("--pdf"), pdf, test::sampleWaybillPath()});
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            image = raster(pdf);
        }
        return image;
    }

    // Every digit's ink on the printer's page stands where it stands on the reference page,
    // moved by the printer's margins.
    void expectInkAsOnTheReference(const QImage& printed) {
        const QImage& reference = referenceRaster();
        ASSERT_FALSE(reference.isNull());
        ASSERT_FALSE(printed.isNull());
        for (const FormPlace& place : test::sampleDigitPlaces()) {
            const QRectF area = placeArea(place);
            const auto expected = inkBox(reference, dotsPerMm, area);
            const auto actual = inkBox(printed, dotsPerMm, area.translated(margin_mm, margin_mm));
            ASSERT_TRUE(expected) << place.name;
            ASSERT_TRUE(actual) << place.name;
            const QRectF moved = expected->translated(margin_mm, margin_mm);
            EXPECT_NEAR(actual->left(), moved.left(), test::placeTolerance_mm) << place.name;
            EXPECT_NEAR(actual->top(), moved.top(), test::placeTolerance_mm) << place.name;
            EXPECT_NEAR(actual->right(), moved.right(), test::placeTolerance_mm) << place.name;
            EXPECT_NEAR(actual->bottom(), moved.bottom(), test::placeTolerance_mm) << place.name;
        }
    }
};

// ---------------------------------------------------------------------------------------------
struct QueueCase {
    const char* queue;
    QString number, width, height;
    QString warning;
};

// Test names in ctest's list read as the case, not as the row's bytes.
void PrintTo(const QueueCase& c, std::ostream* out) {
    *out << c.queue;
}

class PaperCheckOnQueue : public CupsPrinting, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(PaperCheckOnQueue, FindsTheWaybillPaperOrFallsBack) {
    const QueueCase& c = GetParam();
    WaybillModel model(cod::codKind());
    QtPrinterDriver driver(QString::fromLatin1(c.queue));
    ASSERT_TRUE(driver.exists()) << c.queue;
    QStringList warnings;
    PaperCheckHooks hooks;
    hooks.warn = [&](const QString& text) { warnings.append(text); };

    checkPaper(model, driver, Announce::Yes, hooks);

    EXPECT_EQ(model.setting(Setting::PaperSize), c.number);
    EXPECT_EQ(model.setting(Setting::PaperWidth), c.width);
    EXPECT_EQ(model.setting(Setting::PaperHeight), c.height);
    EXPECT_EQ(warnings, c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
}

// The waybill queues list A4, W220H127 and W210H127: the later 127 mm paper wins, measured as Qt
// keeps it in whole points (595 pt is 209.9 mm).
INSTANTIATE_TEST_SUITE_P(
    Queues, PaperCheckOnQueue,
    ::testing::Values(QueueCase{"waybill_custom", "258", "209.9", "127.0", {}},
                      QueueCase{"waybill_fixed", "258", "209.9", "127.0", {}},
                      // As wide as the cash-on-delivery form prints.
                      QueueCase{"plain_custom", "256", "231", "127", customSizeWarning()},
                      QueueCase{"plain_fixed", "9", "210", "297", a4Warning()}),
    [](const auto& info) { return std::string(info.param.queue); });

TEST_F(CupsPrinting, QueuesAreInThePrinterListWithTheirPaperNumbers) {
    const QStringList printers = installedPrinterNames();
    for (const char* queue :
         {"waybill_custom", "waybill_fixed", "plain_custom", "plain_fixed", "waybill_file"}) {
        EXPECT_TRUE(printers.contains(QString::fromLatin1(queue))) << queue;
    }
    EXPECT_EQ(printers.last(), builtInPdfPrinterName());
    EXPECT_EQ(defaultPrinterName(), QStringLiteral("waybill_custom"));

    QtPrinterDriver driver(QStringLiteral("waybill_custom"));
    QList<int> numbers;
    for (const DriverPaper& paper : driver.papers()) {
        numbers.append(paper.number);
    }
    EXPECT_EQ(numbers, (QList<int>{9, 257, 258}));
    EXPECT_TRUE(driver.acceptsCustomSize());
    EXPECT_FALSE(QtPrinterDriver(QStringLiteral("waybill_fixed")).acceptsCustomSize());
}

// ---------------------------------------------------------------------------------------------
TEST_F(CupsPrinting, BuiltInPdfPrinterPutsTheDigitsInTheirBoxes) {
    const QString pdf = work(QStringLiteral("builtin.pdf"));
    const Finished run = runTool({QStringLiteral("--kind"), QStringLiteral("cod"),
                                  QStringLiteral("--pdf"), pdf, test::sampleWaybillPath()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<PdfPage> pages = test::pdfWords(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const FormPlace& place : test::sampleDigitPlaces()) {
        EXPECT_LE(test::distanceToNearest(pages[0], QString::fromUtf8(place.text), place.x_mm,
                                          place.y_mm - 1),
                  test::placeTolerance_mm)
            << place.name;
    }
}

TEST_F(CupsPrinting, QueueWithMarginsPutsTheDigitsInTheirBoxesFromThePrintableArea) {
    // The paper by size, whatever width the sample itself stores.
    const QList<PdfPage> pages = printToFileQueue(
        {}, sampleWithPaper(QStringLiteral("256"), QStringLiteral("220"), QStringLiteral("127")));
    ASSERT_EQ(pages.size(), 1);
    // The W220H127 paper of the driver, chosen by the user-defined 220 x 127 mm size.
    EXPECT_NEAR(pages[0].width_mm, 220, 0.1);
    EXPECT_NEAR(pages[0].height_mm, 127, 0.1);
    for (const FormPlace& place : test::sampleDigitPlaces()) {
        EXPECT_LE(test::distanceToNearest(pages[0], QString::fromUtf8(place.text),
                                          place.x_mm + margin_mm, place.y_mm - 1 + margin_mm),
                  test::placeTolerance_mm)
            << place.name;
    }
}

// A printer prints font sizes in its own steps; the fitted name must fit its 55 mm on this
// queue's paper too, not only in the built-in PDF printer's.
TEST_F(CupsPrinting, FittedNameFitsItsBoxOnTheQueuesPaper) {
    const QString unit = QStringLiteral("見本ﾃｽﾄ東京都Ab1");
    const int repeats[] = {2, 3, 5, 9, 14};
    QStringList files;
    QStringList names;
    for (const int count : repeats) {
        auto model = test::loadSampleWaybill();
        names.append(unit.repeated(count) + QStringLiteral("様"));
        model->setField(3, names.last());
        files.append(work(QStringLiteral("name-%1.txt").arg(count)));
        ASSERT_TRUE(writeSettingsFile(*model, files.last(), cod::settingsLayout()));
    }
    // A list of files reaches the printer in parts, each a job of its own: the recording queue
    // keeps every one, where the file device would keep only the last.
    ASSERT_TRUE(jobsDrained());
    QDir recorded(env("VR_CUPS_RECORDED"));
    for (const QString& file : recorded.entryList(QDir::Files)) {
        recorded.remove(file);
    }
    const Finished run =
        runTool(QStringList{QStringLiteral("--kind"), QStringLiteral("cod"),
                            QStringLiteral("--printer"), QStringLiteral("waybill_recorder")} +
                files);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(jobsDrained());
    QList<int> jobs;
    for (const QString& file : recorded.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
        jobs.append(file.section(u'.', 0, 0).toInt());
    }
    std::sort(jobs.begin(), jobs.end());
    QList<PdfPage> pages;
    for (const int job : jobs) {
        pages += test::pdfWords(recorded.filePath(QStringLiteral("%1.pdf").arg(job)));
    }
    ASSERT_EQ(pages.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        bool found = false;
        for (const test::PdfWord& word : pages[i].words) {
            if (word.text == names[i]) {
                found = true;
                EXPECT_LE(word.right_mm - word.x_mm, 55 + 1e-3);
                // Short of it by no more than a size step of the queue's resolution, which is
                // near a tenth of the size at 2 pt.
                EXPECT_GE(word.right_mm - word.x_mm, 49);
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(CupsPrinting, CopiesArePagesOfOneJob) {
    const QList<PdfPage> pages = printToFileQueue({QStringLiteral("--copies"), QStringLiteral("3")},
                                                  test::sampleWaybillPath());
    ASSERT_EQ(pages.size(), 3);
    for (const PdfPage& page : pages) {
        EXPECT_LE(
            test::distanceToNearest(page, QStringLiteral("1"), 31 + margin_mm, 15.7 + margin_mm),
            test::placeTolerance_mm);
    }
}

// The number a print run compares with at its end to tell a job the server took from one it did
// not: each print makes a newer job of this user's, and a queue that is not there has none.
TEST_F(CupsPrinting, NewestOwnJobIsTheOneJustPrinted) {
    const QString queue = QStringLiteral("waybill_file");
    const int before = newestOwnJob(queue);
    ASSERT_EQ(printToFileQueue({}, test::sampleWaybillPath()).size(), 1);
    const int first = newestOwnJob(queue);
    EXPECT_GT(first, before);
    ASSERT_EQ(printToFileQueue({}, test::sampleWaybillPath()).size(), 1);
    EXPECT_GT(newestOwnJob(queue), first);
    EXPECT_EQ(newestOwnJob(QStringLiteral("no_such_queue")), 0);
}

TEST_F(CupsPrinting, PaperFoundByTheCheckIsTheOnePrintedOn) {
    WaybillModel checked(cod::codKind());
    QtPrinterDriver driver(QStringLiteral("waybill_file"));
    checkPaper(checked, driver, Announce::No);
    ASSERT_EQ(checked.setting(Setting::PaperSize), QStringLiteral("258"));

    const QList<PdfPage> pages = printToFileQueue(
        {}, sampleWithPaper(QStringLiteral("258"), checked.setting(Setting::PaperWidth),
                            checked.setting(Setting::PaperHeight)));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_NEAR(pages[0].width_mm, 210, 0.1);
    EXPECT_NEAR(pages[0].height_mm, 127, 0.1);
}

TEST_F(CupsPrinting, CupsPdfQueuePrintsTheDigitsWhereTheReferenceHasThem) {
    const QString pdf = printToCupsPdf(
        QStringLiteral("waybill_custom"),
        sampleWithPaper(QStringLiteral("256"), QStringLiteral("220"), QStringLiteral("127")));
    ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote nothing into "
                                << env("VR_CUPS_PDF_FOLDER").toStdString();
    const QList<PdfPage> pages = test::pdfWords(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_NEAR(pages[0].width_mm, 220, 0.1);
    EXPECT_NEAR(pages[0].height_mm, 127, 0.1);
    const QImage printed = raster(pdf);
    expectInkAsOnTheReference(printed);

    // The page mark: the 1 mm diagonal at the corner of the printable area.
    const auto mark = inkBox(printed, dotsPerMm, {margin_mm - 0.8, margin_mm - 0.8, 2.6, 2.6}, 220);
    ASSERT_TRUE(mark);
    EXPECT_NEAR(mark->left(), margin_mm, test::placeTolerance_mm);
    EXPECT_NEAR(mark->top(), margin_mm, test::placeTolerance_mm);
    EXPECT_NEAR(mark->right(), margin_mm + 1, test::placeTolerance_mm);
    EXPECT_NEAR(mark->bottom(), margin_mm + 1, test::placeTolerance_mm);
}

TEST_F(CupsPrinting, QueueRefusingUserDefinedSizesPrintsOnItsOwnPaperUnturned) {
    // The set-up leaves the refused 220 x 127 mm size out, so the queue keeps A4 upright rather
    // than receiving a size it would turn.
    const QString pdf = printToCupsPdf(QStringLiteral("waybill_fixed"), test::sampleWaybillPath());
    ASSERT_FALSE(pdf.isEmpty());
    const QList<PdfPage> pages = test::pdfWords(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_NEAR(pages[0].width_mm, 210, 0.2);
    EXPECT_NEAR(pages[0].height_mm, 297, 0.2);
    expectInkAsOnTheReference(raster(pdf));
}

// ---------------------------------------------------------------------------------------------
// Queues that do not print what they are given: one that rejects jobs (cupsreject) and one that
// takes them but is stopped (cupsdisable). vrparcel-print and the editor tell each, with the
// reason the administrator gave; a rejected document makes no job at all.
struct QueueTroubleCase {
    const char* queue;
    const char* reasonVariable; // set by cups_test.sh
    int exitCode;
    const char* toolSays;   // the tool's line, %1 the reason
    const char* editorSays; // the editor's message, %1 the reason
    Dialogs::Icon icon;
    int jobsWaitingPerPrint;
};

void PrintTo(const QueueTroubleCase& c, std::ostream* out) {
    *out << c.queue;
}

class QueueTrouble : public CupsPrinting, public ::testing::WithParamInterface<QueueTroubleCase> {
protected:
    void TearDown() override {
        // A held job would keep the other tests waiting for the queues to empty.
        output(QStringLiteral("cancel"),
               {QStringLiteral("-a"), QString::fromLatin1(GetParam().queue)});
        EXPECT_TRUE(jobsDrained());
    }
};

// The jobs of a queue that are not done yet.
int jobsWaitingOn(const QString& queue) {
    return int(output(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue})
                   .split(u'\n', Qt::SkipEmptyParts)
                   .size());
}

TEST_P(QueueTrouble, IsToldByTheToolAndTheEditor) {
    const QueueTroubleCase& c = GetParam();
    const QString queue = QString::fromLatin1(c.queue);
    const QString reason = env(c.reasonVariable);
    ASSERT_FALSE(reason.isEmpty()) << c.reasonVariable;

    const Finished run = runTool({QStringLiteral("--kind"), QStringLiteral("cod"),
                                  QStringLiteral("--printer"), queue, test::sampleWaybillPath()});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_EQ(run.err, QStringLiteral("vrparcel-print: ") +
                           QString::fromUtf8(c.toolSays).arg(reason) + QLatin1Char('\n'));
    EXPECT_EQ(jobsWaitingOn(queue), c.jobsWaitingPerPrint);

    auto model = test::loadSampleWaybill();
    model->setPrinters(installedPrinterNames(), defaultPrinterName());
    ASSERT_TRUE(model->choosePrinter(queue));
    ScriptedDialogs dialogs;
    RecordingShell shell;
    const QString caption = model->kind().caption;
    PrintCommands commands(
        EditorContext{*model, dialogs, shell, Folders{}, work(QStringLiteral("pdf"))});
    commands.printWaybill();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, caption);
    EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(c.editorSays).arg(reason));
    EXPECT_EQ(dialogs.shown[0].icon, c.icon);
    EXPECT_EQ(jobsWaitingOn(queue), 2 * c.jobsWaitingPerPrint);
}

INSTANTIATE_TEST_SUITE_P(
    Queues, QueueTrouble,
    ::testing::Values(
        QueueTroubleCase{"waybill_rejecting", "VR_CUPS_REJECT_REASON", 1,
                         "printer \"waybill_rejecting\" does not accept jobs (%1); nothing was "
                         "printed",
                         "プリンタ「waybill_rejecting」は印刷を受け付けていません（%1）。\r\n"
                         "何も印刷されませんでした。",
                         Dialogs::Icon::Warning, 0},
        QueueTroubleCase{"waybill_stopped", "VR_CUPS_STOP_REASON", 0,
                         "printer \"waybill_stopped\" is stopped (%1); the document waits in its "
                         "queue until the printer is started again",
                         "プリンタ「waybill_stopped」は停止しています（%1）。\r\n"
                         "印刷は待ち行列に入りました。プリンタが再開されると印刷されます。",
                         Dialogs::Icon::Warning, 1}),
    [](const auto& info) { return std::string(info.param.queue); });

// A waybill whose stored printer is gone prints on the default printer, and the tool says so.
TEST_F(CupsPrinting, StoredPrinterThatIsGoneMeansTheDefaultPrinterAndIsSaid) {
    auto model = test::loadSampleWaybill();
    model->setPrinters({QStringLiteral("removed_queue")}, QStringLiteral("removed_queue"));
    const QString file = work(QStringLiteral("removed-printer.txt"));
    ASSERT_TRUE(writeSettingsFile(*model, file, cod::settingsLayout()));
    const QHash<QString, QDateTime> before = pdfFolderFiles();

    const Finished run = runTool({QStringLiteral("--kind"), QStringLiteral("cod"), file});

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QStringLiteral("vrparcel-print: the printer \"removed_queue\" that ") +
                           file +
                           QStringLiteral(" names is not installed; printing on the default "
                                          "printer \"waybill_custom\"\n"));
    ASSERT_TRUE(jobsDrained());
    EXPECT_NE(pdfFolderFiles(), before); // cups-pdf wrote the waybill
}

} // namespace
} // namespace vr
