// The ordinary editor's real window over real files in a temporary folder: its own controls,
// new waybill, swap, and what a start-up and an open bring back. Its caption, fields and Enter
// order are checked with every kind's (window_test.cpp) from the facts registered here.
#include "core/files/startup_restore.h"
#include "core/model/waybill_model.h"
#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/waybill_view.h"
#include "ordinary/ordinary_kind.h"
#include "ordinary/settings_layout.h"
#include "platform/qt/fonts.h"
#include "tests/kinds/window/window_fixture.h"
#include "tests/kinds/window/window_suites.h"
#include "tests/support/editor_sandbox.h"
#include "tests/support/scripted_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vr;
using namespace vr::ordinary;

namespace {

// A fixed day for every restart, so the acceptance date that a start fills in is known: 2026-03-04
// shows as "26", "03" and "04" in the checks of the start test.
const QDate today(2026, 3, 4);

// Gives true only when the file opens and every byte is written; a short write counts as failure.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A value a field can hold that names the field, so that a value in the wrong place shows.
QString valueOf(int field) {
    // For example, field 12 holds "値12".
    return QStringLiteral("値%1").arg(field);
}

// The facts that the shared window suites check for the "ordinary" kind: caption, picture size,
// field count, the three right note lines never shown, CheckAutoDay alone in its frame, and Enter
// steps as pairs of field indexes, the field Enter is pressed in and the field it reaches, such as
// 40 to 22.
const test::KindWindowFactsOf facts("ordinary",
                                    {QStringLiteral("ハコリオ-普通連票[Vorelleアプリ]"),
                                     QSize(622, 402),
                                     FieldCount,
                                     {RightNoteLine1, RightNoteLine2, RightNoteLine3},
                                     {QStringLiteral("CheckAutoDay")},
                                     {{"weight goes to the postage", 40, 22},
                                      {"last note line goes back to the recipient", 28, 0},
                                      {"scheduled day goes to the item name", 18, 20},
                                      {"item name goes to the parcel number", 20, 36},
                                      {"declared value goes to the remark", 38, 21},
                                      {"acceptance office goes to the size", 39, 19},
                                      {"amount received goes to the absence hold", 25, 35},
                                      {"tracking number goes to the note lines", 34, 26},
                                      {"sender phone goes on to the delivery month", 11, 12}}});

} // namespace

// Each slot starts from init's new folders and freshly opened window, and cleanup closes it, so no
// slot sees another's files or model.
class OrdinaryWindowTest : public QObject, public test::KindWindowFixture {
    Q_OBJECT

    void openWindow(bool optionOff = false) { openWindowOf(ordinaryKind(), optionOff); }
    // Reopens the window and runs the start-up restore over the sandbox's settings file and data
    // folder, with the fixed day and "P" as both the only printer and the current one. The same
    // optionOff flag goes to the window and to optionOffExists so both agree. An empty string back
    // is required.
    void restart(bool optionOff = false) {
        openWindow(optionOff);
        StartupInputs in;
        in.settingsFile = folders.settingsFile;
        in.dataFolder = folders.dataFolder;
        in.optionOffExists = optionOff;
        in.today = today;
        in.printers = {QStringLiteral("P")};
        in.currentPrinter = QStringLiteral("P");
        QCOMPARE(restoreAtStart(*model, settingsLayout(), in), QString());
    }

    // Fails with the button's object name when the form has no such button.
    void click(const QString& name) {
        QAbstractButton* b = button(name);
        QVERIFY2(b, qPrintable(name));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Values go into the model, while most checks read the line edits, so the view is also shown
    // to follow the model.
    void fillEveryField() {
        for (int i = 0; i < FieldCount; ++i)
            model->setField(i, valueOf(i));
    }
    // -1 marks a group with no choice. Order: time band, delivery notice, acceptance kind, as the
    // data rows of the double-click test name them.
    QList<int> selectedOptions() {
        return {model->selectedOption(Option2), model->selectedOption(Option3),
                model->selectedOption(Option4)};
    }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutes(); }

    void init() { openInNewFolders(ordinaryKind()); }

    void cleanup() { closeAndForget(); }

    // The caption, the picture's size, every field with the right note lines never shown and the
    // frame その他 with the date box alone: KindWindowTest::theFormAndItsControls.
    void theOrdinaryFormAndItsControls() {
        // Exact pixels hold only because main sets 96 dpi for the application.
        QCOMPARE(field(RecipientPostalCode)->geometry(), QRect(176, 35, 105, 24));
        QCOMPARE(field(SameDestinationNumber3)->geometry(), QRect(552, 2, 57, 21));
        QCOMPARE(field(AcceptanceYear)->font().pointSizeF(), 9.75);
        QCOMPARE(field(SameDestinationNumber1)->font().pointSizeF(), 11.25);

        // The last button of each group must exist and the next index must not: Option2 has seven
        // buttons, Option3 two, Option4 three and Check1 five; Option5, Check2 and Check5 are
        // absent from this form.
        for (const char* name : {"Option2(6)", "Option3(1)", "Option4(2)", "Check1(4)"})
            QVERIFY2(button(QLatin1String(name)), name);
        for (const char* name : {"Option2(7)", "Option3(2)", "Option4(3)", "Check1(5)",
                                 "Option5(0)", "Check2(0)", "Check5(0)"})
            QVERIFY2(!button(QLatin1String(name)), name);
        QCOMPARE(button(QStringLiteral("Option2(6)"))->text(), QStringLiteral("希望しない"));
        // The check box text holds full-width spaces, which must match exactly.
        QCOMPARE(button(QStringLiteral("Check1(1)"))->text(), QStringLiteral("　なま　もの"));

        // Open and save sit where they always do, under the ordinary form's own indexes.
        QCOMPARE(window->image(11)->toolTip(), QStringLiteral("開く (Ctrl+O)"));
        QCOMPARE(window->image(12)->toolTip(), QStringLiteral("保存 (Ctrl+S)"));
        // Open and save stand at x 48 and 96 in one row at y 16, and there is no image 13.
        QCOMPARE(window->image(11)->geometry().topLeft(), QPoint(48, 16));
        QCOMPARE(window->image(12)->geometry().topLeft(), QPoint(96, 16));
        QVERIFY(!window->image(13));
        QCOMPARE(window->image(9)->toolTip(), QStringLiteral("ジッパロ"));
        QCOMPARE(window->image(10)->toolTip(), QStringLiteral("ジッパロ"));

        // Between blocks that stand one above the other the swap arrow runs up and down.
        QCOMPARE(window->waybill()->swapButton()->text(), QStringLiteral("⇕"));
        QCOMPARE(window->waybill()->swapButton()->geometry(), QRect(88, 168, 19, 25));
    }

    // Where Enter goes: KindWindowTest::enterFollowsTheForm.

    void newWaybillWithNoTimeBandWanted() {
        // One button in each option group and two check boxes are chosen before the new waybill,
        // so the test shows that all of them are cleared.
        fillEveryField();
        click(QStringLiteral("Option2(6)"));
        click(QStringLiteral("Option3(0)"));
        click(QStringLiteral("Option4(2)"));
        click(QStringLiteral("Check1(0)"));
        click(QStringLiteral("Check1(4)"));
        QCOMPARE(selectedOptions(), (QList<int>{6, 0, 2}));

        // Releasing image 8 starts the new waybill.
        release(8);

        // Unlike the freight-collect form, which keeps its size, every option group of this form
        // ends empty.
        QCOMPARE(selectedOptions(), (QList<int>{-1, -1, -1}));
        for (int b = 0; b < 7; ++b)
            QVERIFY(!button(QStringLiteral("Option2(%1)").arg(b))->isChecked());
        for (int b = 0; b < 5; ++b) {
            QCOMPARE(model->check(Check1, b), 0);
            QVERIFY(!button(QStringLiteral("Check1(%1)").arg(b))->isChecked());
        }
        // Only fields 6 to 11, the acceptance date, the three note lines, the first two right note
        // lines and the weight keep their values; RightNoteLine3 and every other field are
        // emptied.
        const QList<int> kept = {6,
                                 7,
                                 8,
                                 9,
                                 10,
                                 11,
                                 AcceptanceYear,
                                 AcceptanceMonth,
                                 AcceptanceDay,
                                 NoteLine1,
                                 NoteLine2,
                                 NoteLine3,
                                 RightNoteLine1,
                                 RightNoteLine2,
                                 WeightKg};
        for (int i = 0; i < FieldCount; ++i)
            QCOMPARE(field(i)->text(), kept.contains(i) ? valueOf(i) : QString());
    }

    // Fields 0-5 and 6-11 are the two blocks. After one click field 2 shows "値8" and field 8 shows
    // "値2"; a second click restores every field.
    void swapExchangesTheWholeBlocks() {
        for (int i = 0; i < 12; ++i)
            model->setField(i, valueOf(i));
        QTest::mouseClick(window->waybill()->swapButton(), Qt::LeftButton);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(field(i)->text(), valueOf(i + 6));
            QCOMPARE(field(i + 6)->text(), valueOf(i));
        }
        QTest::mouseClick(window->waybill()->swapButton(), Qt::LeftButton);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(field(i)->text(), valueOf(i));
    }

    // Each row names a button from a different option group.
    void doubleClickLeavesAGroupWithNoChoice_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("time band") << QStringLiteral("Option2(3)");
        QTest::newRow("delivery notice") << QStringLiteral("Option3(1)");
        QTest::newRow("acceptance kind") << QStringLiteral("Option4(0)");
    }
    // Since init leaves all three groups empty, the final check shows that the double-click
    // emptied its own group and chose nothing elsewhere.
    void doubleClickLeavesAGroupWithNoChoice() {
        QFETCH(QString, name);
        QAbstractButton* b = button(name);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(b->isChecked());
        QTest::mouseDClick(b, Qt::LeftButton);
        QVERIFY(!b->isChecked());
        QCOMPARE(selectedOptions(), (QList<int>{-1, -1, -1}));
    }

    // The settings file carries the waybill across runs but never its dates or the
    // same-destination number; a saved waybill of the same content brings them all back.
    void startKeepsNoDatesWhileASavedWaybillRestoresThem() {
        // The file written at close is copied into the data folder as the saved waybill "控え", so
        // start and open read the same content.
        fillEveryField();
        click(QStringLiteral("Option2(6)"));
        QVERIFY(storeAtClose(*model, settingsLayout(), folders.settingsFile));
        QVERIFY(QDir().mkpath(folders.dataFolder));
        QVERIFY(QFile::copy(folders.settingsFile, folders.dataFolder + QStringLiteral("/控え")));

        restart();
        const QList<int> notCarried = {DeliveryMonth,          DeliveryDay,
                                       ScheduledDeliveryMonth, ScheduledDeliveryDay,
                                       SameDestinationNumber1, SameDestinationNumber2,
                                       SameDestinationNumber3};
        // The acceptance date is skipped here because the start fills it from the fixed day rather
        // than keeping valueOf.
        for (int i = 0; i < FieldCount; ++i) {
            if (notCarried.contains(i))
                QCOMPARE(field(i)->text(), QString());
            else if (i < AcceptanceYear || i > AcceptanceDay)
                QCOMPARE(field(i)->text(), valueOf(i));
        }
        QCOMPARE(field(AcceptanceYear)->text(), QStringLiteral("26"));
        QCOMPARE(field(AcceptanceMonth)->text(), QStringLiteral("03"));
        QCOMPARE(field(AcceptanceDay)->text(), QStringLiteral("04"));
        QVERIFY(button(QStringLiteral("Option2(6)"))->isChecked());

        // Image 11 opens the saved copy, which brings every field back, dates and same-destination
        // numbers included.
        throughThePanel(11, QStringLiteral("控え"));
        for (int i = 0; i < FieldCount; ++i)
            QCOMPARE(field(i)->text(), valueOf(i));
    }

    // With AutoDay stored as "1", the start leaves the whole acceptance date empty: neither the
    // stored year "25" nor the fixed day appears.
    void noDateAtStartWhileCheckAutoDayIsTicked() {
        model->setField(AcceptanceYear, QStringLiteral("25"));
        model->setSetting(Setting::AutoDay, QStringLiteral("1"));
        QVERIFY(storeAtClose(*model, settingsLayout(), folders.settingsFile));
        restart();
        QVERIFY(window->findChild<QCheckBox*>(QStringLiteral("CheckAutoDay"))->isChecked());
        for (int i : {AcceptanceYear, AcceptanceMonth, AcceptanceDay})
            QCOMPARE(field(i)->text(), QString());
    }

    // The absence-hold period stands twice in the file; the later line is the one that counts.
    void theSecondAbsenceHoldLineWins() {
        model->setField(AbsenceHoldDays, QStringLiteral("3"));
        QVERIFY(storeAtClose(*model, settingsLayout(), folders.settingsFile));
        // Lines end in CRLF, so each split piece keeps its "\r". The period is stored with "###"
        // in the 53rd and 68th lines.
        QList<QByteArray> lines = fileBytes(folders.settingsFile).split('\n');
        QCOMPARE(lines[52], QByteArray("###3\r"));
        QCOMPARE(lines[67], QByteArray("###3\r"));
        // Only the later copy is changed, so reading 7 after the restart shows that it overrides
        // the earlier 3.
        lines[67] = "###7\r";
        QVERIFY(writeBytes(folders.settingsFile, lines.join('\n')));
        restart();
        QCOMPARE(field(AbsenceHoldDays)->text(), QStringLiteral("7"));
    }

    // The stored file has time band 6, delivery notice 1 and check boxes 0 and 4. With the marker,
    // the acceptance kind clicked before opening stays, and no stored button is applied, while the
    // fields still come back.
    void optionOffKeepsEveryButtonAsItIsOnOpen() {
        fillEveryField();
        click(QStringLiteral("Option2(6)"));
        click(QStringLiteral("Option3(1)"));
        click(QStringLiteral("Check1(4)"));
        click(QStringLiteral("Check1(0)"));
        throughThePanel(12, QStringLiteral("選択あり"));

        openWindow(/*optionOff=*/true);
        click(QStringLiteral("Option4(1)"));
        throughThePanel(11, QStringLiteral("選択あり"));
        QCOMPARE(selectedOptions(), (QList<int>{-1, -1, 1}));
        for (int b = 0; b < 5; ++b)
            QCOMPARE(model->check(Check1, b), 0);
        for (int i = 0; i < FieldCount; ++i)
            QCOMPARE(field(i)->text(), valueOf(i));

        // Without the marker the same file brings the buttons back.
        openWindow(/*optionOff=*/false);
        throughThePanel(11, QStringLiteral("選択あり"));
        // Without the marker the stored choices return, and the acceptance kind clicked before the
        // earlier open is cleared, because the file holds none.
        QCOMPARE(selectedOptions(), (QList<int>{6, 1, -1}));
        QCOMPARE(model->check(Check1, 4), 1);
        QCOMPARE(model->check(Check1, 0), 1);
    }

    // ASCII and full-width commas, with spaces, in fields spread over the form. The new waybill
    // empties ItemName first, so what is later seen can only have come from the file.
    void commasSurviveASaveAndAnOpen() {
        const QString withCommas = QStringLiteral("1,2，3 ,， 林檎,蜜柑");
        for (int i : {RecipientAddress1, RecipientName, ItemName, Remark, NoteLine3})
            model->setField(i, withCommas);
        throughThePanel(12, QStringLiteral("読点"));
        release(8);
        QCOMPARE(field(ItemName)->text(), QString());

        throughThePanel(11, QStringLiteral("読点"));
        for (int i : {RecipientAddress1, RecipientName, ItemName, Remark, NoteLine3})
            QCOMPARE(field(i)->text(), withCommas);
    }

    // Releasing image 12 opens the save panel, whose name box TextMMM is expected to start with
    // the recipient's name.
    void saveProposesTheRecipientName() {
        model->setField(RecipientName, QStringLiteral("山田太郎"));
        release(12);
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("TextMMM"))->text(),
                 QStringLiteral("山田太郎"));
    }
};

namespace {
// main runs this suite under this name, alone when VR_WINDOW_SUITE names it, and the factory makes
// a new test object for each run.
const test::WindowSuiteOf suite("OrdinaryWindowTest",
                                [] { return std::unique_ptr<QObject>(new OrdinaryWindowTest); });
} // namespace

#include "ordinary_window_test.moc"
