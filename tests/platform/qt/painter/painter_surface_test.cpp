// The painter surface and the Qt measurer on real devices: text lands where the engine says, with
// the form's typeface, and a fitted text fits on paper.
#include "core/kind/editor_kind.h"
#include "core/model/waybill_model.h"
#include "core/print/print_engine.h"
#include "platform/qt/fonts.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/print_font.h"
#include "platform/qt/qt_text_measurer.h"

#include "tests/support/ink_box.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace vr {
namespace {

const QString gothic = QStringLiteral("ＭＳ Ｐゴシック");
// The dpi the sheets and their font metrics use; dotsPerMm is 600 / 25.4, about 23.62 dots to the
// millimetre, and every pixel-to-mm conversion below goes through it.
constexpr int dpi = 600;
constexpr double dotsPerMm = dpi / 25.4;
// How far ink may stand from where it belongs: well under the width of a digit box's border.
constexpr double tolerance_mm = 0.3;

// Chooses the offscreen platform only when none is set, so the tests run without a display but a
// caller's choice stands. The statics create the one QGuiApplication on the first call and keep it
// for the whole process. The font substitutes are installed after it exists.
void ensureApplication() {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "test_print_painter";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    installFontSubstitutes();
}

// A white sheet, 120 by 60 mm at 600 dpi.
QImage sheet() {
    // 120 × 23.62 is 2834.6, truncated to 2834 pixels; 60 mm gives 1417.
    QImage image(int(120 * dotsPerMm), int(60 * dotsPerMm), QImage::Format_RGB32);
    // Stores the resolution in the image (600 / 0.0254 is about 23622 dots per metre), so
    // QFontMetricsF and the painter on this device scale points at 600 dpi.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

// Where a glyph's ink should be when its line box's top-left corner is at the point, worked out
// from the substituted face's own metrics rather than through the surface.
QRectF expectedInk(const QString& text, double size_pt, QPointF at_mm, const QImage& image) {
    // Builds the IPA face directly rather than through printFont, so a wrong typeface mapping in
    // the surface would show up as a mismatch.
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSizeF(size_pt);
    const QFontMetricsF metrics(font, &image);
    const QRectF ink = metrics.tightBoundingRect(text);
    const double left = at_mm.x() * dotsPerMm + ink.left();
    // The line box's top plus the ascent is the baseline; tightBoundingRect's top is negative
    // above the baseline, so adding it gives the ink's upper edge.
    const double top = at_mm.y() * dotsPerMm + metrics.ascent() + ink.top();
    return {left / dotsPerMm, top / dotsPerMm, ink.width() / dotsPerMm, ink.height() / dotsPerMm};
}

double lineHeight_mm(double size_pt, const QImage& image) {
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSizeF(size_pt);
    return QFontMetricsF(font, &image).height() / dotsPerMm;
}

// All four edges are checked separately, so a box of the right size in the wrong place fails, and
// so does one that is too wide or too narrow.
void expectNear(const QRectF& actual, const QRectF& expected) {
    EXPECT_NEAR(actual.left(), expected.left(), tolerance_mm);
    EXPECT_NEAR(actual.top(), expected.top(), tolerance_mm);
    EXPECT_NEAR(actual.right(), expected.right(), tolerance_mm);
    EXPECT_NEAR(actual.bottom(), expected.bottom(), tolerance_mm);
}

class PainterSurfaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApplication(); }
};

TEST_F(PainterSurfaceTest, FormTypefaceIsDrawnWithTheIpaFace) {
    // QFontInfo reports the family the font really resolved to, which is the face that will be
    // drawn.
    EXPECT_EQ(QFontInfo(printFont(gothic, 12)).family(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(QFontInfo(printFont(QStringLiteral("ＭＳ Ｐ明朝"), 12)).family(),
              QStringLiteral("IPAPMincho"));
}

TEST_F(PainterSurfaceTest, TextLineBoxHasItsTopLeftCornerAtThePoint) {
    QImage image = sheet();
    {
        // The block destroys the surface before inkBox reads the image.
        PainterSurface surface(image, gothic);
        surface.setFontSize(16);
        surface.drawText(QStringLiteral("■"), {31, 15.7});
        surface.end();
        EXPECT_FALSE(surface.failed());
    }
    // inkBox gives the ink's bounding box in millimetres, or nothing on a blank sheet, which the
    // ASSERT stops on.
    const auto ink = inkBox(image, dotsPerMm);
    ASSERT_TRUE(ink);
    expectNear(*ink, expectedInk(QStringLiteral("■"), 16, {31, 15.7}, image));
}

TEST_F(PainterSurfaceTest, StackedLineStartsOneLineHeightLower) {
    QImage image = sheet();
    PainterSurface surface(image, gothic);
    surface.setFontSize(11);
    surface.drawText(QStringLiteral("■"), {10, 10});
    // The y where the first line's box ends. The second glyph is drawn there in another column so
    // its ink can be found on its own.
    const double lineEnd = surface.lineEndY_mm();
    surface.drawText(QStringLiteral("■"), {40, lineEnd});
    surface.end();

    // The surface's line end must be the face's full line height below the first line's top: 10 mm
    // plus the line height at 11 pt.
    EXPECT_NEAR(lineEnd, 10 + lineHeight_mm(11, image), 0.01);
    // Searches only the 35–55 mm strip, so the first glyph at x 10 mm is not counted.
    const auto second = inkBox(image, dotsPerMm, {35, 0, 20, 60});
    ASSERT_TRUE(second);
    expectNear(*second, expectedInk(QStringLiteral("■"), 11, {40, lineEnd}, image));
}

TEST_F(PainterSurfaceTest, PageMarkIsTheOneMillimetreDiagonalAtTheCorner) {
    QImage image = sheet();
    PainterSurface surface(image, gothic);
    surface.drawLine({0, 0}, {1, 1});
    surface.end();
    const auto ink = inkBox(image, dotsPerMm);
    ASSERT_TRUE(ink);
    EXPECT_NEAR(ink->left(), 0, 0.1);
    EXPECT_NEAR(ink->top(), 0, 0.1);
    EXPECT_NEAR(ink->right(), 1, 0.1);
    EXPECT_NEAR(ink->bottom(), 1, 0.1);
}

TEST_F(PainterSurfaceTest, FittedTextFitsItsBoxOnPaper) {
    EditorKind kind;
    // A kind with one field and a layout with one fitted row: it starts at 14 pt from (10, 20) mm
    // and may be 40 mm wide, so its ink must end by 50 mm.
    kind.fields = QList<FieldSpec>(1);
    WaybillModel model(kind);
    model.setField(0, QStringLiteral("東京都千代田区霞が関一丁目二番三号中央合同庁舎"));
    const PrintLayout layout{
        {}, {FittedTextRow{.field = 0, .at = {10, 20}, .startSize_pt = 14, .widthLimit_mm = 40}}};

    QImage image = sheet();
    // The measurer uses the same image as the surface, so the width it fits to is the width that
    // is drawn.
    const QtTextMeasurer measurer(gothic, image);
    PainterSurface surface(image, gothic);
    printOneWaybill(model, layout, surface, measurer);
    surface.end();

    // The search region runs from 5 to 115 mm across and 5 to 55 mm down, with a 5 mm margin on
    // each side of the sheet.
    const auto ink = inkBox(image, dotsPerMm, {5, 5, 110, 50});
    ASSERT_TRUE(ink);
    EXPECT_NEAR(ink->left(), 10, 0.5);
    EXPECT_LE(ink->right(), 50 + tolerance_mm);
    // Shrunk to the limit, not beyond: only the side bearings of the outer glyphs stay blank.
    EXPECT_GE(ink->width(), 38.5);
}

TEST_F(PainterSurfaceTest, QtMeasurerGivesTheWidestLineAndEveryLinesHeightInMillimetres) {
    const QImage image = sheet();
    const QtTextMeasurer measurer(gothic, image);
    QFont face(QStringLiteral("IPAPGothic"));
    face.setPointSizeF(12);
    const QFontMetricsF metrics(face, &image);
    const QString shortLine = QStringLiteral("あ"), longLine = QStringLiteral("あいうえお");

    // Three lines: the width is the widest line's and the height counts each line, so it is three
    // line heights even though two lines repeat.
    const TextExtent extent = measurer.measure({shortLine, longLine, shortLine}, 12);
    EXPECT_NEAR(extent.width_mm, metrics.horizontalAdvance(longLine) / dotsPerMm, 0.05);
    EXPECT_NEAR(extent.height_mm, 3 * lineHeight_mm(12, image), 0.01);
    // Kana of the IPA face are a little under one em (12 pt is 4.23 mm) wide each.
    EXPECT_GT(extent.width_mm, 5 * 3.0);
    EXPECT_LT(extent.width_mm, 5 * 4.3);
}

TEST_F(PainterSurfaceTest, PdfGetsOnePagePerNewPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("waybill.pdf"));
    {
        QPdfWriter pdf(path);
        // A 220 × 127 mm page with no margins at 1200 dpi.
        pdf.setPageSize(QPageSize(QSizeF(220, 127), QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(1200);
        PainterSurface surface(pdf, gothic);
        // newPage is called only between pages, so three rounds make three pages and no blank one.
        for (int page = 0; page < 3; ++page) {
            if (page > 0) {
                surface.newPage();
            }
            surface.drawLine({0, 0}, {1, 1});
            surface.setFontSize(12);
            surface.drawText(QStringLiteral("１２３"), {31, 15.7});
        }
        surface.end();
        EXPECT_FALSE(surface.failed());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromLatin1(file.readAll());
    // Counts page objects. The lookahead keeps out "/Pages", the page tree node, and longer names,
    // so each page is counted once.
    EXPECT_EQ(content.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))), 3);
}

// Only a font size is set and nothing is drawn. The test expects that end() then leaves no file at
// the path.
TEST_F(PainterSurfaceTest, NothingPrintedOpensNoDocument) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("empty.pdf"));
    {
        QPdfWriter pdf(path);
        PainterSurface surface(pdf, gothic);
        surface.setFontSize(12);
        surface.end();
    }
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace vr
