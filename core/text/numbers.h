#pragma once
#include <QString>

#include <optional>

namespace vr::text {

// The leading-number rule: blanks, tabs and line feeds are ignored wherever they stand; the longest
// leading part of the rest that reads as a decimal number (optional sign, digits, one decimal
// point, optional exponent) is the value; a text without such a part is 0. Full-width digits are
// not digits here. Used for offsets, paper values, copies, remote keys and numbers in files.
// A number too large to hold (1e309, 400 digits) reads as 0; one too small to hold is 0 anyway.
double leadingNumber(const QString& text);

// The same rule, except that a number too large to hold gives no value: a file's line holding one
// cannot be converted and must leave its target alone instead of setting it to 0.
std::optional<double> heldLeadingNumber(const QString& text);

// A money amount as people type it: "¥", "￥", "円", the commas "," and "，" and blanks (half- and
// full-width) are ignored wherever they stand, full-width digits, signs and point count as
// half-width ones; what remains must be one decimal number (an optional sign, digits, at most
// one point). "5000円", "￥５，０００" and "5,000" are 5000; "1.5万" and "abc" are no number.
// The field itself keeps its text as typed.
struct TypedAmount {
    enum class State { Empty, Number, NotANumber };
    State state = State::Empty;
    double value = 0; // 0 unless a number
};
TypedAmount readAmount(const QString& text);

// The amount's value; an empty text or one that is no number counts as 0.
double amountValue(const QString& text);

// The amount in plain half-width digits as it goes on paper ("¥12,000" gives "12000", "-200"
// stays "-200"); empty when the text is empty or no number, so nothing wrong reaches a box.
QString amountDigits(const QString& text);

// The characters of a typed amount that count: all but those the amount reading ignores.
qsizetype amountCharacterCount(const QString& text);

// A number typed into a settings box (the print offsets): full-width digits, "．", "－" and "＋"
// count as their half-width forms, then the leading-number rule applies ("１.５" is 1.5).
double typedNumber(const QString& text);

// Plain decimal text: the shortest decimal form, no blanks, no grouping, a minus sign when
// negative, decimals only when there is a fraction (4800, -200, 12.5).
QString plainDecimal(double value);

// The number line of the settings file: a blank before a number that is not negative (a minus
// sign before a negative one), the shortest decimal form without a 0 before the point, a blank
// after: " 220 ", " .5 ", "-2 ", " 0 ".
QString numberLine(double value);

} // namespace vr::text
