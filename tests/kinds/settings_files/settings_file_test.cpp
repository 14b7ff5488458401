// What every kind's settings file and saved waybills have in common, run over the registry of
// kinds: a fresh waybill's file byte for byte, one line for each control of the form, and a saved
// waybill written out by hand that opens and saves again to the same bytes.
#include "tests/support/settings_file_test.h"
#include "core/files/settings_layout.h"
#include "core/files/settings_reader.h"
#include "core/files/settings_writer.h"
#include "core/files/startup_restore.h"
#include "core/kind/editor_kind.h"
#include "core/model/waybill_model.h"
#include "kind_files.h"
#include "kinds/registry.h"
#include "tests/support/kind_cases.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vr::test {
namespace {

class KindSettingsFile : public ::testing::TestWithParam<KindEntry> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_NE(tables().settingsLayout, nullptr);
    }

    const EditorKind& tables() const { return GetParam().kind(); }
    const SettingsLayout& layout() const { return *tables().settingsLayout; }
    QString path() const { return dir.filePath(tables().settingsFileName); }
    QString fixture(const char* name) const { return kindFixture(GetParam().id, name); }

    QTemporaryDir dir;
};

TEST_P(KindSettingsFile, FreshWaybillWritesItsFileByteForByte) {
    WaybillModel model(tables());
    model.setPrinters({QStringLiteral("P")}, QStringLiteral("P"));
    ASSERT_TRUE(writeSettingsFile(model, path(), layout()));
    const QByteArray expected = fileBytes(fixture("fresh-waybill-printer-P.ini"));
    ASSERT_FALSE(expected.isEmpty()) << "no fresh waybill file of the kind";
    EXPECT_EQ(fileBytes(path()), expected);
}

// Every field, option button and check box of the kind has its one line; the fields that the
// kind's file stores twice have two.
TEST_P(KindSettingsFile, LayoutNamesEveryControlOnce) {
    const auto shape = kindFileShapes().constFind(GetParam().id);
    ASSERT_NE(shape, kindFileShapes().constEnd()) << "the kind's test registers no file shape";
    const EditorKind& kind = tables();
    const QList<SettingsLine>& lines = layout().lines;
    ASSERT_EQ(lines.size(), shape->lines);
    QList<int> fieldLines(kind.fields.size(), 0);
    QList<QList<int>> optionLines, checkLines;
    for (const GroupSpec& g : kind.optionGroups)
        optionLines.append(QList<int>(g.buttons.size(), 0));
    for (const GroupSpec& g : kind.checkGroups)
        checkLines.append(QList<int>(g.buttons.size(), 0));
    for (int n = 0; n < lines.size(); ++n) {
        SCOPED_TRACE(n + 1);
        const SettingsLine& line = lines[n];
        if (line.kind == LineKind::Text) {
            ASSERT_GE(line.index, 0);
            ASSERT_LT(line.index, fieldLines.size());
            ++fieldLines[line.index];
        } else if (line.kind == LineKind::Option && line.index != OptionFont) {
            ASSERT_GE(line.index, 0);
            ASSERT_LT(line.index, optionLines.size());
            ASSERT_LT(line.button, optionLines[line.index].size());
            ++optionLines[line.index][line.button];
        } else if (line.kind == LineKind::Check) {
            ASSERT_GE(line.index, 0);
            ASSERT_LT(line.index, checkLines.size());
            ASSERT_LT(line.button, checkLines[line.index].size());
            ++checkLines[line.index][line.button];
        }
    }
    QList<int> expectedFieldLines(kind.fields.size(), 1);
    for (int field : shape->fieldsOnTwoLines)
        expectedFieldLines[field] = 2;
    EXPECT_EQ(fieldLines, expectedFieldLines);
    for (const QList<int>& group : optionLines) {
        EXPECT_EQ(group, QList<int>(group.size(), 1));
    }
    for (const QList<int>& group : checkLines) {
        EXPECT_EQ(group, QList<int>(group.size(), 1));
    }
}

// A saved waybill written out by hand from the layout: opening it and saving that waybill again
// gives the same bytes. What it opens to is each kind's own case.
TEST_P(KindSettingsFile, FilledSavedWaybillWritesBackByteForByte) {
    const QByteArray stored = fileBytes(fixture("saved-waybill-filled.ini"));
    ASSERT_FALSE(stored.isEmpty()) << "no filled saved waybill of the kind";
    writeBytes(path(), stored);
    WaybillModel opened(tables());
    opened.setPrinters({QStringLiteral("P"), QStringLiteral("Q")}, QStringLiteral("P"));
    ASSERT_EQ(readSettingsFile(opened, path(), layout(), StoredFile::SavedWaybill, false),
              SettingsReadResult::Read);
    EXPECT_EQ(settingsFileBytes(opened, layout()), stored);
}

// The editor asks for its printers only after its window is painted, so the settings file is read
// before the printer list is known. Once the list comes, the waybill and its printer are what
// reading the file with the list at hand gives: the stored printer when the list holds it, else
// the system's default.
TEST_P(KindSettingsFile, PrinterListLearntAfterReadingEndsAsReadWithIt) {
    struct Case {
        const char* stored;
        QStringList printers;
        const char* systemDefault;
    };
    const QString p = QStringLiteral("P"), q = QStringLiteral("Q");
    const Case cases[] = {
        {"Q", {p, q}, "P"}, {"Q", {p}, "P"}, {"Q", {}, ""}, {"", {p, q}, "Q"}, {"Q", {q, q}, "Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " in " + c.printers.join(u',').toStdString());
        WaybillModel stored(tables());
        stored.setPrinters({QString::fromLatin1(c.stored)}, QString::fromLatin1(c.stored));
        ASSERT_TRUE(writeSettingsFile(stored, path(), layout()));

        StartupInputs atOnce;
        atOnce.settingsFile = path();
        atOnce.today = QDate(2026, 12, 14);
        atOnce.printers = c.printers;
        atOnce.currentPrinter = QString::fromLatin1(c.systemDefault);
        WaybillModel withList(tables());
        restoreAtStart(withList, layout(), atOnce);

        StartupInputs later = atOnce;
        later.printersLater = true;
        WaybillModel withoutList(tables());
        restoreAtStart(withoutList, layout(), later);
        int chosenOnLearning = 0;
        QObject::connect(&withoutList, &WaybillModel::printerChosen,
                         [&chosenOnLearning] { ++chosenOnLearning; });
        withoutList.learnPrinters(c.printers, QString::fromLatin1(c.systemDefault));

        EXPECT_EQ(withoutList.printers(), withList.printers());
        EXPECT_EQ(withoutList.setting(Setting::Printer), withList.setting(Setting::Printer));
        EXPECT_EQ(settingsFileBytes(withoutList, layout()), settingsFileBytes(withList, layout()));
        // Learning the list is no choice of the user's: no paper check follows it.
        EXPECT_EQ(chosenOnLearning, 0);
        // Once known, the list holds the choices again.
        EXPECT_FALSE(withoutList.choosePrinter(QStringLiteral("not installed")));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindSettingsFile, ::testing::ValuesIn(kindRegistry()),
                         kindCaseName);

} // namespace
} // namespace vr::test
