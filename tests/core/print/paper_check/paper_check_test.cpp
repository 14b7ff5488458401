// The paper check against driver paper lists given by the test: which paper the waybill is printed
// on, what the paper boxes then hold, and what the user is told.
#include "core/kind/editor_kind.h"
#include "core/model/waybill_model.h"
#include "core/print/paper_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <utility>

namespace vr {
namespace {

// A driver with the papers the test lists; its paper is whatever was last set on it.
class ListedDriver final : public PrinterDriver {
public:
    // The papers are returned as given, in the given order. The order matters, because the tests
    // depend on which matching paper comes last.
    ListedDriver(QList<DriverPaper> papers, bool custom)
        : papers_(std::move(papers)), custom_(custom) {}

    QList<DriverPaper> papers() const override { return papers_; }
    bool acceptsCustomSize() const override { return custom_; }
    // Every call is recorded in setCalls, even a refused one. On success, the current size becomes
    // that paper's tenth-millimetre sizes divided by 10. For example, waybill220 {257, 2201, 1270}
    // reads back as 220.1 x 127.0 mm. A number not in the list returns false and leaves current as
    // it was.
    bool setPaper(int number) override {
        setCalls.append(number);
        // When set, every paper is refused and current keeps its default, which is what the
        // refusal test reads back.
        if (refusesPapers) {
            return false;
        }
        for (const DriverPaper& paper : papers_) {
            if (paper.number == number) {
                current = PaperSizeMm{paper.width_tenthMm / 10.0, paper.length_tenthMm / 10.0};
                return true;
            }
        }
        return false;
    }
    // A null result stands for a driver whose paper size cannot be read.
    std::optional<PaperSizeMm> paperSize() const override {
        if (sizeUnreadable) {
            return std::nullopt;
        }
        return current;
    }

    // These are the paper numbers passed to setPaper, in call order, whether or not the set
    // succeeded.
    QList<int> setCalls;
    bool refusesPapers = false;
    bool sizeUnreadable = false;
    // This is read back unchanged after a refused set, which gives the boxes "210.0" and "297.0".
    PaperSizeMm current{210, 297}; // the driver's default paper

private:
    QList<DriverPaper> papers_;
    bool custom_;
};

// A single default EditorKind is shared by every test. It is static, so each model's reference to
// it stays valid.
const EditorKind& plainKind() {
    static const EditorKind kind;
    return kind;
}

// The three paper settings are kept as text and compared as strings, so "220" and "220.0" differ.
// The cases use that difference to tell a size read back from the driver from a fallback written
// as whole numbers.
struct Boxes {
    QString number, width, height;
    bool operator==(const Boxes&) const = default;
};

// gtest prints a failing Boxes as three quoted strings.
std::ostream& operator<<(std::ostream& out, const Boxes& b) {
    return out << '"' << b.number.toStdString() << "\", \"" << b.width.toStdString() << "\", \""
               << b.height.toStdString() << '"';
}

Boxes boxes(const WaybillModel& model) {
    return {model.setting(Setting::PaperSize), model.setting(Setting::PaperWidth),
            model.setting(Setting::PaperHeight)};
}

// Sizes are in tenths of a millimetre. Both waybill papers pass isWaybillPaper, and only their
// numbers, 257 and 258, show which one was chosen.
const DriverPaper a4{9, 2100, 2970};
const DriverPaper letter{1, 2159, 2794};
const DriverPaper waybill220{257, 2201, 1270};
const DriverPaper waybill210{258, 2099, 1270};

// The expected warning texts share this first line and add a second line after CRLF. The last test
// checks that the warning functions return exactly these.
const QString firstLine =
    QStringLiteral("お使いのプリンタは、このソフトで印刷する用紙サイズをサポートしていません。");
const QString customText =
    firstLine + QStringLiteral("\r\nユーザー定義サイズ（用紙サイズ番号256）に設定します");
const QString a4Text =
    firstLine +
    QStringLiteral("\r\nA4サイズに設定します。連続した印刷は正しく動作しない可能性があります。");

// ---------------------------------------------------------------------------------------------
struct MatchCase {
    const char* name;
    DriverPaper paper;
    bool matches;
};

// Test names in ctest's list read as the case, not as the row's bytes.
void PrintTo(const MatchCase& c, std::ostream* out) {
    *out << c.name;
}

// Each MatchCase runs once through isWaybillPaper.
class PaperMatch : public ::testing::TestWithParam<MatchCase> {};

// The cases fix the rule's bounds. The width must exceed 1950 tenths: 1950 fails and 1951 passes.
// The length must stay between 1268 and 1272: 1267 and 1273 fail. The paper must not be turned, so
// 1270 by 2200 fails.
TEST_P(PaperMatch, FollowsTheWidthAndLengthRule) {
    EXPECT_EQ(isWaybillPaper(GetParam().paper), GetParam().matches);
}

// The generator names each instance after its case, so the listed test names read as the case.
INSTANTIATE_TEST_SUITE_P(
    Papers, PaperMatch,
    ::testing::Values(MatchCase{"waybill_220_by_127", {257, 2200, 1270}, true},
                      MatchCase{"exactly_195_wide_is_not_wider_than_195", {257, 1950, 1270}, false},
                      MatchCase{"a_tenth_over_195_wide", {257, 1951, 1270}, true},
                      MatchCase{"250_by_127_2", {257, 2500, 1272}, true},
                      MatchCase{"220_by_127_3_is_too_long", {257, 2200, 1273}, false},
                      MatchCase{"220_by_126_8", {257, 2200, 1268}, true},
                      MatchCase{"220_by_126_7_is_too_short", {257, 2200, 1267}, false},
                      MatchCase{"a4", a4, false},
                      MatchCase{"turned_127_by_220", {257, 1270, 2200}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// When several papers match, the one later in the driver's list wins.
TEST(WaybillPaperNumber, LastMatchingPaperInTheDriversOrderWins) {
    // waybill210 comes after waybill220, so 258 is chosen. In the next line the order is reversed,
    // and letter, which follows, does not match.
    EXPECT_EQ(waybillPaperNumber({a4, waybill220, waybill210}), 258);
    EXPECT_EQ(waybillPaperNumber({waybill210, a4, waybill220, letter}), 257);
    // No matching paper, or no papers at all, gives nullopt rather than a number.
    EXPECT_EQ(waybillPaperNumber({a4, letter}), std::nullopt);
    EXPECT_EQ(waybillPaperNumber({}), std::nullopt);
}

// ---------------------------------------------------------------------------------------------
struct DecimalCase {
    const char* name;
    double value;
    const char* text;
};

// Test names in ctest's list read as the case, not as the row's bytes.
void PrintTo(const DecimalCase& c, std::ostream* out) {
    *out << c.name;
}

class OneDecimal : public ::testing::TestWithParam<DecimalCase> {};

// The value is rounded to one decimal, so 126.96 gives "127.0" and 99.96 carries over into
// "100.0". A zero before the point is dropped: 0.5 gives ".5" and 0 gives ".0". A negative value
// keeps its sign.
TEST_P(OneDecimal, HasOneDecimalAndNoLeadingZero) {
    EXPECT_EQ(oneDecimal(GetParam().value).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, OneDecimal,
    ::testing::Values(
        DecimalCase{"whole_220", 220, "220.0"}, DecimalCase{"whole_127", 127, "127.0"},
        DecimalCase{"ppd_220_rounded_to_points", 220.13, "220.1"},
        DecimalCase{"ppd_210_rounded_to_points", 209.9, "209.9"},
        DecimalCase{"just_above", 127.04, "127.0"}, DecimalCase{"just_below", 126.96, "127.0"},
        DecimalCase{"carries_into_the_units", 99.96, "100.0"}, DecimalCase{"below_one", 0.5, ".5"},
        DecimalCase{"zero", 0, ".0"}, DecimalCase{"negative", -2.5, "-2.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
struct CheckCase {
    const char* name;
    QList<DriverPaper> papers;
    bool acceptsCustom;
    Announce announce;
    Boxes expected;
    QString warning; // empty: none
};

// Test names in ctest's list read as the case, not as the row's bytes.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class PaperCheckCase : public ::testing::TestWithParam<CheckCase> {};

// checkPaper runs against a driver built from the case, and warnings are collected through
// hooks.warn. The boxes must match the case. The case then expects either no warning at all or
// exactly one with the expected text.
TEST_P(PaperCheckCase, FillsThePaperBoxesAndWarnsOnlyWhenAnnounced) {
    const CheckCase& c = GetParam();
    WaybillModel model(plainKind());
    ListedDriver driver(c.papers, c.acceptsCustom);
    QStringList warnings;
    PaperCheckHooks hooks;
    hooks.warn = [&](const QString& text) { warnings.append(text); };

    checkPaper(model, driver, c.announce, hooks);

    EXPECT_EQ(boxes(model), c.expected);
    if (c.warning.isEmpty()) {
        // The collected texts are joined so a failure shows any unexpected warning.
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'|').toStdString();
    } else {
        // This stops the test before front() would be called on an empty list.
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_EQ(warnings.front(), c.warning);
    }
}

// Worked case: a4, waybill220 and waybill210 yield 258, and its read-back size 209.9 x 127 gives
// "209.9" and "127.0", with no warning even under Announce::Yes. Without a match, the boxes get
// whole-number text and no driver reading. The warning appears only under Announce::Yes, and a
// driver without custom sizes gets "9", "210", "297" instead.
INSTANTIATE_TEST_SUITE_P(
    Drivers, PaperCheckCase,
    ::testing::Values(CheckCase{"later_waybill_paper_wins_and_says_nothing",
                                {a4, waybill220, waybill210},
                                true,
                                Announce::Yes,
                                {"258", "209.9", "127.0"},
                                {}},
                      CheckCase{"printers_own_measure_fills_the_boxes",
                                {a4, waybill220},
                                false,
                                Announce::Yes,
                                {"257", "220.1", "127.0"},
                                {}},
                      CheckCase{"no_match_user_defined_size_announced",
                                {a4, letter},
                                true,
                                Announce::Yes,
                                {"256", "220", "127"},
                                customText},
                      CheckCase{"no_match_user_defined_size_silent",
                                {a4, letter},
                                true,
                                Announce::No,
                                {"256", "220", "127"},
                                {}},
                      CheckCase{"no_match_user_defined_refused_gives_a4_announced",
                                {a4, letter},
                                false,
                                Announce::Yes,
                                {"9", "210", "297"},
                                a4Text},
                      CheckCase{"no_match_user_defined_refused_gives_a4_silent",
                                {a4, letter},
                                false,
                                Announce::No,
                                {"9", "210", "297"},
                                {}},
                      CheckCase{"driver_without_papers_falls_back",
                                {},
                                true,
                                Announce::Yes,
                                {"256", "220", "127"},
                                customText}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the found paper is set on the driver, once, with no other attempt before or after it.
TEST(PaperCheck, FoundPaperIsSetOnThePrinter) {
    WaybillModel model(plainKind());
    ListedDriver driver({a4, waybill220, waybill210}, true);
    checkPaper(model, driver, Announce::No);
    EXPECT_EQ(driver.setCalls, QList<int>{258});
}

TEST(PaperCheck, PaperThePrinterRefusesIsStillNamedWithThePrintersOwnSize) {
    // Each step that fails is left out and the next one runs: the number goes into the box, the
    // sizes are those of the paper the printer kept.
    WaybillModel model(plainKind());
    // setPaper fails, so the current size stays 210 x 297. The number box still gets 257, and the
    // sizes are the ones read back from the driver.
    ListedDriver driver({a4, waybill220}, true);
    driver.refusesPapers = true;
    checkPaper(model, driver, Announce::Yes);
    EXPECT_EQ(boxes(model), (Boxes{"257", "210.0", "297.0"}));
}

// The width and height are preset to values the check would not write, so leaving them untouched
// can be seen. The number box is still written.
TEST(PaperCheck, UnreadableSizeLeavesWidthAndHeightAsTheyWere) {
    WaybillModel model(plainKind());
    model.setSetting(Setting::PaperWidth, QStringLiteral("215"));
    model.setSetting(Setting::PaperHeight, QStringLiteral("130"));
    ListedDriver driver({waybill220}, true);
    driver.sizeUnreadable = true;
    checkPaper(model, driver, Announce::Yes);
    EXPECT_EQ(boxes(model), (Boxes{"257", "215", "130"}));
}

// Progress is reported after each paper with the count tested so far and the total. Three papers
// give (1,3), (2,3), (3,3).
TEST(PaperCheck, ProgressAfterEveryPaper) {
    WaybillModel model(plainKind());
    ListedDriver driver({a4, waybill220, letter}, true);
    QList<std::pair<int, int>> progress;
    PaperCheckHooks hooks;
    hooks.progress = [&](int tested, int count) { progress.append({tested, count}); };
    checkPaper(model, driver, Announce::Yes, hooks);
    EXPECT_EQ(progress, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

// With an empty paper list, the progress hook is never called, not even once with a count of zero.
TEST(PaperCheck, NoProgressWithoutPapers) {
    WaybillModel model(plainKind());
    ListedDriver driver({}, false);
    int calls = 0;
    PaperCheckHooks hooks;
    hooks.progress = [&](int, int) { ++calls; };
    checkPaper(model, driver, Announce::Yes, hooks);
    EXPECT_EQ(calls, 0);
}

TEST(PaperCheck, WarningTextsAreTwoLinesJoinedByCrLf) {
    EXPECT_EQ(customSizeWarning(), customText);
    EXPECT_EQ(a4Warning(), a4Text);
}

} // namespace
} // namespace vr
