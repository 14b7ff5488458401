// Places on the cash-on-delivery form checked by hand against the carrier's paper: the layout
// origin lifts every row 1 mm, the offsets move every row, and nothing moves the page mark.
#include "cod/cod_kind.h"
#include "cod/print_layout.h"
#include "core/model/waybill_model.h"
#include "core/print/fixed_pitch_measurer.h"
#include "core/print/print_engine.h"
#include "core/print/recording_surface.h"

#include <gtest/gtest.h>

#include <functional>

namespace vr::test {
namespace {

using namespace vr::cod;

struct Printed {
    QString text;
    double x_mm;
    double y_mm;
};

// Each test starts from a fresh waybill of the cash-on-delivery kind, and print() lays the whole
// waybill out again on every call, so any field or setting changed before a call shows in what it
// returns. The fixed-pitch measurer makes widths exact, which lets the place checks use 1e-9.
class CodLayoutTest : public ::testing::Test {
protected:
    // The prints whose y is the given one (already lifted by the layout origin).
    std::vector<Printed> printedOnRow(double y_mm) {
        // Matches y exactly rather than within a tolerance, so the y passed in must be the row's
        // lifted y to the same digits. Ops keep the order they were printed in.
        std::vector<Printed> row;
        for (const SurfaceOp& op : print().texts()) {
            if (std::abs(op.at.y_mm - y_mm) < 1e-9) {
                row.push_back({op.text, op.at.x_mm, op.at.y_mm});
            }
        }
        return row;
    }

    RecordingSurface print() {
        // The same measurer serves the surface and the engine, so the widths the layout measures
        // are the ones it records.
        RecordingSurface surface(measurer);
        printOneWaybill(model, printLayout(), surface, measurer);
        return surface;
    }

    static void expectRow(const std::vector<Printed>& actual,
                          const std::vector<Printed>& expected) {
        // Compares index by index, so an expected row must list its texts in print order. A size
        // mismatch ends only this helper; the calling test goes on.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(actual[i].text, expected[i].text);
            EXPECT_NEAR(actual[i].x_mm, expected[i].x_mm, 1e-9);
            EXPECT_NEAR(actual[i].y_mm, expected[i].y_mm, 1e-9);
        }
    }

    WaybillModel model{codKind()};
    FixedPitchMeasurer measurer;
};

TEST_F(CodLayoutTest, RecipientPostalCodeFirstDigitAndThePageMark) {
    struct Case {
        const char* name;
        const char* down;
        const char* right;
        double x_mm;
        double y_mm;
    };
    const Case cases[] = {
        {"no offsets", "0", "0", 31, 15.7},
        {"down 2, left 1", "2", "-1", 30, 17.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the same digits, so only the offsets differ. 16 pt "1" moves from (31,
        // 15.7) to (30, 17.7), while the mark stays a line from (0, 0) to (1, 1).
        model.setField(0, "123-4567");
        model.setSetting(Setting::OffsetDown, c.down);
        model.setSetting(Setting::OffsetRight, c.right);
        const RecordingSurface surface = print();
        // The mark must be the very first op, drawn before any text.
        const SurfaceOp mark = surface.ops().first();
        EXPECT_EQ(mark.kind, SurfaceOp::Kind::Line);
        EXPECT_EQ(mark.at, (PointMm{0, 0}));
        EXPECT_EQ(mark.to, (PointMm{1, 1}));
        const SurfaceOp first = surface.texts().first();
        EXPECT_EQ(first.text, "1");
        EXPECT_EQ(first.size_pt, 16);
        EXPECT_NEAR(first.at.x_mm, c.x_mm, 1e-9);
        EXPECT_NEAR(first.at.y_mm, c.y_mm, 1e-9);
    }
}

TEST_F(CodLayoutTest, RemittanceAmountStandsInTheLastBoxes) {
    // "980" fills the last three of seven boxes at a 6.12 mm pitch: 97 + 4 × 6.12 = 121.48. Each
    // of the four leading boxes prints a space.
    model.setField(RemittanceAmount, "980");
    expectRow(printedOnRow(15.3), {{" ", 97, 15.3},
                                   {" ", 103.12, 15.3},
                                   {" ", 109.24, 15.3},
                                   {" ", 115.36, 15.3},
                                   {"9", 121.48, 15.3},
                                   {"8", 127.6, 15.3},
                                   {"0", 133.72, 15.3}});
}

TEST_F(CodLayoutTest, AnEightCharacterAmountKeepsItsLastSeven) {
    // "12345678" drops its leading "1". The last box here sits at 133.6, not at the remittance
    // row's 133.72.
    model.setField(TaxAmount, "12345678");
    const auto row = printedOnRow(31.6);
    ASSERT_EQ(row.size(), 7u);
    EXPECT_EQ(row.front().text, "2");
    EXPECT_EQ(row.back().text, "8");
    EXPECT_NEAR(row.back().x_mm, 133.6, 1e-9);
}

TEST_F(CodLayoutTest, AmountBoxesHoldThePlainDigitsAndOtherFieldsPrintAsTyped) {
    auto digits = [](const std::vector<Printed>& row) {
        QString all;
        for (const Printed& p : row) {
            all += p.text;
        }
        return all;
    };
    model.setField(CollectionAmount, QStringLiteral("１２，０００"));
    model.setField(TaxAmount, QStringLiteral("1,000"));
    model.setField(15, QStringLiteral("¥30,000")); // declared value: an amount, not in boxes
    model.setField(31, QStringLiteral("1,000"));   // acceptance office: text
    // Full-width "１２，０００" prints as plain digits padded with spaces to seven boxes.
    EXPECT_EQ(digits(printedOnRow(23.45)), QStringLiteral("  12000"));
    EXPECT_EQ(digits(printedOnRow(31.6)), QStringLiteral("   1000"));
    // The remittance the amount rule wrote prints the same way.
    EXPECT_EQ(digits(printedOnRow(15.3)), QStringLiteral("  12000"));
    // Only the print is converted; the stored field keeps the full-width text.
    EXPECT_EQ(model.field(CollectionAmount), QStringLiteral("１２，０００"));
    EXPECT_EQ(digits(printedOnRow(39.5)), QStringLiteral("  30000"));
    // Field 31 prints its comma as typed, as a single text.
    EXPECT_EQ(digits(printedOnRow(24.5)), QStringLiteral("1,000"));
}

TEST_F(CodLayoutTest, TransferAccountCheckDigitPrintsAsTyped) {
    // The two characters print as one text at x 123, not one per box.
    model.setField(17, "12");
    const auto row = printedOnRow(46);
    const auto digit =
        std::find_if(row.begin(), row.end(), [](const Printed& p) { return p.x_mm == 123; });
    ASSERT_NE(digit, row.end());
    EXPECT_EQ(digit->text, "12");
}

TEST_F(CodLayoutTest, BankCodeRunsAtItsPitch) {
    // Four digits at a 5.1 mm pitch: 111.5, 116.6, 121.7, 126.8.
    model.setField(19, "0001");
    // The bank name shares the row; empty, it prints an empty text.
    expectRow(
        printedOnRow(55),
        {{"0", 111.5, 55}, {"0", 116.6, 55}, {"0", 121.7, 55}, {"1", 126.8, 55}, {"", 137, 55}});
}

TEST_F(CodLayoutTest, AccountHolderOfTwentyCharactersTakesTwoRows) {
    // Fifteen characters fill the first row at a 5 mm pitch, from 92 to 92 + 14 × 5 = 162. "P" to
    // "T" start the next row again at 92.
    model.setField(24, "ABCDEFGHIJKLMNOPQRST");
    const auto first = printedOnRow(80);
    const auto second = printedOnRow(87);
    ASSERT_EQ(first.size(), 15u);
    ASSERT_EQ(second.size(), 5u);
    EXPECT_NEAR(first.front().x_mm, 92, 1e-9);
    EXPECT_NEAR(first.back().x_mm, 162, 1e-9);
    EXPECT_EQ(second.front().text, "P");
    EXPECT_NEAR(second.front().x_mm, 92, 1e-9);
    EXPECT_NEAR(second.back().x_mm, 112, 1e-9);
}

TEST_F(CodLayoutTest, SenderPhoneLosesBracketsAndHyphens) {
    // Nine digits remain, each at 92.5 + 5 × i.
    model.setField(25, "(012)345-678");
    const auto row = printedOnRow(95);
    ASSERT_EQ(row.size(), 9u);
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i].text, QString::number(i));
        EXPECT_NEAR(row[i].x_mm, 92.5 + 5.0 * i, 1e-9);
    }
}

TEST_F(CodLayoutTest, MarksForOptionsAndCheckBoxes) {
    struct Case {
        const char* name;
        std::function<void(WaybillModel&)> choose;
        double rowY_mm;
        std::vector<Printed> printed;
    };
    // Stamp duty and the handling marks share row 38.5. They do not meet here because each case
    // starts from a new waybill.
    const Case cases[] = {
        {"time band しない",
         [](WaybillModel& m) { m.selectOption(Option2, 6); },
         17.7,
         {{"○", 186.98, 17.7}}},
        {"no time band", [](WaybillModel&) {}, 17.7, {}},
        {"parcel size 140",
         [](WaybillModel& m) { m.selectOption(Option5, 4); },
         32.5,
         {{"○", 202, 32.5}}},
        {"acceptance kind 同一",
         [](WaybillModel& m) { m.selectOption(Option4, 2); },
         37.5,
         {{"○", 220, 37.5}}},
        {"stamp duty ticked",
         [](WaybillModel& m) { m.setCheck(Check2, 0, 1); },
         38.5,
         {{"レ", 128, 38.5}}},
        {"security option ticked",
         [](WaybillModel& m) { m.setCheck(Check5, 0, 1); },
         6,
         {{"レ", 17.5, 6}}},
        {"bank kind その他 and account kind 貯蓄",
         [](WaybillModel& m) {
             // Two boxes are ticked, but only one mark falls on row 61.7.
             m.setCheck(Check3, 5, 1);
             m.setCheck(Check4, 2, 1);
         },
         61.7,
         {{"レ", 101, 61.7}}},
        {"handling marks なまもの and 下積み厳禁",
         [](WaybillModel& m) {
             m.setCheck(Check1, 1, 1);
             m.setCheck(Check1, 4, 1);
         },
         38.5,
         {{"○", 146.75, 38.5}, {"○", 167, 38.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's choose function then ticks whatever the case needs again.
        model.newWaybill();
        // Box 5 of Check3 is turned off after the new waybill, so that the case starts with it
        // off.
        model.setCheck(Check3, 5, 0);
        c.choose(model);
        expectRow(printedOnRow(c.rowY_mm), c.printed);
    }
}

TEST_F(CodLayoutTest, OnlyFilledPartsOfTheTrackingNumberPrint) {
    model.setField(38, "5678");
    // The tracking number's empty parts print no text at all. The bank name, by contrast, prints
    // an empty text.
    expectRow(printedOnRow(6.5), {{"5678", 196, 6.5}});
}

TEST_F(CodLayoutTest, PaymentKindIsNeverPrinted) {
    model.selectOption(Option0, 0);
    // The whole recorded trace is compared, so Option0 may change nothing at all on the page, not
    // even the order of ops.
    const QString asNormal = print().trace();
    model.selectOption(Option0, 1);
    EXPECT_EQ(print().trace(), asNormal);
}

TEST_F(CodLayoutTest, AddressLinesShrinkTogetherToTheWiderSecondLine) {
    // 14 pt characters are 3.5 mm wide here: 20 of them are 70 mm, over the 55 mm limit.
    model.setField(6, "12345");
    // The second line needs a scale of 55 / 70, so both lines print at 14 × 55 / 70 = 11 pt. The
    // first line shrinks with it even though its 17.5 mm would fit on its own.
    model.setField(7, "12345678901234567890");
    const auto line1 = printedOnRow(75);
    // The first line stays a single text on row 75.
    ASSERT_EQ(line1.size(), 1u);
    const RecordingSurface surface = print();
    for (const SurfaceOp& op : surface.texts()) {
        if (op.text == "12345" || op.text == "12345678901234567890") {
            EXPECT_NEAR(op.size_pt, 14 * 55.0 / 70, 1e-9);
        }
    }
}

} // namespace
} // namespace vr::test
