// What a new user's first waybills put on paper: every field filled to its typing limit with wide
// characters (amounts with their most digits) prints without two texts running into each other
// and without losing anything at the edge of the paper a fresh settings file sets up; the bundled
// samples pass vrparcel-print --check on such a paper.
#include "cod/cod_kind.h"
#include "collect/collect_kind.h"
#include "core/files/settings_reader.h"
#include "core/kind/editor_kind.h"
#include "core/model/waybill_model.h"
#include "core/print/fixed_pitch_measurer.h"
#include "core/print/form_width.h"
#include "core/print/pre_check.h"
#include "kinds/registry.h"
#include "ordinary/ordinary_kind.h"
#include "platform/qt/fonts.h"
#include "platform/qt/print_check.h"
#include "platform/qt/printers.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vr {
namespace {

struct Kind {
    std::string name;
    const EditorKind& kind;
    QString option; // vrparcel-print --kind
};

// Every kind of the registry, named by its id, which is also its vrparcel-print --kind.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = [] {
        std::vector<Kind> list;
        for (const KindEntry& entry : kindRegistry())
            list.push_back({entry.id.toStdString(), entry.kind(), entry.id});
        return list;
    }();
    return all;
}

class PrintRoomTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "test_print_room";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
        installFontSubstitutes();
    }
};

// How full each field is: taken to its limit (an amount with all its digits, anything else with
// as many of the widest characters as it takes, a field without a limit more than any box
// holds), which shrinks fitted texts; or two characters, which print at full size.
struct Fill {
    const char* name;
    int characters; // 0: the typing limit
};

const Fill fills[] = {{"at the typing limit", 0}, {"two characters at full size", 2}};

QString filled(const FieldSpec& field, const Fill& fill) {
    constexpr int beyondAnyBox = 40;
    const int limit = field.maxLength > 0 ? field.maxLength : beyondAnyBox;
    const int length = fill.characters > 0 ? std::min(fill.characters, limit) : limit;
    if (field.content == FieldContent::Amount) {
        return QString(field.maxLength > 0 || fill.characters > 0 ? length : 7, u'9');
    }
    return QString(length, QChar(0x56FD)); // 国
}

bool outOfRoom(const PrintWarning& warning) {
    return warning.problem == PrintProblem::Overlaps ||
           warning.problem == PrintProblem::OutsidePaper ||
           warning.problem == PrintProblem::OutsidePrintable;
}

QString lines(const QList<PrintWarning>& warnings) {
    QString all;
    for (const PrintWarning& warning : warnings) {
        if (outOfRoom(warning)) {
            all += warningLine(warning) + QLatin1Char('\n');
        }
    }
    return all;
}

TEST_F(PrintRoomTest, EveryFieldAtItsTypingLimitKeepsToItsRoomOnAFreshPaper) {
    for (const Kind& k : kinds()) {
        for (const Fill& fill : fills) {
            SCOPED_TRACE(k.name);
            SCOPED_TRACE(fill.name);
            // Every option group's marks are tried in turn, each position against every tick.
            int mostButtons = 0;
            for (const GroupSpec& group : k.kind.optionGroups) {
                mostButtons = std::max(mostButtons, int(group.buttons.size()));
            }
            for (int option = 0; option < mostButtons; ++option) {
                WaybillModel model(k.kind);
                model.setPrinters(installedPrinterNames(), defaultPrinterName());
                model.setSetting(Setting::Printer, builtInPdfPrinterName());
                for (int i = 0; i < k.kind.fields.size(); ++i) {
                    model.setField(i, filled(k.kind.fields[i], fill));
                }
                for (int group = 0; group < model.checkGroupCount(); ++group) {
                    for (int box = 0; box < k.kind.checkGroups[group].buttons.size(); ++box) {
                        model.setCheck(group, box, 1);
                    }
                }
                for (int group = 0; group < k.kind.optionGroups.size(); ++group) {
                    model.selectOption(group, std::min(option, model.buttonCount(group) - 1));
                }
                const PrinterPreCheck check(model, builtInPdfPrinterName());
                EXPECT_NEAR(check.area().paperWidth_mm, k.kind.freshPaperWidth_mm, 0.5);
                const QList<PrintWarning> warnings = check.check(model, *k.kind.printLayout);
                EXPECT_FALSE(std::any_of(warnings.cbegin(), warnings.cend(), outOfRoom))
                    << "option " << option << "\n"
                    << lines(warnings).toStdString();
            }
        }
    }
}

// Every field has a name in the user's words for the warnings: Japanese, as the form's captions.
TEST_F(PrintRoomTest, EveryFieldHasItsNameInTheUsersWords) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        for (const FieldSpec& field : k.kind.fields) {
            EXPECT_FALSE(field.displayName.isEmpty()) << field.role.toStdString();
            EXPECT_FALSE(
                field.displayName.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}"))))
                << field.displayName.toStdString();
        }
    }
}

// Two texts printed into each other are told by the pre-check, in the user's words, on the later
// of the two: the freight-collect charges 9 mm apart, printed without their width limits.
TEST_F(PrintRoomTest, TextsRunningIntoEachOtherAreAWarning) {
    const EditorKind& kind = collect::collectKind();
    const PrintLayout unfitted{kind.printLayout->origin,
                               {FontSizeRow{11},
                                TextRow{.field = collect::Postage, .at = {140, 75.5}},
                                TextRow{.field = collect::PackingCharge, .at = {149, 75.5}}}};
    struct AllGlyphs final : GlyphCheck {
        bool hasGlyph(char32_t) const override { return true; }
    } glyphs;
    const FixedPitchMeasurer measurer; // 11 pt: 2.75 mm a character
    const PrintArea paper = PrintArea::wholePaper(220, 127);
    struct Case {
        const char* name;
        const char* postage;
        double overlap_mm; // 0: no warning
    };
    const Case cases[] = {
        {"1000 runs 2 mm into the next cell", "1000", 2},
        {"100 ends three quarters of a millimetre before it", "100", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaybillModel model(kind);
        model.setField(collect::Postage, QString::fromLatin1(c.postage));
        model.setField(collect::PackingCharge, QStringLiteral("200"));
        const QList<PrintWarning> warnings = preCheck(model, unfitted, paper, measurer, glyphs);
        if (c.overlap_mm == 0) {
            EXPECT_TRUE(warnings.isEmpty()) << lines(warnings).toStdString();
            continue;
        }
        ASSERT_EQ(warnings.size(), 1) << lines(warnings).toStdString();
        const PrintWarning& w = warnings.front();
        EXPECT_EQ(w.problem, PrintProblem::Overlaps);
        EXPECT_EQ(w.field, int(collect::PackingCharge));
        EXPECT_NEAR(w.amount, c.overlap_mm, 1e-9);
        EXPECT_TRUE(w.losesText());
        EXPECT_EQ(warningText(w), QStringLiteral("包装用品「200」 郵便料金と重なる 2.0 mm"));
    }
}

// A fresh settings file's paper is the carrier's 220 mm form, wider only where the layout prints
// further right, in whole millimetres; the paper check's fallback gives the same.
TEST_F(PrintRoomTest, FreshPaperIsAsWideAsTheLayoutPrints) {
    struct Case {
        const char* name;
        const EditorKind& kind;
        double width_mm;
    };
    const Case cases[] = {
        // The acceptance and scheduled days' cells end at 230.9 mm.
        {"cash-on-delivery", cod::codKind(), 231},
        {"ordinary", ordinary::ordinaryKind(), 220},
        {"freight-collect", collect::collectKind(), 220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.kind.freshPaperWidth_mm, c.width_mm);
        EXPECT_LE(layoutRightEdge_mm(*c.kind.printLayout, c.kind.fields), c.width_mm);
        EXPECT_EQ(WaybillModel(c.kind).setting(Setting::PaperWidth), QString::number(c.width_mm));
    }
}

TEST_F(PrintRoomTest, BundledSamplesPassTheCheckOnAFreshPaper) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        const QString sample =
            QStringLiteral(VR_SOURCE_DIR "/resources/samples/%1-sample.txt").arg(k.option);
        // The sample carries the paper and offsets a fresh settings file starts with.
        WaybillModel stored(k.kind);
        ASSERT_EQ(readSettingsFile(stored, sample, *k.kind.settingsLayout, StoredFile::SavedWaybill,
                                   false),
                  SettingsReadResult::Read);
        const WaybillModel fresh(k.kind);
        for (const Setting setting : {Setting::PaperSize, Setting::PaperWidth, Setting::PaperHeight,
                                      Setting::OffsetDown, Setting::OffsetRight}) {
            EXPECT_EQ(stored.setting(setting).toDouble(), fresh.setting(setting).toDouble())
                << int(setting);
        }

        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(VR_BIN_DIR "/vrparcel-print"),
                   {QStringLiteral("--kind"), k.option, QStringLiteral("--check"), sample});
        ASSERT_TRUE(tool.waitForFinished(120000));
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardOutput().toStdString()
                                      << tool.readAllStandardError().toStdString();
    }
}

} // namespace
} // namespace vr
