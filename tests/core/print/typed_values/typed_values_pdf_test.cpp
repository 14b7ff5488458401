// Values typed the way people type them, printed for real on each kind's form: the built-in PDF
// printer's document read back with pdftotext, the words gathered along the row they belong to.
#include "cod/cod_kind.h"
#include "cod/print_layout.h"
#include "collect/collect_kind.h"
#include "collect/print_layout.h"
#include "core/files/settings_line_codec.h"
#include "core/model/waybill_model.h"
#include "core/print/fixed_pitch_measurer.h"
#include "core/print/pre_check.h"
#include "core/text/width.h"
#include "ordinary/ordinary_kind.h"
#include "ordinary/print_layout.h"
#include "platform/qt/fonts.h"
#include "platform/qt/print_run.h"
#include "platform/qt/printers.h"
#include "tests/support/pdf_words.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace vr {
namespace {

using test::PdfPage;
using test::PdfWord;

// A stretch of a row in layout millimetres, before the layout origin.
struct Span {
    double fromX_mm;
    double toX_mm;
    double y_mm;
};

// What each kind prints where: an amount field, the recipient's postal code and a phone that
// the form splits or cleans.
struct KindUnderTest {
    const char* name;
    const EditorKind& (*kind)();
    const PrintLayout& (*layout)();
    int amount;
    Span amountSpan;
    int postalCode;
    Span postalSpan;
};

const KindUnderTest kinds[] = {
    {"cod",
     &cod::codKind,
     &cod::printLayout,
     cod::CollectionAmount,
     {97, 140, 24.45},
     cod::RecipientPostalCode,
     {31, 80, 16.7}},
    {"ordinary",
     &ordinary::ordinaryKind,
     &ordinary::printLayout,
     ordinary::Postage,
     {136.5, 148.5, 87.5},
     ordinary::RecipientPostalCode,
     {70, 135, 8}},
    {"collect",
     &collect::collectKind,
     &collect::printLayout,
     collect::Postage,
     {140, 148.5, 75.5},
     collect::RecipientPostalCode,
     {70, 135, 8.5}},
};

struct AllGlyphs final : GlyphCheck {
    bool hasGlyph(char32_t) const override { return true; }
};

bool warns(const WaybillModel& model, const PrintLayout& layout, int field, PrintProblem problem) {
    const FixedPitchMeasurer measurer;
    const auto warnings =
        preCheck(model, layout, PrintArea::wholePaper(400, 300), measurer, AllGlyphs{});
    return std::any_of(warnings.begin(), warnings.end(), [&](const PrintWarning& w) {
        return w.field == field && w.problem == problem;
    });
}

class TypedValuesPdf : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_typed_values";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        installFontSubstitutes();
    }
    static void TearDownTestSuite() { app_.reset(); }

    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    PdfPage print(WaybillModel& model, const PrintLayout& layout) {
        const QString pdf = dir_.filePath(QStringLiteral("waybill%1.pdf").arg(++printed_));
        PrintRun run(builtInPdfPrinterName(), pdf);
        EXPECT_TRUE(run.setUp(model));
        run.printWaybill(model, layout);
        EXPECT_TRUE(run.finish());
        const QList<PdfPage> pages = test::pdfWords(pdf);
        EXPECT_EQ(pages.size(), 1);
        return pages.value(0);
    }

    // The words whose start lies on the span, left to right, joined and in half-width forms:
    // what a reader of that row of the form sees.
    static QString along(const PdfPage& page, PointMm origin, Span span) {
        QList<PdfWord> found;
        for (const PdfWord& word : page.words) {
            const double x = word.x_mm - origin.x_mm;
            const double y = word.y_mm - origin.y_mm;
            if (std::abs(y - span.y_mm) <= 1.2 && x >= span.fromX_mm - 0.5 && x <= span.toX_mm)
                found.append(word);
        }
        std::sort(found.begin(), found.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.x_mm < b.x_mm; });
        QString text;
        for (const PdfWord& word : found)
            text += word.text;
        return text::toHalfWidth(text);
    }

    static PdfWord first(const PdfPage& page, PointMm origin, Span span) {
        PdfWord best{};
        best.x_mm = 1e9;
        for (const PdfWord& word : page.words) {
            const double x = word.x_mm - origin.x_mm;
            const double y = word.y_mm - origin.y_mm;
            if (std::abs(y - span.y_mm) <= 3 && x >= span.fromX_mm - 4 && x <= span.toX_mm &&
                word.x_mm < best.x_mm)
                best = word;
        }
        return best;
    }

    QTemporaryDir dir_;
    int printed_ = 0;
    static inline std::unique_ptr<QApplication> app_;
};

// Amounts as people type them: the yen signs, the unit, the commas and blanks are passed over;
// a text that is still no number prints nothing and is warned about before printing.
TEST_F(TypedValuesPdf, AmountsPrintTheNumberTheyAreReadAs) {
    struct Case {
        const char* name;
        const char* typed;
        const char* printed; // "" prints nothing
        bool warned;
    };
    const Case cases[] = {
        {"plain", "5000", "5000", false},
        {"yen sign and comma", "¥5,000", "5000", false},
        {"unit after the number", "5000円", "5000", false},
        {"full-width yen sign, digits and comma", "￥５，０００", "5000", false},
        {"comma only", "5,000", "5000", false},
        {"half- and full-width blanks", " 5 000　", "5000", false},
        {"ten-thousands unit", "1.5万", "", true},
        {"letters", "abc", "", true},
    };
    for (const KindUnderTest& k : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + ": " + c.name);
            WaybillModel model(k.kind());
            model.setField(k.amount, QString::fromUtf8(c.typed));
            // The field keeps what was typed.
            EXPECT_EQ(model.field(k.amount), QString::fromUtf8(c.typed));
            EXPECT_EQ(warns(model, k.layout(), k.amount, PrintProblem::NotAnAmount), c.warned);
            const PdfPage page = print(model, k.layout());
            EXPECT_EQ(along(page, k.layout().origin, k.amountSpan), QString::fromUtf8(c.printed));
            if (k.amount == cod::CollectionAmount && k.kind == &cod::codKind) {
                // The remittance follows the amount as read, and prints in its own boxes.
                EXPECT_EQ(model.field(cod::RemittanceAmount), QString::fromUtf8(c.printed));
                EXPECT_EQ(along(page, k.layout().origin, {97, 140, 16.3}),
                          QString::fromUtf8(c.printed));
            }
        }
    }
}

// Postal codes keep all seven digits whatever separates them; more than the boxes take is
// warned about, never cut in silence.
TEST_F(TypedValuesPdf, PostalCodesFillTheirSevenBoxes) {
    struct Case {
        const char* name;
        const char* typed;
        const char* printed;
        bool warned;
    };
    const Case cases[] = {
        {"hyphen", "123-4567", "1234567", false},
        {"postal mark and hyphen", "〒123-4567", "1234567", false},
        {"blank", "123 4567", "1234567", false},
        {"full-width blank and digits", "１２３　４５６７", "1234567", false},
        {"postal mark and full-width hyphen", "〒１２３－４５６７", "1234567", false},
        {"long vowel mark", "123ー4567", "1234567", false},
        {"eight digits", "123-45678", "1234567", true},
    };
    for (const KindUnderTest& k : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + ": " + c.name);
            WaybillModel model(k.kind());
            model.setField(k.postalCode, QString::fromUtf8(c.typed));
            EXPECT_EQ(warns(model, k.layout(), k.postalCode, PrintProblem::TooManyForBoxes),
                      c.warned);
            const PdfPage page = print(model, k.layout());
            EXPECT_EQ(along(page, k.layout().origin, k.postalSpan), QString::fromUtf8(c.printed));
        }
    }
}

// Every hyphen mark an input method gives splits a phone as "-" does: in the freight-collect
// form's three cells, and out of the cash-on-delivery sender phone's boxes. The ordinary form
// prints its phones whole.
TEST_F(TypedValuesPdf, PhonesSplitAtEveryHyphenMark) {
    const char* hyphens[] = {"-", "－", "‐", "ー", "ｰ"};
    for (const char* hyphen : hyphens) {
        SCOPED_TRACE(hyphen);
        const QString h = QString::fromUtf8(hyphen);
        const QString phone =
            QStringLiteral("03") + h + QStringLiteral("1234") + h + QStringLiteral("5678");
        {
            WaybillModel model(collect::collectKind());
            model.setField(collect::RecipientPhone, phone);
            const PdfPage page = print(model, collect::printLayout());
            const PointMm origin = collect::printLayout().origin;
            EXPECT_EQ(along(page, origin, {75, 91, 50}), QStringLiteral("03"));
            EXPECT_EQ(along(page, origin, {91.5, 107, 50}), QStringLiteral("1234"));
            EXPECT_EQ(along(page, origin, {107.5, 130, 50}), QStringLiteral("5678"));
        }
        {
            WaybillModel model(cod::codKind());
            model.setField(cod::SenderPhone, phone);
            const PdfPage page = print(model, cod::printLayout());
            EXPECT_EQ(along(page, cod::printLayout().origin, {92.5, 150, 96}),
                      QStringLiteral("0312345678"));
        }
    }
}

// Offsets typed with an input method's full-width digits, point and minus move the form as their
// half-width forms do, and are stored as those numbers.
TEST_F(TypedValuesPdf, OffsetsReadFullWidthForms) {
    struct Case {
        const char* name;
        const char* down;
        const char* right;
        double down_mm;
        double right_mm;
        const char* downLine;
    };
    const Case cases[] = {
        {"full-width digit, half-width point", "１.５", "－２", 1.5, -2, " 1.5 "},
        {"full-width point", "１．５", "１", 1.5, 1, " 1.5 "},
        {"half-width", "2", "-1", 2, -1, " 2 "},
    };
    for (const KindUnderTest& k : kinds) {
        WaybillModel unmoved(k.kind());
        unmoved.setField(k.postalCode, QStringLiteral("1234567"));
        const PdfWord home = first(print(unmoved, k.layout()), k.layout().origin, k.postalSpan);
        EXPECT_EQ(text::toHalfWidth(home.text), QStringLiteral("1"));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + ": " + c.name);
            WaybillModel model(k.kind());
            model.setField(k.postalCode, QStringLiteral("1234567"));
            model.setSetting(Setting::OffsetDown, QString::fromUtf8(c.down));
            model.setSetting(Setting::OffsetRight, QString::fromUtf8(c.right));
            const PdfWord moved = first(print(model, k.layout()), k.layout().origin, k.postalSpan);
            EXPECT_EQ(moved.text, home.text);
            EXPECT_NEAR(moved.x_mm - home.x_mm, c.right_mm, 0.1);
            EXPECT_NEAR(moved.y_mm - home.y_mm, c.down_mm, 0.1);
            EXPECT_EQ(settings_line::numberLine(model.setting(Setting::OffsetDown)),
                      QString::fromUtf8(c.downLine));
        }
    }
}

} // namespace
} // namespace vr
