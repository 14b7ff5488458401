// The print set-up and the print run on the built-in PDF printer, checked in the PDFs it writes:
// pages, paper, and every digit in its box.
#include "cod/cod_kind.h"
#include "core/model/waybill_model.h"
#include "core/print/paper_check.h"
#include "core/print/print_layout.h"
#include "platform/qt/fonts.h"
#include "platform/qt/print_run.h"
#include "platform/qt/printer_driver.h"
#include "platform/qt/printers.h"
#include "platform/qt/qt_text_measurer.h"
#include "tests/support/pdf_words.h"
#include "tests/support/sample_waybill.h"
#include "tests/support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <ostream>
#include <variant>
#include <vector>

namespace vr {
namespace {

using test::FormPlace;
using test::PdfPage;

class PrintingTest : public ::testing::Test {
protected:
    // Uses the same offscreen-unless-set set-up as the painter tests. The static QGuiApplication
    // is made once for the process and shared by every suite derived from PrintingTest.
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "test_print_run";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
        installFontSubstitutes();
    }

    // Every test gets its own QTemporaryDir, so PDFs and leftovers of one test never meet
    // another's.
    QString pdfPath(const QString& name = QStringLiteral("waybill.pdf")) const {
        return dir_.filePath(name);
    }
    // Hidden files are listed too, so a leftover hidden part file beside the PDF makes the
    // one-file checks fail.
    QStringList filesInDir() const {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir_;
};

QSizeF paperOf(QtPrinterDriver& driver) {
    // The full rect ignores margins: it is the paper's size in millimetres.
    return driver.printer().pageLayout().fullRect(QPageLayout::Millimeter).size();
}

// ---------------------------------------------------------------------------------------------
using PrinterDriverTest = PrintingTest;

// Standard sizes get their fixed numbers (A4 9, Letter 1). The driver's own sizes are numbered
// from 257 in the order they come, whatever lies between them.
TEST_F(PrinterDriverTest, StandardSizesKeepTheirNumbersAndTheDriversOwnAreNumberedInOrder) {
    const QList<QPageSize> sizes = {
        QPageSize(QPageSize::A4),
        QPageSize(QSizeF(624, 360), QPageSize::Point, QStringLiteral("Waybill 220x127mm")),
        QPageSize(QPageSize::Letter),
        QPageSize(QSizeF(595, 360), QPageSize::Point, QStringLiteral("Waybill 210x127mm")),
    };
    const QList<DriverPaper> papers = numberedPapers(sizes);
    ASSERT_EQ(papers.size(), 4);
    EXPECT_EQ(papers[0].number, 9);
    EXPECT_EQ(papers[1].number, 257);
    EXPECT_EQ(papers[2].number, 1);
    EXPECT_EQ(papers[3].number, 258);
    EXPECT_EQ(papers[0].width_tenthMm, 2100);
    EXPECT_EQ(papers[0].length_tenthMm, 2970);
    // Qt keeps a PPD paper in whole points: 624 pt is 220.1 mm.
    EXPECT_EQ(papers[1].width_tenthMm, 2201);
    EXPECT_EQ(papers[1].length_tenthMm, 1270);
}

TEST_F(PrinterDriverTest, BuiltInPdfPrinterListsTheStandardSizesAndTakesUserDefinedSizes) {
    QtPrinterDriver driver(builtInPdfPrinterName());
    EXPECT_TRUE(driver.exists());
    EXPECT_TRUE(driver.isBuiltInPdf());
    struct Listed {
        int number;
        int width_tenthMm, length_tenthMm;
    };
    // Windows paper numbers: A3 8, A4 9, A5 11, A6 70, JIS B4 12, JIS B5 13, Letter 1,
    // Legal 5, Tabloid 3, Executive 7, the Japanese postcard 43 and double postcard 69.
    const Listed expected[] = {{8, 2970, 4200},  {9, 2100, 2970},  {11, 1480, 2100},
                               {70, 1050, 1480}, {12, 2570, 3640}, {13, 1820, 2570},
                               {1, 2159, 2794},  {5, 2159, 3556},  {3, 2794, 4318},
                               {7, 1842, 2667},  {43, 1000, 1480}, {69, 2000, 1480}};
    const QList<DriverPaper> papers = driver.papers();
    for (const Listed& paper : expected) {
        SCOPED_TRACE(paper.number);
        // Looks each expected paper up by number; the ASSERT stops this entry's checks if the
        // printer does not list it.
        const auto found = std::find_if(papers.begin(), papers.end(), [&](const DriverPaper& p) {
            return p.number == paper.number;
        });
        ASSERT_NE(found, papers.end());
        // Sizes may differ by up to 2 tenths of a millimetre from the nominal ones.
        EXPECT_NEAR(found->width_tenthMm, paper.width_tenthMm, 2);
        EXPECT_NEAR(found->length_tenthMm, paper.length_tenthMm, 2);
    }
    // The built-in printer has no sizes of its own: every number lies below userDefinedPaper, and
    // none counts as a waybill paper.
    for (const DriverPaper& paper : papers) {
        EXPECT_NE(paper.number, userDefinedPaper);
        EXPECT_LT(paper.number, userDefinedPaper) << "every paper is a standard one";
        EXPECT_FALSE(isWaybillPaper(paper)) << paper.number;
    }
    EXPECT_TRUE(driver.acceptsCustomSize());
    EXPECT_EQ(driver.printer().outputFormat(), QPrinter::PdfFormat);
    // No hardware margins: the form's millimetres are measured from the paper's corner.
    EXPECT_EQ(driver.printer().pageLayout().margins(QPageLayout::Millimeter), QMarginsF());
}

TEST_F(PrinterDriverTest, PaperCheckOnTheBuiltInPdfPrinterSettlesOnTheUserDefinedSize) {
    WaybillModel model(cod::codKind());
    QtPrinterDriver driver(builtInPdfPrinterName());
    QStringList warnings;
    PaperCheckHooks hooks;
    // The hook collects warnings so the test can check that exactly one, the custom size warning,
    // was given.
    hooks.warn = [&](const QString& text) { warnings.append(text); };
    // With no waybill paper on the built-in printer, the check settles on the user-defined number
    // 256 at the form's width and height.
    checkPaper(model, driver, Announce::Yes, hooks);
    EXPECT_EQ(model.setting(Setting::PaperSize), QStringLiteral("256"));
    // As wide as the cash-on-delivery form prints: its day cells end at 230.9 mm.
    EXPECT_EQ(model.setting(Setting::PaperWidth), QStringLiteral("231"));
    EXPECT_EQ(model.setting(Setting::PaperHeight), QStringLiteral("127"));
    EXPECT_EQ(warnings, QStringList{customSizeWarning()});
}

TEST_F(PrinterDriverTest, PrinterThatIsNotInstalledHasRefusedNothing) {
    QtPrinterDriver driver(QStringLiteral("no printer of this name"));
    EXPECT_FALSE(driver.exists());
    EXPECT_TRUE(driver.papers().isEmpty());
    // setPaper reports false for a printer that does not exist, and there is no current paper size
    // to read.
    EXPECT_FALSE(driver.setPaper(9));
    EXPECT_EQ(driver.paperSize(), std::nullopt);

    WaybillModel model(cod::codKind());
    // The check runs without announcing, and PaperSize afterwards still reads "256".
    checkPaper(model, driver, Announce::No);
    EXPECT_EQ(model.setting(Setting::PaperSize), QStringLiteral("256"));
}

// ---------------------------------------------------------------------------------------------
struct CopiesCase {
    // name labels the test, typed is what goes into the Copies setting, and normalised is what
    // normaliseCopies must leave there.
    const char* name;
    QString typed;
    QString normalised;
};

// Test names in ctest's list read as the case, not as the row's bytes.
void PrintTo(const CopiesCase& c, std::ostream* out) {
    *out << c.name;
}

// Unlike the other suites it does not derive from PrintingTest, so it starts no application and
// makes no folder.
class CopiesBox : public ::testing::TestWithParam<CopiesCase> {};

TEST_P(CopiesBox, BecomesHalfWidthAndAtLeastOne) {
    WaybillModel model(cod::codKind());
    model.setSetting(Setting::Copies, GetParam().typed);
    // normaliseCopies rewrites the setting in place. Full-width digits become half-width; empty,
    // non-numeric, zero, negative and values under one become "1"; a fraction of at least one,
    // such as 2.5, stays as typed.
    normaliseCopies(model);
    EXPECT_EQ(model.setting(Setting::Copies), GetParam().normalised);
}

// The last argument names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Typed, CopiesBox,
    ::testing::Values(CopiesCase{"full_width_three", QStringLiteral("３"), QStringLiteral("3")},
                      CopiesCase{"full_width_twelve", QStringLiteral("１２"), QStringLiteral("12")},
                      CopiesCase{"zero", QStringLiteral("0"), QStringLiteral("1")},
                      CopiesCase{"empty", QString(), QStringLiteral("1")},
                      CopiesCase{"not_a_number", QStringLiteral("abc"), QStringLiteral("1")},
                      CopiesCase{"below_one", QStringLiteral("0.9"), QStringLiteral("1")},
                      CopiesCase{"negative", QStringLiteral("-3"), QStringLiteral("1")},
                      CopiesCase{"fraction_kept_for_the_engine", QStringLiteral("2.5"),
                                 QStringLiteral("2.5")},
                      CopiesCase{"two", QStringLiteral("2"), QStringLiteral("2")}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
struct PaperCase {
    const char* name;
    QString number, width, height;
    // number, width and height are stored into the three paper settings as the test's text.
    QSizeF paper_mm; // what the printer then has; it starts on a 100 x 100 mm paper
};

// Test names in ctest's list read as the case, not as the row's bytes.
void PrintTo(const PaperCase& c, std::ostream* out) {
    *out << c.name;
}

// Derives from PrintingTest for the application and the temp folder, and adds the paper cases as
// parameters.
class PrintSetupPaper : public PrintingTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PrintSetupPaper, SetsThePaperByItsNumber) {
    const PaperCase& c = GetParam();
    WaybillModel model(cod::codKind());
    model.setSetting(Setting::PaperSize, c.number);
    model.setSetting(Setting::PaperWidth, c.width);
    model.setSetting(Setting::PaperHeight, c.height);
    QtPrinterDriver driver(builtInPdfPrinterName());
    // Starts the printer on the 100 × 100 mm paper named in paper_mm's comment, so a case that
    // leaves the paper alone still reads that size afterwards.
    ASSERT_TRUE(driver.setCustomPaper(5669, 5669));

    applyPrintSetup(model, driver);

    const QSizeF paper = paperOf(driver);
    EXPECT_NEAR(paper.width(), c.paper_mm.width(), 0.05);
    EXPECT_NEAR(paper.height(), c.paper_mm.height(), 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PrintSetupPaper,
    ::testing::Values(
        PaperCase{"user_defined_waybill", "256", "220", "127", {220, 127}},
        PaperCase{"user_defined_as_typed", "256", "215.5", "130", {215.5, 130}},
        PaperCase{"user_defined_from_check", "256", "220.0", "127.0", {220, 127}},
        PaperCase{"a4_by_number", "9", "210", "297", {210, 297}},
        PaperCase{"number_rounded", "8.6", "0", "0", {210, 297}},
        PaperCase{"zero_leaves_the_paper_alone", "0", "220", "127", {100, 100}},
        PaperCase{"not_a_number_leaves_the_paper_alone", "A4", "220", "127", {100, 100}},
        PaperCase{"a6_by_number", "70", "220", "127", {105, 148}},
        PaperCase{"japanese_postcard_by_number", "43", "220", "127", {100, 148}},
        PaperCase{"letter_by_number", "1", "220", "127", {215.9, 279.4}},
        // A CUPS queue's own paper number means nothing to the PDF: the stored size, not A4.
        PaperCase{"number_of_another_driver_takes_the_stored_size",
                  "257",
                  "220.1",
                  "127.0",
                  {220.1, 127}},
        PaperCase{"number_of_no_driver_takes_the_stored_size", "4711", "215", "130", {215, 130}},
        PaperCase{
            "unknown_number_without_a_stored_size_takes_the_form", "258", "", "0", {220, 127}},
        PaperCase{"user_defined_without_size_is_left_out", "256", "", "", {100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintingTest, SetupPrintsOneCopyInTheDriverAndGivesTheChosenTypeface) {
    WaybillModel model(cod::codKind());
    QtPrinterDriver driver(builtInPdfPrinterName());
    // A copy count left over from earlier must not survive the set-up.
    driver.printer().setCopyCount(4);
    model.setSetting(Setting::Typeface, QStringLiteral("1"));
    // applyPrintSetup returns the typeface name for the Typeface setting: "1" gives the Mincho
    // name, "0" the Gothic one, and the driver's copy count is set back to 1.
    EXPECT_EQ(applyPrintSetup(model, driver), QStringLiteral("ＭＳ Ｐ明朝"));
    EXPECT_EQ(driver.printer().copyCount(), 1);
    model.setSetting(Setting::Typeface, QStringLiteral("0"));
    EXPECT_EQ(applyPrintSetup(model, driver), QStringLiteral("ＭＳ Ｐゴシック"));
}

// ---------------------------------------------------------------------------------------------
void expectDigitsInTheirBoxes(const PdfPage& page, double down_mm = 0, double right_mm = 0) {
    // For each digit place of the sample, the nearest instance of that digit on the page must lie
    // within placeTolerance_mm of the place. It is compared 1 mm above the listed y, plus any
    // offset.
    for (const FormPlace& place : test::sampleDigitPlaces()) {
        const double x = place.x_mm + right_mm;
        const double y = place.y_mm - 1 + down_mm;
        EXPECT_LE(test::distanceToNearest(page, QString::fromUtf8(place.text), x, y),
                  test::placeTolerance_mm)
            << place.name << " at " << x << ", " << y;
    }
}

TEST_F(PrintingTest, SampleWaybillLandsInTheFormsBoxesOnEveryCopy) {
    auto model = test::loadSampleWaybill();
    // A full-width "３" must give three pages; the check after finish shows the run also stored the
    // normalised "3".
    model->setSetting(Setting::Copies, QStringLiteral("３"));
    PrintRun run(builtInPdfPrinterName(), pdfPath());
    ASSERT_TRUE(run.setUp(*model));
    run.printWaybill(*model, *cod::codKind().printLayout);
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(model->setting(Setting::Copies), QStringLiteral("3"));

    const QList<PdfPage> pages = test::pdfWords(pdfPath());
    ASSERT_EQ(pages.size(), 3);
    for (const PdfPage& page : pages) {
        // The sample's user-defined 231 x 127 mm paper (a fresh cash-on-delivery settings
        // file's), kept by the PDF in whole points.
        EXPECT_NEAR(page.width_mm, 231, 0.4);
        EXPECT_NEAR(page.height_mm, 127, 0.4);
        expectDigitsInTheirBoxes(page);
    }
    // Only the finished PDF remains in the folder, with no part file beside it.
    EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("waybill.pdf")});
}

// With OffsetDown 1.5 and OffsetRight -2, every digit must sit 1.5 mm lower and 2 mm further left
// than its place.
TEST_F(PrintingTest, OffsetsMoveEveryElement) {
    auto model = test::loadSampleWaybill();
    model->setSetting(Setting::OffsetDown, QStringLiteral("1.5"));
    model->setSetting(Setting::OffsetRight, QStringLiteral("-2"));
    PrintRun run(builtInPdfPrinterName(), pdfPath());
    ASSERT_TRUE(run.setUp(*model));
    run.printWaybill(*model, *cod::codKind().printLayout);
    ASSERT_TRUE(run.finish());
    const QList<PdfPage> pages = test::pdfWords(pdfPath());
    ASSERT_EQ(pages.size(), 1);
    expectDigitsInTheirBoxes(pages[0], 1.5, -2);
}

// Each waybill's copies come together and the waybills follow in order. Two copies each give four
// pages, and the first digit at (31, 15.7) reads 1, 1, 9, 9.
TEST_F(PrintingTest, WaybillsOfOneRunFollowEachOtherWithTheirCopies) {
    auto first = test::loadSampleWaybill();
    auto second = test::loadSampleWaybill();
    second->setField(0, QStringLiteral("9876543"));
    first->setSetting(Setting::Copies, QStringLiteral("2"));
    second->setSetting(Setting::Copies, QStringLiteral("2"));

    PrintRun run(builtInPdfPrinterName(), pdfPath());
    ASSERT_TRUE(run.setUp(*first));
    run.printWaybill(*first, *cod::codKind().printLayout);
    run.printWaybill(*second, *cod::codKind().printLayout);
    ASSERT_TRUE(run.finish());
    // waybillsPrinted counts waybills, not copies: 2 here, although the run made four pages.
    EXPECT_EQ(run.waybillsPrinted(), 2);

    const QList<PdfPage> pages = test::pdfWords(pdfPath());
    ASSERT_EQ(pages.size(), 4);
    const char* firstDigit[] = {"1", "1", "9", "9"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_LE(test::distanceToNearest(pages[i], QString::fromLatin1(firstDigit[i]), 31, 15.7),
                  test::placeTolerance_mm)
            << "page " << i + 1;
    }
}

TEST_F(PrintingTest, FittedTextFitsItsBoxOnThePrintedPage) {
    auto model = test::loadSampleWaybill();
    // Far wider than the name box's 55 mm at 14 pt; no blanks, so it is one word in the PDF.
    model->setField(3, QStringLiteral("見本見本見本見本見本見本見本見本見本見本見本見本様"));
    PrintRun run(builtInPdfPrinterName(), pdfPath());
    ASSERT_TRUE(run.setUp(*model));
    run.printWaybill(*model, *cod::codKind().printLayout);
    ASSERT_TRUE(run.finish());
    const QList<PdfPage> pages = test::pdfWords(pdfPath());
    ASSERT_EQ(pages.size(), 1);
    bool found = false;
    for (const auto& word : pages[0].words) {
        // The word is found by its whole text, which works because the text has no blanks.
        if (word.text == model->field(3)) {
            found = true;
            EXPECT_NEAR(word.x_mm, 30, test::placeTolerance_mm);
            // At most the limit; the device's size steps (1/1200 inch of font height) may leave
            // it up to about one percent short at this size.
            EXPECT_LE(word.right_mm - word.x_mm, 55 + 1e-3);
            // 55 × 0.985 is 54.175 mm, the narrowest width the test allows.
            EXPECT_GE(word.right_mm - word.x_mm, 55 * 0.985);
        }
    }
    // If the text was not found, lists every word on the page to show what was printed instead.
    EXPECT_TRUE(found) << test::texts(pages[0]).join(u' ').toStdString();
}

// A fitted row of the form as the test fills it: its fields, start size and width limit.
struct FittedPlace {
    QList<int> fields; // one field, or the lines measured together
    double startSize_pt;
    double widthLimit_mm;
};

// A FittedTextRow becomes a one-field place and a FittedLinesRow keeps its field list. Any other
// kind of row is left out.
QList<FittedPlace> fittedPlacesOf(const PrintLayout& layout) {
    QList<FittedPlace> places;
    for (const LayoutRow& row : layout.rows) {
        if (const auto* text = std::get_if<FittedTextRow>(&row)) {
            places.append({{text->field}, text->startSize_pt, text->widthLimit_mm});
        } else if (const auto* lines = std::get_if<FittedLinesRow>(&row)) {
            places.append({lines->fields, lines->startSize_pt, lines->widthLimit_mm});
        }
    }
    return places;
}

// Characters of different widths, no blank: a text of them is one word in the PDF.
QString textWiderThan(const TextMeasurer& measurer, double size_pt, double width_mm, int seed) {
    // A mix of full-width, half-width kana and Latin characters, so widths vary between texts.
    static const QString pool = QStringLiteral("見本ﾃｽﾄ東京都Ab1渋谷区ﾜｲﾄﾞ株式会社Qx9様");
    QString text;
    // Appends characters from the pool, starting at the seed, until the text is at least width_mm
    // wide. The result is the shortest such text, and empty if the empty text already reaches the
    // width. Different seeds give different texts, which the read-back below tells apart by their
    // words.
    for (int i = seed; measurer.measure({text}, size_pt).width_mm < width_mm; ++i) {
        text += pool[i % pool.size()];
    }
    return text;
}

// Every fitted row of the form, each filled so that it shrinks to about the size of the table,
// printed through the built-in PDF printer and read back: the printed text is never wider than
// its limit, and at most about one size step narrower. Fractional sizes print in whole device
// pixels, so a size that was not brought down to them came out up to 1 mm too wide at 1.6 pt.
TEST_F(PrintingTest, FittedRowsFitTheirLimitOnPaperAtEverySize) {
    // Seventeen sizes, one page each, from 2 pt up to just under 12 pt.
    const QList<double> finalSizes_pt = {2.0, 2.35, 2.9, 3.45, 4.1, 4.75, 5.2,  5.85, 6.6,
                                         7.3, 8.05, 8.8, 9.55, 9.9, 10.4, 11.2, 11.95};
    const QList<FittedPlace> places = fittedPlacesOf(*cod::codKind().printLayout);
    // The form must have at least eight fitted rows, so the test covers many rows on every page.
    ASSERT_GE(places.size(), 8);

    QtPrinterDriver pdfPrinter(builtInPdfPrinterName());
    // Measures on the PDF printer's own device, so the texts' widths match what the run prints
    // there.
    const QtTextMeasurer measurer(QStringLiteral("ＭＳ Ｐゴシック"), pdfPrinter.printer());
    // The device's font size step feeds the lower bound on the printed width.
    const double step_pt = measurer.sizeStep_pt();
    ASSERT_GT(step_pt, 0);

    struct Expected {
        int page;
        QString text;
        double limit_mm;
        double size_pt;
    };
    QList<Expected> expected;
    std::vector<std::unique_ptr<WaybillModel>> waybills;
    for (int page = 0; page < finalSizes_pt.size(); ++page) {
        auto model = test::loadSampleWaybill();
        // The office's 25 mm reach past the 220 mm paper's edge, where nothing can be read back.
        model->setSetting(Setting::OffsetRight, QStringLiteral("-10"));
        for (qsizetype p = 0; p < places.size(); ++p) {
            const FittedPlace& place = places[p];
            const double size = finalSizes_pt[page];
            // A row whose start size is not above this page's size would not shrink, so its fields
            // are emptied and left out of the checks.
            if (size >= place.startSize_pt) {
                for (int field : place.fields) {
                    model->setField(field, QString());
                }
                continue;
            }
            // Width scales with size, so a text this wide at the start size shrinks to the page's
            // size. For example, a 55 mm limit, a 14 pt start and 7 pt give 110 mm.
            const double startWidth = place.widthLimit_mm * place.startSize_pt / size;
            // The last line is the widest of its block; the lines before it are half as wide.
            for (qsizetype i = 0; i < place.fields.size(); ++i) {
                const bool widest = i + 1 == place.fields.size();
                const QString text =
                    textWiderThan(measurer, place.startSize_pt,
                                  widest ? startWidth : startWidth / 2, page + int(3 * p + i));
                model->setField(place.fields[i], text);
                if (widest) {
                    // Only the widest line decides the size, so only it is checked on paper.
                    expected.append({page, text, place.widthLimit_mm, size});
                }
            }
        }
        waybills.push_back(std::move(model));
    }

    PrintRun run(builtInPdfPrinterName(), pdfPath());
    // The run is set up once from the first waybill; every later waybill prints on that set-up.
    ASSERT_TRUE(run.setUp(*waybills.front()));
    for (const auto& waybill : waybills) {
        run.printWaybill(*waybill, *cod::codKind().printLayout);
    }
    ASSERT_TRUE(run.finish());

    const QList<PdfPage> pages = test::pdfWords(pdfPath());
    // One page per waybill, since every sample keeps a single copy.
    ASSERT_EQ(pages.size(), finalSizes_pt.size());
    int checked = 0;
    for (const Expected& e : expected) {
        SCOPED_TRACE(testing::Message() << "page " << e.page + 1 << ", about " << e.size_pt
                                        << " pt, limit " << e.limit_mm << " mm");
        bool found = false;
        for (const test::PdfWord& word : pages[e.page].words) {
            if (word.text != e.text) {
                continue;
            }
            found = true;
            ++checked;
            const double width = word.right_mm - word.x_mm;
            EXPECT_LE(width, e.limit_mm + 1e-3);
            // Not shrunk further than the steps need: two steps at the size it shrank to.
            EXPECT_GE(width, e.limit_mm * (1 - 2.5 * step_pt / e.size_pt));
        }
        EXPECT_TRUE(found) << e.text.toStdString();
    }
    // At least a hundred widest texts were found and measured across all pages, so skipped rows
    // cannot leave the test empty.
    EXPECT_GE(checked, 100);
}

TEST_F(PrintingTest, AmountsPrintTheirPlainDigitsInTheBoxes) {
    auto model = test::loadSampleWaybill();
    // Grouping commas are dropped: 1234567 fills seven boxes at a 6.12 mm pitch from x 97 mm, at y
    // 23.45 mm.
    model->setField(cod::CollectionAmount, QStringLiteral("1,234,567"));
    // Full-width "５００" becomes 500 and fills the last three of the seven tax boxes (5 to 7) at a
    // 6.1 mm pitch.
    model->setField(cod::TaxAmount, QStringLiteral("５００"));
    PrintRun run(builtInPdfPrinterName(), pdfPath());
    ASSERT_TRUE(run.setUp(*model));
    run.printWaybill(*model, *cod::codKind().printLayout);
    ASSERT_TRUE(run.finish());
    const QList<PdfPage> pages = test::pdfWords(pdfPath());
    ASSERT_EQ(pages.size(), 1);
    const QString digits = QStringLiteral("1234567");
    for (int box = 0; box < 7; ++box) {
        EXPECT_LE(test::distanceToNearest(pages[0], digits.mid(box, 1), 97 + box * 6.12, 23.45),
                  test::placeTolerance_mm)
            << "collection amount, box " << box + 1;
    }
    for (int box = 4; box < 7; ++box) {
        EXPECT_LE(test::distanceToNearest(pages[0], QStringLiteral("500").mid(box - 4, 1),
                                          97 + box * 6.1, 31.6),
                  test::placeTolerance_mm)
            << "tax amount, box " << box + 1;
    }
    for (const test::PdfWord& word : pages[0].words) {
        // The amount boxes lie between 95 and 140 mm across and above 36 mm down. No word there
        // may contain a comma, ASCII or full-width.
        const bool inAmountBoxes = word.x_mm > 95 && word.x_mm < 140 && word.y_mm < 36;
        EXPECT_FALSE(inAmountBoxes && (word.text.contains(u',') || word.text.contains(u'，')))
            << word.text.toStdString() << " at " << word.x_mm << ", " << word.y_mm;
    }
    // The fare is a text cell, not digit boxes, but still an amount: it prints as the amount read.
    EXPECT_LE(test::distanceToNearest(pages[0], QStringLiteral("1100"), 194, 47.5),
              test::placeTolerance_mm);
}

// The fonts a page of a PDF uses, as pdffonts lists them.
QString fontsOnPage(const QString& pdf, int page) {
    // Runs pdffonts with the same first and last page, so only that page's fonts are listed. It
    // waits at most 60 s, and the result is empty if the tool gives nothing.
    QProcess process;
    const QString number = QString::number(page);
    process.start(QStringLiteral("pdffonts"),
                  {QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The run is set up from the Gothic waybill. The Mincho waybill brings its own typeface and
// offsets, and asks for A4 paper.
TEST_F(PrintingTest, EachWaybillOfARunPrintsInItsOwnTypefaceAndOffsetsOnTheFirstOnesPaper) {
    auto gothic = test::loadSampleWaybill();
    auto mincho = test::loadSampleWaybill();
    gothic->setSetting(Setting::Typeface, QStringLiteral("0"));
    mincho->setSetting(Setting::Typeface, QStringLiteral("1"));
    mincho->setSetting(Setting::OffsetDown, QStringLiteral("2"));
    mincho->setSetting(Setting::OffsetRight, QStringLiteral("-1"));
    mincho->setSetting(Setting::PaperSize, QStringLiteral("9"));

    PrintRun run(builtInPdfPrinterName(), pdfPath());
    ASSERT_TRUE(run.setUp(*gothic));
    run.printWaybill(*gothic, *cod::codKind().printLayout);
    run.printWaybill(*mincho, *cod::codKind().printLayout);
    ASSERT_TRUE(run.finish());

    const QList<PdfPage> pages = test::pdfWords(pdfPath());
    ASSERT_EQ(pages.size(), 2);
    // pdffonts counts pages from 1.
    const QString first = fontsOnPage(pdfPath(), 1);
    const QString second = fontsOnPage(pdfPath(), 2);
    EXPECT_TRUE(first.contains(QLatin1String("IPAPGothic"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QLatin1String("IPAPMincho"))) << first.toStdString();
    EXPECT_TRUE(second.contains(QLatin1String("IPAPMincho"))) << second.toStdString();
    EXPECT_FALSE(second.contains(QLatin1String("IPAPGothic"))) << second.toStdString();
    expectDigitsInTheirBoxes(pages[0]);
    // The second page's digits are moved by the Mincho waybill's own offsets: 2 mm down and 1 mm
    // left.
    expectDigitsInTheirBoxes(pages[1], 2, -1);
    // One document, one paper: the second waybill's A4 does not change it.
    EXPECT_NEAR(pages[1].width_mm, 231, 0.4);
    EXPECT_NEAR(pages[1].height_mm, 127, 0.4);
}

TEST_F(PrintingTest, RunStoppedAfterAPageEndsTheDocumentWithThePagesDone) {
    auto first = test::loadSampleWaybill();
    auto second = test::loadSampleWaybill();
    // A million copies would not finish. The page callback gets the number of pages printed so far
    // and returns whether to go on; it says stop after the fourth page.
    first->setSetting(Setting::Copies, QStringLiteral("1000000"));
    QList<int> told;
    PrintRun run(builtInPdfPrinterName(), pdfPath());
    run.setPagePrinted([&told](int pages) {
        told.append(pages);
        return pages < 4;
    });
    ASSERT_TRUE(run.setUp(*first));
    run.printWaybill(*first, *cod::codKind().printLayout);
    run.printWaybill(*second, *cod::codKind().printLayout);
    // The run counts as stopped, yet finish succeeds with no failure and a four-page PDF. The
    // second waybill adds nothing.
    EXPECT_TRUE(run.stopped());
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.failure(), PrintFailure::None);
    EXPECT_EQ(told, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(run.pagesPrinted(), 4);
    const QList<PdfPage> pages = test::pdfWords(pdfPath());
    ASSERT_EQ(pages.size(), 4);
    expectDigitsInTheirBoxes(pages[3]);
    EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("waybill.pdf")});
}

TEST_F(PrintingTest, ExistingPdfOfThatNameIsReplacedWhole) {
    // A 100000-byte non-PDF at the path must be replaced by a readable one-page PDF, with no other
    // file left.
    QFile old(pdfPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    auto model = test::loadSampleWaybill();
    PrintRun run(builtInPdfPrinterName(), pdfPath());
    ASSERT_TRUE(run.setUp(*model));
    run.printWaybill(*model, *cod::codKind().printLayout);
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(test::pdfWords(pdfPath()).size(), 1);
    EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("waybill.pdf")});
}

// ---------------------------------------------------------------------------------------------
TEST_F(PrintingTest, PdfIntoAFolderThatDoesNotExistFailsAndLeavesNothing) {
    auto model = test::loadSampleWaybill();
    const QString path = dir_.filePath(QStringLiteral("missing/waybill.pdf"));
    // The path's folder does not exist. printWaybill and finish are still called after the failed
    // set-up and must keep reporting the failure.
    PrintRun run(builtInPdfPrinterName(), path);
    // The file cannot even be begun, so the run fails before it prints.
    EXPECT_FALSE(run.setUp(*model));
    run.printWaybill(*model, *cod::codKind().printLayout);
    EXPECT_FALSE(run.finish());
    EXPECT_EQ(run.failure(), PrintFailure::PdfNotWritten);
    // writeError gives the system's reason, here ENOENT for the missing folder.
    EXPECT_EQ(run.writeError(), ENOENT);
    EXPECT_TRUE(filesInDir().isEmpty());
}

TEST_F(PrintingTest, PdfThatCannotTakeItsNameFailsAndLeavesNoPartFile) {
    // A directory holds the PDF's name, so set-up and printing succeed but finish cannot put the
    // document there. filesInDir lists only files, so the directory itself does not count.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("waybill.pdf")));
    auto model = test::loadSampleWaybill();
    PrintRun run(builtInPdfPrinterName(), pdfPath());
    ASSERT_TRUE(run.setUp(*model));
    run.printWaybill(*model, *cod::codKind().printLayout);
    EXPECT_FALSE(run.finish());
    EXPECT_EQ(run.failure(), PrintFailure::PdfNotWritten);
    EXPECT_TRUE(filesInDir().isEmpty()) << filesInDir().join(u' ').toStdString();
}

// The run is destroyed without finish. Neither the PDF nor any part file may remain.
TEST_F(PrintingTest, RunGivenUpBeforeItsEndLeavesNoPdf) {
    auto model = test::loadSampleWaybill();
    {
        PrintRun run(builtInPdfPrinterName(), pdfPath());
        ASSERT_TRUE(run.setUp(*model));
        run.printWaybill(*model, *cod::codKind().printLayout);
    }
    EXPECT_TRUE(filesInDir().isEmpty()) << filesInDir().join(u' ').toStdString();
}

TEST_F(PrintingTest, PrinterThatIsNotInstalledCannotStartARun) {
    auto model = test::loadSampleWaybill();
    // This run is given no file path; it fails with NoPrinter and has printed no waybill.
    PrintRun run(QStringLiteral("no printer of this name"));
    EXPECT_FALSE(run.setUp(*model));
    run.printWaybill(*model, *cod::codKind().printLayout);
    EXPECT_FALSE(run.finish());
    EXPECT_EQ(run.failure(), PrintFailure::NoPrinter);
    EXPECT_EQ(run.waybillsPrinted(), 0);
}

TEST_F(PrintingTest, BuiltInPdfPrinterWithoutAFileNameCannotStartARun) {
    auto model = test::loadSampleWaybill();
    // The built-in PDF printer cannot start without a file path, and the failure reads as
    // PdfNotWritten.
    PrintRun run(builtInPdfPrinterName());
    EXPECT_FALSE(run.setUp(*model));
    EXPECT_EQ(run.failure(), PrintFailure::PdfNotWritten);
}

// ---------------------------------------------------------------------------------------------
// A PDF whose writing fails anywhere fails the run, and what stood at its path stays as it was.
enum class WriteTrouble {
    DiskFullAtOnce,   // the disk has no room even for the first page
    DiskFullAtTheEnd, // the pages fit, the end of the document does not
    FileSizeLimit,    // the process may not write a file that large
};

struct WriteFailureCase {
    const char* name;
    WriteTrouble trouble;
    int error; // the system's reason the run gives
};

void PrintTo(const WriteFailureCase& c, std::ostream* out) {
    *out << c.name;
}

class PdfWriteFailure : public PrintingTest,
                        public ::testing::WithParamInterface<WriteFailureCase> {
protected:
    // How large the sample waybill's PDF is when nothing stops it.
    qint64 wholePdfSize() {
        auto model = test::loadSampleWaybill();
        const QString path = pdfPath(QStringLiteral("whole.pdf"));
        PrintRun run(builtInPdfPrinterName(), path);
        EXPECT_TRUE(run.setUp(*model));
        run.printWaybill(*model, *cod::codKind().printLayout);
        EXPECT_TRUE(run.finish());
        const qint64 size = QFileInfo(path).size();
        QFile::remove(path);
        return size;
    }
};

TEST_P(PdfWriteFailure, FailsTheRunAndLeavesTheOldFileAsItWas) {
    const WriteFailureCase& c = GetParam();
    const qint64 whole = wholePdfSize();
    // The limits below are worked out from this size, so it has to be large enough for them to
    // leave some room.
    ASSERT_GT(whole, 8 * 1024);

    // Only the disk-full cases need the small disk and are skipped without it. The file-size case
    // writes into the test's own folder.
    test::SmallDisk disk;
    QString folder = dir_.path();
    if (c.trouble != WriteTrouble::FileSizeLimit) {
        if (!disk.mounted()) {
            GTEST_SKIP() << disk.why().toStdString();
        }
        folder = disk.path();
    }
    const QString target = QDir(folder).filePath(QStringLiteral("waybill.pdf"));
    // The old content must still stand at the path, byte for byte, after the failed run.
    const QByteArray old = "%PDF-1.4 the waybill printed yesterday\n";
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // Keeps the process's original file size limit so it can be restored after the run.
    rlimit before{};
    switch (c.trouble) {
    case WriteTrouble::DiskFullAtOnce:
        ASSERT_TRUE(disk.fillLeaving(0));
        break;
    case WriteTrouble::DiskFullAtTheEnd:
        // The argument is in KiB: a 40960-byte PDF leaves 40 − 4 = 36 KiB free, so the pages fit
        // and the end of the document does not.
        ASSERT_TRUE(disk.fillLeaving(int(whole / 1024) - 4));
        break;
    case WriteTrouble::FileSizeLimit:
        // Writing past the limit fails with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        {
            rlimit limited = before;
            // Half the whole PDF's size, so the write fails partway through.
            limited.rlim_cur = rlim_t(whole / 2);
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        }
        break;
    }

    auto model = test::loadSampleWaybill();
    PrintRun run(builtInPdfPrinterName(), target);
    const bool setUp = run.setUp(*model);
    run.printWaybill(*model, *cod::codKind().printLayout);
    const bool finished = run.finish();
    if (c.trouble == WriteTrouble::FileSizeLimit) {
        // Restores the limit straight after the run, before anything else in the test writes.
        setrlimit(RLIMIT_FSIZE, &before);
    }

    // Only a disk with no room at all may already fail the set-up; in the other cases set-up must
    // succeed.
    EXPECT_TRUE(setUp || c.trouble == WriteTrouble::DiskFullAtOnce);
    EXPECT_FALSE(finished);
    EXPECT_EQ(run.failure(), PrintFailure::PdfNotWritten);
    EXPECT_EQ(run.writeError(), c.error);
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
    // Nothing of the cut document is left beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("waybill.pdf")});
}

INSTANTIATE_TEST_SUITE_P(
    Troubles, PdfWriteFailure,
    ::testing::Values(WriteFailureCase{"disk_full_at_once", WriteTrouble::DiskFullAtOnce, ENOSPC},
                      WriteFailureCase{"disk_full_at_the_end", WriteTrouble::DiskFullAtTheEnd,
                                       ENOSPC},
                      WriteFailureCase{"file_size_limit", WriteTrouble::FileSizeLimit, EFBIG}),
    [](const auto& info) { return std::string(info.param.name); });

// Something at the PDF's path that is not a file is never replaced by the PDF.
struct NotAFileCase {
    const char* name;
    // make returns the path of the thing it made, or an empty string if making it failed, which
    // the test asserts against.
    std::function<QString(const QString& dir)> make; // the path, with the thing made there
    // The file type (S_IFIFO, S_IFCHR) the path must still have after the run.
    mode_t type;
};

void PrintTo(const NotAFileCase& c, std::ostream* out) {
    *out << c.name;
}

class PdfPathNotAFile : public PrintingTest, public ::testing::WithParamInterface<NotAFileCase> {};

TEST_P(PdfPathNotAFile, IsRefusedAndLeftAsItIs) {
    const NotAFileCase& c = GetParam();
    const QString path = c.make(dir_.path());
    ASSERT_FALSE(path.isEmpty());
    auto model = test::loadSampleWaybill();
    PrintRun run(builtInPdfPrinterName(), path);
    // The run refuses the path already in set-up, and the failure reads as PdfNotAFile rather than
    // PdfNotWritten.
    EXPECT_FALSE(run.setUp(*model));
    run.printWaybill(*model, *cod::codKind().printLayout);
    EXPECT_FALSE(run.finish());
    EXPECT_EQ(run.failure(), PrintFailure::PdfNotAFile);
    struct stat after {};
    // lstat reads the path itself without following a link, so the type is what stands at the
    // path.
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_mode & S_IFMT, c.type);
    // Nothing was begun beside it either.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath())
                  .entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Things, PdfPathNotAFile,
    ::testing::Values(NotAFileCase{"fifo",
                                   [](const QString& dir) {
                                       const QString path = dir + QStringLiteral("/out.pdf");
                                       // Makes a FIFO at out.pdf in the test folder, readable and
                                       // writable only by the owner.
                                       return ::mkfifo(QFile::encodeName(path).constData(), 0600) ==
                                                      0
                                                  ? path
                                                  : QString();
                                   },
                                   S_IFIFO},
                      NotAFileCase{"device",
                                   [](const QString&) { return QStringLiteral("/dev/full"); },
                                   S_IFCHR}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vr
