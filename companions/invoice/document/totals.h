#pragma once
#include <QList>
#include <QString>

#include <optional>

namespace vr::invoice {

// The two consumption-tax rates a line is sold at: the standard 10 % and the reduced 8 % of food
// and newspapers (軽減税率).
enum class TaxRate { Standard, Reduced };
int percentOf(TaxRate rate);
// "10%" and "軽減8%", as a line shows its rate and the totals name it.
QString rateCaption(TaxRate rate);
// The rate a text names: 10, "10%", "１０％", "標準" give Standard; 8, "8%", "軽減", "※" give
// Reduced; anything else gives nothing.
std::optional<TaxRate> readRate(const QString& text);

// How the tax of one rate is brought to whole yen. The sign does not matter: a discount's tax is
// rounded as the same positive amount would be, so a returned line takes back exactly the tax
// it was charged.
enum class Rounding { Down, HalfUp, Up }; // 切り捨て, 四捨五入, 切り上げ
QString roundingCaption(Rounding rounding);
std::optional<Rounding> readRounding(const QString& caption);

// Whole yen, and the largest amount a line, a total or a tax may reach on the form: its boxes
// hold nine digits.
using Yen = qint64;
inline constexpr Yen largestAmount = 999'999'999;

// A line's amount: quantity times unit price, both as people type them (￥, commas, full-width
// digits; a quantity may have up to three decimals, a unit price up to two), brought to whole
// yen by the document's rounding. An empty quantity counts as 1. A line with neither a unit price
// nor a quantity is a note line and has no amount.
struct LineAmount {
    enum class State { None, Amount, NotANumber, TooLarge };
    State state = State::None;
    Yen yen = 0;
};
LineAmount lineAmount(const QString& quantity, const QString& unitPrice, Rounding rounding);

// One rate's part of the qualified invoice: the sum of its lines' amounts and the tax on that
// sum, computed once.
struct RateTotal {
    TaxRate rate = TaxRate::Standard;
    Yen amounts = 0;
    Yen tax = 0;
};

struct Totals {
    QList<RateTotal> rates; // the rates that have lines, standard first
    Yen amounts = 0;        // 小計: every line's amount
    Yen tax = 0;            // 消費税: the rates' taxes added
    Yen total = 0;          // 合計: amounts plus tax
    bool tooLarge = false;  // a sum or the total went past largestAmount
};

struct PricedLine {
    TaxRate rate = TaxRate::Standard;
    Yen amount = 0;
};
Totals computeTotals(const QList<PricedLine>& lines, Rounding rounding);

// The tax on one rate's sum, rounded once.
Yen taxOn(Yen amounts, TaxRate rate, Rounding rounding);

// "1,234,567" and "-500": amounts on paper and on screen are grouped by thousands.
QString groupedYen(Yen yen);

} // namespace vr::invoice
