/*
 * Tests the codec for single settings-file lines: text fields behind a "###" prefix with both
 * commas escaped, option lines, flag and check box lines, number lines, and printer lines behind
 * "***". Each parameterized suite runs a table of named rows through one read or write function
 * and compares the result. The readers return an empty optional where the line cannot be taken and
 * the field or box must keep what it holds.
 */
#include "core/files/settings_line_codec.h"
#include "files_test_support.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vr::settings_line;

namespace {

// Used by all four suites to name each row: the row's name goes through caseName, so every row
// type needs a `name` member.
template <typename Case> std::string rowName(const testing::TestParamInfo<Case>& info) {
    return caseName(info.param.name);
}

// Text lines: what a line gives back, or nothing when the field must keep its text.
struct TextCase {
    const char* name;
    const char16_t* line;
    // std::nullopt means readText must give no value, so the field keeps its text.
    std::optional<const char16_t*> field;
};

class TextLineRead : public testing::TestWithParam<TextCase> {};

TEST_P(TextLineRead, GivesTheFieldOrNothing) {
    // The lines are char16_t literals because they hold Japanese text and the full-width comma.
    const std::optional<QString> read = readText(QString::fromUtf16(GetParam().line));
    // ASSERT rather than EXPECT, so that `*read` below is never reached when one side is empty.
    ASSERT_EQ(read.has_value(), GetParam().field.has_value());
    if (read) {
        EXPECT_EQ(*read, QString::fromUtf16(*GetParam().field));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLineRead,
    testing::Values(TextCase{"plain text", u"###abc", u"abc"}, TextCase{"empty field", u"###", u""},
                    TextCase{"both commas", u"###山田##$$%%&&太郎#$%& 様", u"山田，太郎, 様"},
                    TextCase{"hash marks in the text", u"######", u"###"},
                    // The escapes are undone before the prefix goes, so they may reach into it.
                    TextCase{"comma escape reaching into the prefix", u"###$%&x", u"x"},
                    TextCase{"wide escape reaching into the prefix", u"###$$%%&&", u""},
                    // Lines the writer never writes: the field keeps what it holds.
                    TextCase{"empty line", u"", std::nullopt},
                    TextCase{"two hash marks", u"##", std::nullopt},
                    TextCase{"no prefix", u"abc", std::nullopt},
                    TextCase{"blank before the prefix", u" ###abc", std::nullopt},
                    TextCase{"printer line", u"***P", std::nullopt}),
    rowName<TextCase>);

TEST(TextLineWrite, EscapesBothCommasAfterThePrefix) {
    // The full-width comma is written as "##$$%%&&" and the plain comma as "#$%&". The blank after
    // the plain comma stays as it is.
    EXPECT_EQ(textLine(QStringLiteral("山田，太郎, 様")),
              QStringLiteral("###山田##$$%%&&太郎#$%& 様"));
    // A null QString still gives the bare prefix.
    EXPECT_EQ(textLine(QString()), QStringLiteral("###"));
}

struct OptionCase {
    const char* name;
    const char* line;
    bool selects;
};

class OptionLineRead : public testing::TestWithParam<OptionCase> {};

// The row names below show the rule.
TEST_P(OptionLineRead, SelectsOnlyOnTrueOrANonZeroNumber) {
    EXPECT_EQ(readOptionSelects(QString::fromLatin1(GetParam().line)), GetParam().selects);
}

// "True" in any case, after the blanks are trimmed, or a whole-line number other than zero,
// selects. Any trailing text, as in "Truex" or "1abc", does not select.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionLineRead,
    testing::Values(
        OptionCase{"True", "True", true}, OptionCase{"upper case", "TRUE", true},
        OptionCase{"lower case", "true", true}, OptionCase{"blanks around", " True\t", true},
        OptionCase{"False", "False", false}, OptionCase{"one", "1", true},
        OptionCase{"minus one", "-1", true}, OptionCase{"half", ".5", true},
        OptionCase{"exponent", "1e3", true}, OptionCase{"zero", "0", false},
        OptionCase{"zero with decimals", "0.0", false}, OptionCase{"check line for 1", " 1 ", true},
        OptionCase{"empty", "", false}, OptionCase{"True and more", "Truex", false},
        OptionCase{"number and more", "1abc", false}, OptionCase{"other word", "yes", false}),
    rowName<OptionCase>);

// Flag and check lines: the value for the box, or nothing when the box must stay as it is.
struct BoxCase {
    const char* name;
    const char* line;
    // std::nullopt means the box must stay as it is.
    std::optional<int> value;
};

class BoxLineRead : public testing::TestWithParam<BoxCase> {};

TEST_P(BoxLineRead, GivesZeroOneOrNothing) {
    EXPECT_EQ(readBoxValue(QString::fromLatin1(GetParam().line)), GetParam().value);
}

// The leading number is rounded to the nearest whole number: " .6 " gives 1 and "1,5" stops at the
// comma and gives 1. Only results of 0 or 1 are values, so 2 and -1 give nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxLineRead,
    testing::Values(BoxCase{"check line 1", " 1 ", 1}, BoxCase{"check line 0", " 0 ", 0},
                    BoxCase{"flag 1", "1", 1}, BoxCase{"flag 0", "0", 0},
                    // A text without a number is 0 by the leading-number rule.
                    BoxCase{"empty line", "", 0}, BoxCase{"word", "abc", 0},
                    BoxCase{"rounded up", " .6 ", 1}, BoxCase{"rounded down", "1.4", 1},
                    BoxCase{"leading number", "1,5", 1}, BoxCase{"two", "2", std::nullopt},
                    BoxCase{"minus one", "-1", std::nullopt},
                    // Too large to hold: no value, rather than the 0 it would otherwise read as.
                    BoxCase{"too large to hold", "1e309", std::nullopt}),
    rowName<BoxCase>);

// Number lines: what a box's text is stored as, and what a stored line gives back.
struct NumberCase {
    const char* name;
    const char* text;
    // `text` is the box's text and `line` is the stored line. In NumberLineRead, a null `text`
    // means no value is expected.
    const char* line;
};

class NumberLineWrite : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberLineWrite, StoresTheLeadingNumber) {
    EXPECT_EQ(numberLine(QString::fromLatin1(GetParam().text)),
              QString::fromLatin1(GetParam().line));
}

// Written lines keep only the leading number. They have no leading zero before the point, a blank
// in front unless the number is negative, and a trailing blank: "-0.25" gives "-.25 ". A box
// without a leading number stores " 0 ".
INSTANTIATE_TEST_SUITE_P(Cases, NumberLineWrite,
                         testing::Values(NumberCase{"whole", "220", " 220 "},
                                         NumberCase{"half", "0.5", " .5 "},
                                         NumberCase{"negative", "-2", "-2 "},
                                         NumberCase{"negative fraction", "-0.25", "-.25 "},
                                         NumberCase{"offset typed with a comma", "1,5", " 1 "},
                                         NumberCase{"empty box", "", " 0 "},
                                         NumberCase{"word", "abc", " 0 "}),
                         rowName<NumberCase>);

class NumberLineRead : public testing::TestWithParam<NumberCase> {};

// A row without text is a line that cannot be converted: it gives no value, and the box keeps
// what it holds.
TEST_P(NumberLineRead, GivesPlainDecimalText) {
    const std::optional<QString> read = readNumber(QString::fromLatin1(GetParam().line));
    if (GetParam().text == nullptr) {
        // Puts any value that was wrongly returned into the failure message.
        EXPECT_FALSE(read.has_value()) << read.value_or(QString()).toStdString();
        return;
    }
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, QString::fromLatin1(GetParam().text));
}

// Stored lines are read back as plain decimal text: "220.0" gives "220" and "1e3" gives "1000".
// Underflow reads as 0, but overflow gives no value.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberLineRead,
    testing::Values(NumberCase{"whole", "220", " 220 "}, NumberCase{"half", "0.5", " .5 "},
                    NumberCase{"negative", "-2", "-2 "},
                    NumberCase{"offset stored as 1", "1", " 1 "},
                    NumberCase{"stored with decimals", "220", "220.0"},
                    NumberCase{"exponent", "1000", "1e3"}, NumberCase{"empty line", "0", ""},
                    NumberCase{"word", "0", "abc"},
                    NumberCase{"too small to hold is 0", "0", "1e-400"},
                    NumberCase{"too large to hold", nullptr, "1e309"},
                    NumberCase{"too large, negative", nullptr, "-1e309"},
                    NumberCase{"four hundred digits", nullptr,
                               "1000000000000000000000000000000000000000"
                               "0000000000000000000000000000000000000000"
                               "0000000000000000000000000000000000000000"
                               "0000000000000000000000000000000000000000"
                               "0000000000000000000000000000000000000000"
                               "0000000000000000000000000000000000000000"
                               "0000000000000000000000000000000000000000"
                               "0000000000000000000000000000000000000000"
                               "0000000000000000000000000000000000000000"
                               "0000000000000000000000000000000000000000"},
                    NumberCase{"large exponent after small digits", nullptr, " .001e312 "},
                    NumberCase{"held after small digits", "1000", "0.00001e8"}),
    rowName<NumberCase>);

// The printer name is whatever follows "***", trailing blanks included. A line too short to hold
// the prefix, or an empty line, gives an empty name.
TEST(PrinterLine, NameFollowsThreeStars) {
    EXPECT_EQ(printerLine(QStringLiteral("waybill printer")), QStringLiteral("***waybill printer"));
    EXPECT_EQ(readPrinter(QStringLiteral("***waybill printer ")),
              QStringLiteral("waybill printer "));
    EXPECT_TRUE(readPrinter(QStringLiteral("***")).isEmpty());
    EXPECT_TRUE(readPrinter(QStringLiteral("*")).isEmpty());
    EXPECT_TRUE(readPrinter(QString()).isEmpty());
}

} // namespace
