/*
 * Does the yen arithmetic of a document. Typed quantities and prices become scaled integers, and
 * each line's product is divided back once with the document's rounding. Each rate's lines are
 * summed, and that sum's tax is rounded once. divideRounded is the single rounding point shared by
 * lineAmount and taxOn, and the caption readers accept only the exact strings the caption
 * functions print.
 */
#include "companions/invoice/document/totals.h"

#include "core/text/numbers.h"
#include "core/text/width.h"

#include <QLocale>

#include <cmath>

namespace vr::invoice {

namespace {

// Quantities count in thousandths and unit prices in hundredths, so 1.5 × 333 is exact and
// nothing is lost to binary fractions before the one rounding to yen.
constexpr qint64 quantityScale = 1000;
constexpr qint64 priceScale = 100;
// Far past any amount the form holds, and small enough that the product fits 128 bits.
constexpr double largestTyped = 1e13;

// The quotient brought to a whole number by the rounding, on its magnitude.
qint64 divideRounded(__int128 numerator, qint64 denominator, Rounding rounding) {
    // Rounding the magnitude and then restoring the sign makes -2.5 under HalfUp give -3, and
    // makes Up move away from zero.
    const bool negative = numerator < 0;
    const __int128 magnitude = negative ? -numerator : numerator;
    __int128 quotient = magnitude / denominator;
    const __int128 rest = magnitude % denominator;
    switch (rounding) {
    case Rounding::Down:
        break;
    case Rounding::HalfUp:
        // Example: 1.5 × 333 is 1500 × 33300 = 49 950 000 over 100 000, so quotient 499 and rest
        // 50 000. Since rest × 2 equals the denominator, HalfUp gives 500 and Down gives 499.
        if (rest * 2 >= denominator)
            ++quotient;
        break;
    case Rounding::Up:
        if (rest != 0)
            ++quotient;
        break;
    }
    return qint64(negative ? -quotient : quotient);
}

std::optional<qint64> scaled(const text::TypedAmount& typed, qint64 scale) {
    // The negated comparison also refuses NaN, which fails every < test.
    if (typed.state != text::TypedAmount::State::Number || !(std::fabs(typed.value) < largestTyped))
        return std::nullopt;
    // Decimals past the scale round to the nearest unit here, before any yen rounding.
    return std::llround(typed.value * double(scale));
}

} // namespace

int percentOf(TaxRate rate) {
    return rate == TaxRate::Reduced ? 8 : 10;
}

QString rateCaption(TaxRate rate) {
    return rate == TaxRate::Reduced ? QStringLiteral("軽減8%") : QStringLiteral("10%");
}

std::optional<TaxRate> readRate(const QString& text) {
    // Blanks are removed entirely, so "10 %" reads like "10%". 軽減 or 標準 anywhere in the text
    // decides the rate before any number is looked at.
    QString t = text::toHalfWidth(text).simplified().remove(u' ');
    if (t.contains(QStringLiteral("軽減")) || t == QStringLiteral("※") || t == QStringLiteral("*"))
        return TaxRate::Reduced;
    if (t.contains(QStringLiteral("標準")))
        return TaxRate::Standard;
    // Example: "8 %" becomes "8" and gives Reduced; "10.0" matches nothing and gives nullopt.
    t.remove(u'%');
    if (t == QStringLiteral("10") || t == QStringLiteral("0.1"))
        return TaxRate::Standard;
    if (t == QStringLiteral("8") || t == QStringLiteral("0.08"))
        return TaxRate::Reduced;
    return std::nullopt;
}

QString roundingCaption(Rounding rounding) {
    switch (rounding) {
    case Rounding::HalfUp:
        return QStringLiteral("四捨五入");
    case Rounding::Up:
        return QStringLiteral("切り上げ");
    case Rounding::Down:
        // Down falls through to the final return.
        break;
    }
    return QStringLiteral("切り捨て");
}

std::optional<Rounding> readRounding(const QString& caption) {
    for (Rounding r : {Rounding::Down, Rounding::HalfUp, Rounding::Up}) {
        if (caption == roundingCaption(r))
            return r;
    }
    return std::nullopt;
}

LineAmount lineAmount(const QString& quantity, const QString& unitPrice, Rounding rounding) {
    using State = text::TypedAmount::State;
    const text::TypedAmount typedQuantity = text::readAmount(quantity);
    const text::TypedAmount typedPrice = text::readAmount(unitPrice);
    if (typedQuantity.state == State::NotANumber || typedPrice.state == State::NotANumber)
        return {LineAmount::State::NotANumber};
    // With no price, the line is a note with no amount, whatever the quantity holds.
    if (typedPrice.state == State::Empty)
        return {};
    const auto price = scaled(typedPrice, priceScale);
    // An empty quantity counts as one whole unit: 1000 thousandths.
    const auto count = typedQuantity.state == State::Empty ? std::optional<qint64>(quantityScale)
                                                           : scaled(typedQuantity, quantityScale);
    if (!price || !count)
        return {LineAmount::State::TooLarge};
    const qint64 yen =
        divideRounded(__int128(*count) * *price, quantityScale * priceScale, rounding);
    if (yen > largestAmount || yen < -largestAmount)
        return {LineAmount::State::TooLarge};
    return {LineAmount::State::Amount, yen};
}

Yen taxOn(Yen amounts, TaxRate rate, Rounding rounding) {
    // Example: 1005 yen at 8% is 8040 / 100 = 80.4, giving 80 under Down or HalfUp and 81 under
    // Up.
    return divideRounded(__int128(amounts) * percentOf(rate), 100, rounding);
}

Totals computeTotals(const QList<PricedLine>& lines, Rounding rounding) {
    Totals totals;
    // The fixed order puts Standard first in rates, and a rate with no lines is left out rather
    // than shown as zero.
    for (TaxRate rate : {TaxRate::Standard, TaxRate::Reduced}) {
        RateTotal part{rate};
        bool any = false;
        for (const PricedLine& line : lines) {
            if (line.rate == rate) {
                part.amounts += line.amount;
                any = true;
            }
        }
        if (!any)
            continue;
        // Tax is taken on the rate's summed amounts, not line by line.
        part.tax = taxOn(part.amounts, rate, rounding);
        totals.rates.append(part);
        totals.amounts += part.amounts;
        totals.tax += part.tax;
    }
    totals.total = totals.amounts + totals.tax;
    for (const RateTotal& part : totals.rates) {
        if (std::llabs(part.amounts) > largestAmount)
            totals.tooLarge = true;
    }
    if (std::llabs(totals.amounts) > largestAmount || std::llabs(totals.total) > largestAmount)
        totals.tooLarge = true;
    return totals;
}

QString groupedYen(Yen yen) {
    QLocale grouping = QLocale::c();
    // Clearing the options brings back the group separator that the C locale leaves out by
    // default, so 1234567 prints as "1,234,567".
    grouping.setNumberOptions({});
    return grouping.toString(yen);
}

} // namespace vr::invoice
