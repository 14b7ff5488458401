/*
 * Pins toFullWidth and toHalfWidth by table, by a round trip over all printable ASCII and
 * half-width katakana, and with two threads converting at once. A half-width kana followed by a
 * voiced or semi-voiced mark joins into one full-width kana, and toHalfWidth splits it again.
 */
#include "core/text/width.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <thread>

using namespace vr::text;

namespace {

struct WidthCase {
    const char* name;
    const char16_t* from;
    const char16_t* to;
};

std::string widthCaseName(const testing::TestParamInfo<WidthCase>& info) {
    return caseName(info.param.name);
}

class ToFullWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(ToFullWidth, Converts) {
    EXPECT_EQ(toFullWidth(QString::fromUtf16(GetParam().from)), QString::fromUtf16(GetParam().to));
}

// A lone mark with no kana before it becomes the spacing mark U+309B or U+309C rather than being
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToFullWidth,
    testing::Values(WidthCase{"digits", u"012", u"０１２"},
                    WidthCase{"letters and hyphen", u"ABC-1", u"ＡＢＣ－１"},
                    WidthCase{"blank", u" ", u"\u3000"},
                    WidthCase{"symbols of file names", u"\\/:*?\"<>|", u"＼／：＊？＂＜＞｜"},
                    WidthCase{"comma and period", u",.", u"，．"},
                    WidthCase{"katakana", u"ｱｲｳ", u"アイウ"},
                    WidthCase{"voiced katakana joins", u"ｶﾞ", u"ガ"},
                    WidthCase{"semi-voiced katakana joins", u"ﾊﾟ", u"パ"},
                    WidthCase{"lone voiced mark", u"ﾞ", u"\u309B"},
                    WidthCase{"lone semi-voiced mark", u"ﾟ", u"\u309C"},
                    WidthCase{"long vowel mark", u"ｰ", u"ー"},
                    WidthCase{"already full width", u"山田，太郎　ＡＢＣ", u"山田，太郎　ＡＢＣ"},
                    WidthCase{"empty", u"", u""}),
    widthCaseName);

class ToHalfWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(ToHalfWidth, Converts) {
    EXPECT_EQ(toHalfWidth(QString::fromUtf16(GetParam().from)), QString::fromUtf16(GetParam().to));
}

// Both the full-width yen sign and the full-width backslash become the half-width backslash, so ￥
// does not survive a round trip. Kanji have no half-width form and pass through.
INSTANTIATE_TEST_SUITE_P(Cases, ToHalfWidth,
                         testing::Values(WidthCase{"digits", u"０１２", u"012"},
                                         WidthCase{"letters and hyphen", u"ＡＢＣ－１", u"ABC-1"},
                                         WidthCase{"ideographic blank", u"\u3000", u" "},
                                         WidthCase{"yen sign becomes the backslash", u"￥", u"\\"},
                                         WidthCase{"full-width backslash", u"＼", u"\\"},
                                         WidthCase{"voiced katakana splits", u"ガ", u"ｶﾞ"},
                                         WidthCase{"spacing voiced marks", u"\u309B\u309C", u"ﾞﾟ"},
                                         WidthCase{"kanji unchanged", u"山田", u"山田"},
                                         WidthCase{"empty", u"", u""}),
                         widthCaseName);

// What the half-width side of the form allows must survive a trip to full width and back.
TEST(Width, HalfWidthTextSurvivesTheRoundTrip) {
    QString halfWidth;
    for (char16_t c = 0x21; c <= 0x7E; ++c) {
        halfWidth += QChar(c);
    }
    // Each kana is followed by a blank, so no mark stands right after a kana it could join, and
    // every kana converts on its own.
    for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) {
        halfWidth += QChar(c);
        halfWidth += u' ';
    }
    // The ASCII range includes the backslash, which goes to ＼ and back to \.
    EXPECT_EQ(toHalfWidth(toFullWidth(halfWidth)), halfWidth);
}

// The conversions keep a cached converter; threads that convert at once must not disturb one
// another (the sanitizer build shows a shared one).
TEST(Width, ConvertsOnSeveralThreadsAtOnce) {
    const QString half = QString::fromUtf16(u"ｶﾞｷﾞ ABC-123 ﾊﾟﾋﾟ");
    const QString full = toFullWidth(half);
    bool sameEverywhere[2] = {true, true};
    // Each thread runs 200 pairs of conversions against the result computed before the threads
    // start. Once a comparison fails, the && stops further calls and the flag stays false.
    auto work = [&](bool& same) {
        for (int i = 0; i < 200; ++i) {
            same = same && toFullWidth(half) == full && toHalfWidth(full) == half;
        }
    };
    // std::ref is needed because std::thread copies its arguments. Each thread gets its own flag,
    // so the two threads never write the same bool.
    std::thread first(work, std::ref(sameEverywhere[0]));
    std::thread second(work, std::ref(sameEverywhere[1]));
    first.join();
    second.join();
    EXPECT_TRUE(sameEverywhere[0]);
    EXPECT_TRUE(sameEverywhere[1]);
}

} // namespace
