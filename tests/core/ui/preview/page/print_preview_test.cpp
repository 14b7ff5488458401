// The print preview: its page is the print engine's page on the printer it previews, and what it
// shows of each kind.
#include "cod/cod_kind.h"
#include "cod/settings_layout.h"
#include "collect/collect_kind.h"
#include "collect/settings_layout.h"
#include "core/files/settings_reader.h"
#include "core/model/waybill_model.h"
#include "core/print/form_sketch.h"
#include "core/print/pre_check.h"
#include "core/print/print_engine.h"
#include "core/print/print_layout.h"
#include "core/print/recording_surface.h"
#include "core/ui/editor_context.h"
#include "core/ui/print_commands.h"
#include "core/ui/print_preview.h"
#include "ordinary/ordinary_kind.h"
#include "ordinary/settings_layout.h"
#include "platform/qt/fonts.h"
#include "platform/qt/print_run.h"
#include "platform/qt/printer_driver.h"
#include "platform/qt/printers.h"
#include "platform/qt/qt_text_measurer.h"
#include "tests/support/pdf_words.h"
#include "tests/support/scripted_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vr {
namespace {

struct KindCase {
    const char* name;
    const EditorKind& (*kind)();
    const SettingsLayout& (*layout)();
};

const KindCase kinds[] = {
    {"cod", &cod::codKind, &cod::settingsLayout},
    {"ordinary", &ordinary::ordinaryKind, &ordinary::settingsLayout},
    {"collect", &collect::collectKind, &collect::settingsLayout},
};

class PrintPreviewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "test_print_preview";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
        installFontSubstitutes();
    }

    // The kind's sample waybill, on the built-in PDF printer.
    static std::unique_ptr<WaybillModel> sample(const KindCase& c) {
        auto model = std::make_unique<WaybillModel>(c.kind());
        model->setPrinters(installedPrinterNames(), defaultPrinterName());
        const QString path =
            QStringLiteral(VR_SOURCE_DIR "/resources/samples/%1-sample.txt").arg(c.name);
        EXPECT_EQ(readSettingsFile(*model, path, c.layout(), StoredFile::SavedWaybill, false),
                  SettingsReadResult::Read);
        model->setSetting(Setting::Printer, builtInPdfPrinterName());
        return model;
    }

    QTemporaryDir dir_;
};

// The page the preview draws is the page the PDF printer prints: the same operations, at the same
// points and sizes, as the print engine gives a recording surface set up as that printer; and
// each single character of it stands at its place in the PDF the print run writes.
TEST_F(PrintPreviewTest, PageIsThePrintEnginesPage) {
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(c.name);
        auto model = sample(c);
        model->setSetting(Setting::OffsetRight, QStringLiteral("-1.5"));
        model->setSetting(Setting::OffsetDown, QStringLiteral("2"));
        const PreviewPage page = renderPreview(*model);
        ASSERT_FALSE(page.image.isNull());

        QtPrinterDriver pdf(builtInPdfPrinterName());
        const QString typeface = applyPrintSetup(*model, pdf);
        const QtTextMeasurer measurer(typeface, pdf.printer());
        RecordingSurface engine(measurer);
        printOneWaybill(*model, *model->kind().printLayout, engine, measurer, [] { return false; });
        EXPECT_EQ(page.trace, engine.trace());

        const QString out = dir_.filePath(QStringLiteral("%1.pdf").arg(c.name));
        model->setSetting(Setting::Copies, QStringLiteral("1"));
        PrintRun run(builtInPdfPrinterName(), out);
        ASSERT_TRUE(run.setUp(*model));
        run.printWaybill(*model, *model->kind().printLayout);
        ASSERT_TRUE(run.finish());
        const QList<test::PdfPage> pages = test::pdfWords(out);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_NEAR(pages.front().width_mm, page.area.paperWidth_mm, 0.2);
        EXPECT_NEAR(pages.front().height_mm, page.area.paperHeight_mm, 0.2);
        int digits = 0;
        for (const SurfaceOp& op : engine.texts()) {
            if (op.text.size() == 1 && op.text.front().isDigit() &&
                op.text.front().unicode() < 128) {
                ++digits;
                EXPECT_LT(test::distanceToNearest(pages.front(), op.text, op.at.x_mm, op.at.y_mm),
                          test::placeTolerance_mm)
                    << op.text.toStdString() << " at " << op.at.x_mm << ", " << op.at.y_mm;
            }
        }
        EXPECT_GE(digits, 3);
    }
}

// Text running off the paper shows in the grey border around it, and the list under the page
// names it; the window's zoom redraws the page larger.
TEST_F(PrintPreviewTest, WindowShowsThePageAndItsWarnings) {
    const QString shots = qEnvironmentVariable("VR_PREVIEW_SHOTS");
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(c.name);
        auto model = sample(c);
        // Pushed 60 mm to the right: the right part of the form leaves the paper.
        model->setSetting(Setting::OffsetRight, QStringLiteral("60"));
        ScriptedDialogs dialogs;
        RecordingShell shell;
        const EditorContext context{*model, dialogs, shell, Folders{}, dir_.path()};
        PrintCommands commands(context);
        PrintPreview preview(context, commands);
        preview.show();

        const PreviewPage& page = preview.shown();
        ASSERT_FALSE(page.warnings.isEmpty());
        EXPECT_TRUE(losesText(page.warnings));
        EXPECT_EQ(preview.warnings()->count(), page.warnings.size());
        EXPECT_EQ(preview.warnings()->item(0)->text(), warningText(page.warnings.front()));

        // Some ink lies in the border beyond the paper's right edge.
        const double dotsPerMm = page.image.dotsPerMeterX() / 1000.0;
        const int edge = int((previewBorder_mm + page.area.paperWidth_mm) * dotsPerMm) + 2;
        bool inkBeyond = false;
        for (int x = edge; x < page.image.width() && !inkBeyond; ++x) {
            for (int y = 0; y < page.image.height() && !inkBeyond; ++y) {
                inkBeyond = qGray(page.image.pixel(x, y)) < 60;
            }
        }
        EXPECT_TRUE(inkBeyond);

        // It opens at a zoom at which the whole page fits the screen.
        preview.zoom()->setCurrentIndex(preview.zoom()->findData(100));
        const int width100 = preview.shown().image.width();
        preview.zoom()->setCurrentIndex(preview.zoom()->findData(200));
        EXPECT_NEAR(preview.shown().image.width(), 2 * width100, 2);
        preview.zoom()->setCurrentIndex(preview.zoom()->findData(100));
        // The form sketch under the page changes the picture, not the page's operations.
        const PreviewPage without = preview.shown();
        preview.formDrawing()->setChecked(true);
        EXPECT_EQ(preview.shown().trace, without.trace);
        EXPECT_NE(preview.shown().image, without.image);
        if (!shots.isEmpty()) {
            preview.resize(1000, 640);
            preview.grab().save(QDir(shots).filePath(QStringLiteral("preview-%1.png").arg(c.name)));
        }
        // Nothing was printed or said by looking.
        EXPECT_TRUE(dialogs.shown.isEmpty());
    }
}

// The form under the page is sketched from the layout rows: at offsets 0 every printed text of
// the sample starts in a box or room of its own field, every mark on a circle or tick place of
// its own, so the page and the sketch can never disagree; only the sketch's lines are drawn.
TEST_F(PrintPreviewTest, SketchIsDrawnFromTheLayoutRows) {
    const QString shots = qEnvironmentVariable("VR_PREVIEW_SHOTS");
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(c.name);
        auto model = sample(c);
        const QList<SketchShape> sketch = formSketch(c.kind());
        ASSERT_FALSE(sketch.isEmpty());
        QtPrinterDriver pdf(builtInPdfPrinterName());
        const QString typeface = applyPrintSetup(*model, pdf);
        const QtTextMeasurer measurer(typeface, pdf.printer());
        int texts = 0;
        for (const PlacedText& placed : placeTexts(*model, *c.kind().printLayout, measurer)) {
            if (placed.op.text.trimmed().isEmpty())
                continue;
            ++texts;
            const bool inItsShape =
                std::any_of(sketch.cbegin(), sketch.cend(), [&](const SketchShape& shape) {
                    const bool same = placed.field >= 0
                                          ? shape.field == placed.field
                                          : shape.field < 0 && shape.name == placed.name;
                    constexpr double hair_mm = 0.01;
                    return same && placed.op.at.x_mm >= shape.at.x_mm - hair_mm &&
                           placed.op.at.x_mm <= shape.at.x_mm + shape.at.width_mm &&
                           placed.op.at.y_mm >= shape.at.y_mm - hair_mm &&
                           placed.op.at.y_mm <= shape.at.y_mm + shape.at.height_mm;
                });
            EXPECT_TRUE(inItsShape)
                << placed.role.toStdString() << " " << placed.op.text.toStdString() << " at "
                << placed.op.at.x_mm << ", " << placed.op.at.y_mm;
        }
        EXPECT_GT(texts, 20);

        // The sketch's red is on the page only with 用紙の図.
        const auto sketchDots = [](const QImage& image) {
            int dots = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb dot = image.pixel(x, y);
                    dots += qRed(dot) > qGreen(dot) + 40 && qRed(dot) > qBlue(dot) + 40 ? 1 : 0;
                }
            }
            return dots;
        };
        PreviewOptions on;
        on.formSketch = true;
        const PreviewPage sketched = renderPreview(*model, on);
        PreviewOptions off;
        off.formSketch = false;
        EXPECT_EQ(sketchDots(renderPreview(*model, off).image), 0);
        EXPECT_GT(sketchDots(sketched.image), 1000);
        if (!shots.isEmpty()) {
            ScriptedDialogs dialogs;
            RecordingShell shell;
            const EditorContext context{*model, dialogs, shell, Folders{}, dir_.path()};
            PrintCommands commands(context);
            PrintPreview preview(context, commands);
            preview.formDrawing()->setChecked(true);
            preview.show();
            QApplication::processEvents();
            // As it opens: whole on the screen, at the zoom that fits.
            preview.grab().save(
                QDir(shots).filePath(QStringLiteral("opened-window-%1.png").arg(c.name)));
            preview.zoom()->setCurrentIndex(preview.zoom()->findData(150));
            preview.grab().save(
                QDir(shots).filePath(QStringLiteral("sketch-window-%1.png").arg(c.name)));
            on.dotsPerMm = 8;
            renderPreview(*model, on)
                .image.save(QDir(shots).filePath(QStringLiteral("sketch-%1.png").arg(c.name)));
        }
    }
}

// The empty waybill of each kind: nothing to warn about, and the list says so.
TEST_F(PrintPreviewTest, EmptyWaybillHasNoWarnings) {
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(c.name);
        WaybillModel model(c.kind());
        model.setPrinters(installedPrinterNames(), defaultPrinterName());
        model.setSetting(Setting::Printer, builtInPdfPrinterName());
        model.setSetting(Setting::PaperSize, QStringLiteral("256"));
        model.setSetting(Setting::PaperWidth, QStringLiteral("220"));
        model.setSetting(Setting::PaperHeight, QStringLiteral("127"));
        model.setSetting(Setting::OffsetRight, QStringLiteral("0"));
        model.setSetting(Setting::OffsetDown, QStringLiteral("0"));
        ScriptedDialogs dialogs;
        RecordingShell shell;
        const EditorContext context{model, dialogs, shell, Folders{}, dir_.path()};
        PrintCommands commands(context);
        PrintPreview preview(context, commands);
        EXPECT_TRUE(preview.shown().warnings.isEmpty())
            << warningLine(preview.shown().warnings.value(0)).toStdString();
        ASSERT_EQ(preview.warnings()->count(), 1);
        EXPECT_EQ(preview.warnings()->item(0)->text(), QStringLiteral("問題はありません。"));
    }
}

} // namespace
} // namespace vr
