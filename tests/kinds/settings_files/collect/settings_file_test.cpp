// The freight-collect settings file and saved waybills: the ordinary file with the seven size
// lines after the acceptance kind, read with the ordinary file's rules.
#include "tests/support/settings_file_test.h"
#include "collect/collect_kind.h"
#include "collect/settings_layout.h"
#include "core/files/cp932_lines.h"
#include "core/files/settings_reader.h"
#include "core/files/settings_writer.h"
#include "core/files/startup_restore.h"
#include "core/model/waybill_model.h"
#include "core/text/codepage.h"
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

using namespace vr::collect;
using test::fileBytes;

// Line numbers of the freight-collect file, counted from 1.
constexpr int size120Line = 47;           // Option5(3)
constexpr int firstHandlingMarkLine = 51; // Check1(0)
constexpr int handlingOfficeFirstLine = 60;
constexpr int handlingOfficeSecondLine = 75; // Text1(35) again, read last
constexpr int autoDayLine = 74;

const QString fixture = test::kindFixture(QStringLiteral("collect"), "saved-waybill-filled.ini");

// The freight-collect file: 78 lines, the handling office on two of them.
const test::KindFileShapeOf shape("collect", {78, {HandlingOffice}});

QStringList fixtureLines() {
    return test::settingsFileLines(fixture);
}

const QStringList pq = {QStringLiteral("P"), QStringLiteral("Q")};

class CollectSettingsFile : public test::SettingsFileTest {
protected:
    CollectSettingsFile()
        : SettingsFileTest(collectKind(), settingsLayout(), QStringLiteral("yuuP_C.ini")) {}
};

TEST_F(CollectSettingsFile, SizeLinesFollowTheAcceptanceKind) {
    const QList<SettingsLine>& lines = settingsLayout().lines;
    ASSERT_EQ(lines.size(), 78);
    for (int b = 0; b < 7; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(lines[43 + b].kind, LineKind::Option);
        EXPECT_EQ(lines[43 + b].index, Option5);
        EXPECT_EQ(lines[43 + b].button, b);
    }
    EXPECT_EQ(lines[size120Line - 1].button, 3);
    EXPECT_EQ(lines[firstHandlingMarkLine - 1].kind, LineKind::Check);
    EXPECT_EQ(lines[firstHandlingMarkLine - 1].button, 0);
    EXPECT_EQ(lines[42].index, Option4);
    EXPECT_EQ(lines[42].button, SameDestinationButton);
    for (int n : {handlingOfficeFirstLine, handlingOfficeSecondLine}) {
        EXPECT_EQ(lines[n - 1].kind, LineKind::Text) << n;
        EXPECT_EQ(lines[n - 1].index, HandlingOffice) << n;
    }
    EXPECT_EQ(lines[autoDayLine - 1].kind, LineKind::Flag);
}

// A saved waybill written out by hand line by line: opening it gives the waybill it describes.
// That saving it again gives the same bytes is checked for every kind
// (KindSettingsFile.FilledSavedWaybillWritesBackByteForByte).
TEST_F(CollectSettingsFile, FilledSavedWaybillOpensToTheWaybillItDescribes) {
    writeLines(fixtureLines());
    ASSERT_EQ(fileBytes(path), fileBytes(fixture));
    const auto opened = freshModel();
    ASSERT_EQ(read(*opened, StoredFile::SavedWaybill), SettingsReadResult::Read);

    EXPECT_EQ(opened->field(RecipientName), QStringLiteral("山田，太郎, 様"));
    EXPECT_EQ(opened->field(DeliveryMonth), QStringLiteral("5"));
    EXPECT_EQ(opened->field(UnshownSize), QStringLiteral("80"));
    EXPECT_EQ(opened->field(UnshownAmountReceived), QStringLiteral("1340"));
    EXPECT_EQ(opened->field(SameDestinationNumber1), QStringLiteral("1234"));
    EXPECT_EQ(opened->field(HandlingOffice), QStringLiteral("神田支店"));
    EXPECT_EQ(opened->field(PersonInCharge), QStringLiteral("鈴木"));
    EXPECT_EQ(opened->field(UnshownWeight), QStringLiteral("4.5"));
    EXPECT_EQ(opened->selectedOption(Option2), 6);
    EXPECT_EQ(opened->selectedOption(Option3), 0);
    EXPECT_EQ(opened->selectedOption(Option4), 1);
    EXPECT_EQ(opened->selectedOption(Option5), 3); // 120, on line 47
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

// With optionoff.txt in the program folder an opened waybill leaves every group as it was, the
// size buttons too.
TEST_F(CollectSettingsFile, OptionOffLeavesTheSizeButtonsAlone) {
    writeLines(fixtureLines());
    const auto model = freshModel();
    model->selectOption(Option5, 2); // 100
    ASSERT_EQ(read(*model, StoredFile::SavedWaybill, true), SettingsReadResult::Read);
    EXPECT_EQ(model->selectedOption(Option5), 2);
    EXPECT_EQ(model->selectedOption(Option2), -1);
    EXPECT_EQ(model->check(Check1, 0), 0);
    EXPECT_EQ(model->field(HandlingOffice), QStringLiteral("神田支店"));
    EXPECT_EQ(model->typeface(), 1);

    const auto without = freshModel();
    without->selectOption(Option5, 2);
    ASSERT_EQ(read(*without, StoredFile::SavedWaybill, false), SettingsReadResult::Read);
    EXPECT_EQ(without->selectedOption(Option5), 3);
}

// A start as the editor runs it: the last waybill without its dates and same-destination number,
// the handling office from the later of its two lines, and today's date.
TEST_F(CollectSettingsFile, StartRestoresTheHandlingOfficeFromItsLaterLine) {
    QStringList lines = fixtureLines();
    lines[handlingOfficeFirstLine - 1] = QStringLiteral("###前の行");
    lines[handlingOfficeSecondLine - 1] = QStringLiteral("###後の行");
    lines[autoDayLine - 1] = QStringLiteral("0");
    writeLines(lines);
    const auto model = std::make_unique<WaybillModel>(collectKind());
    StartupInputs in;
    in.settingsFile = path;
    in.today = QDate(2026, 3, 9);
    in.printers = pq;
    in.currentPrinter = QStringLiteral("P");
    restoreAtStart(*model, settingsLayout(), in);
    EXPECT_EQ(model->field(HandlingOffice), QStringLiteral("後の行"));
    EXPECT_EQ(model->field(AcceptanceYear), QStringLiteral("26"));
    EXPECT_EQ(model->field(AcceptanceDay), QStringLiteral("09"));
    for (int f : {DeliveryMonth, DeliveryDay, ScheduledDeliveryMonth, ScheduledDeliveryDay,
                  SameDestinationNumber1, SameDestinationNumber2, SameDestinationNumber3})
        EXPECT_EQ(model->field(f), QString()) << f;
    EXPECT_EQ(model->field(ParcelNumber), QStringLiteral("1"));
    EXPECT_EQ(model->field(PersonInCharge), QStringLiteral("鈴木"));
    EXPECT_EQ(model->field(RightNoteLine3), QStringLiteral("右の三行目"));
    EXPECT_EQ(model->selectedOption(Option5), 3);
    EXPECT_EQ(model->setting(Setting::Printer), QStringLiteral("Q"));
}

} // namespace
} // namespace vr
