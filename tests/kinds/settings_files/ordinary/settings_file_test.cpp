// The ordinary settings file and saved waybills: written byte for byte, and read with the rules
// that keep one parcel's dates and same-destination number from coming back at the next start.
#include "tests/support/settings_file_test.h"
#include "core/files/cp932_lines.h"
#include "core/files/settings_reader.h"
#include "core/files/settings_writer.h"
#include "core/files/startup_restore.h"
#include "core/model/waybill_model.h"
#include "core/text/codepage.h"
#include "ordinary/ordinary_kind.h"
#include "ordinary/settings_layout.h"
#include "tests/kinds/settings_files/kind_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace vr {

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace vr::ordinary;
using test::fileBytes;

// Line numbers of the ordinary file, counted from 1.
constexpr int timeBandNoneLine = 58;      // Option2(6), 希望しない
constexpr int lowerStackingLine = 59;     // Check1(4), 下積み厳禁
constexpr int absenceHoldFirstLine = 53;  // Text1(35), read first
constexpr int absenceHoldSecondLine = 68; // Text1(35) again, read last
constexpr int secondTypefaceLine = 61;    // OptionFont(1)

using test::writeBytes;

QString fixturePath(const char* name) {
    return test::kindFixture(QStringLiteral("ordinary"), name);
}

// The ordinary file: 71 lines, the absence-hold period on two of them.
const test::KindFileShapeOf shape("ordinary", {71, {AbsenceHoldDays}});

// The lines of a fixture, to be edited line by line (line n of the file is element n - 1).
QStringList fixtureLines(const char* name) {
    return test::settingsFileLines(fixturePath(name));
}

const QStringList pq = {QStringLiteral("P"), QStringLiteral("Q")};

class OrdinarySettingsFile : public test::SettingsFileTest {
protected:
    OrdinarySettingsFile()
        : SettingsFileTest(ordinaryKind(), settingsLayout(), QStringLiteral("yuuP04.ini")) {}
};

// The absence-hold period stands on lines 53 and 68, the typeface on 60 and 61, 希望しない on 58
// and 下積み厳禁 on 59. One line for every other control and the file's 71 lines are checked for
// every kind (KindSettingsFile.LayoutNamesEveryControlOnce).
TEST_F(OrdinarySettingsFile, AbsenceHoldPeriodTypefaceAndMarksOnTheirLines) {
    const QList<SettingsLine>& lines = settingsLayout().lines;
    ASSERT_EQ(lines.size(), 71);
    QList<int> typefaceLines, absenceHoldLines;
    for (int n = 0; n < lines.size(); ++n) {
        const SettingsLine& line = lines[n];
        if (line.kind == LineKind::Text && line.index == AbsenceHoldDays)
            absenceHoldLines.append(n + 1);
        else if (line.kind == LineKind::Option && line.index == OptionFont)
            typefaceLines.append(n + 1);
    }
    EXPECT_EQ(absenceHoldLines, (QList<int>{absenceHoldFirstLine, absenceHoldSecondLine}));
    EXPECT_EQ(typefaceLines, (QList<int>{60, secondTypefaceLine}));
    EXPECT_EQ(lines[timeBandNoneLine - 1].index, Option2);
    EXPECT_EQ(lines[timeBandNoneLine - 1].button, 6);
    EXPECT_EQ(lines[lowerStackingLine - 1].index, Check1);
    EXPECT_EQ(lines[lowerStackingLine - 1].button, 4);
}

// A saved waybill written out by hand from the layout: opening it gives the waybill it describes,
// every field and group. That saving it again gives the same bytes is checked for every kind
// (KindSettingsFile.FilledSavedWaybillWritesBackByteForByte).
TEST_F(OrdinarySettingsFile, FilledSavedWaybillOpensToTheWaybillItDescribes) {
    const QByteArray stored = fileBytes(fixturePath("saved-waybill-filled.ini"));
    writeBytes(path, stored);
    const auto opened = freshModel();
    ASSERT_EQ(read(*opened, StoredFile::SavedWaybill), SettingsReadResult::Read);

    EXPECT_EQ(opened->field(RecipientAddress3), QStringLiteral("中央合同庁舎，4号館"));
    EXPECT_EQ(opened->field(RecipientName), QStringLiteral("山田，太郎, 様"));
    EXPECT_EQ(opened->field(SenderAddress3), QStringLiteral("富士見ビル3階"));
    EXPECT_EQ(opened->field(DeliveryMonth), QStringLiteral("5"));
    EXPECT_EQ(opened->field(AcceptanceYear), QStringLiteral("24"));
    EXPECT_EQ(opened->field(ScheduledDeliveryDay), QStringLiteral("9"));
    EXPECT_EQ(opened->field(ItemName), QStringLiteral("林檎\\n蜜柑"));
    EXPECT_EQ(opened->field(Postage), QStringLiteral("1,230"));
    EXPECT_EQ(opened->field(RightNoteLine3), QStringLiteral("右の三行目"));
    EXPECT_EQ(opened->field(SameDestinationNumber1), QStringLiteral("1234"));
    EXPECT_EQ(opened->field(AbsenceHoldDays), QStringLiteral("7"));
    EXPECT_EQ(opened->field(ParcelNumber), QStringLiteral("1"));
    EXPECT_EQ(opened->field(WeightKg), QStringLiteral("4.5"));
    EXPECT_EQ(opened->selectedOption(Option2), 6);
    EXPECT_EQ(opened->selectedOption(Option3), 0);
    EXPECT_EQ(opened->selectedOption(Option4), 1);
    const QList<int> marks = {opened->check(Check1, 0), opened->check(Check1, 1),
                              opened->check(Check1, 2), opened->check(Check1, 3),
                              opened->check(Check1, 4)};
    EXPECT_EQ(marks, (QList<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(opened->setting(Setting::OffsetDown), QStringLiteral("1.5"));
    EXPECT_EQ(opened->setting(Setting::OffsetRight), QStringLiteral("-2"));
    EXPECT_EQ(opened->typeface(), 1);
    EXPECT_EQ(opened->setting(Setting::Printer), QStringLiteral("Q"));
    EXPECT_TRUE(opened->autoDay());
}

// Every field holding both commas, every group away from its design value: what is saved comes
// back from an opened waybill unchanged.
TEST_F(OrdinarySettingsFile, EveryFieldWithBothCommasSurvivesASaveAndAnOpen) {
    const auto saved = freshModel();
    for (int i = 0; i < FieldCount; ++i)
        saved->setField(i, QStringLiteral("値,%1，様, ，").arg(i));
    saved->selectOption(Option2, 6);
    saved->selectOption(Option3, 1);
    saved->selectOption(Option4, 2);
    saved->setCheck(Check1, 3, 1);
    saved->setCheck(Check1, 4, 1);
    saved->setSetting(Setting::PaperSize, QStringLiteral("257"));
    saved->setSetting(Setting::PaperWidth, QStringLiteral("210.5"));
    saved->choosePrinter(QStringLiteral("Q"));
    ASSERT_TRUE(writeSettingsFile(*saved, path, settingsLayout()));

    const auto opened = freshModel();
    ASSERT_EQ(read(*opened, StoredFile::SavedWaybill), SettingsReadResult::Read);
    for (int i = 0; i < FieldCount; ++i) {
        EXPECT_EQ(opened->field(i), saved->field(i)) << "field " << i;
    }
    for (int g = 0; g < saved->optionGroupCount(); ++g) {
        EXPECT_EQ(opened->selectedOption(g), saved->selectedOption(g)) << "option group " << g;
    }
    for (int b = 0; b < saved->boxCount(Check1); ++b) {
        EXPECT_EQ(opened->check(Check1, b), saved->check(Check1, b)) << "box " << b;
    }
    EXPECT_EQ(opened->setting(Setting::PaperWidth), QStringLiteral("210.5"));
    EXPECT_EQ(opened->setting(Setting::Printer), QStringLiteral("Q"));
}

// The same file read at start-up and opened as a saved waybill, over a waybill whose every field
// already holds text: a start leaves the dates alone, empties the same-destination number and
// restores the rest; an opened waybill restores everything.
struct ReadCase {
    const char* name;
    StoredFile file;
    QList<int> untouched; // keep the text they had
    QList<int> emptied;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class OrdinaryReadRules : public OrdinarySettingsFile,
                          public testing::WithParamInterface<ReadCase> {};

TEST_P(OrdinaryReadRules, RestoreWhatTheFileIsFor) {
    // Line 53 and line 68 agree here, as the editor writes them.
    writeBytes(path, fileBytes(fixturePath("saved-waybill-filled.ini")));
    WaybillModel stored(ordinaryKind());
    stored.setPrinters(pq, QStringLiteral("P"));
    ASSERT_EQ(readSettingsFile(stored, path, settingsLayout(), StoredFile::SavedWaybill, false),
              SettingsReadResult::Read);

    const auto model = freshModel();
    for (int i = 0; i < FieldCount; ++i)
        model->setField(i, QStringLiteral("before %1").arg(i));
    ASSERT_EQ(read(*model, GetParam().file), SettingsReadResult::Read);
    for (int i = 0; i < FieldCount; ++i) {
        SCOPED_TRACE(i);
        if (GetParam().untouched.contains(i)) {
            EXPECT_EQ(model->field(i), QStringLiteral("before %1").arg(i));
        } else if (GetParam().emptied.contains(i)) {
            EXPECT_EQ(model->field(i), QString());
        } else {
            EXPECT_EQ(model->field(i), stored.field(i));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, OrdinaryReadRules,
    testing::Values(ReadCase{"settings_file_at_start",
                             StoredFile::SettingsFile,
                             {DeliveryMonth, DeliveryDay, AcceptanceYear, AcceptanceMonth,
                              AcceptanceDay, ScheduledDeliveryMonth, ScheduledDeliveryDay},
                             {SameDestinationNumber1, SameDestinationNumber2,
                              SameDestinationNumber3}},
                    ReadCase{"saved_waybill", StoredFile::SavedWaybill, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The absence-hold period stands on lines 53 and 68; the one read last counts. A start empties
// it at line 53, so a settings file cut before line 68 starts without it.
struct AbsenceHoldCase {
    const char* name;
    StoredFile file;
    const char* line53;
    const char* line68;
    qsizetype linesInFile;
    const char* shown;
};

void PrintTo(const AbsenceHoldCase& c, std::ostream* out) {
    *out << c.name;
}

class AbsenceHoldTwice : public OrdinarySettingsFile,
                         public testing::WithParamInterface<AbsenceHoldCase> {};

TEST_P(AbsenceHoldTwice, TheLaterLineCounts) {
    const AbsenceHoldCase& c = GetParam();
    QStringList lines = fixtureLines("fresh-waybill-printer-P.ini");
    lines[absenceHoldFirstLine - 1] = QString::fromUtf8(c.line53);
    lines[absenceHoldSecondLine - 1] = QString::fromUtf8(c.line68);
    writeLines(lines.mid(0, c.linesInFile));
    const auto model = freshModel();
    model->setField(AbsenceHoldDays, QStringLiteral("before"));
    ASSERT_EQ(read(*model, c.file), SettingsReadResult::Read);
    EXPECT_EQ(model->field(AbsenceHoldDays), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AbsenceHoldTwice,
    testing::Values(
        AbsenceHoldCase{"start_line_68_wins", StoredFile::SettingsFile, "###3", "###7", 71, "7"},
        AbsenceHoldCase{"open_line_68_wins", StoredFile::SavedWaybill, "###3", "###7", 71, "7"},
        AbsenceHoldCase{"start_line_68_empty", StoredFile::SettingsFile, "###3", "###", 71, ""},
        AbsenceHoldCase{"start_cut_before_68", StoredFile::SettingsFile, "###3", "###7", 60, ""},
        AbsenceHoldCase{"open_cut_before_68", StoredFile::SavedWaybill, "###3", "###7", 60, "3"},
        AbsenceHoldCase{"open_line_68_unreadable", StoredFile::SavedWaybill, "###3", "7", 71, "3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrdinarySettingsFile, OptionOffLeavesEveryGroupButNotTheTypeface) {
    writeBytes(path, fileBytes(fixturePath("saved-waybill-filled.ini")));

    const auto withMarker = freshModel();
    withMarker->selectOption(Option4, 2);
    withMarker->setCheck(Check1, 3, 1);
    ASSERT_EQ(read(*withMarker, StoredFile::SavedWaybill, true), SettingsReadResult::Read);
    EXPECT_EQ(withMarker->selectedOption(Option2), -1); // 希望しない on line 58 not restored
    EXPECT_EQ(withMarker->selectedOption(Option3), -1);
    EXPECT_EQ(withMarker->selectedOption(Option4), 2); // as it was
    for (int b = 0; b < 5; ++b) {
        EXPECT_EQ(withMarker->check(Check1, b), b == 3 ? 1 : 0) << "box " << b; // as they were
    }
    EXPECT_EQ(withMarker->typeface(), 1);
    EXPECT_EQ(withMarker->field(RecipientName), QStringLiteral("山田，太郎, 様"));

    const auto withoutMarker = freshModel();
    ASSERT_EQ(read(*withoutMarker, StoredFile::SavedWaybill, false), SettingsReadResult::Read);
    EXPECT_EQ(withoutMarker->selectedOption(Option2), 6);
    EXPECT_EQ(withoutMarker->check(Check1, 4), 1);
}

// A file that ends early leaves the targets of the missing lines as they were.
TEST_F(OrdinarySettingsFile, FileCutAfterLine49KeepsThePaperTypefaceAndPrinter) {
    QStringList lines = fixtureLines("saved-waybill-filled.ini");
    writeLines(lines.mid(0, 49));
    const auto model = freshModel();
    model->setSetting(Setting::PaperWidth, QStringLiteral("200"));
    model->setField(ParcelNumber, QStringLiteral("kept"));
    model->setField(WeightKg, QStringLiteral("kept too"));
    ASSERT_EQ(read(*model, StoredFile::SavedWaybill), SettingsReadResult::Read);
    EXPECT_EQ(model->field(RecipientName), QStringLiteral("山田，太郎, 様"));
    EXPECT_EQ(model->selectedOption(Option4), 1);
    EXPECT_EQ(model->setting(Setting::OffsetRight), QStringLiteral("-2")); // line 49
    EXPECT_EQ(model->field(ParcelNumber), QStringLiteral("kept"));
    EXPECT_EQ(model->field(WeightKg), QStringLiteral("kept too"));
    EXPECT_EQ(model->selectedOption(Option2), -1); // 希望しない stands on line 58
    EXPECT_EQ(model->setting(Setting::PaperWidth), QStringLiteral("200"));
    EXPECT_EQ(model->typeface(), 0);
    EXPECT_EQ(model->setting(Setting::Printer), QStringLiteral("P"));
    EXPECT_FALSE(model->autoDay());
}

// A start as the editor runs it: the last waybill without its dates and same-destination number,
// then today's date in the acceptance date unless CheckAutoDay is ticked.
TEST_F(OrdinarySettingsFile, StartFillsTodayUnlessAutoDayIsTicked) {
    QStringList lines = fixtureLines("saved-waybill-filled.ini");
    for (const char* autoDay : {"0", "1"}) {
        SCOPED_TRACE(autoDay);
        lines[67 - 1] = QString::fromLatin1(autoDay);
        writeLines(lines);
        const auto model = std::make_unique<WaybillModel>(ordinaryKind());
        StartupInputs in;
        in.settingsFile = path;
        in.today = QDate(2026, 3, 9);
        in.printers = pq;
        in.currentPrinter = QStringLiteral("P");
        restoreAtStart(*model, settingsLayout(), in);
        const bool filled = QLatin1String(autoDay) == QLatin1String("0");
        EXPECT_EQ(model->field(AcceptanceYear), filled ? QStringLiteral("26") : QString());
        EXPECT_EQ(model->field(AcceptanceMonth), filled ? QStringLiteral("03") : QString());
        EXPECT_EQ(model->field(AcceptanceDay), filled ? QStringLiteral("09") : QString());
        EXPECT_EQ(model->field(DeliveryMonth), QString());
        EXPECT_EQ(model->field(ScheduledDeliveryDay), QString());
        EXPECT_EQ(model->field(SameDestinationNumber3), QString());
        EXPECT_EQ(model->field(AbsenceHoldDays), QStringLiteral("7"));
        EXPECT_EQ(model->field(ParcelNumber), QStringLiteral("1"));
        EXPECT_EQ(model->field(RightNoteLine1), QStringLiteral("右の一行目"));
        EXPECT_EQ(model->setting(Setting::Printer), QStringLiteral("Q"));
    }
}

} // namespace
} // namespace vr
