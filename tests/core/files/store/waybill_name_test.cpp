/*
 * Checks the two steps a typed waybill name goes through before it becomes a file name.
 * cleanWaybillName drops a fixed set of half-width and full-width characters, and checkWaybillName
 * then sorts the cleaned text into usable or one of several refusals. Both are table-driven, and
 * each row names its own case through caseName.
 */
#include "core/files/waybill_store.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

using namespace vr;

namespace {

// One row: a readable case name, the text as typed, and the text cleaning must leave behind.
struct CleaningCase {
    const char* name;
    const char* typed;
    const char* cleaned;
};

class NameCleaning : public testing::TestWithParam<CleaningCase> {};

TEST_P(NameCleaning, RemovesExactlyTheEighteenCharacters) {
    const CleaningCase& row = GetParam();
    EXPECT_EQ(cleanWaybillName(QString::fromUtf8(row.typed)), QString::fromUtf8(row.cleaned));
}

// Look-alikes such as the half-width yen sign, the full-width backslash and the small question
// mark are not in the set, so they survive; leading or trailing blanks and dots are not trimmed
// either.
const CleaningCase cleaningCases[] = {
    {"full-width slash in a recipient name", "山田／太郎", "山田太郎"},
    {"colon backslash and question mark", "a:b\\c?.txt", "abc.txt"},
    {"every half-width character", "<\"a\\b/c:d*e?f>g|", "abcdefg"},
    {"every full-width character", "＜＂あ￥い／う：え＊お？か＞き｜", "あいうえおかき"},
    {"each character wherever and however often", "//a//b//", "ab"},
    {"nothing but removed characters", "\"\\/:*?<>|＂￥／：＊？＜＞｜", ""},
    {"look-alikes are kept", "¥＼﹖#%&'~", "¥＼﹖#%&'~"},
    {"blanks and dots are kept", " 山田 様. .", " 山田 様. ."},
    {"an empty name", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, NameCleaning, testing::ValuesIn(cleaningCases),
                         [](const auto& info) { return caseName(info.param.name); });

struct CheckCase {
    const char* name;
    QString cleaned;
    NameCheck expected;
};

class NameCheckTable : public testing::TestWithParam<CheckCase> {};

TEST_P(NameCheckTable, SaysWhetherTheNameCanBeAFile) {
    EXPECT_EQ(checkWaybillName(GetParam().cleaned), GetParam().expected);
}

// Length is counted in UTF-8 bytes, with 255 the most allowed: each of these kanji takes three
// bytes, so 85 give 255 and 86 give 258. Only exactly "." and ".." are DotName, while three dots
// or a leading dot are usable.
const CheckCase checkCases[] = {
    {"ordinary name", QStringLiteral("山田太郎"), NameCheck::Usable},
    {"empty", QString(), NameCheck::Empty},
    {"the data folder itself", QStringLiteral("."), NameCheck::DotName},
    {"the folder above", QStringLiteral(".."), NameCheck::DotName},
    {"three dots", QStringLiteral("..."), NameCheck::Usable},
    {"dot file", QStringLiteral(".memo"), NameCheck::Usable},
    {"blank only", QStringLiteral(" "), NameCheck::Usable},
    {"NUL inside", QStringLiteral("a") + QChar(0) + QStringLiteral("b"), NameCheck::HasNul},
    {"255 ASCII bytes", QString(255, QLatin1Char('a')), NameCheck::Usable},
    {"256 ASCII bytes", QString(256, QLatin1Char('a')), NameCheck::TooLong},
    {"85 kanji are 255 bytes", QString(85, QChar(0x5C71)), NameCheck::Usable},
    {"86 kanji are 258 bytes", QString(86, QChar(0x5C71)), NameCheck::TooLong},
};

INSTANTIATE_TEST_SUITE_P(Table, NameCheckTable, testing::ValuesIn(checkCases),
                         [](const auto& info) { return caseName(info.param.name); });

} // namespace
