// The ordinary form printed for real: the built-in PDF printer's documents read back with
// pdftotext, every word where the layout puts it with the typeface's own metrics.
#include "core/files/settings_reader.h"
#include "core/files/settings_writer.h"
#include "core/files/waybill_store.h"
#include "core/model/waybill_model.h"
#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "core/ui/print_commands.h"
#include "core/ui/select_all_edit.h"
#include "ordinary/ordinary_kind.h"
#include "ordinary/print_layout.h"
#include "ordinary/settings_layout.h"
#include "platform/qt/fonts.h"
#include "platform/qt/print_run.h"
#include "platform/qt/printers.h"
#include "tests/support/pdf_words.h"
#include "tests/support/scripted_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace vr {

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace vr::ordinary;
using test::PdfPage;
using test::PdfWord;

// Where the layout's (x, y) lands on the page: the ordinary origin, no offsets.
constexpr double originX = -23.5, originY = 3;
constexpr double pointToMm = 25.4 / 72;

QString samplePath() {
    return QStringLiteral(VR_SOURCE_DIR "/resources/samples/ordinary-sample.txt");
}

// Every word of this text on the page.
QList<PdfWord> wordsOf(const PdfPage& page, const QString& text) {
    QList<PdfWord> found;
    for (const PdfWord& word : page.words) {
        if (word.text == text)
            found.append(word);
    }
    return found;
}

class OrdinaryPdfTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // The waybill as opening a saved waybill gives it.
    std::unique_ptr<WaybillModel> openedWaybill(const QString& path) const {
        auto model = std::make_unique<WaybillModel>(ordinaryKind());
        model->setPrinters(installedPrinterNames(), defaultPrinterName());
        EXPECT_EQ(readSettingsFile(*model, path, settingsLayout(), StoredFile::SavedWaybill, false),
                  SettingsReadResult::Read);
        return model;
    }

    // One print run on the built-in PDF printer, read back.
    QList<PdfPage> printToPdf(WaybillModel& model, const QString& name) const {
        const QString pdf = dir_.filePath(name);
        PrintRun run(builtInPdfPrinterName(), pdf);
        EXPECT_TRUE(run.setUp(model));
        run.printWaybill(model, printLayout());
        EXPECT_TRUE(run.finish());
        return test::pdfWords(pdf);
    }

    // The one word of this text on the page, expected where the layout puts it.
    static void expectWordAt(const PdfPage& page, const QString& text, double x_mm, double y_mm) {
        EXPECT_LE(test::distanceToNearest(page, text, x_mm + originX, y_mm + originY),
                  test::placeTolerance_mm)
            << text.toStdString() << " at " << x_mm << ", " << y_mm;
    }

    // The program's one application (tests/support/application_environment.h) runs the window.
    QTemporaryDir dir_;
};

// ---------------------------------------------------------------------------------------------
// That the sample reads and writes back byte for byte is checked for every kind
// (KindPdf.SampleWaybillReadsAndWritesBackByteForByte).
TEST_F(OrdinaryPdfTest, SampleWaybillPrintsEveryEdgeOfTheFormInItsPlace) {
    const auto model = openedWaybill(samplePath());
    const QList<PdfPage> pages = printToPdf(*model, QStringLiteral("sample.pdf"));
    ASSERT_EQ(pages.size(), 1);
    const PdfPage& page = pages[0];
    EXPECT_NEAR(page.width_mm, 220, 0.4);
    EXPECT_NEAR(page.height_mm, 127, 0.4);

    // Postal codes: one full-width digit in each box, groups of three and four.
    const double recipientBoxes[] = {70, 79, 88, 98, 107, 116, 125};
    const double senderBoxes[] = {76.5, 82, 87.5, 94.5, 100, 105.5, 111};
    const QString recipientCode = QStringLiteral("１２３４５６７");
    const QString senderCode = QStringLiteral("７６５４３２１");
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        expectWordAt(page, recipientCode.mid(k, 1), recipientBoxes[k], 8);
        expectWordAt(page, senderCode.mid(k, 1), senderBoxes[k], 57);
    }
    // Phones in full-width; an address line exactly as typed.
    expectWordAt(page, QStringLiteral("０３－１２３４－５６７８"), 74.5, 50);
    expectWordAt(page, QStringLiteral("０６－９８７６－５４３２"), 74.5, 90);
    expectWordAt(page, QStringLiteral("東京都見本区見本町一丁目"), 64.5, 21);
    // The same-destination number above the form's edge, which the origin brings to the top.
    expectWordAt(page, QStringLiteral("1234"), 155, -3);
    expectWordAt(page, QStringLiteral("9012"), 190, -3);
    // The never-shown right note lines, one under the other from y 105.
    expectWordAt(page, QStringLiteral("右下の一行目"), 127, 105);
    const QList<PdfWord> third = wordsOf(page, QStringLiteral("右下の三行目"));
    ASSERT_EQ(third.size(), 1);
    EXPECT_NEAR(third[0].x_mm, 127 + originX, test::placeTolerance_mm);
    EXPECT_GT(third[0].y_mm, 105 + originY + 2 * 11 * pointToMm);
    // Dates and charges in their cells.
    expectWordAt(page, QStringLiteral("25"), 173.5, 18.5);
    expectWordAt(page, QStringLiteral("12"), 195.5, 25);
    // The postage typed as 1,100 prints as the amount it is read as.
    expectWordAt(page, QStringLiteral("1100"), 136.5, 87.5);
    expectWordAt(page, QStringLiteral("7"), 41, 86);
}

// The marks: 希望しない's circle at 196.7, 必要 and 持込, and three handling marks on y 39.5.
TEST_F(OrdinaryPdfTest, MarksOfTheSample) {
    const auto model = openedWaybill(samplePath());
    const QList<PdfPage> pages = printToPdf(*model, QStringLiteral("marks.pdf"));
    ASSERT_EQ(pages.size(), 1);
    const QList<PdfWord> circles = wordsOf(pages[0], QStringLiteral("○"));
    QList<std::pair<double, double>> places;
    for (const PdfWord& circle : circles)
        places.append({circle.x_mm - originX, circle.y_mm - originY});
    const QList<std::pair<double, double>> expected = {
        {196.7, 31.5}, {135, 9}, {192.5, 64.4}, {140.5, 39.5}, {154.35, 39.5}, {195.9, 39.5}};
    ASSERT_EQ(places.size(), expected.size());
    for (const auto& [x, y] : expected) {
        const bool found = std::any_of(places.begin(), places.end(), [&](const auto& p) {
            return std::hypot(p.first - x, p.second - y) <= test::placeTolerance_mm;
        });
        EXPECT_TRUE(found) << "no mark at " << x << ", " << y;
    }
}

// 林檎\n蜜柑: two lines, shrunk to fit 9 mm, the pair centred in the band 44 to 62.
TEST_F(OrdinaryPdfTest, ItemNameInTwoLinesCentredInItsBand) {
    const auto model = openedWaybill(samplePath());
    const QList<PdfPage> pages = printToPdf(*model, QStringLiteral("item.pdf"));
    ASSERT_EQ(pages.size(), 1);
    const QList<PdfWord> first = wordsOf(pages[0], QStringLiteral("林檎"));
    const QList<PdfWord> second = wordsOf(pages[0], QStringLiteral("蜜柑"));
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_NEAR(first[0].x_mm, 137 + originX, test::placeTolerance_mm);
    EXPECT_NEAR(second[0].x_mm, 137 + originX, test::placeTolerance_mm);
    EXPECT_GT(second[0].y_mm, first[0].bottom_mm - 0.5);
    const double top = first[0].y_mm - originY, bottom = second[0].bottom_mm - originY;
    EXPECT_NEAR((top + bottom) / 2, 44 + 18 / 2.0, 0.5);
    EXPECT_LE(bottom - top, 9 + 0.5);
    // Below the 14 pt it starts from: two lines of 14 pt would not fit the 9 mm.
    EXPECT_LT(first[0].bottom_mm - first[0].y_mm, 14 * pointToMm);
}

// The fitted name keeps 14 pt when it fits and shrinks to its 63 mm when it does not.
TEST_F(OrdinaryPdfTest, FittedNameNeverEnlarges) {
    const auto model = openedWaybill(samplePath());
    model->setField(RecipientName, QStringLiteral("見本"));
    model->setField(SenderName,
                    QStringLiteral("株式会社見本商事東京本社営業本部第一営業部第二課見本太郎"));
    model->setField(Remark, QStringLiteral("天地"));
    const QList<PdfPage> pages = printToPdf(*model, QStringLiteral("names.pdf"));
    ASSERT_EQ(pages.size(), 1);
    const QList<PdfWord> shortName = wordsOf(pages[0], QStringLiteral("見本"));
    const QList<PdfWord> longName = wordsOf(
        pages[0], QStringLiteral("株式会社見本商事東京本社営業本部第一営業部第二課見本太郎"));
    const QList<PdfWord> remark = wordsOf(pages[0], QStringLiteral("天地"));
    ASSERT_EQ(shortName.size(), 1);
    ASSERT_EQ(longName.size(), 1);
    ASSERT_EQ(remark.size(), 1);
    const double height14 = remark[0].bottom_mm - remark[0].y_mm; // a fitting remark: 14 pt
    EXPECT_NEAR(shortName[0].bottom_mm - shortName[0].y_mm, height14, 0.05);
    EXPECT_LT(longName[0].bottom_mm - longName[0].y_mm, height14 * 0.9);
    EXPECT_NEAR(longName[0].x_mm, 64.5 + originX, test::placeTolerance_mm);
    EXPECT_LE(longName[0].right_mm - longName[0].x_mm, 63 + test::placeTolerance_mm);
    EXPECT_GT(longName[0].right_mm - longName[0].x_mm, 63 * 0.9);
}

TEST_F(OrdinaryPdfTest, NoTimeBandNoMarkAndNoSameDestinationNumberNothingOnTop) {
    const auto model = openedWaybill(samplePath());
    model->clearOptionGroup(Option2);
    for (int field : {SameDestinationNumber1, SameDestinationNumber2, SameDestinationNumber3})
        model->setField(field, QString());
    const QList<PdfPage> pages = printToPdf(*model, QStringLiteral("none.pdf"));
    ASSERT_EQ(pages.size(), 1);
    for (const PdfWord& word : pages[0].words) {
        EXPECT_GT(word.y_mm, 2.5) << word.text.toStdString(); // nothing at the top edge
        if (word.text == QLatin1String("○")) {
            EXPECT_GT(std::abs(word.y_mm - (31.5 + originY)), 1) << "a time-band mark";
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The real editor window: a waybill typed and chosen there, saved through its open/save panel and
// printed through its toolbar, prints the same through vrparcel-print --kind ordinary from the
// saved file: the same words at the same places, on the same paper, with the same copies.
TEST_F(OrdinaryPdfTest, WaybillSavedByTheEditorPrintsTheSameThroughVrparcelPrint) {
    const QDir temp(dir_.path());
    ASSERT_TRUE(temp.mkpath(QStringLiteral("Apps/Parcel")));
    ASSERT_TRUE(temp.mkpath(QStringLiteral("root/Add_Data")));
    ASSERT_TRUE(temp.mkpath(QStringLiteral("config/Parcel")));
    ASSERT_TRUE(temp.mkpath(QStringLiteral("pdf")));
    Folders folders;
    folders.programFolder = temp.filePath(QStringLiteral("Apps/Parcel"));
    folders.rootFolder = temp.filePath(QStringLiteral("root")) + QLatin1Char('/');
    folders.dataFolder =
        folders.rootFolder + QStringLiteral("Add_Data/") + ordinaryKind().dataSubfolder;
    folders.perUserFolder = temp.filePath(QStringLiteral("config/Parcel"));
    folders.settingsFile = folders.perUserFolder + QStringLiteral("/yuuP04.ini");
    {
        // The saved waybills are offered only beside the address book.
        QFile addressBook(addressBookProgram(folders.programFolder));
        ASSERT_TRUE(addressBook.open(QIODevice::WriteOnly));
    }

    const auto model = openedWaybill(samplePath());
    ScriptedDialogs dialogs;
    RecordingShell shell;
    MainWindow window(*model, WindowServices{dialogs, shell, folders, false, temp.filePath("pdf")});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Typed and clicked as the user does.
    auto* name = window.findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(RecipientName));
    ASSERT_TRUE(name);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Mihon, Hanako"));
    auto* remark = window.findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(Remark));
    ASSERT_TRUE(remark);
    remark->selectAll();
    QTest::keyClicks(remark, QStringLiteral("Fragile"));
    auto* band = window.findChild<QAbstractButton*>(QStringLiteral("Option2(3)"));
    ASSERT_TRUE(band);
    QTest::mouseClick(band, Qt::LeftButton);
    ASSERT_EQ(model->selectedOption(Option2), 3);
    model->setSetting(Setting::OffsetDown, QStringLiteral("1.5"));
    model->setSetting(Setting::OffsetRight, QStringLiteral("-2"));
    window.copiesBox()->selectAll();
    QTest::keyClicks(window.copiesBox(), QStringLiteral("2"));
    ASSERT_EQ(model->setting(Setting::Copies), QStringLiteral("2"));

    // Saved through the open/save panel under the proposed name, the recipient's.
    auto release = [&](int index) {
        ImageButton* image = window.image(index);
        ASSERT_TRUE(image) << index;
        QTest::mouseRelease(image, Qt::LeftButton, {}, image->rect().center());
    };
    release(ordinaryKind().saveImage);
    auto* saveName = window.findChild<QLineEdit*>(QStringLiteral("TextMMM"));
    ASSERT_TRUE(saveName && saveName->isVisible());
    EXPECT_EQ(saveName->text(), QStringLiteral("Mihon, Hanako"));
    QTest::keyClick(saveName, Qt::Key_Return);
    const QString saved = folders.dataFolder + QStringLiteral("/Mihon, Hanako");
    ASSERT_TRUE(QFileInfo(saved).isFile());
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // Printed through the toolbar's 印刷 on the built-in PDF printer.
    release(2);
    const QString fromWindowPdf = window.printCommands()->lastPdf();
    ASSERT_FALSE(fromWindowPdf.isEmpty());

    QProcess tool;
    tool.start(QStringLiteral(VR_BIN_DIR "/vrparcel-print"),
               {QStringLiteral("--kind"), QStringLiteral("ordinary"), QStringLiteral("--copies"),
                QStringLiteral("2"), QStringLiteral("--pdf"),
                dir_.filePath(QStringLiteral("tool.pdf")), saved});
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    const QList<PdfPage> fromWindow = test::pdfWords(fromWindowPdf);
    const QList<PdfPage> fromTool = test::pdfWords(dir_.filePath(QStringLiteral("tool.pdf")));
    ASSERT_EQ(fromWindow.size(), 2);
    ASSERT_EQ(fromTool.size(), 2);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(fromTool[p].width_mm, fromWindow[p].width_mm, 0.01);
        EXPECT_NEAR(fromTool[p].height_mm, fromWindow[p].height_mm, 0.01);
        ASSERT_EQ(test::texts(fromTool[p]), test::texts(fromWindow[p]));
        for (qsizetype i = 0; i < fromTool[p].words.size(); ++i) {
            EXPECT_NEAR(fromTool[p].words[i].x_mm, fromWindow[p].words[i].x_mm, 0.01) << i;
            EXPECT_NEAR(fromTool[p].words[i].y_mm, fromWindow[p].words[i].y_mm, 0.01) << i;
        }
    }
    // What was typed and chosen is on paper, moved by the offsets: 1.5 mm down and 2 mm left.
    expectWordAt(fromTool[0], QStringLiteral("Mihon,"), 64.5 - 2, 43 + 1.5);
    expectWordAt(fromTool[0], QStringLiteral("Fragile"), 137 - 2, 68 + 1.5);
    expectWordAt(fromTool[0], QStringLiteral("○"), 166.6 - 2, 31.5 + 1.5); // 16～18
}

} // namespace
} // namespace vr
