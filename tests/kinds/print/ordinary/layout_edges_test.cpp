// The ordinary form's edge cases with the fixed-pitch measurer, where every width and line height
// is a round number: a 10 pt character is 2.5 mm wide and a 10 pt line 3.75 mm high. Places are
// given as the layout gives them; the layout origin moves them 23.5 mm left and 3 mm down.
#include "core/model/waybill_model.h"
#include "core/print/fixed_pitch_measurer.h"
#include "core/print/print_engine.h"
#include "core/print/recording_surface.h"
#include "ordinary/ordinary_kind.h"
#include "ordinary/print_layout.h"
#include "tests/support/layout_prints.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vr {

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace vr::ordinary;

constexpr double originX = -23.5, originY = 3;

using test::beforeOrigin;
using test::expectRow;
using test::onRow;
using test::Printed;

class OrdinaryLayoutTest : public ::testing::Test {
protected:
    QList<SurfaceOp> printedTexts() {
        RecordingSurface surface(measurer);
        printOneWaybill(model, printLayout(), surface, measurer);
        return surface.texts();
    }

    // The prints whose layout y is the given one, in print order.
    std::vector<Printed> printedOnRow(double y_mm) {
        return onRow(beforeOrigin(printedTexts(), {originX, originY}), y_mm);
    }

    // The one print of this text; fails when there is none or more than one.
    Printed printedText(const QString& text) {
        std::vector<Printed> found;
        for (const Printed& p : beforeOrigin(printedTexts(), {originX, originY})) {
            if (p.text == text)
                found.push_back(p);
        }
        EXPECT_EQ(found.size(), 1u) << text.toStdString();
        return found.empty() ? Printed{} : found.front();
    }

    WaybillModel model{ordinaryKind()};
    FixedPitchMeasurer measurer;
};

TEST_F(OrdinaryLayoutTest, FortyEightRowsShiftedLeftAndDown) {
    EXPECT_EQ(printLayout().rows.size(), 48);
    EXPECT_EQ(printLayout().origin, (PointMm{-23.5, 3}));
}

// Cleaned, padded to seven, cut after seven; every character full-width in its own box.
struct PostalCase {
    const char* name;
    const char* typed;
    const char* boxes; // the seven characters printed, as UTF-8
};

void PrintTo(const PostalCase& c, std::ostream* out) {
    *out << c.name;
}

class OrdinaryPostalCode : public OrdinaryLayoutTest,
                           public ::testing::WithParamInterface<PostalCase> {};

TEST_P(OrdinaryPostalCode, RecipientAndSenderBoxes) {
    const QString typed = QString::fromUtf8(GetParam().typed);
    const QString boxes = QString::fromUtf8(GetParam().boxes);
    model.setField(RecipientPostalCode, typed);
    model.setField(SenderPostalCode, typed);
    const double recipientX[] = {70, 79, 88, 98, 107, 116, 125};
    const double senderX[] = {76.5, 82, 87.5, 94.5, 100, 105.5, 111};
    std::vector<Printed> recipient, sender;
    for (int k = 0; k < 7; ++k) {
        recipient.push_back({boxes.mid(k, 1), recipientX[k], 8, 16});
        sender.push_back({boxes.mid(k, 1), senderX[k], 57, 11});
    }
    expectRow(printedOnRow(8), recipient);
    expectRow(printedOnRow(57), sender);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, OrdinaryPostalCode,
    ::testing::Values(PostalCase{"hyphen_after_three", "123-4567", "１２３４５６７"},
                      PostalCase{"full_width_with_long_vowel_mark", "１２３ー４５６７",
                                 "１２３４５６７"},
                      PostalCase{"every_separator", "1-2ｰ3－4‐5ー67", "１２３４５６７"},
                      PostalCase{"short_code_leaves_blanks", "12", "１２　　　　　"},
                      PostalCase{"eighth_character_dropped", "12345678", "１２３４５６７"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrdinaryLayoutTest, PhonesPrintFullWidthAndAddressesAsTyped) {
    model.setField(RecipientPhone, QStringLiteral("03-1234-5678"));
    model.setField(SenderPhone, QStringLiteral("(0120) 12 34"));
    model.setField(RecipientAddress1, QStringLiteral("1-2-3 ABC"));
    model.setField(SenderName, QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬ 12"));
    expectRow(printedOnRow(50), {{QStringLiteral("０３－１２３４－５６７８"), 74.5, 50, 11}});
    expectRow(printedOnRow(90), {{QStringLiteral("（０１２０）　１２　３４"), 74.5, 90, 11}});
    expectRow(printedOnRow(21), {{QStringLiteral("1-2-3 ABC"), 64.5, 21, 11}});
    expectRow(printedOnRow(83), {{QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬ 12"), 64.5, 83, 14}});
}

// The fitted rows shrink in one proportional step to their limit and never grow: a name of 18
// characters is exactly 63 mm wide at 14 pt.
struct FitCase {
    const char* name;
    int field;
    int characters;
    double y_mm;
    double size_pt;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class OrdinaryFittedRow : public OrdinaryLayoutTest,
                          public ::testing::WithParamInterface<FitCase> {};

TEST_P(OrdinaryFittedRow, ShrinksToTheLimitAndNeverEnlarges) {
    const FitCase& c = GetParam();
    const QString text(c.characters, QChar(u'あ'));
    model.setField(c.field, text);
    const Printed printed = printedText(text);
    EXPECT_NEAR(printed.y_mm, c.y_mm, 1e-9);
    EXPECT_NEAR(printed.size_pt, c.size_pt, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OrdinaryFittedRow,
    ::testing::Values(FitCase{"short_recipient_name", RecipientName, 4, 43, 14},
                      FitCase{"name_exactly_at_the_limit", RecipientName, 18, 43, 14},
                      FitCase{"name_twice_the_limit", RecipientName, 36, 43, 7},
                      FitCase{"long_sender_name", SenderName, 21, 83, 12},
                      FitCase{"short_remark", Remark, 3, 68, 14},
                      FitCase{"long_remark", Remark, 47, 68, 4},
                      FitCase{"short_acceptance_office", AcceptanceOffice, 2, 74.5, 11},
                      FitCase{"long_acceptance_office", AcceptanceOffice, 32, 74.5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// One block for the three address lines: the widest sets the size of all three. The recipient's
// lines keep their own y; the sender's follow one another a line height apart.
TEST_F(OrdinaryLayoutTest, AddressLinesShrinkTogetherToTheWidest) {
    const QString wide(26, QChar(u'い')); // 71.5 mm at 11 pt, 65 mm at 10 pt
    for (int block : {RecipientAddress1, SenderAddress1}) {
        model.setField(block, QStringLiteral("一"));
        model.setField(block + 1, wide);
        model.setField(block + 2, QStringLiteral("三"));
    }
    expectRow(printedOnRow(21), {{QStringLiteral("一"), 64.5, 21, 10}});
    expectRow(printedOnRow(27), {{wide, 64.5, 27, 10}});
    expectRow(printedOnRow(33), {{QStringLiteral("三"), 64.5, 33, 10}});
    expectRow(printedOnRow(66), {{QStringLiteral("一"), 64.5, 66, 10}});
    expectRow(printedOnRow(69.75), {{wide, 64.5, 69.75, 10}});
    expectRow(printedOnRow(73.5), {{QStringLiteral("三"), 64.5, 73.5, 10}});
}

// The item name's parts stand one under the other, the block centred in the band 44 to 62.
struct ItemCase {
    const char* name;
    const char* typed;
    std::vector<Printed> printed;
};

void PrintTo(const ItemCase& c, std::ostream* out) {
    *out << c.name;
}

class OrdinaryItemName : public OrdinaryLayoutTest,
                         public ::testing::WithParamInterface<ItemCase> {};

TEST_P(OrdinaryItemName, CentredInItsBand) {
    model.setField(ItemName, QString::fromUtf8(GetParam().typed));
    std::vector<Printed> printed;
    for (const SurfaceOp& op : printedTexts()) {
        const double x = op.at.x_mm - originX, y = op.at.y_mm - originY;
        if (std::abs(x - 137) < 1e-9 && y >= 44 && y < 62) {
            printed.push_back({op.text, x, y, op.size_pt});
        }
    }
    expectRow(printed, GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, OrdinaryItemName,
    ::testing::Values(
        // Two lines at 14 pt are 10.5 mm high: shrunk to 12 pt they are 9 mm, from 48.5 to 57.5.
        ItemCase{"two_lines_shrink_to_the_height",
                 "林檎\\n蜜柑",
                 {{QStringLiteral("林檎"), 137, 48.5, 12}, {QStringLiteral("蜜柑"), 137, 53, 12}}},
        // One line of 5.25 mm at 14 pt stands from 50.375.
        ItemCase{
            "one_line_keeps_its_size", "りんご", {{QStringLiteral("りんご"), 137, 50.375, 14}}},
        // 20 characters are 70 mm at 14 pt: 9 pt makes 45 mm; three lines of 3.375 mm then are
        // 10.125 mm, over the 9 mm, so 8 pt: three lines of 3 mm from 48.5.
        ItemCase{"wide_and_tall_shrink_twice",
                 "一二三四五六七八九十一二三四五六七八九十\\nb\\nc",
                 {{QStringLiteral("一二三四五六七八九十一二三四五六七八九十"), 137, 48.5, 8},
                  {QStringLiteral("b"), 137, 51.5, 8},
                  {QStringLiteral("c"), 137, 54.5, 8}}},
        ItemCase{"empty_prints_nothing", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrdinaryLayoutTest, MarksForTheTimeBandNoticeAcceptanceKindAndHandling) {
    struct Case {
        const char* name;
        int option2, option3, option4;
        QList<int> ticked;
        std::vector<Printed> marks; // in print order
    };
    const QString o = QStringLiteral("○");
    const Case cases[] = {
        {"nothing chosen", -1, -1, -1, {}, {}},
        {"希望しない, 不要, 同一",
         6,
         1,
         2,
         {},
         {{o, 196.7, 31.5, 22}, {o, 141.5, 9, 22}, {o, 192.5, 73.4, 14}}},
        {"午前中, 必要, 持込, three handling marks",
         0,
         0,
         0,
         {0, 2, 4},
         {{o, 137.5, 31.5, 22},
          {o, 135, 9, 22},
          {o, 192.5, 64.4, 14},
          {o, 140.5, 39.5, 14},
          {o, 168.2, 39.5, 14},
          {o, 195.9, 39.5, 14}}},
        {"20～21, 集荷, なまもの 逆さま厳禁",
         5,
         -1,
         1,
         {1, 3},
         {{o, 186, 31.5, 22}, {o, 192.5, 69, 14}, {o, 154.35, 39.5, 14}, {o, 182.05, 39.5, 14}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaybillModel fresh(ordinaryKind());
        for (auto [group, selected] :
             {std::pair{Option2, c.option2}, {Option3, c.option3}, {Option4, c.option4}}) {
            if (selected >= 0)
                fresh.selectOption(group, selected);
        }
        for (int box : c.ticked)
            fresh.setCheck(Check1, box, 1);
        RecordingSurface surface(measurer);
        printOneWaybill(fresh, printLayout(), surface, measurer);
        std::vector<Printed> marks;
        for (const SurfaceOp& op : surface.texts()) {
            if (op.text == o)
                marks.push_back({op.text, op.at.x_mm - originX, op.at.y_mm - originY, op.size_pt});
        }
        expectRow(marks, c.marks);
    }
}

TEST_F(OrdinaryLayoutTest, NoteLinesStackUnderTheFormTheNeverShownOnesOnTheRight) {
    const int notes[] = {NoteLine1,      NoteLine2,      NoteLine3,
                         RightNoteLine1, RightNoteLine2, RightNoteLine3};
    for (int i = 0; i < 6; ++i)
        model.setField(notes[i], QStringLiteral("note %1").arg(i + 1));
    // Each line 11 pt: 4.125 mm below the one before.
    expectRow(printedOnRow(105),
              {{QStringLiteral("note 1"), 25, 105, 11}, {QStringLiteral("note 4"), 127, 105, 11}});
    expectRow(printedOnRow(109.125), {{QStringLiteral("note 2"), 25, 109.125, 11},
                                      {QStringLiteral("note 5"), 127, 109.125, 11}});
    expectRow(printedOnRow(113.25), {{QStringLiteral("note 3"), 25, 113.25, 11},
                                     {QStringLiteral("note 6"), 127, 113.25, 11}});
}

// Only the parts filled in print, above the form's top edge: the origin brings y -3 to 0.
TEST_F(OrdinaryLayoutTest, SameDestinationNumberOnlyWhereFilledIn) {
    EXPECT_TRUE(printedOnRow(-3).empty());
    model.setField(SameDestinationNumber2, QStringLiteral("5678"));
    expectRow(printedOnRow(-3), {{QStringLiteral("5678"), 170, -3, 13}});
    model.setField(SameDestinationNumber1, QStringLiteral("1234"));
    model.setField(SameDestinationNumber3, QStringLiteral("9012"));
    expectRow(printedOnRow(-3), {{QStringLiteral("1234"), 155, -3, 13},
                                 {QStringLiteral("5678"), 170, -3, 13},
                                 {QStringLiteral("9012"), 190, -3, 13}});
    const SurfaceOp first = [&] {
        for (const SurfaceOp& op : printedTexts())
            if (op.text == QLatin1String("1234"))
                return op;
        return SurfaceOp{};
    }();
    EXPECT_NEAR(first.at.y_mm, 0, 1e-9);
}

// The dates print in the form's interleaved order at their pitches.
TEST_F(OrdinaryLayoutTest, DatesInTheirCells) {
    const int dates[] = {DeliveryMonth,       DeliveryDay,   AcceptanceYear,
                         AcceptanceMonth,     AcceptanceDay, ScheduledDeliveryMonth,
                         ScheduledDeliveryDay};
    for (int field : dates)
        model.setField(field, QStringLiteral("d%1").arg(field));
    expectRow(printedOnRow(18.5), {{QStringLiteral("d14"), 173.5, 18.5, 11},
                                   {QStringLiteral("d15"), 184.5, 18.5, 11},
                                   {QStringLiteral("d16"), 195.5, 18.5, 11}});
    expectRow(printedOnRow(23),
              {{QStringLiteral("d12"), 140, 23, 11}, {QStringLiteral("d13"), 152.5, 23, 11}});
    expectRow(printedOnRow(25),
              {{QStringLiteral("d17"), 184.5, 25, 11}, {QStringLiteral("d18"), 195.5, 25, 11}});
}

// Offsets move every row; nothing moves the page mark. Three copies are three pages.
TEST_F(OrdinaryLayoutTest, OffsetsMoveEveryRowButNotThePageMark) {
    model.setField(AbsenceHoldDays, QStringLiteral("7"));
    model.setField(RightNoteLine3, QStringLiteral("last"));
    model.setSetting(Setting::OffsetDown, QStringLiteral("1.5"));
    model.setSetting(Setting::OffsetRight, QStringLiteral("-2"));
    model.setSetting(Setting::Copies, QStringLiteral("3"));
    RecordingSurface surface(measurer);
    printOneWaybill(model, printLayout(), surface, measurer);
    int pages = 1;
    QList<PointMm> marks, holds;
    for (const SurfaceOp& op : surface.ops()) {
        if (op.kind == SurfaceOp::Kind::NewPage)
            ++pages;
        if (op.kind == SurfaceOp::Kind::Line)
            marks.append(op.at);
        if (op.kind == SurfaceOp::Kind::Text && op.text == QLatin1String("7"))
            holds.append(op.at);
    }
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(marks, QList<PointMm>(3, PointMm{0, 0}));
    EXPECT_EQ(holds, QList<PointMm>(3, PointMm{41 - 23.5 - 2, 86 + 3 + 1.5}));
    // The last print of a copy: the third right note line, one line below the second.
    EXPECT_EQ(surface.texts().last().text, QStringLiteral("last"));
    EXPECT_NEAR(surface.texts().last().at.y_mm, 105 + 3 + 1.5 + 2 * 4.125, 1e-9);
}

} // namespace
} // namespace vr
