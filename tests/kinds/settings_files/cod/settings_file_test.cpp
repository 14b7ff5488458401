// The cash-on-delivery settings file yuuP_D.ini and saved cash-on-delivery waybills: what a start
// and an opened waybill each restore, the amount rule and the stamp click they raise, and how
// damaged and cut files are read.
#include "tests/support/settings_file_test.h"
#include "cod/cod_kind.h"
#include "cod/settings_layout.h"
#include "core/files/cp932_lines.h"
#include "core/files/settings_reader.h"
#include "core/files/settings_writer.h"
#include "tests/kinds/settings_files/kind_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <ostream>
#include <string>

// Lets GoogleTest show a QString in a failure message as quoted text; otherwise a failed EXPECT_EQ
// on field text would not show the text readably.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Prints a QByteArray's bytes between quotes without decoding them, so file lines compared as raw
// bytes show exactly what was written.
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << bytes.toStdString() << '"';
}

using namespace vr;
using namespace vr::cod;
using test::fileBytes;
using test::writeBytes;

namespace {

// Resolves NAME under the suite's cod folder through kindFixture, for example
// fixturePath("saved-waybill-filled.ini") gives VR_TEST_DIR/cod/saved-waybill-filled.ini.
QString fixturePath(const char* name) {
    return test::kindFixture(QStringLiteral("cod"), name);
}

// A row's name made fit for a test name: "stars alone" -> stars_alone.
std::string caseName(std::string name) {
    // GoogleTest accepts only letters, digits and underscores in a parameter name, so every other
    // character becomes '_'. For example, "name in other letter case" becomes
    // name_in_other_letter_case.
    for (char& c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            c = '_';
    }
    return name;
}

// A cash-on-delivery waybill as the editor starts it: design values and one printer, P.
std::unique_ptr<WaybillModel> freshCodModel() {
    // The model starts from the kind's design values; the printer list must be set before a read,
    // because the printer line can choose only a listed printer.
    auto model = std::make_unique<WaybillModel>(codKind());
    model->setPrinters({QStringLiteral("P")}, QStringLiteral("P"));
    return model;
}

// The 110 lines that a fresh cash-on-delivery waybill writes, to be edited line by line
// (line n of the file is element n - 1).
QStringList freshCodLines() {
    // The fixture is read into lines so a test can replace single lines and write them back with
    // writeLines. Element n - 1 holds line n.
    return test::settingsFileLines(fixturePath("fresh-waybill-printer-P.ini"));
}

// The cash-on-delivery file: 110 lines, each field on one.
const test::KindFileShapeOf shape("cod", {110, {}});

constexpr int fieldCount = 40;
// Line numbers of the cash-on-delivery file, counted from 1.
constexpr int firstFieldLine = 4;
constexpr int firstTimeBandLine = 48;
// The printer line holds "***" followed by a printer name; see the CodPrinterLine cases below.
constexpr int printerLine = 99;

// These are the nine settings that expectSameGroupsAndSettings compares between two models.
const QList<Setting> storedSettings = {
    Setting::OffsetDown, Setting::OffsetRight, Setting::PaperSize,
    Setting::PaperWidth, Setting::PaperHeight, Setting::Typeface,
    Setting::AutoLoad,   Setting::AutoDay,     Setting::Printer};

// A waybill with every field, group and setting away from its design value.
void fillWaybill(WaybillModel& model, bool autoLoad) {
    // Q must be in the list for choosePrinter("Q") below to take it, which moves the Printer
    // setting away from the current printer P.
    model.setPrinters({QStringLiteral("P"), QStringLiteral("Q")}, QStringLiteral("P"));
    for (int i = 0; i < fieldCount; ++i)
        model.setField(i, QStringLiteral("値,%1，").arg(i));
    // The loop's text in the amount fields is replaced with plain numbers, because the amount rule
    // works on these fields.
    model.setField(CollectionAmount, QStringLiteral("60000"));
    model.setField(TaxAmount, QStringLiteral("100")); // 200円 checked, remittance 59800
    model.selectOption(Option2, 3);
    model.selectOption(Option4, 1);
    model.selectOption(Option5, 6);
    model.setCheck(Check1, 1, 1);
    model.setCheck(Check1, 4, 1);
    model.setCheck(Check3, 2, 1);
    model.setCheck(Check4, 0, 1);
    model.setCheck(Check5, 0, 1);
    model.setSetting(Setting::OffsetDown, QStringLiteral("1.5"));
    model.setSetting(Setting::OffsetRight, QStringLiteral("-2"));
    model.setSetting(Setting::PaperSize, QStringLiteral("257"));
    model.setSetting(Setting::PaperWidth, QStringLiteral("210"));
    model.setSetting(Setting::PaperHeight, QStringLiteral("127"));
    model.setSetting(Setting::Typeface, QStringLiteral("1"));
    model.setSetting(Setting::AutoLoad, autoLoad ? QStringLiteral("1") : QStringLiteral("0"));
    model.setSetting(Setting::AutoDay, QStringLiteral("1"));
    model.choosePrinter(QStringLiteral("Q"));
}

// Compares every option group, every box of every check group and the stored settings. Fields are
// left to the caller, since some tests expect some fields to be emptied.
void expectSameGroupsAndSettings(const WaybillModel& actual, const WaybillModel& expected) {
    for (int g = 0; g < expected.optionGroupCount(); ++g) {
        EXPECT_EQ(actual.selectedOption(g), expected.selectedOption(g)) << "option group " << g;
    }
    for (int g = 0; g < expected.checkGroupCount(); ++g) {
        for (int b = 0; b < expected.boxCount(g); ++b) {
            EXPECT_EQ(actual.check(g, b), expected.check(g, b)) << "check " << g << "," << b;
        }
    }
    for (Setting s : storedSettings) {
        EXPECT_EQ(actual.setting(s), expected.setting(s)) << "setting " << int(s);
    }
}

// Each test gets its own temporary folder; path names yuuP_D.ini inside it. The file itself does
// not exist until a test writes it.
class CodSettingsFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The edited lines are turned into file bytes with cp932Lines and written over path.
    void writeLines(const QStringList& lines) { writeBytes(path, cp932Lines(lines)); }

    // optionOff is passed straight to readSettingsFile; the option-off tests below show that when
    // it is true, the groups keep their state while the typeface is still read.
    SettingsReadResult read(WaybillModel& model, StoredFile file, bool optionOff = false) {
        return readSettingsFile(model, path, settingsLayout(), file, optionOff);
    }

    // dir must be declared before path: members are initialised in declaration order, and path's
    // initialiser calls dir.filePath.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("yuuP_D.ini"));
};

// The fields stand one a line in index order from line 4. One line for every control and the
// file's 110 lines are checked for every kind (KindSettingsFile.LayoutNamesEveryControlOnce).
TEST_F(CodSettingsFile, FieldLinesStandInIndexOrderFromLine4) {
    const QList<SettingsLine>& lines = settingsLayout().lines;
    for (int n = 0; n < lines.size(); ++n) {
        if (lines[n].kind == LineKind::Text) {
            EXPECT_EQ(lines[n].index, n + 1 - firstFieldLine) << "line " << n + 1;
        }
    }
}

TEST_F(CodSettingsFile, SavedWaybillRestoresAllFieldsAndSettingsWhateverAutoLoadSays) {
    WaybillModel saved(codKind());
    // AutoLoad is stored as 1 here, which at start would restore only part of the waybill; an
    // opened waybill must still restore everything.
    fillWaybill(saved, true);
    ASSERT_TRUE(writeSettingsFile(saved, path, settingsLayout()));

    WaybillModel opened(codKind());
    // The reading model lists Q too, so that the stored printer Q can be chosen and compared.
    opened.setPrinters({QStringLiteral("P"), QStringLiteral("Q")}, QStringLiteral("P"));
    ASSERT_EQ(read(opened, StoredFile::SavedWaybill), SettingsReadResult::Read);
    for (int i = 0; i < fieldCount; ++i) {
        EXPECT_EQ(opened.field(i), saved.field(i)) << "field " << i;
    }
    expectSameGroupsAndSettings(opened, saved);
}

// A saved waybill written out by hand from the layout: opening it gives the waybill it describes.
// That saving it again gives the same bytes is checked for every kind
// (KindSettingsFile.FilledSavedWaybillWritesBackByteForByte).
TEST_F(CodSettingsFile, FilledSavedWaybillOpensToTheWaybillItDescribes) {
    const QByteArray stored = fileBytes(fixturePath("saved-waybill-filled.ini"));
    // The fixture is copied to the temporary path, so the read works on the test's own file rather
    // than on the fixture.
    writeBytes(path, stored);
    WaybillModel opened(codKind());
    opened.setPrinters({QStringLiteral("P"), QStringLiteral("Q")}, QStringLiteral("P"));
    ASSERT_EQ(read(opened, StoredFile::SavedWaybill), SettingsReadResult::Read);

    EXPECT_EQ(opened.field(2), QStringLiteral("千代田ビル，3階"));
    EXPECT_EQ(opened.field(3), QStringLiteral("山田，太郎, 様"));
    EXPECT_EQ(opened.field(24), QStringLiteral("ｶ)ﾎﾞﾚﾙ"));
    EXPECT_EQ(opened.field(36), QStringLiteral("こわれ物注意\n天地無用"));
    EXPECT_EQ(opened.field(RemittanceAmount), QStringLiteral("59800"));
    EXPECT_EQ(opened.selectedOption(Option0), 0);
    EXPECT_EQ(opened.selectedOption(Option2), 2);
    EXPECT_EQ(opened.selectedOption(Option4), 1);
    EXPECT_EQ(opened.selectedOption(Option5), 3);
    EXPECT_EQ(opened.check(Check1, 2), 1);
    EXPECT_EQ(opened.check(Check2, 0), 1);
    EXPECT_EQ(opened.check(Check5, 0), 1);
    EXPECT_EQ(opened.setting(Setting::OffsetDown), QStringLiteral("1.5"));
    EXPECT_EQ(opened.setting(Setting::OffsetRight), QStringLiteral("-2"));
    EXPECT_EQ(opened.setting(Setting::PaperSize), QStringLiteral("257"));
    EXPECT_EQ(opened.typeface(), 1);
    EXPECT_EQ(opened.setting(Setting::Printer), QStringLiteral("Q"));
    EXPECT_TRUE(opened.autoLoad());
    EXPECT_TRUE(opened.autoDay());
}

TEST_F(CodSettingsFile, StartWithAutoLoadClearRestoresTheWholeWaybill) {
    WaybillModel last(codKind());
    // With AutoLoad stored as 0, a start behaves like opening a saved waybill.
    fillWaybill(last, false);
    ASSERT_TRUE(writeSettingsFile(last, path, settingsLayout()));

    WaybillModel started(codKind());
    started.setPrinters({QStringLiteral("P"), QStringLiteral("Q")}, QStringLiteral("P"));
    ASSERT_EQ(read(started, StoredFile::SettingsFile), SettingsReadResult::Read);
    for (int i = 0; i < fieldCount; ++i) {
        EXPECT_EQ(started.field(i), last.field(i)) << "field " << i;
    }
    expectSameGroupsAndSettings(started, last);
}

TEST_F(CodSettingsFile, StartWithAutoLoadCheckedRestoresOnlySenderAndAccounts) {
    WaybillModel last(codKind());
    fillWaybill(last, true);
    ASSERT_TRUE(writeSettingsFile(last, path, settingsLayout()));

    WaybillModel started(codKind());
    started.setPrinters({QStringLiteral("P"), QStringLiteral("Q")}, QStringLiteral("P"));
    ASSERT_EQ(read(started, StoredFile::SettingsFile), SettingsReadResult::Read);
    // These are the only fields a start keeps when AutoLoad is 1; every other field, the amounts
    // among them, comes back empty.
    const QList<int> kept = {5, 6, 7, 8, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    for (int i = 0; i < fieldCount; ++i) {
        if (kept.contains(i)) {
            EXPECT_EQ(started.field(i), last.field(i)) << "field " << i;
        } else if (i != RemittanceAmount) {
            EXPECT_EQ(started.field(i), QString()) << "field " << i;
        }
    }
    // The remittance is checked apart from the loop because it is derived from the amounts; with
    // the collection amount emptied, it stays empty too.
    EXPECT_EQ(started.field(RemittanceAmount), QString());
    // The last parcel's time band, acceptance kind, size, marks, 200円 and セキュリティ start
    // clear; the bank kind and the account kind belong to the account and come back with it.
    const WaybillModel fresh(codKind());
    for (int g = 0; g < last.optionGroupCount(); ++g) {
        EXPECT_EQ(started.selectedOption(g), fresh.selectedOption(g)) << "option group " << g;
    }
    for (int g = 0; g < last.checkGroupCount(); ++g) {
        // Check3 and Check4 hold the bank and account kinds, so they follow the last waybill;
        // every other check group must match a fresh model.
        const WaybillModel& expected = QList<int>{Check3, Check4}.contains(g) ? last : fresh;
        for (int b = 0; b < last.boxCount(g); ++b) {
            EXPECT_EQ(started.check(g, b), expected.check(g, b)) << "check " << g << "," << b;
        }
    }
    for (Setting s : storedSettings) {
        EXPECT_EQ(started.setting(s), last.setting(s)) << "setting " << int(s);
    }
}

TEST_F(CodSettingsFile, ReadingNeverDeselectsAButton) {
    const auto model = freshCodModel();
    // The fresh file's False lines for Option2 leave button 2 selected, while its check and text
    // lines overwrite box 0 with 0 and field 3 with an empty text.
    model->selectOption(Option2, 2);
    model->setCheck(Check1, 0, 1);
    model->setField(3, QStringLiteral("old"));
    writeBytes(path, fileBytes(fixturePath("fresh-waybill-printer-P.ini")));
    ASSERT_EQ(read(*model, StoredFile::SavedWaybill), SettingsReadResult::Read);
    EXPECT_EQ(model->selectedOption(Option2), 2);
    EXPECT_EQ(model->check(Check1, 0), 0);
    EXPECT_EQ(model->field(3), QString());
}

TEST_F(CodSettingsFile, OptionOffLeavesTheWaybillGroupsButNotTheTypeface) {
    QStringList lines = freshCodLines();
    lines[firstTimeBandLine - 1] = QStringLiteral("True"); // 午前中
    lines[66 - 1] = QStringLiteral(" 1 ");                 // なまもの
    lines[95 - 1] = QStringLiteral("False");
    lines[96 - 1] = QStringLiteral("True"); // the second typeface
    writeLines(lines);

    const auto withMarker = freshCodModel();
    withMarker->selectOption(Option5, 2);
    withMarker->setCheck(Check3, 0, 1);
    // With optionOff, Option5 keeps button 2 and Check3 box 0 stays ticked, though the file says
    // otherwise; without it, the file clears Check3 box 0.
    ASSERT_EQ(read(*withMarker, StoredFile::SavedWaybill, true), SettingsReadResult::Read);
    EXPECT_EQ(withMarker->selectedOption(Option2), -1);
    EXPECT_EQ(withMarker->check(Check1, 1), 0);
    EXPECT_EQ(withMarker->selectedOption(Option5), 2);
    EXPECT_EQ(withMarker->check(Check3, 0), 1);
    EXPECT_EQ(withMarker->typeface(), 1);

    const auto withoutMarker = freshCodModel();
    withoutMarker->setCheck(Check3, 0, 1);
    ASSERT_EQ(read(*withoutMarker, StoredFile::SavedWaybill, false), SettingsReadResult::Read);
    EXPECT_EQ(withoutMarker->selectedOption(Option2), 0);
    EXPECT_EQ(withoutMarker->check(Check1, 1), 1);
    EXPECT_EQ(withoutMarker->check(Check3, 0), 0);
    EXPECT_EQ(withoutMarker->typeface(), 1);
}

TEST_F(CodSettingsFile, FileCutAfterLine50KeepsTheSettingsItHad) {
    QStringList lines = freshCodLines();
    for (int i = 0; i < fieldCount; ++i) {
        // The amounts stay empty, so the amount rule leaves the stored remittance alone.
        if (i != RemittanceAmount && i != CollectionAmount && i != TaxAmount)
            lines[firstFieldLine - 1 + i] = QStringLiteral("###t%1").arg(i);
    }
    lines[firstTimeBandLine] = QStringLiteral("True");     // line 49: 12 ～14
    lines[firstTimeBandLine + 3] = QStringLiteral("True"); // line 52, cut off: 18 ～20
    lines[86 - 1] = QStringLiteral(" 9 ");
    lines[96 - 1] = QStringLiteral("True");
    lines[printerLine - 1] = QStringLiteral("***Q");
    lines[100 - 1] = QStringLiteral("1");
    writeLines(lines.mid(0, 50));

    const auto model = freshCodModel();
    // The model's settings are moved away from their design values before the read, so that any
    // overwrite from a missing line would be detected.
    model->setPrinters({QStringLiteral("P"), QStringLiteral("Q")}, QStringLiteral("P"));
    model->setSetting(Setting::OffsetDown, QStringLiteral("3"));
    model->setSetting(Setting::PaperWidth, QStringLiteral("200"));
    WaybillModel before(codKind());
    before.setPrinters({QStringLiteral("P"), QStringLiteral("Q")}, QStringLiteral("P"));
    before.setSetting(Setting::OffsetDown, QStringLiteral("3"));
    before.setSetting(Setting::PaperWidth, QStringLiteral("200"));
    before.selectOption(Option2, 1);

    ASSERT_EQ(read(*model, StoredFile::SettingsFile), SettingsReadResult::Read);
    for (int i = 0; i < fieldCount; ++i) {
        const bool amount = i == RemittanceAmount || i == CollectionAmount || i == TaxAmount;
        EXPECT_EQ(model->field(i), amount ? QString() : QStringLiteral("t%1").arg(i)) << i;
    }
    expectSameGroupsAndSettings(*model, before);
}

TEST_F(CodSettingsFile, OffsetTypedWithACommaComesBackAsItsLeadingNumber) {
    const auto typed = freshCodModel();
    typed->setSetting(Setting::OffsetDown, QStringLiteral("1,5"));
    ASSERT_TRUE(writeSettingsFile(*typed, path, settingsLayout()));
    const QList<QByteArray> lines = fileBytes(path).split('\n');
    // "1,5" is stored as its leading number: the digits before the comma become " 1 ".
    EXPECT_EQ(lines[86 - 1], QByteArray(" 1 \r"));

    const auto read = freshCodModel();
    // this-> is needed because the local model named read hides the fixture's read method.
    ASSERT_EQ(this->read(*read, StoredFile::SettingsFile), SettingsReadResult::Read);
    EXPECT_EQ(read->setting(Setting::OffsetDown), QStringLiteral("1"));
}

TEST_F(CodSettingsFile, ReadingRaisesTheAmountRuleAndTheStampClick) {
    QStringList lines = freshCodLines();
    // The stored remittance of 1 is stale, and the read must replace it with a value derived from
    // the collection amount.
    lines[firstFieldLine - 1 + RemittanceAmount] = QStringLiteral("###1");
    lines[firstFieldLine - 1 + CollectionAmount] = QStringLiteral("###60000");
    lines[70 - 1] = QStringLiteral(" 1 ");
    writeLines(lines);
    const auto ruled = freshCodModel();
    ASSERT_EQ(read(*ruled, StoredFile::SavedWaybill), SettingsReadResult::Read);
    EXPECT_EQ(ruled->field(RemittanceAmount), QStringLiteral("59800"));
    EXPECT_EQ(ruled->check(Check2, 0), 1);

    // 200円 cleared by hand in the stored waybill: its Click puts the remittance back.
    lines[70 - 1] = QStringLiteral(" 0 ");
    writeLines(lines);
    const auto cleared = freshCodModel();
    ASSERT_EQ(read(*cleared, StoredFile::SavedWaybill), SettingsReadResult::Read);
    EXPECT_EQ(cleared->field(RemittanceAmount), QStringLiteral("60000"));
    EXPECT_EQ(cleared->check(Check2, 0), 0);
}

TEST_F(CodSettingsFile, MissingOrUnreadableFileChangesNothing) {
    const auto model = freshCodModel();
    model->setField(3, QStringLiteral("kept"));
    EXPECT_EQ(read(*model, StoredFile::SavedWaybill), SettingsReadResult::Missing);
    // A directory with the file's name makes the read fail as Unreadable rather than Missing;
    // neither result changes the model.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("yuuP_D.ini")));
    EXPECT_EQ(read(*model, StoredFile::SettingsFile), SettingsReadResult::Unreadable);
    EXPECT_EQ(model->field(3), QStringLiteral("kept"));
}

TEST_F(CodSettingsFile, DamagedFilesAreReadLeniently) {
    const auto model = freshCodModel();
    model->setField(3, QStringLiteral("kept"));
    model->setSetting(Setting::OffsetDown, QStringLiteral("4"));
    // This snapshot of the model's own bytes lets the empty-file read prove that the model stayed
    // unchanged.
    const QByteArray before = settingsFileBytes(*model, settingsLayout());

    writeBytes(path, QByteArray());
    EXPECT_EQ(read(*model, StoredFile::SettingsFile), SettingsReadResult::Read);
    EXPECT_EQ(settingsFileBytes(*model, settingsLayout()), before);

    // Text lines without their "###" were not written by the editor: the fields keep their text.
    QStringList lines = freshCodLines();
    // An empty line, "##" and "garbage" each lack the full "###" prefix, so fields 3, 4 and 5 keep
    // their text. The rest of the fresh file still applies, which puts the offset back to 0.
    lines[firstFieldLine - 1 + 3] = QString();
    lines[firstFieldLine - 1 + 4] = QStringLiteral("##");
    lines[firstFieldLine - 1 + 5] = QStringLiteral("garbage");
    model->setField(4, QStringLiteral("four"));
    model->setField(5, QStringLiteral("five"));
    writeLines(lines);
    EXPECT_EQ(read(*model, StoredFile::SavedWaybill), SettingsReadResult::Read);
    EXPECT_EQ(model->field(3), QStringLiteral("kept"));
    EXPECT_EQ(model->field(4), QStringLiteral("four"));
    EXPECT_EQ(model->field(5), QStringLiteral("five"));
    EXPECT_EQ(model->setting(Setting::OffsetDown), QStringLiteral("0"));

    // Binary content never stops the reader, and the model still writes a whole file.
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 37 + 11) % 256);
    writeBytes(path, binary);
    EXPECT_EQ(read(*model, StoredFile::SettingsFile), SettingsReadResult::Read);
    // Whatever was read, the writer still gives 110 lines, each ending in CRLF.
    EXPECT_EQ(settingsFileBytes(*model, settingsLayout()).count("\r\n"), 110);
}

// Line 99 names the printer; every equal entry of the list is chosen in turn, and only a change
// of printer counts as a new choice (one that would have its paper checked).
struct PrinterCase {
    const char* name;
    QStringList printers;
    const char* line;
    int timesChosen;
    const char* current;
};

// The fixture's temporary yuuP_D.ini is reused, so each parameter writes its own file.
class CodPrinterLine : public CodSettingsFile, public testing::WithParamInterface<PrinterCase> {};

TEST_P(CodPrinterLine, ChoosesEveryEqualEntry) {
    QStringList lines = freshCodLines();
    lines[printerLine - 1] = QString::fromLatin1(GetParam().line);
    writeLines(lines);
    WaybillModel model(codKind());
    // P is current before the read, so a line naming P again is no change of printer.
    model.setPrinters(GetParam().printers, QStringLiteral("P"));
    int chosen = 0;
    // The lambda holds chosen by reference; both chosen and the connection live only as long as
    // the test body.
    QObject::connect(&model, &WaybillModel::printerChosen, [&chosen] { ++chosen; });
    ASSERT_EQ(read(model, StoredFile::SettingsFile), SettingsReadResult::Read);
    EXPECT_EQ(chosen, GetParam().timesChosen);
    EXPECT_EQ(model.setting(Setting::Printer), QString::fromLatin1(GetParam().current));
}

const QStringList pq = {QStringLiteral("P"), QStringLiteral("Q")};

// "***Q" with Q listed twice gives one signal: the first Q changes the printer, and the second
// equals the current one. Names are matched case-sensitively, so "***q" chooses nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodPrinterLine,
    testing::Values(PrinterCase{"stars alone", pq, "***", 0, "P"},
                    PrinterCase{"empty line", pq, "", 0, "P"},
                    PrinterCase{"installed printer", pq, "***Q", 1, "Q"},
                    PrinterCase{"current printer again", pq, "***P", 0, "P"},
                    PrinterCase{"entry listed twice", {"P", "Q", "Q"}, "***Q", 1, "Q"},
                    PrinterCase{"name in other letter case", pq, "***q", 0, "P"},
                    PrinterCase{"printer no longer installed", pq, "***Z", 0, "P"}),
    [](const testing::TestParamInfo<PrinterCase>& info) { return caseName(info.param.name); });

} // namespace
