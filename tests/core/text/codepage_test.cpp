#include "core/text/codepage.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

using namespace vr::text;

namespace {

struct CodeCase {
    const char* name;
    const char16_t* text;
    QByteArray bytes;
};

std::string codeCaseName(const testing::TestParamInfo<CodeCase>& info) {
    return caseName(info.param.name);
}

// Characters that code page 932 holds, written and read back exactly.
class Cp932RoundTrip : public testing::TestWithParam<CodeCase> {};

TEST_P(Cp932RoundTrip, Writes) {
    EXPECT_EQ(toCp932(QString::fromUtf16(GetParam().text)), GetParam().bytes);
}

TEST_P(Cp932RoundTrip, Reads) {
    EXPECT_EQ(fromCp932(GetParam().bytes), QString::fromUtf16(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Cp932RoundTrip,
    testing::Values(CodeCase{"empty", u"", QByteArray()}, CodeCase{"ascii", u"abc 123", "abc 123"},
                    CodeCase{"kanji", u"山田太郎", "\x8E\x52\x93\x63\x91\xBE\x98\x59"},
                    CodeCase{"half-width katakana", u"ｶﾞ", "\xB6\xDE"},
                    CodeCase{"backslash stays a backslash", u"\\", "\x5C"},
                    CodeCase{"full-width tilde", u"\uFF5E", "\x81\x60"},
                    CodeCase{"full-width hyphen-minus", u"\uFF0D", "\x81\x7C"},
                    CodeCase{"full-width comma", u"，", "\x81\x43"},
                    CodeCase{"circled digit", u"①", "\x87\x40"},
                    CodeCase{"small roman numeral", u"ⅰ", "\xFA\x40"},
                    CodeCase{"line ends kept", u"a\r\nb\r\n", "a\r\nb\r\n"}),
    codeCaseName);

// Characters written by best fit or replaced: nothing that cannot be held is ever lost silently
// or turned into a valid-looking other character.
class Cp932Write : public testing::TestWithParam<CodeCase> {};

TEST_P(Cp932Write, Writes) {
    EXPECT_EQ(toCp932(QString::fromUtf16(GetParam().text)), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Cp932Write,
    testing::Values(CodeCase{"wave dash as the tilde", u"\u301C", "\x81\x60"},
                    CodeCase{"minus sign as the hyphen-minus", u"\u2212", "\x81\x7C"},
                    CodeCase{"yen sign as the backslash byte", u"\u00A5", "\x5C"},
                    CodeCase{"double vertical line as the parallel sign", u"\u2016", "\x81\x61"},
                    CodeCase{"emoji as one question mark", u"a\U0001F600b", "a?b"},
                    CodeCase{"lone high surrogate", u"a\xD800z", "a?z"},
                    CodeCase{"lone low surrogate", u"a\xDC00z", "a?z"},
                    CodeCase{"hangul", u"한국", "??"},
                    CodeCase{"accented latin letter", u"é", "?"}),
    codeCaseName);

// Bytes that are not code page 932 text still give a text of the right shape: the damage stays
// where it is and the line ends survive, so the line-by-line readers keep their place.
TEST(FromCp932, DamagedBytesStayInPlace) {
    EXPECT_EQ(fromCp932("a\x81"), QString::fromUtf16(u"a\u001A")) << "cut-off last character";
    EXPECT_EQ(fromCp932("\x81\r\nx"), QString::fromUtf16(u"\u001A\r\nx"))
        << "lead byte before a line end";
    EXPECT_EQ(fromCp932(QByteArray("a\0b", 3)), QString::fromUtf16(u"a\u0000b", 3));
    EXPECT_EQ(fromCp932("\xFD").size(), 1);
}

TEST(FromCp932, TheWholeDoubleByteRangeReadsAndWritesBack) {
    // Every character the code page holds comes back as the bytes it was read from, apart from
    // the characters the code page holds twice (NEC and IBM rows), which Windows writes in one
    // of the two places; those must at least read back as the same character.
    int characters = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) { // 0xA0 to 0xDF are half-width katakana
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if ((lead >= 0xA0 && lead <= 0xDF) || trail == 0x7F) {
                continue;
            }
            const QByteArray bytes = QByteArray(1, char(lead)) + char(trail);
            const QString text = fromCp932(bytes);
            ASSERT_EQ(text.size(), 1) << bytes.toHex().toStdString();
            if (text.at(0).unicode() == 0xFFFD || text.at(0).unicode() == 0x1A) {
                continue;
            }
            ++characters;
            EXPECT_EQ(fromCp932(toCp932(text)), text) << bytes.toHex().toStdString();
        }
    }
    EXPECT_GT(characters, 7000);
}

TEST(FromCp932, AgreesWithQtsDecoder) {
    QStringDecoder qtDecoder("windows-31j");
    ASSERT_TRUE(qtDecoder.isValid());
    const QByteArray bytes = toCp932(QString::fromUtf16(u"〒100-0001 東京都千代田区１－１ ｶﾅ\r\n"));
    EXPECT_EQ(fromCp932(bytes), qtDecoder.decode(bytes));
}

} // namespace
