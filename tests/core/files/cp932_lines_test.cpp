/*
 * Tests readCp932Lines, which turns code page 932 bytes into at most a given number of lines, and
 * cp932Lines, which encodes lines back to bytes. The cases fix the split rules: CR LF or a lone CR
 * ends a line, and LF ends one only where the bytes hold no CR at all. A last line without its end
 * is still returned, and empty input gives no lines.
 */
#include "core/files/cp932_lines.h"
#include "files_test_support.h"

#include <gtest/gtest.h>

using vr::cp932Lines;
using vr::readCp932Lines;

namespace {

// One split case: the name that becomes the test's name, the raw bytes read, and the lines
// expected back.
struct SplitCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

class LineSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(LineSplit, EndsLinesAtCrLfOrLoneCr) {
    // The limit of 1000 lines is far above any case here, so no case is cut short by it.
    EXPECT_EQ(readCp932Lines(GetParam().bytes, 1000), GetParam().lines);
}

const QString a = QStringLiteral("a");
const QString b = QStringLiteral("b");

// The NUL case builds its bytes with an explicit length of 5, since a plain literal would end at
// the NUL; the expected line keeps the NUL as a character.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineSplit,
    testing::Values(SplitCase{"CR LF", "a\r\nb\r\n", {a, b}},
                    SplitCase{"lone CR", "a\rb\r", {a, b}},
                    SplitCase{"lone LF stays in the line", "a\nb\r\n", {QStringLiteral("a\nb")}},
                    // Saved by a text editor that ends lines with LF: no CR anywhere.
                    SplitCase{"LF alone when there is no CR", "a\nb\n", {a, b}},
                    SplitCase{"LF alone with empty lines", "\n\na\n", {QString(), QString(), a}},
                    SplitCase{"LF alone, last line without its end", "a\nb", {a, b}},
                    SplitCase{"LF CR is LF then a line end", "a\n\rb", {QStringLiteral("a\n"), b}},
                    SplitCase{"last line without its end", "a\r\nb", {a, b}},
                    SplitCase{"empty lines", "\r\n\r\r\n", {QString(), QString(), QString()}},
                    SplitCase{"empty file", "", {}},
                    SplitCase{"code page 932", "\x8e\x52\x93\x63\r\n", {QStringLiteral("山田")}},
                    SplitCase{"NUL inside a line",
                              QByteArray("a\0b\r\n", 5),
                              {QString::fromUtf16(u"a\0b", 3)}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return caseName(info.param.name); });

// A lead byte without its second byte just before the line end: the line end still counts.
TEST(LineSplit, CutCharacterKeepsTheLineEnd) {
    const QStringList lines = readCp932Lines("\x8e\r\nb", 1000);
    // Only the second line is checked; what the cut character decodes to in the first line is left
    // open.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], b);
}

TEST(LineSplit, StopsAfterTheLinesAsked) {
    // With a limit of 2 the reading stops after b, so the third line c never appears.
    EXPECT_EQ(readCp932Lines("a\r\nb\r\nc\r\n", 2), QStringList({a, b}));
}

TEST(LineJoin, EndsEveryLineWithCrLfInCodePage932) {
    // CR LF follows every line, the empty one and the last included, while a lone LF inside a line
    // is written as it is; an empty list gives no bytes.
    EXPECT_EQ(cp932Lines({QStringLiteral("山田"), QString(), QStringLiteral("a\nb")}),
              QByteArray("\x8e\x52\x93\x63\r\n\r\na\nb\r\n"));
    EXPECT_EQ(cp932Lines({}), QByteArray());
}

} // namespace
