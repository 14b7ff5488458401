/*
 * Fixes the rules of three readers and two writers of numbers. leadingNumber reads a decimal
 * prefix, passing over blanks, tabs and line feeds and stopping at the first character that cannot
 * continue the number. amountValue also skips commas, yen signs and full-width forms, but gives 0
 * for any text it cannot take whole as an amount. typedNumber reads full-width digits, point and
 * signs. plainDecimal and numberLine write a double without exponent or grouping, and every
 * written value must read back through leadingNumber.
 */
#include "core/text/numbers.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

using namespace vr::text;

namespace {

// One reading case: the UTF-8 text and the double the reader must return, compared with
// EXPECT_DOUBLE_EQ, so a few units in the last place are tolerated.
struct ReadCase {
    const char* name;
    const char* text; // UTF-8
    double value;
};

std::string readCaseName(const testing::TestParamInfo<ReadCase>& info) {
    return caseName(info.param.name);
}

class LeadingNumber : public testing::TestWithParam<ReadCase> {};

TEST_P(LeadingNumber, ReadsTheLeadingDecimalPart) {
    EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(GetParam().text)), GetParam().value);
}

// Only space, tab and line feed are passed over; a carriage return, an ideographic blank or a
// full-width digit ends the reading, and a text ending before any digit reads as 0. An exponent is
// read even with blanks inside it, e.g. "1 e 3" gives 1000, while "1e" and "1e+" keep the mantissa
// 1. A value beyond a double's range, as 1e400, reads as 0 rather than infinity.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingNumber,
    testing::Values(
        ReadCase{"whole number", "220", 220}, ReadCase{"comma ends the number", "1,5", 1},
        ReadCase{"blanks anywhere", " 2 2 0 ", 220},
        ReadCase{"tab and line feed anywhere", "\t1\n2", 12},
        ReadCase{"carriage return ends the number", "1\r2", 1},
        ReadCase{"carriage return before the number", "\r5", 0},
        ReadCase{"ideographic blank is not ignored", "\u30005", 0},
        ReadCase{"point first", ".5", 0.5}, ReadCase{"minus", "-2", -2}, ReadCase{"plus", "+7", 7},
        ReadCase{"minus and point first", "-.5", -0.5},
        ReadCase{"blank between sign and digits", "- 3", -3},
        ReadCase{"second point ends the number", "12.5.3", 12.5}, ReadCase{"point last", "5.", 5},
        ReadCase{"leading zeros", "007", 7}, ReadCase{"unit after the number", "12円", 12},
        ReadCase{"remote key code before underscore", "13_0", 13}, ReadCase{"letters", "abc", 0},
        ReadCase{"empty", "", 0}, ReadCase{"only blanks", "   ", 0}, ReadCase{"sign alone", "-", 0},
        ReadCase{"point alone", ".", 0}, ReadCase{"sign and point", "-.", 0},
        ReadCase{"two signs", "+-5", 0}, ReadCase{"full-width digit", "５", 0},
        ReadCase{"full-width digits after half-width", "1２", 1}, ReadCase{"exponent", "1e3", 1000},
        ReadCase{"capital exponent with sign", "2.5E-2", 0.025},
        ReadCase{"exponent with blanks", "1 e 3", 1000},
        ReadCase{"exponent without digits", "1e", 1},
        ReadCase{"exponent sign without digits", "1e+", 1},
        ReadCase{"exponent without mantissa", "e3", 0},
        ReadCase{"hexadecimal is not read", "0x1A", 0}, ReadCase{"infinity is not read", "inf", 0},
        ReadCase{"nan is not read", "nan", 0}, ReadCase{"too small to hold is zero", "1e-400", 0},
        ReadCase{"too large to hold is zero", "1e400", 0},
        ReadCase{"number line not negative", " .5 ", 0.5},
        ReadCase{"number line negative", "-2 ", -2}),
    readCaseName);

class AmountValue : public testing::TestWithParam<ReadCase> {};

TEST_P(AmountValue, ReadsTypedAmounts) {
    EXPECT_DOUBLE_EQ(amountValue(QString::fromUtf8(GetParam().text)), GetParam().value);
}

// Unlike leadingNumber, a comma is skipped wherever it stands and whatever its group size, so
// "1,5" gives 15 and "12,000,5" gives 120005. Where leadingNumber would return a prefix, this
// gives 0: "1.5万", an exponent or a second point. A trailing 円 is still accepted, as "12,000円"
// gives 12000.
INSTANTIATE_TEST_SUITE_P(
    Cases, AmountValue,
    testing::Values(ReadCase{"plain", "50000", 50000},
                    ReadCase{"grouped thousands", "12,000", 12000},
                    ReadCase{"two groups", "1,234,567", 1234567},
                    ReadCase{"full-width grouped", "１２，０００", 12000},
                    ReadCase{"full-width plain", "５００００", 50000},
                    ReadCase{"full-width minus", "－２００", -200},
                    ReadCase{"full-width point", "１２．５", 12.5},
                    ReadCase{"grouped negative", "-1,234", -1234},
                    ReadCase{"grouped with fraction", "12,000.5", 12000.5},
                    ReadCase{"grouped between blanks", " 12,000 ", 12000},
                    ReadCase{"grouped with unit", "12,000円", 12000},
                    ReadCase{"comma anywhere ignored", "1,5", 15},
                    ReadCase{"group of four digits", "1,2345", 12345},
                    ReadCase{"first group of four digits", "1234,567", 1234567},
                    ReadCase{"short group after good ones", "12,000,5", 120005},
                    ReadCase{"comma first", ",000", 0}, ReadCase{"yen sign first", "¥5,000", 5000},
                    ReadCase{"full-width yen sign", "￥５，０００", 5000},
                    ReadCase{"blanks inside", "5 000　", 5000},
                    ReadCase{"ten-thousands unit is no number", "1.5万", 0},
                    ReadCase{"exponent is no amount", "1e3", 0}, ReadCase{"two points", "1.2.3", 0},
                    ReadCase{"empty", "", 0}, ReadCase{"letters", "abc", 0}),
    readCaseName);

// The print offsets as typed: an input method gives full-width digits, point and minus.
class TypedNumber : public testing::TestWithParam<ReadCase> {};

TEST_P(TypedNumber, ReadsFullWidthFormsOfANumber) {
    EXPECT_DOUBLE_EQ(typedNumber(QString::fromUtf8(GetParam().text)), GetParam().value);
}

// Full-width and half-width forms read alike, but a comma still ends the number, so typed offsets
// take no amount grouping.
INSTANTIATE_TEST_SUITE_P(Cases, TypedNumber,
                         testing::Values(ReadCase{"full-width digit before point", "１.５", 1.5},
                                         ReadCase{"full-width point", "１．５", 1.5},
                                         ReadCase{"full-width minus", "－２", -2},
                                         ReadCase{"full-width plus", "＋３", 3},
                                         ReadCase{"half-width", "-2.5", -2.5},
                                         ReadCase{"comma ends the number", "1,5", 1},
                                         ReadCase{"letters", "abc", 0}),
                         readCaseName);

// One writing case: the value, its plainDecimal text and its numberLine text.
struct WriteCase {
    const char* name;
    double value;
    const char* plain;
    const char* line;
};

class NumberText : public testing::TestWithParam<WriteCase> {};

TEST_P(NumberText, PlainDecimal) {
    EXPECT_EQ(plainDecimal(GetParam().value), QString::fromUtf8(GetParam().plain));
}

TEST_P(NumberText, NumberLine) {
    EXPECT_EQ(numberLine(GetParam().value), QString::fromUtf8(GetParam().line));
}

// Both texts are read back by the leading-number rule and give the value that was written (a
// value that is not a number was written as 0).
TEST_P(NumberText, ReadsBack) {
    // A non-finite value is written as 0, so 0 is what must read back.
    const double value = std::isfinite(GetParam().value) ? GetParam().value : 0;
    EXPECT_DOUBLE_EQ(leadingNumber(numberLine(GetParam().value)), value);
    EXPECT_DOUBLE_EQ(leadingNumber(plainDecimal(GetParam().value)), value);
}

std::string writeCaseName(const testing::TestParamInfo<WriteCase>& info) {
    return caseName(info.param.name);
}

// numberLine puts a blank before a non-negative value, or the minus in that place, ends with a
// blank and drops the zero before the point, so 0.5 gives " .5 " and -0.5 gives "-.5 ". Both
// writers round away binary noise, as 0.1 + 0.2 writes "0.3", yet keep fifteen significant digits.
// Negative zero, NaN and both infinities all write as "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberText,
    testing::Values(
        WriteCase{"whole", 220, "220", " 220 "}, WriteCase{"amount", 4800, "4800", " 4800 "},
        WriteCase{"negative", -200, "-200", "-200 "}, WriteCase{"fraction", 12.5, "12.5", " 12.5 "},
        WriteCase{"zero", 0, "0", " 0 "}, WriteCase{"negative zero", -0.0, "0", " 0 "},
        WriteCase{"half", 0.5, "0.5", " .5 "}, WriteCase{"negative half", -0.5, "-0.5", "-.5 "},
        WriteCase{"small negative whole", -2, "-2", "-2 "},
        WriteCase{"millions without grouping", 1234567, "1234567", " 1234567 "},
        WriteCase{"large without exponent", 1e20, "100000000000000000000",
                  " 100000000000000000000 "},
        WriteCase{"small without exponent", 0.0001, "0.0001", " .0001 "},
        WriteCase{"fifteen digits kept", 123456789012.345, "123456789012.345",
                  " 123456789012.345 "},
        WriteCase{"sum with binary noise", 0.1 + 0.2, "0.3", " .3 "},
        WriteCase{"amount less stamp with binary noise", 12.3 - 200, "-187.7", "-187.7 "},
        WriteCase{"not a number", std::numeric_limits<double>::quiet_NaN(), "0", " 0 "},
        WriteCase{"infinity", std::numeric_limits<double>::infinity(), "0", " 0 "},
        WriteCase{"negative infinity", -std::numeric_limits<double>::infinity(), "0", " 0 "}),
    writeCaseName);

TEST(PlainDecimal, ExtremeValuesAreWrittenOutInFull) {
    const QString largest = plainDecimal(DBL_MAX);
    // DBL_MAX is about 1.8e308, so its integer part has 309 digits. Reading it back must give
    // DBL_MAX itself, not an overflow to 0.
    EXPECT_EQ(largest.size(), 309);
    EXPECT_TRUE(largest.startsWith(QLatin1String("17976931348623157")));
    EXPECT_DOUBLE_EQ(leadingNumber(largest), DBL_MAX);

    // The smallest denormal, about 4.9e-324, must still be written as a plain decimal, with
    // hundreds of zeros after the point and no exponent.
    const QString tiniest = plainDecimal(-std::numeric_limits<double>::denorm_min());
    EXPECT_TRUE(tiniest.startsWith(QLatin1String("-0.000"))) << tiniest.toStdString();
    EXPECT_FALSE(tiniest.contains(u'e'));
}

} // namespace
