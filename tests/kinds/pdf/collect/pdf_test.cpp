// The freight-collect form printed for real: the built-in PDF printer's documents read back with
// pdftotext, every word where the layout puts it with the typeface's own metrics.
#include "collect/collect_kind.h"
#include "collect/print_layout.h"
#include "collect/settings_layout.h"
#include "core/files/settings_reader.h"
#include "core/model/waybill_model.h"
#include "platform/qt/fonts.h"
#include "platform/qt/print_run.h"
#include "platform/qt/printers.h"
#include "tests/support/pdf_words.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vr {
namespace {

using namespace vr::collect;
using test::PdfPage;
using test::PdfWord;

// Where the layout's (x, y) lands on the page: the form's origin, no offsets.
constexpr double originX = -23.5, originY = 3;

QString samplePath() {
    return QStringLiteral(VR_SOURCE_DIR "/resources/samples/collect-sample.txt");
}

class CollectPdfTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    std::unique_ptr<WaybillModel> sample() const {
        auto model = std::make_unique<WaybillModel>(collectKind());
        model->setPrinters(installedPrinterNames(), defaultPrinterName());
        EXPECT_EQ(readSettingsFile(*model, samplePath(), settingsLayout(), StoredFile::SavedWaybill,
                                   false),
                  SettingsReadResult::Read);
        return model;
    }

    PdfPage printToPdf(WaybillModel& model, const QString& name) const {
        const QString pdf = dir_.filePath(name);
        PrintRun run(builtInPdfPrinterName(), pdf);
        EXPECT_TRUE(run.setUp(model));
        run.printWaybill(model, printLayout());
        EXPECT_TRUE(run.finish());
        const QList<PdfPage> pages = test::pdfWords(pdf);
        EXPECT_EQ(pages.size(), 1);
        return pages.value(0);
    }

    static void expectWordAt(const PdfPage& page, const QString& text, double x_mm, double y_mm) {
        EXPECT_LE(test::distanceToNearest(page, text, x_mm + originX, y_mm + originY),
                  test::placeTolerance_mm)
            << text.toStdString() << " at " << x_mm << ", " << y_mm;
    }

    // The marks on the page, as layout places.
    static QList<std::pair<double, double>> marks(const PdfPage& page) {
        QList<std::pair<double, double>> found;
        for (const PdfWord& word : page.words) {
            if (word.text == QStringLiteral("○"))
                found.append({word.x_mm - originX, word.y_mm - originY});
        }
        return found;
    }
    static bool markAt(const PdfPage& page, double x, double y) {
        const auto all = marks(page);
        return std::any_of(all.begin(), all.end(), [&](const auto& p) {
            return std::hypot(p.first - x, p.second - y) <= test::placeTolerance_mm;
        });
    }

    QTemporaryDir dir_;
};

// That the sample reads and writes back byte for byte is checked for every kind
// (KindPdf.SampleWaybillReadsAndWritesBackByteForByte).
TEST_F(CollectPdfTest, SampleWaybillHasSize100) {
    const auto model = sample();
    EXPECT_EQ(model->selectedOption(Option5), 2); // 100
}

TEST_F(CollectPdfTest, SampleWaybillPrintsEveryEdgeOfTheFormInItsPlace) {
    const auto model = sample();
    const PdfPage page = printToPdf(*model, QStringLiteral("sample.pdf"));
    EXPECT_NEAR(page.width_mm, 220, 0.4);
    EXPECT_NEAR(page.height_mm, 127, 0.4);

    // The recipient's boxes half a millimetre lower than the ordinary form's; the sender's from 78.
    const double recipientBoxes[] = {70, 79, 88, 98, 107, 116, 125};
    const double senderBoxes[] = {78, 83.5, 89, 96, 101.5, 107, 112.5};
    const QString recipientCode = QStringLiteral("１２３４５６７");
    const QString senderCode = QStringLiteral("７６５４３２１");
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        expectWordAt(page, recipientCode.mid(k, 1), recipientBoxes[k], 8.5);
        expectWordAt(page, senderCode.mid(k, 1), senderBoxes[k], 57);
    }
    // Both phones in the form's three cells, without their hyphens.
    expectWordAt(page, QStringLiteral("０３"), 76, 50);
    expectWordAt(page, QStringLiteral("１２３４"), 92, 50);
    expectWordAt(page, QStringLiteral("５６７８"), 108, 50);
    expectWordAt(page, QStringLiteral("０６"), 76, 90);
    expectWordAt(page, QStringLiteral("９８７６"), 92, 90);
    expectWordAt(page, QStringLiteral("５４３２"), 108, 90);
    // Handling office and person in charge at the lower left; the item name in one piece.
    expectWordAt(page, QStringLiteral("例示支店"), 30, 79);
    expectWordAt(page, QStringLiteral("田中"), 30, 90.5);
    expectWordAt(page, QStringLiteral("林檎"), 137, 41);
    expectWordAt(page, QStringLiteral("980"), 140, 75.5);
    expectWordAt(page, QStringLiteral("9012"), 190, -3);

    // Size 100 at 148 + 2 × 35.5 / 6 and 集荷.
    EXPECT_TRUE(markAt(page, 148 + 2 * 35.5 / 6, 65.5));
    EXPECT_TRUE(markAt(page, 138, 61.5));
}

// A phone with no hyphen or one prints whole at 74.5; with three it keeps the inner one. The
// hidden third acceptance button prints no mark, no size prints no size mark, and an empty
// same-destination number leaves the top empty.
TEST_F(CollectPdfTest, WholePhonesHiddenButtonNoSizeAndEmptyTop) {
    const auto model = sample();
    model->setField(RecipientPhone, QStringLiteral("090-1234"));
    model->setField(SenderPhone, QStringLiteral("03-12-34-56"));
    model->selectOption(Option4, SameDestinationButton);
    model->clearOptionGroup(Option5);
    for (int field : {SameDestinationNumber1, SameDestinationNumber2, SameDestinationNumber3})
        model->setField(field, QString());
    const PdfPage page = printToPdf(*model, QStringLiteral("edges.pdf"));

    expectWordAt(page, QStringLiteral("０９０－１２３４"), 74.5, 50);
    expectWordAt(page, QStringLiteral("０３"), 76, 90);
    expectWordAt(page, QStringLiteral("１２－３４"), 92, 90);
    expectWordAt(page, QStringLiteral("５６"), 108, 90);
    for (const auto& [x, y] : marks(page)) {
        EXPECT_GT(std::abs(x - 138), 1) << "an acceptance-kind mark at " << y;
        EXPECT_GT(std::abs(y - 65.5), 1) << "a size mark at " << x;
    }
    for (const PdfWord& word : page.words) {
        EXPECT_GT(word.y_mm, 2.5) << word.text.toStdString(); // nothing at the top edge
    }
}

// vrparcel-print --kind collect printing the sample as the print run does is checked for every
// kind (KindPdf.VrparcelPrintPrintsTheSampleAsThePrintRunDoes).

} // namespace
} // namespace vr
