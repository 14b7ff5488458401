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

// A money amount as the amount rule reads it: full-width digits and signs become half-width and
// the thousands separators of a grouped number are dropped ("12,000" and "１２，０００" give
// 12000), then the leading-number rule applies. The field itself keeps its text as typed.
double amountValue(const QString& text);

// Plain decimal text: the shortest decimal form, no blanks, no grouping, a minus sign when
// negative, decimals only when there is a fraction (4800, -200, 12.5).
QString plainDecimal(double value);

// The number line of the settings file: a blank before a number that is not negative (a minus
// sign before a negative one), the shortest decimal form without a 0 before the point, a blank
// after: " 220 ", " .5 ", "-2 ", " 0 ".
QString numberLine(double value);

} // namespace vr::text
