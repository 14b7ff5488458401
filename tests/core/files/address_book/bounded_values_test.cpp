// Files of other programs with lines of megabytes: every value read from them is cut to a bounded
// length, and a message that lists members shows a screenful and how many more there are.
#include "core/files/address_book_files.h"
#include "core/files/cp932_lines.h"
#include "core/files/postal_result.h"
#include "core/link/address_book.h"
#include "core/text/bounded.h"
#include "core/text/codepage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vr;

namespace {

// Two megabytes of one kanji (two bytes each in code page 932).
const QString hugeLine = QString(1024 * 1024, QChar(0x6771));

// The record's lines are optional; absent ones are dropped so that only values actually read are
// checked.
std::vector<QString> presentValues(const AddressRecord& record) {
    std::vector<QString> values;
    for (const auto& line : record.lines)
        if (line)
            values.push_back(*line);
    return values;
}

struct Case {
    const char* name;
    std::function<std::vector<QString>()> read; // the values as the editor would take them
};

class BoundedValues : public testing::TestWithParam<Case> {};

// One temporary folder serves all rows; it is made on first use and removed when the test program
// ends.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Returns an empty path when the file cannot be opened.
QString writeFile(const QString& name, const QStringList& lines) {
    const QString path = folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(cp932Lines(lines));
    return path;
}

} // namespace

TEST_P(BoundedValues, AreCutOnReading) {
    const std::vector<QString> values = GetParam().read();
    ASSERT_FALSE(values.empty());
    for (const QString& value : values) {
        // No value may pass longestReadValue, and each must be the start of the huge line; values
        // under 20 characters are exempt because they come from short lines such as "100-0001".
        EXPECT_LE(value.size(), text::longestReadValue);
        // What is kept is the start of the line, not something else.
        EXPECT_TRUE(hugeLine.startsWith(value) || value.size() < 20) << value.size();
    }
}

INSTANTIATE_TEST_SUITE_P(
    ExchangeFiles, BoundedValues,
    testing::Values(
        Case{"member file with a 2 MB name line",
             [] {
                 // The name sits at record index 4, between empty lines, as in the record layout
                 // of the member file.
                 const QString path =
                     writeFile(QStringLiteral("■huge"),
                               {QStringLiteral("100-0001"), QStringLiteral("東京"), QString(),
                                QString(), hugeLine, QString(), QStringLiteral("03")});
                 const auto record = readMemberFile(path);
                 return record ? presentValues(*record) : std::vector<QString>{};
             }},
        Case{"add5.sys record and section",
             [] {
                 QStringList lines{QStringLiteral("0"), QStringLiteral("1")};
                 for (int i = 0; i < 21; ++i)
                     lines += hugeLine;
                 lines += waybillMarker();
                 lines += senderKeyText(SenderKey::Name) + hugeLine;
                 lines += waybillMarker();
                 const AddressHandOver handOver = readAddressHandOver(cp932Lines(lines));
                 std::vector<QString> values = presentValues(handOver.recipient);
                 values.push_back(handOver.sender.value(SenderKey::Name).value_or(QString()));
                 return values;
             }},
        Case{"order list",
             [] {
                 // The first name of the order list is the huge line.
                 const QStringList names =
                     readOrderList(cp932Lines({hugeLine, QStringLiteral("■a")}), 2);
                 return std::vector<QString>(names.begin(), names.end());
             }},
        Case{"ynoC.sys",
             [] {
                 // Two huge lines, read as the postal code and the address.
                 const PostalResult result = parsePostalResult(hugeLine + "\r\n" + hugeLine);
                 return std::vector<QString>{result.postalCode, result.address};
             }}),
    [](const testing::TestParamInfo<Case>& info) {
        // Uses the same renaming as the other suites: every byte that is not alphanumeric becomes
        // '_'.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// With 100 members and namesInMessage names shown, the last line counts 100 − 15 = 85 more. The
// leading '■' is left off each shown name, and the huge first name is cut to longestNameInMessage
// − 1 characters plus an ellipsis.
TEST(ListedNames, AScreenfulThenHowManyMore) {
    QStringList members;
    for (int i = 1; i <= 100; ++i)
        members += QStringLiteral("■会員%1").arg(i);
    members[0] = QStringLiteral("■") + hugeLine;
    const QString message = link::unreadableMembersMessage(members);
    const QStringList lines = message.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 1 + text::namesInMessage + 1);
    EXPECT_EQ(lines[0],
              QStringLiteral("次のお届け先はファイルを読み込めなかったため、印刷しませんでした"));
    EXPECT_EQ(lines[1], hugeLine.left(text::longestNameInMessage - 1) + QChar(0x2026));
    EXPECT_EQ(lines[2], QStringLiteral("会員2"));
    EXPECT_EQ(lines[15], QStringLiteral("会員15"));
    EXPECT_EQ(lines[16], QStringLiteral("ほか 85 件"));
}

TEST(ListedNames, AllShownWhenTheyFit) {
    EXPECT_EQ(text::listedNames({QStringLiteral("a"), QStringLiteral("b")}),
              QStringLiteral("a\r\nb"));
    // A character beyond the basic plane is never cut in two.
    const QString wide = QString(QStringLiteral("𠮷")).repeated(40);
    // 40 surrogate pairs make 80 UTF-16 units. Keeping 59 units before the ellipsis would split
    // the 30th pair, so that pair is dropped whole: 58 units plus the ellipsis make 59.
    const QString cut = text::elided(wide, 60);
    EXPECT_FALSE(cut.at(cut.size() - 2).isHighSurrogate());
    EXPECT_EQ(cut.size(), 59);
}
