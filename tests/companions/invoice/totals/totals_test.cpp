// The qualified invoice's totals: per rate the sum of the amounts and the tax on that sum,
// rounded once, then the total; and the registration number's form.
#include "companions/invoice/document/document.h"
#include "companions/invoice/document/registration.h"

#include <gtest/gtest.h>

using namespace vr::invoice;

namespace {

// One row of the totals table: the lines typed, the rounding chosen, and the expected per-rate
// results and grand total, with each row's amount and tax summed again by the test.
struct TotalsCase {
    const char* name;
    QList<DocumentLine> lines;
    // The same rule rounds a fractional line amount and each rate's tax, as in 1.5 × 333 = 499.5,
    // which becomes 499 under Down, giving tax 49.
    Rounding rounding;
    // expected: per rate present (standard first) amounts and tax, then total
    QList<RateTotal> rates;
    Yen total;
};

// Builds a line with a fixed item name, an empty unit field and the Standard rate unless one is
// given, so a case spells out only quantity, price and rate.
DocumentLine line(const char* quantity, const char* price, TaxRate rate = TaxRate::Standard) {
    return {QStringLiteral("品"), QString::fromUtf8(quantity), QString(), QString::fromUtf8(price),
            rate};
}

// Short names keep the expected per-rate rows in the table on one line each.
constexpr TaxRate S = TaxRate::Standard;
constexpr TaxRate R = TaxRate::Reduced;

// Tax is taken once on each rate's sum. In the first row, the standard sum is 105 + 105 = 210,
// giving tax 21, and the reduced sum is 3 × 99 + 1 = 298, where 23.84 rounds down to 23. Taxing
// each line instead would give 10 + 10 for the standard lines.
const TotalsCase totalsCases[] = {
    {"mixed rates, tax once per rate not per line",
     {line("1", "105"), line("1", "105"), line("3", "99", R), line("1", "1", R)},
     Rounding::Down,
     {{S, 210, 21}, {R, 298, 23}},
     210 + 21 + 298 + 23},
    {"per-line tax would differ: three lines of 5 yen",
     {line("1", "5"), line("1", "5"), line("1", "5")},
     Rounding::Down,
     {{S, 15, 1}},
     16},
    {"half up rounds 0.5 up", {line("1", "125", R)}, Rounding::HalfUp, {{R, 125, 10}}, 135},
    {"half up keeps below half", {line("1", "106")}, Rounding::HalfUp, {{S, 106, 11}}, 117},
    {"round down", {line("1", "119", R)}, Rounding::Down, {{R, 119, 9}}, 128},
    {"round up", {line("1", "101", R)}, Rounding::Up, {{R, 101, 9}}, 110},
    {"round up exact stays", {line("1", "100")}, Rounding::Up, {{S, 100, 10}}, 110},
    {"discount line lowers the rate's sum",
     {line("2", "1,000"), line("1", "-155")},
     Rounding::Down,
     {{S, 1845, 184}},
     2029},
    {"discount only: tax rounded on its magnitude",
     {line("1", "-155")},
     Rounding::Down,
     {{S, -155, -15}},
     -170},
    {"zero line counts, note line not",
     {line("0", "500"), line("", ""), line("1", "0", R)},
     Rounding::Down,
     {{S, 0, 0}, {R, 0, 0}},
     0},
    {"typed as people write: yen sign, commas, full-width",
     {line("２", "￥１，２００"), line("1", "3,000円", R)},
     Rounding::Down,
     {{S, 2400, 240}, {R, 3000, 240}},
     5880},
    {"empty quantity counts one", {line("", "700")}, Rounding::Down, {{S, 700, 70}}, 770},
    {"fractional quantity, amount rounded by the same rule",
     {line("1.5", "333")},
     Rounding::Down,
     {{S, 499, 49}},
     548},
    {"fractional unit price", {line("3", "12.5", R)}, Rounding::HalfUp, {{R, 38, 3}}, 41},
    {"largest amount of one line",
     {line("1", "999,999,999", R)},
     Rounding::Down,
     {{R, 999999999, 79999999}},
     1079999998},
};

// Runs the one test below once for each row of totalsCases.
class TotalsTable : public ::testing::TestWithParam<TotalsCase> {};

// Checks that every line was read, that the rate groups appear in the expected order, and that the
// document totals equal the sums of the expected per-rate rows.
TEST_P(TotalsTable, PerRateSumAndTaxOnceThenTotal) {
    const TotalsCase& c = GetParam();
    Document document;
    document.lines = c.lines;
    document.rounding = c.rounding;
    const Reckoning reckoning = reckon(document);
    EXPECT_TRUE(reckoning.complete);
    ASSERT_EQ(reckoning.totals.rates.size(), c.rates.size());
    // The expected amount and tax totals come from adding the row's rates, so a case states only
    // the grand total itself.
    Yen amounts = 0, tax = 0;
    for (qsizetype i = 0; i < c.rates.size(); ++i) {
        EXPECT_EQ(reckoning.totals.rates[i].rate, c.rates[i].rate) << i;
        EXPECT_EQ(reckoning.totals.rates[i].amounts, c.rates[i].amounts) << i;
        EXPECT_EQ(reckoning.totals.rates[i].tax, c.rates[i].tax) << i;
        amounts += c.rates[i].amounts;
        tax += c.rates[i].tax;
    }
    EXPECT_EQ(reckoning.totals.amounts, amounts);
    EXPECT_EQ(reckoning.totals.tax, tax);
    EXPECT_EQ(reckoning.totals.total, c.total);
}

// Test names may hold only letters, digits and underscores, so every other byte becomes '_'; for
// example, "round up exact stays" becomes round_up_exact_stays. Two names that map to the same
// string would clash.
INSTANTIATE_TEST_SUITE_P(Invoice, TotalsTable, ::testing::ValuesIn(totalsCases),
                         [](const auto& info) {
                             std::string name;
                             // The cast keeps std::isalnum defined for bytes above 127, such as
                             // those of UTF-8 text.
                             for (char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST(InvoiceTotals, LinesThatAreNoAmountAreNamedAndLeftOut) {
    Document document;
    document.lines = {line("1", "1.5万"), line("abc", "100"), line("1", "1,000,000,000"),
                      line("1", "200")};
    const Reckoning reckoning = reckon(document);
    EXPECT_FALSE(reckoning.complete);
    EXPECT_EQ(reckoning.lineAmounts[0].state, LineAmount::State::NotANumber);
    EXPECT_EQ(reckoning.lineAmounts[1].state, LineAmount::State::NotANumber);
    EXPECT_EQ(reckoning.lineAmounts[2].state, LineAmount::State::TooLarge);
    EXPECT_EQ(reckoning.totals.total, 220);
}

// 999,999,999 + 1 reaches 1,000,000,000, which sets tooLarge while the amounts still hold the
// exact sum. Opposite amounts under two rates bring the total back to 0, and the flag stays clear.
TEST(InvoiceTotals, SumsPastTheLargestAmountAreTold) {
    Document document;
    document.lines = {line("1", "999,999,999"), line("1", "1")};
    const Reckoning reckoning = reckon(document);
    EXPECT_TRUE(reckoning.totals.tooLarge);
    EXPECT_EQ(reckoning.totals.amounts, 1'000'000'000);
    document.lines = {line("1", "999,999,999"), line("1", "-999,999,999", R)};
    EXPECT_FALSE(reckon(document).totals.tooLarge);
}

// Commas go every three digits from the right, and a minus sign stays ahead of the first group.
TEST(InvoiceTotals, AmountsAreGroupedByThousands) {
    EXPECT_EQ(groupedYen(0), QStringLiteral("0"));
    EXPECT_EQ(groupedYen(999), QStringLiteral("999"));
    EXPECT_EQ(groupedYen(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(groupedYen(-1000), QStringLiteral("-1,000"));
}

// Full-width digits, a percent sign, the word for the rate and a fraction all read as the same
// rate; values that are not 10 or 8 percent give no rate.
TEST(InvoiceTotals, RatesReadAsPeopleWriteThem) {
    for (const char* text : {"10", "10%", "１０％", "標準", "0.1"}) {
        EXPECT_EQ(readRate(QString::fromUtf8(text)), TaxRate::Standard) << text;
    }
    for (const char* text : {"8", "8%", "８％", "軽減", "軽減8%", "※"}) {
        EXPECT_EQ(readRate(QString::fromUtf8(text)), TaxRate::Reduced) << text;
    }
    for (const char* text : {"", "5", "税込", "108"}) {
        EXPECT_FALSE(readRate(QString::fromUtf8(text)).has_value()) << text;
    }
}

// The number holds the normalised form, which is "T" and thirteen ASCII digits when the form is
// Valid and empty otherwise.
struct RegistrationCase {
    const char* name;
    const char* typed;
    RegistrationNumber::Form form;
    const char* number;
};

// Full-width characters, a lower-case t, hyphens and blanks all normalise to the same number. Text
// made only of an ideographic space and a blank counts as Empty, not Invalid.
const RegistrationCase registrationCases[] = {
    {"plain", "T1234567890123", RegistrationNumber::Form::Valid, "T1234567890123"},
    {"full width", "Ｔ１２３４５６７８９０１２３", RegistrationNumber::Form::Valid,
     "T1234567890123"},
    {"lower case t", "t1234567890123", RegistrationNumber::Form::Valid, "T1234567890123"},
    {"grouped with hyphens", "T1-2345-6789-0123", RegistrationNumber::Form::Valid,
     "T1234567890123"},
    {"grouped with blanks", " T 1234 5678 90123 ", RegistrationNumber::Form::Valid,
     "T1234567890123"},
    {"empty", "", RegistrationNumber::Form::Empty, ""},
    {"blanks only", "　 ", RegistrationNumber::Form::Empty, ""},
    {"twelve digits", "T123456789012", RegistrationNumber::Form::Invalid, ""},
    {"fourteen digits", "T12345678901234", RegistrationNumber::Form::Invalid, ""},
    {"no T", "1234567890123", RegistrationNumber::Form::Invalid, ""},
    {"other letter", "S1234567890123", RegistrationNumber::Form::Invalid, ""},
    {"letter among digits", "T12345678901a3", RegistrationNumber::Form::Invalid, ""},
    {"T at the end", "1234567890123T", RegistrationNumber::Form::Invalid, ""},
};

class RegistrationTable : public ::testing::TestWithParam<RegistrationCase> {};

// Both the form and the normalised number are compared, so an Invalid entry must also leave the
// number empty.
TEST_P(RegistrationTable, FormIsTAndThirteenDigits) {
    const RegistrationCase& c = GetParam();
    const RegistrationNumber read = readRegistrationNumber(QString::fromUtf8(c.typed));
    EXPECT_EQ(read.form, c.form);
    EXPECT_EQ(read.number, QString::fromUtf8(c.number));
}

// Uses the same name mapping as the totals table above.
INSTANTIATE_TEST_SUITE_P(Invoice, RegistrationTable, ::testing::ValuesIn(registrationCases),
                         [](const auto& info) {
                             std::string name;
                             for (char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

} // namespace
