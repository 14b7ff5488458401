/*
 * Exercises the cash-on-delivery waybill model through its public calls: the rule that works the
 * remittance amount and the first box of Check2 out of the collection and tax amounts, the reset
 * for a new waybill, the block swap, the clean-up of typed line breaks, the acceptance date and
 * the printer choice. Each test builds its own WaybillModel on cod::codKind(), so no state passes
 * between tests. The amount cases only set fields and read them back, so they pin down how amount
 * text of many shapes is read without depending on how the rule is written.
 */
#include "cod/cod_kind.h"
#include "core/model/waybill_model.h"

#include <gtest/gtest.h>

using namespace vr;

namespace {

// One row of the amount rule: the two amounts as typed, the remittance the model must show, and
// whether the first box of Check2 must end up ticked.
struct AmountCase {
    const char* name;
    const char* collection;
    const char* tax;
    const char* remittance;
    bool stamp;
};

class AmountRule : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountRule, KeepsRemittanceAndStampInStep) {
    const AmountCase& c = GetParam();
    WaybillModel model(cod::codKind());
    // The tax goes in before the collection amount, so each row checks what the rule works out
    // once both are present; the tax_without_collection row shows that a tax alone leaves the
    // remittance empty.
    model.setField(cod::TaxAmount, QString::fromUtf8(c.tax));
    model.setField(cod::CollectionAmount, QString::fromUtf8(c.collection));
    EXPECT_EQ(model.field(cod::RemittanceAmount).toStdString(), c.remittance);
    EXPECT_EQ(model.check(cod::Check2, 0), c.stamp ? 1 : 0);
    // The typed collection text is left as it was, even where the remittance is written
    // normalised, as when 12,000 gives a remittance of 12000.
    EXPECT_EQ(model.field(cod::CollectionAmount).toStdString(), c.collection);
}

// The rows expect 200 taken off and the box ticked when collection less tax reaches 50000: 54000
// less 4000 is exactly 50000 and gives 53800, while 54999 less 5000 is 49999 and remits 54999
// untouched. Full-width digits, grouping commas, yen signs and decimals are read, and a trailing 円
// is dropped. Text with no number, or a 万 unit, remits nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AmountRule,
    ::testing::Values(AmountCase{"threshold_without_tax", "50000", "", "49800", true},
                      AmountCase{"difference_just_under", "54999", "5000", "54999", false},
                      AmountCase{"difference_exactly_threshold", "54000", "4000", "53800", true},
                      AmountCase{"grouped_thousands", "12,000", "", "12000", false},
                      AmountCase{"grouped_millions", "1,234,567", "", "1234367", true},
                      AmountCase{"full_width_digits", "５００００", "", "49800", true},
                      AmountCase{"full_width_tax_counts", "60000", "１５，０００", "60000", false},
                      AmountCase{"not_a_number_remits_nothing", "abc", "", "", false},
                      AmountCase{"ten_thousands_unit_remits_nothing", "1.5万", "", "", false},
                      AmountCase{"yen_sign_and_comma", "¥5,000", "", "5000", false},
                      AmountCase{"full_width_yen_sign", "￥５，０００", "", "5000", false},
                      AmountCase{"decimal_amount", "50000.5", "", "49800.5", true},
                      AmountCase{"leading_number_after_text_ignored", "500円", "", "500", false},
                      AmountCase{"tax_without_collection_remits_nothing", "", "1000", "", false},
                      AmountCase{"blank_collection_remits_nothing", "　 ", "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StampDutyStep, FollowsTheBoxWhateverTheTax) {
    WaybillModel model(cod::codKind());
    model.setField(cod::CollectionAmount, QStringLiteral("30000"));
    model.setField(cod::TaxAmount, QStringLiteral("1000"));
    // Ticking the box by hand takes 200 off even though 30000 less 1000 is below 50000, and
    // unticking puts it back, so the box and not the threshold decides the deduction.
    model.setCheck(cod::Check2, 0, 1);
    EXPECT_EQ(model.field(cod::RemittanceAmount), QStringLiteral("29800"));
    model.setCheck(cod::Check2, 0, 0);
    EXPECT_EQ(model.field(cod::RemittanceAmount), QStringLiteral("30000"));
}

// A remittance of -200 for a waybill without an amount to collect was a fault: the remittance
// stays empty while the collection amount is, whatever 200円 says.
TEST(StampDutyStep, EmptyCollectionRemitsNothingWhateverTheBox) {
    WaybillModel model(cod::codKind());
    // With no collection amount, a ticked box leaves the remittance empty rather than negative;
    // once 80000 arrives, the tick already in place takes 200 off.
    model.setCheck(cod::Check2, 0, 1);
    EXPECT_EQ(model.field(cod::RemittanceAmount), QString());
    model.setField(cod::CollectionAmount, QStringLiteral("80000"));
    EXPECT_EQ(model.field(cod::RemittanceAmount), QStringLiteral("79800"));
    model.setField(cod::CollectionAmount, QString());
    EXPECT_EQ(model.field(cod::RemittanceAmount), QString());
    // Ticking again and adding a tax after the collection is emptied still remits nothing, in
    // either box state.
    model.setCheck(cod::Check2, 0, 1);
    model.setField(cod::TaxAmount, QStringLiteral("500"));
    EXPECT_EQ(model.field(cod::RemittanceAmount), QString());
    model.setCheck(cod::Check2, 0, 0);
    EXPECT_EQ(model.field(cod::RemittanceAmount), QString());
}

TEST(NewWaybill, EmptiesTheParcelAndKeepsSenderAndAccount) {
    WaybillModel model(cod::codKind());
    // Every field gets text unique to its index, so each one can be told apart as kept or cleared
    // after the reset.
    for (int i = 0; i < model.fieldCount(); ++i)
        model.setField(i, QStringLiteral("x%1").arg(i));
    // The collection amount is given a number after the loop, so the amount rule has worked on
    // real figures before the reset.
    model.setField(cod::CollectionAmount, QStringLiteral("90000"));
    model.selectOption(cod::Option2, 6);
    model.selectOption(cod::Option4, 1);
    model.selectOption(cod::Option5, 2);
    for (int g = 0; g < model.checkGroupCount(); ++g)
        for (int b = 0; b < model.boxCount(g); ++b)
            model.setCheck(g, b, 1);

    model.newWaybill();

    // Only these field indices must survive newWaybill; every other field must come back empty.
    const QList<int> kept = {5, 6, 7, 8, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    for (int i = 0; i < model.fieldCount(); ++i) {
        if (kept.contains(i)) {
            EXPECT_EQ(model.field(i), QStringLiteral("x%1").arg(i)) << i;
        } else {
            EXPECT_EQ(model.field(i), QString()) << i;
        }
    }
    for (int g : {cod::Option2, cod::Option4, cod::Option5}) {
        EXPECT_EQ(model.selectedOption(g), -1);
    }
    // Option0 returns to its first choice, 0, where the other listed option groups return to no
    // choice at all, -1.
    EXPECT_EQ(model.selectedOption(cod::Option0), 0);
    for (int g : {cod::Check1, cod::Check2, cod::Check5})
        for (int b = 0; b < model.boxCount(g); ++b) {
            EXPECT_EQ(model.check(g, b), 0);
        }
    // Check3 and Check4 keep the ticks set above, while Check1, Check2 and Check5 are cleared.
    for (int g : {cod::Check3, cod::Check4})
        for (int b = 0; b < model.boxCount(g); ++b) {
            EXPECT_EQ(model.check(g, b), 1);
        }
}

TEST(Swap, ExchangesTheBlocksAndTwiceRestores) {
    WaybillModel model(cod::codKind());
    const QList<int> blocks = {0, 1, 2, 3, 4, 5, 6, 7, 8, 25};
    for (int i : blocks)
        model.setField(i, QStringLiteral("f%1").arg(i));
    model.swapBlocks();
    // Fields 0 to 3 pair with 5 to 8, but field 4 pairs with 25 rather than 9.
    const QList<std::pair<int, int>> pairs = {{0, 5}, {1, 6}, {2, 7}, {3, 8}, {4, 25}};
    for (auto [a, b] : pairs) {
        EXPECT_EQ(model.field(a), QStringLiteral("f%1").arg(b));
        EXPECT_EQ(model.field(b), QStringLiteral("f%1").arg(a));
    }
    model.swapBlocks();
    for (int i : blocks) {
        EXPECT_EQ(model.field(i), QStringLiteral("f%1").arg(i));
    }
}

TEST(FieldCleanUp, RemovesCarriageReturnsButKeepsLoneLineFeeds) {
    WaybillModel model(cod::codKind());
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\r\nb", "ab"}, {"a\rb\r", "ab"}, {"a\nb", "a\nb"}, {"\r\n\r\n", ""}, {"a\r\r\nb", "ab"}};
    for (const auto& c : cases) {
        model.setField(14, QString::fromUtf8(c.in));
        EXPECT_EQ(model.field(14).toStdString(), c.out) << c.in;
    }
}

TEST(AcceptanceDate, TwoDigitsEach) {
    WaybillModel model(cod::codKind());
    // The year is cut to its last two digits and month and day are padded to two, so a month of 3
    // is written 03.
    model.fillAcceptanceDate(QDate(2025, 3, 7));
    EXPECT_EQ(model.field(cod::AcceptanceYear), QStringLiteral("25"));
    EXPECT_EQ(model.field(cod::AcceptanceMonth), QStringLiteral("03"));
    EXPECT_EQ(model.field(cod::AcceptanceDay), QStringLiteral("07"));
}

TEST(Printers, OnlyAListedOtherPrinterIsANewChoice) {
    WaybillModel model(cod::codKind());
    model.setPrinters({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("A"));
    // The match is case-sensitive: b is not a listed printer, so it is refused and A stays in
    // force.
    EXPECT_FALSE(model.choosePrinter(QStringLiteral("b")));
    EXPECT_EQ(model.setting(Setting::Printer), QStringLiteral("A"));
    int chosen = 0;
    // The counter is connected only after the refused call, so it counts the two choices of B
    // alone; the second returns true without emitting printerChosen again.
    QObject::connect(&model, &WaybillModel::printerChosen, [&] { ++chosen; });
    EXPECT_TRUE(model.choosePrinter(QStringLiteral("B")));
    EXPECT_EQ(model.setting(Setting::Printer), QStringLiteral("B"));
    EXPECT_TRUE(model.choosePrinter(QStringLiteral("B")));
    EXPECT_EQ(chosen, 1); // the same printer again is no new choice
}

} // namespace
