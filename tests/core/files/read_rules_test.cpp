/*
 * Checks how the settings reader applies each layout line's OnRead rule to a settings file and to
 * a saved waybill, using a four-field kind and a six-line layout. One test shows that a field
 * listed twice is written on both its lines. The others fill every field with a known value, read
 * some or all of six lines, and compare all four fields afterwards.
 */
#include "core/files/cp932_lines.h"
#include "core/files/settings_reader.h"
#include "core/files/settings_writer.h"
#include "files_test_support.h"

#include <gtest/gtest.h>

using namespace vr;

namespace {

// A small kind shaped like the editors whose settings file must not carry dates across runs:
// a field left untouched, a field emptied, and a field stored twice.
const EditorKind& smallKind() {
    // Built once on first call and then shared by every test in the file.
    static const EditorKind kind = [] {
        EditorKind k;
        // Four fields with default specs, so the indexes named below refer to real fields.
        k.fields = QList<FieldSpec>(4);
        // One option group with two buttons, so the layout's option line has a group and a button
        // to refer to.
        k.optionGroups = {GroupSpec{QStringLiteral("Option2"),
                                    {},
                                    false,
                                    false,
                                    true,
                                    -1,
                                    0,
                                    {ButtonSpec{}, ButtonSpec{}}}};
        return k;
    }();
    return kind;
}

constexpr int restored = 0, untouched = 1, emptied = 2, twice = 3;

const SettingsLayout& smallLayout() {
    static const SettingsLayout layout{{
        SettingsLine::text(restored),
        SettingsLine::text(untouched, OnRead::Ignore),
        SettingsLine::text(twice, OnRead::Empty),
        SettingsLine::option(0, 1),
        SettingsLine::text(emptied, OnRead::Empty),
        SettingsLine::text(twice),
    }};
    return layout;
}

// Field i starts as "before i", so a field the read never set can be told apart from one it
// emptied.
void fillBefore(WaybillModel& model) {
    for (int i = 0; i < 4; ++i)
        model.setField(i, QStringLiteral("before %1").arg(i));
}

TEST(ReadRules, FieldStoredTwiceIsWrittenOnBothLines) {
    WaybillModel model(smallKind());
    model.setField(twice, QStringLiteral("7"));
    // Field 3 is written as ###7 on both of its lines, while the empty fields give a bare ### and
    // the option line gives False.
    EXPECT_EQ(settingsFileBytes(model, smallLayout()),
              QByteArray("###\r\n###\r\n###7\r\nFalse\r\n###\r\n###7\r\n"));
}

struct RuleCase {
    const char* name;
    StoredFile file;
    // How many of the six prepared lines the file keeps.
    qsizetype linesInFile;
    QStringList fields; // after reading
};

class ReadRules : public testing::TestWithParam<RuleCase> {};

TEST_P(ReadRules, EachLineDoesWhatTheLayoutSaysForThisFile) {
    const QStringList lines = {QStringLiteral("###a"),     QStringLiteral("###b"),
                               QStringLiteral("###first"), QStringLiteral("True"),
                               QStringLiteral("###c"),     QStringLiteral("###second")};
    // With linesInFile 3, the file stops after ###first, before the option line, the emptied line
    // and the second copy.
    const QByteArray bytes = cp932Lines(lines.mid(0, GetParam().linesInFile));
    WaybillModel model(smallKind());
    fillBefore(model);
    readSettingsBytes(model, bytes, smallLayout(), GetParam().file, false);
    const QStringList fields = {model.field(0), model.field(1), model.field(2), model.field(3)};
    EXPECT_EQ(fields, GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadRules,
    testing::Values(
        RuleCase{"settings file", StoredFile::SettingsFile, 6, {"a", "before 1", "", "second"}},
        RuleCase{"saved waybill", StoredFile::SavedWaybill, 6, {"a", "b", "c", "second"}},
        // A missing line leaves its target as it was, even where a present line would empty it.
        RuleCase{"settings file cut after the first copy",
                 StoredFile::SettingsFile,
                 3,
                 {"a", "before 1", "before 2", ""}},
        RuleCase{"saved waybill cut after the first copy",
                 StoredFile::SavedWaybill,
                 3,
                 {"a", "b", "before 2", "first"}}),
    [](const testing::TestParamInfo<RuleCase>& info) { return caseName(info.param.name); });

} // namespace
