// The freight-collect form's edge cases with the fixed-pitch measurer, where every width and line
// height is a round number: a 10 pt character is 2.5 mm wide and a 10 pt line 3.75 mm high.
// Places are given as the layout gives them; the layout origin moves them 23.5 mm left and 3 mm
// down.
#include "collect/collect_kind.h"
#include "collect/print_layout.h"
#include "core/model/waybill_model.h"
#include "core/print/fixed_pitch_measurer.h"
#include "core/print/print_engine.h"
#include "core/print/recording_surface.h"
#include "tests/support/layout_prints.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vr {

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace vr::collect;

constexpr double originX = -23.5, originY = 3;

using test::beforeOrigin;
using test::expectRow;
using test::onRow;
using test::Printed;

class CollectLayoutTest : public ::testing::Test {
protected:
    std::vector<Printed> printed() {
        RecordingSurface surface(measurer);
        printOneWaybill(model, printLayout(), surface, measurer);
        return beforeOrigin(surface.texts(), {originX, originY});
    }

    // The prints whose layout y is the given one, in print order.
    std::vector<Printed> printedOnRow(double y_mm) { return onRow(printed(), y_mm); }

    std::vector<Printed> marks() {
        std::vector<Printed> found;
        for (const Printed& p : printed()) {
            if (p.text == QStringLiteral("○"))
                found.push_back(p);
        }
        return found;
    }

    WaybillModel model{collectKind()};
    FixedPitchMeasurer measurer;
};

TEST_F(CollectLayoutTest, FortySixRowsWhereTheOrdinaryFormStands) {
    EXPECT_EQ(printLayout().rows.size(), 46);
    EXPECT_EQ(printLayout().origin, (PointMm{-23.5, 3}));
}

// Split at the first and the last half-width hyphen into the form's three cells; with fewer than
// two hyphens the whole phone, full-width, in front of them.
struct PhoneCase {
    const char* name;
    const char* typed;
    std::vector<std::pair<const char*, double>> pieces; // text (UTF-8) and x
};

void PrintTo(const PhoneCase& c, std::ostream* out) {
    *out << c.name;
}

class CollectPhone : public CollectLayoutTest, public ::testing::WithParamInterface<PhoneCase> {};

TEST_P(CollectPhone, RecipientAndSenderInTheirCells) {
    const PhoneCase& c = GetParam();
    model.setField(RecipientPhone, QString::fromUtf8(c.typed));
    model.setField(SenderPhone, QString::fromUtf8(c.typed));
    for (double y : {50.0, 90.0}) {
        SCOPED_TRACE(y);
        std::vector<Printed> expected;
        for (const auto& [text, x] : c.pieces)
            expected.push_back({QString::fromUtf8(text), x, y, 11});
        expectRow(printedOnRow(y), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Typed, CollectPhone,
    ::testing::Values(
        PhoneCase{
            "two_hyphens", "03-1234-5678", {{"０３", 76}, {"１２３４", 92}, {"５６７８", 108}}},
        PhoneCase{"no_hyphen_prints_whole", "0312345678", {{"０３１２３４５６７８", 74.5}}},
        PhoneCase{"one_hyphen_prints_whole", "090-1234", {{"０９０－１２３４", 74.5}}},
        PhoneCase{"three_hyphens_keep_the_inner_one",
                  "03-12-34-56",
                  {{"０３", 76}, {"１２－３４", 92}, {"５６", 108}}},
        PhoneCase{"hyphens_side_by_side_leave_an_empty_middle",
                  "03--5678",
                  {{"０３", 76}, {"", 92}, {"５６７８", 108}}},
        // Every hyphen mark an input method gives splits as the half-width one does.
        PhoneCase{"full_width_hyphens_split",
                  "03－1234－5678",
                  {{"０３", 76}, {"１２３４", 92}, {"５６７８", 108}}},
        PhoneCase{"long_vowel_marks_split",
                  "03ー1234ー5678",
                  {{"０３", 76}, {"１２３４", 92}, {"５６７８", 108}}},
        PhoneCase{"empty_prints_empty_whole", "", {{"", 74.5}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The recipient's boxes half a millimetre lower than on the ordinary form; the sender's start at
// x 78 with a pitch of 5.5.
TEST_F(CollectLayoutTest, PostalCodeBoxes) {
    model.setField(RecipientPostalCode, QStringLiteral("123-4567"));
    model.setField(SenderPostalCode, QStringLiteral("１００ー０００１"));
    const QString recipient = QStringLiteral("１２３４５６７");
    const QString sender = QStringLiteral("１０００００１");
    const double recipientX[] = {70, 79, 88, 98, 107, 116, 125};
    const double senderX[] = {78, 83.5, 89, 96, 101.5, 107, 112.5};
    std::vector<Printed> r, s;
    for (int k = 0; k < 7; ++k) {
        r.push_back({recipient.mid(k, 1), recipientX[k], 8.5, 16});
        s.push_back({sender.mid(k, 1), senderX[k], 57, 11});
    }
    expectRow(printedOnRow(8.5), r);
    expectRow(printedOnRow(57), s);
}

// Each size's mark at 148 + index × 35.5 / 6, exactly: 100 stands at 159.8333..., not 159.83.
TEST_F(CollectLayoutTest, SizeMarkAtItsExactStep) {
    EXPECT_TRUE(marks().empty());
    const double x[] = {148,    153.91666666666666, 159.83333333333334,
                        165.75, 171.66666666666666, 177.58333333333334,
                        183.5};
    for (int size = 0; size < 7; ++size) {
        SCOPED_TRACE(size);
        model.selectOption(Option5, size);
        expectRow(marks(), {{QStringLiteral("○"), x[size], 65.5, 14}});
    }
    model.selectOption(Option5, 2);
    EXPECT_NEAR(marks().front().x_mm, 159.83, 0.005);
}

// 持込 and 集荷 print their mark; the third button, which only a loaded file can select, has no
// place on the paper.
TEST_F(CollectLayoutTest, AcceptanceKindMarksButNotTheHiddenThirdButton) {
    const std::pair<int, std::vector<Printed>> cases[] = {
        {0, {{QStringLiteral("○"), 138, 57.5, 14}}},
        {1, {{QStringLiteral("○"), 138, 61.5, 14}}},
        {SameDestinationButton, {}},
    };
    for (const auto& [button, expected] : cases) {
        SCOPED_TRACE(button);
        model.selectOption(Option4, button);
        expectRow(marks(), expected);
    }
}

TEST_F(CollectLayoutTest, TimeBandNoticeAndHandlingMarks) {
    model.selectOption(Option2, 6); // 希望しない
    model.selectOption(Option3, 0); // 必要
    for (int box : {1, 3})          // なまもの, 逆さま厳禁
        model.setCheck(Check1, box, 1);
    const QString o = QStringLiteral("○");
    expectRow(marks(),
              {{o, 196.2, 29, 22}, {o, 136, 8, 22}, {o, 153.35, 46.5, 14}, {o, 181.05, 46.5, 14}});
}

// The item name has one line on this form: "\n" prints as it stands, and an empty name still
// prints, in one piece, at its place.
TEST_F(CollectLayoutTest, ItemNameInOnePiece) {
    const std::pair<const char*, Printed> cases[] = {
        {"林檎\\n蜜柑", {QStringLiteral("林檎\\n蜜柑"), 137, 41, 14}},
        {"", {QString(), 137, 41, 14}},
        // 20 characters are 70 mm at 14 pt: 9 pt makes the 45 mm.
        {"一二三四五六七八九十一二三四五六七八九十",
         {QStringLiteral("一二三四五六七八九十一二三四五六七八九十"), 137, 41, 9}},
    };
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed);
        model.setField(ItemName, QString::fromUtf8(typed));
        expectRow(printedOnRow(41), {expected});
    }
}

TEST_F(CollectLayoutTest, SameDestinationNumberOnlyWhereFilledIn) {
    EXPECT_TRUE(printedOnRow(-3).empty());
    model.setField(SameDestinationNumber3, QStringLiteral("9012"));
    expectRow(printedOnRow(-3), {{QStringLiteral("9012"), 190, -3, 13}});
}

// The size, amount received and weight fields have no place on this form's paper, whatever a
// loaded file gives them; the never-shown right note lines do.
TEST_F(CollectLayoutTest, NeverShownFieldsThatPrintAndThatDoNot) {
    model.setField(UnshownSize, QStringLiteral("size-19"));
    model.setField(UnshownAmountReceived, QStringLiteral("amount-25"));
    model.setField(UnshownWeight, QStringLiteral("weight-40"));
    model.setField(RightNoteLine1, QStringLiteral("right-29"));
    model.setField(HandlingOffice, QStringLiteral("取扱"));
    model.setField(PersonInCharge, QStringLiteral("担当"));
    QStringList texts;
    for (const Printed& p : printed())
        texts << p.text;
    for (const char* absent : {"size-19", "amount-25", "weight-40"}) {
        EXPECT_FALSE(texts.contains(QString::fromUtf8(absent))) << absent;
    }
    expectRow(printedOnRow(105),
              {{QString(), 25, 105, 11}, {QStringLiteral("right-29"), 127, 105, 11}});
    expectRow(printedOnRow(79), {{QStringLiteral("取扱"), 30, 79, 11}});
    expectRow(printedOnRow(90.5), {{QStringLiteral("担当"), 30, 90.5, 11}});
}

} // namespace
} // namespace vr
