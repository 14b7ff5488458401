// The pre-check on the cash-on-delivery form, measured with the built-in PDF printer's metrics on
// the carrier's 220 x 127 mm paper: what it warns about, and that it places each text where the
// print engine does.
#include "cod/cod_kind.h"
#include "core/kind/editor_kind.h"
#include "core/model/waybill_model.h"
#include "core/print/fixed_pitch_measurer.h"
#include "core/print/pre_check.h"
#include "core/print/print_engine.h"
#include "core/print/print_layout.h"
#include "core/print/recording_surface.h"
#include "core/text/width.h"
#include "platform/qt/fonts.h"
#include "platform/qt/print_check.h"
#include "platform/qt/printers.h"

#include <QGuiApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace vr {
namespace {

// The fixture runs the check on the built-in PDF printer, which needs a QGuiApplication.
class PreCheckTest : public ::testing::Test {
protected:
    // The offscreen platform is chosen only when none is set, so no display is needed. argc, argv
    // and the application are static: they are built once per process, and argc and argv outlive
    // the application that keeps references to them. Font substitutes are installed after the
    // application exists.
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "test_pre_check";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
        installFontSubstitutes();
    }

    // Each test starts on the built-in PDF printer with paper number 256 at 220 x 127 mm and both
    // offsets at zero.
    void SetUp() override {
        model.setPrinters(installedPrinterNames(), defaultPrinterName());
        model.setSetting(Setting::Printer, builtInPdfPrinterName());
        model.setSetting(Setting::PaperSize, QStringLiteral("256"));
        model.setSetting(Setting::PaperWidth, QStringLiteral("220"));
        model.setSetting(Setting::PaperHeight, QStringLiteral("127"));
        model.setSetting(Setting::OffsetDown, QStringLiteral("0"));
        model.setSetting(Setting::OffsetRight, QStringLiteral("0"));
    }

    // This returns the index of the cash-on-delivery field with that role. A missing role records
    // a non-fatal failure and returns -1.
    int field(const char* role) const {
        const QList<FieldSpec>& fields = cod::codKind().fields;
        for (int i = 0; i < fields.size(); ++i) {
            if (fields[i].role == QLatin1String(role)) {
                return i;
            }
        }
        ADD_FAILURE() << "no field " << role;
        return -1;
    }

    // The printer is taken from the model's settings on every call, and the model is checked
    // against the cash-on-delivery layout. Changing a setting between calls therefore changes the
    // result.
    QList<PrintWarning> check() {
        PrinterPreCheck onPaper(model, model.setting(Setting::Printer));
        return onPaper.check(model, *cod::codKind().printLayout);
    }

    WaybillModel model{cod::codKind()};
};

// Whether a glyph is missing depends on the fonts installed: fontconfig, asked on its own, says
// whether any installed font has the character.
bool someFontHas(char32_t character) {
    // fc-list is asked for families of fonts whose charset holds the code point, written in hex.
    // Any output means some font has it. If fc-list is missing, fails, or gives no output within
    // 60 s, the character counts as having no font.
    QProcess fcList;
    fcList.start(
        QStringLiteral("fc-list"),
        {QStringLiteral(":charset=%1").arg(uint(character), 0, 16), QStringLiteral("family")});
    fcList.waitForFinished(60000);
    return !fcList.readAllStandardOutput().trimmed().isEmpty();
}

// NoGlyph is expected only where no installed font covers the character, so the same table holds
// on machines with different fonts.
QList<PrintProblem> withoutGlyph(char32_t character, QList<PrintProblem> problems) {
    if (!someFontHas(character)) {
        problems.append(PrintProblem::NoGlyph);
    }
    return problems;
}

// This returns the first warning with that role and problem, or null if there is none.
const PrintWarning* find(const QList<PrintWarning>& warnings, const QString& role,
                         PrintProblem problem) {
    const auto it = std::find_if(warnings.cbegin(), warnings.cend(), [&](const PrintWarning& w) {
        return w.role == role && w.problem == problem;
    });
    return it == warnings.cend() ? nullptr : &*it;
}

// Each warning becomes one warningLine, joined with newlines, for failure messages.
QString lines(const QList<PrintWarning>& warnings) {
    QString all;
    for (const PrintWarning& warning : warnings) {
        all += warningLine(warning) + QLatin1Char('\n');
    }
    return all;
}

// With every field empty, no warning is expected.
TEST_F(PreCheckTest, EmptyWaybillHasNothingToWarnAbout) {
    const QList<PrintWarning> warnings = check();
    EXPECT_TRUE(warnings.isEmpty()) << lines(warnings).toStdString();
}

TEST_F(PreCheckTest, TableOfWaybills) {
    struct Case {
        const char* name;
        const char* role;
        QString text;
        const char* offsetRight;
        QList<PrintProblem> expected; // the warnings of that field, in any order
    };
    // The emoji lies outside the basic plane, so it is built from its UCS-4 value as one code
    // point.
    const QString emoji = QString::fromUcs4(U"\U0001F600", 1);
    const Case cases[] = {
        {"acceptance day beyond the 220 mm paper",
         "acceptance day",
         "13",
         "0",
         {PrintProblem::OutsidePaper}},
        // At -6 the day starts inside the paper but "13" at 12 pt still ends past the edge.
        {"back inside at right offset -10", "acceptance day", "13", "-10", {}},
        {"a 60-character sender address is fitted below 6 pt",
         "sender address line 1",
         QString(60, QChar(0x6771)),
         "0",
         {PrintProblem::BelowReadable}},
        {"a short sender address fits at a readable size",
         "sender address line 1",
         QStringLiteral("東京都千代田区"),
         "0",
         {}},
        {"a character code page 932 cannot hold", "recipient name", QStringLiteral("𠮷田"), "0",
         withoutGlyph(U'\U00020BB7', {PrintProblem::NotInCodePage})},
        {"an emoji", "item name", QStringLiteral("お菓子") + emoji, "0",
         withoutGlyph(U'\U0001F600', {PrintProblem::NotInCodePage})},
        {"a character no font has: neither stored nor printed",
         "item name",
         QStringLiteral("お菓子") + QString::fromUcs4(U"\U0010FFFD", 1),
         "0",
         {PrintProblem::NotInCodePage, PrintProblem::NoGlyph}},
        {"a question mark is a character like any other",
         "item name",
         QStringLiteral("何?"),
         "0",
         {}},
    };
    // Every field is cleared before each case, so only the case's field can warn. Every warning
    // must name that role. The problems are compared as sorted lists: order does not matter, but
    // duplicates are counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < cod::codKind().fields.size(); ++i) {
            model.setField(i, QString());
        }
        model.setField(field(c.role), c.text);
        model.setSetting(Setting::OffsetRight, QString::fromLatin1(c.offsetRight));
        const QList<PrintWarning> warnings = check();
        QList<PrintProblem> found;
        for (const PrintWarning& w : warnings) {
            EXPECT_EQ(w.role, QLatin1String(c.role)) << lines(warnings).toStdString();
            found.append(w.problem);
        }
        std::sort(found.begin(), found.end());
        QList<PrintProblem> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << lines(warnings).toStdString();
    }
}

TEST_F(PreCheckTest, WarningsSayHowMuch) {
    // Three fields are filled at once, and each warning is then looked up by its role and problem.
    model.setField(field("acceptance day"), QStringLiteral("13"));
    model.setField(field("sender address line 1"), QString(60, QChar(0x6771)));
    model.setField(field("recipient name"), QStringLiteral("𠮷田"));
    const QList<PrintWarning> warnings = check();

    const PrintWarning* outside =
        find(warnings, QStringLiteral("acceptance day"), PrintProblem::OutsidePaper);
    ASSERT_TRUE(outside);
    // The day starts at 221.8 mm, already beyond the 220 mm edge before its width.
    EXPECT_GT(outside->amount, 1.8);
    // losesText holds for a text beyond the paper.
    EXPECT_LT(outside->amount, 10);
    EXPECT_TRUE(outside->losesText());
    // A right offset of -3 moves the text 3 mm left, so the overhang shrinks by exactly 3 mm.
    const double atZero = outside->amount;
    model.setSetting(Setting::OffsetRight, QStringLiteral("-3"));
    const QList<PrintWarning> moved = check();
    const PrintWarning* less =
        find(moved, QStringLiteral("acceptance day"), PrintProblem::OutsidePaper);
    ASSERT_TRUE(less);
    EXPECT_NEAR(less->amount, atZero - 3, 1e-9);
    model.setSetting(Setting::OffsetRight, QStringLiteral("0"));

    const PrintWarning* small =
        find(warnings, QStringLiteral("sender address line 1"), PrintProblem::BelowReadable);
    ASSERT_TRUE(small);
    // The amount is the size the text was fitted to, under 6 and above 1. Shrinking keeps the
    // text, so losesText is false.
    EXPECT_LT(small->amount, 6);
    EXPECT_GT(small->amount, 1);
    EXPECT_FALSE(small->losesText());

    const PrintWarning* stored =
        find(warnings, QStringLiteral("recipient name"), PrintProblem::NotInCodePage);
    ASSERT_TRUE(stored);
    // characters holds only the characters the code page cannot store, not the whole text.
    EXPECT_EQ(stored->characters, QStringLiteral("𠮷"));
    // Both name the field as the form's captions do.
    EXPECT_EQ(warningLine(*stored),
              QStringLiteral("お届け先 おなまえ: not in code page 932: 𠮷 (\"𠮷田\")"));
    EXPECT_EQ(warningText(*stored),
              QStringLiteral("お届け先 おなまえ「𠮷田」 保存できない文字 𠮷"));
    // This holds for the whole list because at least one of its warnings loses text.
    EXPECT_TRUE(losesText(warnings));
}

// Offsets move the text, not the paper: down 130 mm puts every printed line below the paper.
TEST_F(PreCheckTest, OffsetDownBeyondThePaper) {
    // The text moves 130 mm down on paper that is 127 mm high.
    model.setField(field("recipient name"), QStringLiteral("山田太郎"));
    model.setSetting(Setting::OffsetDown, QStringLiteral("130"));
    const QList<PrintWarning> warnings = check();
    EXPECT_TRUE(find(warnings, QStringLiteral("recipient name"), PrintProblem::OutsidePaper));
}

// A printer whose printable area stops short of the paper's edge: text in the margin is told
// apart from text off the paper.
TEST(PreCheck, PrintableAreaIsNotThePaper) {
    // The check is built by hand, with a fixed-pitch measurer and a glyph check that accepts every
    // character, so only the geometry can warn.
    WaybillModel model(cod::codKind());
    const int day = [] {
        const QList<FieldSpec>& fields = cod::codKind().fields;
        for (int i = 0; i < fields.size(); ++i) {
            if (fields[i].role == QLatin1String("acceptance day"))
                return i;
        }
        return -1;
    }();
    model.setField(day, QStringLiteral("13"));
    const FixedPitchMeasurer measurer;
    struct AllGlyphs final : GlyphCheck {
        bool hasGlyph(char32_t) const override { return true; }
    } glyphs;
    // 240 mm paper with 10 mm margins: printable 220 mm starting 10 mm in.
    const PrintArea area{240, 127, {10, 0, 220, 127}};
    // The day lies on the 240 mm paper but beyond the printable area, which ends at 230 mm. That
    // gives one OutsidePrintable warning, which does not count as losing text.
    const QList<PrintWarning> warnings =
        preCheck(model, *cod::codKind().printLayout, area, measurer, glyphs);
    ASSERT_EQ(warnings.size(), 1) << lines(warnings).toStdString();
    EXPECT_EQ(warnings.front().problem, PrintProblem::OutsidePrintable);
    EXPECT_FALSE(warnings.front().losesText());
}

// The check's texts are the print's: the same texts at the same points and sizes as the print
// engine puts on a page, for a full waybill.
TEST(PreCheck, PlacesTextsAsThePrintEngine) {
    // Every field gets a distinct text, and both offsets are non-zero, so placement differences
    // would show.
    WaybillModel model(cod::codKind());
    const QList<FieldSpec>& fields = cod::codKind().fields;
    for (int i = 0; i < fields.size(); ++i) {
        model.setField(i, QStringLiteral("12-34-5%1").arg(i));
    }
    model.setSetting(Setting::OffsetRight, QStringLiteral("-2.5"));
    model.setSetting(Setting::OffsetDown, QStringLiteral("1.5"));
    model.setSetting(Setting::Copies, QStringLiteral("1"));
    const FixedPitchMeasurer measurer;
    // The engine draws one waybill onto a recording surface. placeTexts must give the same texts,
    // points and sizes, in the same order.
    RecordingSurface printed(measurer);
    printOneWaybill(model, *cod::codKind().printLayout, printed, measurer);

    const QList<PlacedText> placed = placeTexts(model, *cod::codKind().printLayout, measurer);
    const QList<SurfaceOp> texts = printed.texts();
    // Matching sizes keep the indexed loop below within both lists.
    ASSERT_EQ(placed.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placed[i].op.text, texts[i].text);
        EXPECT_EQ(placed[i].op.at, texts[i].at);
        EXPECT_EQ(placed[i].op.size_pt, texts[i].size_pt);
        // Only texts charged to a field are traced back. Each character other than whitespace and
        // one further character must occur in the field's value, with both sides converted to half
        // width.
        if (placed[i].field >= 0) {
            // Every character printed comes from the field it is charged to.
            for (const QChar c : placed[i].op.text) {
                if (!c.isSpace() && c != QChar(0x3000)) {
                    EXPECT_TRUE(text::toHalfWidth(model.field(placed[i].field))
                                    .contains(text::toHalfWidth(QString(c))))
                        << placed[i].role.toStdString() << " " << placed[i].op.text.toStdString();
                }
            }
        }
    }
}

} // namespace
} // namespace vr
