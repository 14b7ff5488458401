// The calibration sheet printed on the built-in PDF printer and read back: the places its labels
// state (pdftotext) and the crosses found in the rendered page (pdftoppm), every cross within a
// tenth of a millimetre of its stated place moved by the offsets, in every kind.
#include "cod/cod_kind.h"
#include "collect/collect_kind.h"
#include "core/model/waybill_model.h"
#include "core/print/calibration_sheet.h"
#include "ordinary/ordinary_kind.h"
#include "platform/qt/fonts.h"
#include "platform/qt/print_run.h"
#include "platform/qt/printers.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace vr;

namespace {

// At 600 dpi one dot is 25.4 / 600 ≈ 0.042 mm, so a cross's centre can be measured well inside the
// 0.1 mm tolerance below.
constexpr int dpi = 600;
constexpr double dotsPerMm = dpi / 25.4;
constexpr double tolerance_mm = 0.1;

class CalibrationPdf : public ::testing::Test {
protected:
    // Uses the offscreen platform unless one is already chosen, so the suite needs no display.
    // argc, argv and the application are static because QGuiApplication keeps references to argc
    // and argv and must outlive every test; it is built once for the suite, before the fonts are
    // installed.
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_calibration_pdf";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
        installFontSubstitutes();
    }
    // A fresh folder per test for the PDFs and their PNG renderings, deleted with the fixture.
    QTemporaryDir dir_;
};

// Gives an empty string after a two-minute timeout or a non-zero exit. statedPlaces then finds no
// labels, and the count assertion fails.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Every place the page's labels state, as the user reads it.
QList<PointMm> statedPlaces(const QString& pdf) {
    QList<PointMm> places;
    // Captures two signed decimals, taken as x then y. The \s* lets the two halves of a label sit
    // on separate lines of the raw text.
    static const QRegularExpression label(QStringLiteral("横 (-?[0-9.]+) mm\\s*縦 (-?[0-9.]+) mm"));
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, "-"});
    for (auto match = label.globalMatch(text); match.hasNext();) {
        const auto m = match.next();
        places.append({m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return places;
}

// The middle of the dark line across one strip of the page: the ink-weighted mean position of
// the rows (or columns) that carry the line.
std::optional<double> lineCentre_mm(const QImage& page, double from_mm, double to_mm,
                                    double spanFrom_mm, double spanTo_mm, bool vertical) {
    // "Along" is the axis across which the line's position is measured: columns for a vertical
    // line, rows for a horizontal one. "Span" is the strip whose ink is summed at each position.
    const int limitAlong = vertical ? page.width() : page.height();
    const int limitSpan = vertical ? page.height() : page.width();
    const int a0 = std::max(0, int(from_mm * dotsPerMm));
    const int a1 = std::min(limitAlong - 1, int(to_mm * dotsPerMm));
    QList<double> ink;
    for (int a = a0; a <= a1; ++a) {
        double sum = 0;
        const int s0 = std::max(0, int(spanFrom_mm * dotsPerMm));
        const int s1 = std::min(limitSpan - 1, int(spanTo_mm * dotsPerMm));
        for (int s = s0; s <= s1; ++s) {
            const int grey = vertical ? qGray(page.pixel(a, s)) : qGray(page.pixel(s, a));
            // Darkness from 0 (white) to 1 (black), so each sum counts black-pixel equivalents in
            // one row or column of the strip.
            sum += (255 - grey) / 255.0;
        }
        ink.append(sum);
    }
    const double most = ink.isEmpty() ? 0 : *std::ranges::max_element(ink);
    // No row or column holds even one black pixel's worth of ink, or the window was empty: no line
    // is there.
    if (most < 1)
        return std::nullopt;
    double weight = 0, moment = 0;
    for (int i = 0; i < ink.size(); ++i) {
        // Only rows holding at least a quarter of the peak ink count, which drops faint edge and
        // anti-aliasing dots. The weight is never zero, because the peak row (at least 1) always
        // passes.
        if (ink[i] >= most / 4) {
            weight += ink[i];
            // The +0.5 places each dot at its middle. For example, equal ink in dots 100 and 101
            // gives (100.5 + 101.5) / 2 = 101 dots, that is 101 / 23.62 ≈ 4.28 mm.
            moment += ink[i] * (a0 + i + 0.5);
        }
    }
    return moment / weight / dotsPerMm;
}

// The cross's centre near where it should be: its vertical arm's x across the strips above and
// below the centre, its horizontal arm's y across the strips left and right of it.
std::optional<PointMm> crossNear(const QImage& page, PointMm expected) {
    // The search window is 1.2 mm either side of the expected centre. Each strip runs from 0.6 mm
    // off the centre, clear of the other arm's ink at the crossing, to 0.5 mm short of the arm's
    // end.
    const double reach = 1.2, inner = 0.6, outer = crossArm_mm - 0.5;
    std::optional<double> x1 = lineCentre_mm(page, expected.x_mm - reach, expected.x_mm + reach,
                                             expected.y_mm - outer, expected.y_mm - inner, true);
    std::optional<double> x2 = lineCentre_mm(page, expected.x_mm - reach, expected.x_mm + reach,
                                             expected.y_mm + inner, expected.y_mm + outer, true);
    std::optional<double> y1 = lineCentre_mm(page, expected.y_mm - reach, expected.y_mm + reach,
                                             expected.x_mm - outer, expected.x_mm - inner, false);
    std::optional<double> y2 = lineCentre_mm(page, expected.y_mm - reach, expected.y_mm + reach,
                                             expected.x_mm + inner, expected.x_mm + outer, false);
    // One strip per axis is enough. x comes from the strip above, falling back to the one below; y
    // comes from the strip right of the centre, falling back to the left one.
    const std::optional<double> x = x1 ? x1 : x2;
    const std::optional<double> y = y2 ? y2 : y1;
    if (!x || !y)
        return std::nullopt;
    return PointMm{*x, *y};
}

// Pairs a name for the failure trace with the accessor of the kind under test.
struct KindRow {
    const char* name;
    const EditorKind& (*kind)();
};

TEST_F(CalibrationPdf, EveryCrossAtItsStatedPlaceMovedByTheOffsets) {
    const QList<KindRow> kinds = {{"cash-on-delivery", &cod::codKind},
                                  {"ordinary", &ordinary::ordinaryKind},
                                  {"freight-collect", &collect::collectKind}};
    const QString pdfPrinter = builtInPdfPrinterName();
    for (const KindRow& row : kinds) {
        // No offset, then 1 mm left and 2.5 mm down, so every cross must visibly move by exactly
        // these amounts.
        for (const OffsetsMm offsets : {OffsetsMm{0, 0}, OffsetsMm{-1, 2.5}}) {
            SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(offsets.right_mm) + ", " +
                         std::to_string(offsets.down_mm));
            WaybillModel model(row.kind());
            model.setPrinters({pdfPrinter}, pdfPrinter);
            model.setSetting(Setting::OffsetRight, offsetText(offsets.right_mm));
            model.setSetting(Setting::OffsetDown, offsetText(offsets.down_mm));
            // The kind name and the down offset (0 or 2.5) together keep each run's file apart.
            const QString pdf = dir_.filePath(
                QStringLiteral("%1-%2.pdf").arg(QString::fromUtf8(row.name)).arg(offsets.down_mm));
            const CalibrationSheet sheet = calibrationSheet(model.kind());
            PrintRun print(pdfPrinter, pdf);
            ASSERT_TRUE(print.setUp(model));
            print.printCalibrationSheet(model, sheet);
            ASSERT_TRUE(print.finish());

            const QList<PointMm> stated = statedPlaces(pdf);
            // One label per cross on the sheet, so no cross goes unchecked.
            ASSERT_EQ(stated.size(), sheet.crosses.size());
            const QString png = pdf + QStringLiteral(".png");
            // pdftoppm with -singlefile appends ".png" to the root it is given, hence the name
            // with those four characters chopped.
            run(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                 QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png.chopped(4)});
            const QImage page(png);
            ASSERT_FALSE(page.isNull());
            for (const PointMm place : stated) {
                // For example, a label stating 10, 20 with offsets −1 and 2.5 expects the cross at
                // 9, 22.5.
                const PointMm expected{place.x_mm + offsets.right_mm, place.y_mm + offsets.down_mm};
                const std::optional<PointMm> found = crossNear(page, expected);
                ASSERT_TRUE(found) << place.x_mm << ", " << place.y_mm;
                EXPECT_NEAR(found->x_mm, expected.x_mm, tolerance_mm) << place.y_mm;
                EXPECT_NEAR(found->y_mm, expected.y_mm, tolerance_mm) << place.x_mm;
            }
        }
    }
}

} // namespace
