// The one list of kinds against the programs that read it: each kind's editor is built beside the
// others, the launcher offers it on its line of newoldcp.sys under its own letter, and no two kinds
// share a name, a window caption or a file, which would mix one kind's waybills into another's.
#include "core/kind/editor_kind.h"
#include "kinds/registry.h"
#include "launcher/choices.h"
#include "launcher/window_layout.h"
#include "tests/support/kind_cases.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSet>

using namespace vr;

namespace {

class EveryKindEntry : public ::testing::TestWithParam<KindEntry> {};

} // namespace

TEST_P(EveryKindEntry, IsFoundByItsIdAndItsEditorIsBuilt) {
    const KindEntry& entry = GetParam();
    const KindEntry* found = findKind(entry.id);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->program, entry.program);
    const QFileInfo program(QStringLiteral(VR_BIN_DIR "/") + entry.program);
    EXPECT_TRUE(program.isFile() && program.isExecutable()) << program.filePath().toStdString();
}

TEST_P(EveryKindEntry, IsTheLaunchersChoiceOnItsLine) {
    const KindEntry& entry = GetParam();
    int matches = 0;
    for (const launcher::Choice& choice : launcher::choices) {
        if (QString::fromUtf8(choice.program) != entry.program)
            continue;
        ++matches;
        EXPECT_EQ(QString::fromUtf8(choice.name), entry.form);
        EXPECT_NE(choice.letter, 0);
        EXPECT_GE(choice.row, 0) << "not on the launcher's window";
        EXPECT_NE(choice.pictogram, nullptr);
    }
    EXPECT_EQ(matches, 1);
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryKindEntry, ::testing::ValuesIn(kindRegistry()),
                         kindCaseName);

TEST(KindRegistry, UnknownIdsAreNoKind) {
    EXPECT_EQ(findKind(QString()), nullptr);
    EXPECT_EQ(findKind(QStringLiteral("vrparceld")), nullptr);
    EXPECT_EQ(findKind(QStringLiteral("COD")), nullptr);
}

TEST(KindRegistry, NoTwoKindsShareANameOrAFile) {
    QSet<QString> seen;
    const auto unique = [&seen](const char* what, const QString& value) {
        EXPECT_FALSE(value.isEmpty()) << what;
        EXPECT_FALSE(seen.contains(value)) << what << " shared: " << value.toStdString();
        seen.insert(value);
    };
    for (const KindEntry& entry : kindRegistry()) {
        const EditorKind& kind = entry.kind();
        unique("id", QStringLiteral("id:") + entry.id);
        unique("program", QStringLiteral("program:") + entry.program);
        unique("caption", QStringLiteral("caption:") + entry.caption);
        unique("form", QStringLiteral("form:") + entry.form);
        unique("window caption", QStringLiteral("window:") + kind.caption);
        unique("waybill folder", QStringLiteral("folder:") + kind.dataSubfolder);
        unique("settings file", QStringLiteral("settings:") + kind.settingsFileName);
    }
}

TEST(KindRegistry, TheLaunchersLettersAndRowsAreEachOnesOwn) {
    QSet<char> letters;
    QSet<int> rows;
    for (const launcher::Choice& choice : launcher::choices) {
        if (choice.letter != 0) {
            EXPECT_FALSE(letters.contains(choice.letter)) << choice.letter;
            letters.insert(choice.letter);
        }
        if (launcher::isOnWindow(int(&choice - launcher::choices.data()))) {
            EXPECT_FALSE(rows.contains(choice.row)) << choice.row;
            rows.insert(choice.row);
            // The window has room for so many rows: a kind below them would be cut off.
            EXPECT_TRUE(launcher::layout::panel.contains(launcher::layout::choiceIcon(choice.row)))
                << choice.program << " on row " << choice.row;
        }
    }
    EXPECT_EQ(rows.size(), kindRegistry().size());
}
