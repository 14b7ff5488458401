#include "cod/settings_layout.h"
#include "core/files/settings_reader.h"
#include "core/files/settings_writer.h"
#include "core/text/codepage.h"
#include "files_test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

constexpr int itemName = 14;
constexpr int itemNameLine = 4 + itemName; // line numbers count from 1

// A field's text through a saved waybill: the line written, and what opening it gives back.
struct FieldCase {
    const char* name;
    const char16_t* field;
    const char16_t* line;
    const char16_t* readBack;
};

class FieldRoundTrip : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldRoundTrip, WritesTheLineAndReadsItBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("waybill"));
    const auto written = freshCodModel();
    written->setField(itemName, QString::fromUtf16(GetParam().field));
    ASSERT_TRUE(writeSettingsFile(*written, path, vr::cod::settingsLayout()));

    const QStringList lines = vr::text::fromCp932(fileBytes(path)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 111); // 110 lines, each ended
    EXPECT_EQ(lines[itemNameLine - 1], QString::fromUtf16(GetParam().line));

    const auto read = freshCodModel();
    ASSERT_EQ(readSettingsFile(*read, path, vr::cod::settingsLayout(), vr::StoredFile::SavedWaybill,
                               false),
              vr::SettingsReadResult::Read);
    EXPECT_EQ(read->field(itemName), QString::fromUtf16(GetParam().readBack));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldRoundTrip,
    testing::Values(FieldCase{"plain", u"りんご 5kg", u"###りんご 5kg", u"りんご 5kg"},
                    FieldCase{"both commas", u"山田，太郎, 様", u"###山田##$$%%&&太郎#$%& 様",
                              u"山田，太郎, 様"},
                    FieldCase{"commas only", u",，,", u"####$%&##$$%%&&#$%&", u",，,"},
                    FieldCase{"empty", u"", u"###", u""},
                    FieldCase{"blanks kept", u"  a  ", u"###  a  ", u"  a  "},
                    FieldCase{"looks like a text line", u"###abc", u"######abc", u"###abc"},
                    FieldCase{"looks like a printer line", u"***P", u"###***P", u"***P"},
                    FieldCase{"lone LF", u"a\nb", u"###a\nb", u"a\nb"},
                    FieldCase{"LF at the end", u"a\n", u"###a\n", u"a\n"},
                    FieldCase{"backslash", u"C:\\data", u"###C:\\data", u"C:\\data"},
                    // The escapes are not escaped themselves: these do not come back as they were.
                    FieldCase{"comma escape in the text", u"#$%&", u"####$%&", u","},
                    FieldCase{"wide comma escape in the text", u"##$$%%&&", u"#####$$%%&&", u"，"},
                    FieldCase{"begins with the end of an escape", u"$%&x", u"###$%&x", u"x"},
                    // What code page 932 cannot hold is stored as "?", as Windows stores it.
                    FieldCase{"hangul", u"한글", u"###??", u"??"},
                    FieldCase{"emoji", u"a\U0001F600b", u"###a?b", u"a?b"},
                    // Best-fit characters come back as the code page's own.
                    FieldCase{"wave dash", u"1〜2", u"###1～2", u"1～2"}),
    [](const testing::TestParamInfo<FieldCase>& info) { return caseName(info.param.name); });

} // namespace
