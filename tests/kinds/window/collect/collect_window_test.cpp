// The freight-collect editor's real window over real files in a temporary folder: its own
// controls, size buttons, new waybill and optionoff.txt. Its caption, fields and Enter order are
// checked with every kind's (window_test.cpp) from the facts registered here.
#include "collect/collect_kind.h"
#include "collect/settings_layout.h"
#include "core/files/startup_restore.h"
#include "core/model/waybill_model.h"
#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "core/ui/waybill_view.h"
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
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vr;
using namespace vr::collect;

namespace {

// A value a field can hold that names the field, so that a value in the wrong place shows.
QString valueOf(int field) {
    return QStringLiteral("値%1").arg(field);
}

const test::KindWindowFactsOf
    facts("collect", {QStringLiteral("ハコリオ-着払連票[Vorelleアプリ]"),
                      QSize(622, 402),
                      41,
                      {UnshownSize, UnshownAmountReceived, RightNoteLine1, RightNoteLine2,
                       RightNoteLine3, UnshownWeight},
                      {QStringLiteral("CheckAutoDay")},
                      {{"other charges go to the handling office", 24, 35},
                       {"handling office goes to the person in charge", 35, 38},
                       {"person in charge goes to the same-destination number", 38, 32},
                       {"parcel count goes to the acceptance office", 37, 39},
                       {"acceptance office goes to the remark", 39, 21},
                       {"remark goes to the postage", 21, 22},
                       {"item name goes to the parcel number", 20, 36},
                       {"scheduled day goes to the item name", 18, 20},
                       {"tracking number goes to the note lines", 34, 26},
                       {"last note line goes back to the recipient", 28, 0}}});

} // namespace

class CollectWindowTest : public QObject, public test::KindWindowFixture {
    Q_OBJECT

    void openWindow(bool optionOff = false) { openWindowOf(collectKind(), optionOff); }

    QAbstractButton* size(int index) { return button(QStringLiteral("Option5(%1)").arg(index)); }
    void click(QAbstractButton* b) {
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QList<int> selectedOptions() {
        return {model->selectedOption(Option2), model->selectedOption(Option3),
                model->selectedOption(Option4), model->selectedOption(Option5)};
    }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutes(); }

    void init() { openInNewFolders(collectKind()); }

    void cleanup() { closeAndForget(); }

    // The caption, the picture's size, its 41 fields with the six never shown and the frame その他
    // with the date box alone: KindWindowTest::theFormAndItsControls.
    void theFreightCollectFormAndItsControls() {
        QCOMPARE(field(HandlingOffice)->geometry(), QRect(16, 264, 57, 19));
        QCOMPARE(field(PersonInCharge)->geometry(), QRect(16, 304, 57, 19));
        QCOMPARE(field(ItemName)->font().pointSizeF(), 11.25);
        QCOMPARE(field(RecipientPostalCode)->geometry(), QRect(176, 35, 105, 24));

        // 同一 is kept for the files only.
        QVERIFY(button(QStringLiteral("Option4(2)")));
        QVERIFY(!button(QStringLiteral("Option4(2)"))->isVisible());
        QVERIFY(button(QStringLiteral("Option4(1)"))->isVisible());
        const QStringList sizes = {"60", "80", "100", "120", "140", "160", "170"};
        for (int i = 0; i < 7; ++i) {
            QVERIFY(size(i) && size(i)->isVisible());
            QCOMPARE(size(i)->text(), sizes[i]);
        }
        QVERIFY(!size(7));
        auto* sizeFrame = window->findChild<QWidget*>(QStringLiteral("Option5"));
        QVERIFY(sizeFrame);
        QCOMPARE(sizeFrame->geometry(), QRect(389, 259, 169, 20));

        QCOMPARE(window->image(11)->toolTip(), QStringLiteral("開く (Ctrl+O)"));
        QCOMPARE(window->image(12)->toolTip(), QStringLiteral("保存 (Ctrl+S)"));
    }

    // Where Enter goes: KindWindowTest::enterFollowsTheForm.

    // A size can only be changed to another size: a double-click leaves it chosen, where it
    // empties the acceptance kind.
    void doubleClickEmptiesTheAcceptanceKindButNotTheSize() {
        click(size(2));
        QTest::mouseDClick(size(2), Qt::LeftButton);
        QVERIFY(size(2)->isChecked());
        click(size(5));
        QCOMPARE(model->selectedOption(Option5), 5);
        QVERIFY(!size(2)->isChecked());

        click(button(QStringLiteral("Option4(0)")));
        QTest::mouseDClick(button(QStringLiteral("Option4(0)")), Qt::LeftButton);
        QCOMPARE(model->selectedOption(Option4), -1);
    }

    void newWaybillKeepsTheSize() {
        for (int i = 0; i < 41; ++i)
            model->setField(i, valueOf(i));
        click(button(QStringLiteral("Option2(6)")));
        click(button(QStringLiteral("Option3(0)")));
        click(button(QStringLiteral("Option4(1)")));
        click(size(3));
        click(button(QStringLiteral("Check1(2)")));
        QCOMPARE(selectedOptions(), (QList<int>{6, 0, 1, 3}));

        release(8);

        QCOMPARE(selectedOptions(), (QList<int>{-1, -1, -1, 3}));
        QVERIFY(size(3)->isChecked());
        QCOMPARE(model->check(Check1, 2), 0);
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
                                 UnshownWeight};
        for (int i = 0; i < 41; ++i)
            QCOMPARE(model->field(i), kept.contains(i) ? valueOf(i) : QString());
    }

    // A saved waybill with size 100, opened while optionoff.txt lies in the program folder,
    // leaves the size buttons as they were; without the marker it brings 100 back.
    void optionOffLeavesTheSizeButtonsAlone() {
        model->setField(RecipientName, QStringLiteral("山田"));
        click(size(2));
        click(button(QStringLiteral("Option2(1)")));
        throughThePanel(12, QStringLiteral("百サイズ"));

        openWindow(/*optionOff=*/true);
        click(size(6));
        throughThePanel(11, QStringLiteral("百サイズ"));
        QCOMPARE(field(RecipientName)->text(), QStringLiteral("山田"));
        QCOMPARE(selectedOptions(), (QList<int>{-1, -1, -1, 6}));
        QVERIFY(size(6)->isChecked());

        openWindow(/*optionOff=*/false);
        throughThePanel(11, QStringLiteral("百サイズ"));
        QCOMPARE(selectedOptions(), (QList<int>{1, -1, -1, 2}));
        QVERIFY(size(2)->isChecked());
    }

    // The hidden third acceptance-kind button comes back from a file and stays out of sight.
    // Each size button keeps its own shaded edge: none lies over its neighbour, so that the sizes
    // read as seven buttons ("60", "80", "100" ...) and not as one row of digits.
    void sizeButtonsHaveAnEdgeBetweenThem() {
        openWindow();
        for (int i = 0; i + 1 < 7; ++i) {
            QVERIFY(size(i) && size(i + 1));
            QVERIFY2(size(i)->geometry().right() < size(i + 1)->geometry().left(),
                     qPrintable(size(i)->text()));
        }
        QWidget* frame = size(0)->parentWidget();
        QVERIFY(frame->rect().contains(size(6)->geometry()));
    }

    void theHiddenAcceptanceButtonIsStoredButNeverShown() {
        model->selectOption(Option4, SameDestinationButton);
        throughThePanel(12, QStringLiteral("同一"));
        openWindow();
        throughThePanel(11, QStringLiteral("同一"));
        QCOMPARE(model->selectedOption(Option4), SameDestinationButton);
        QVERIFY(!button(QStringLiteral("Option4(2)"))->isVisible());
        QVERIFY(!button(QStringLiteral("Option4(0)"))->isChecked());
        QVERIFY(!button(QStringLiteral("Option4(1)"))->isChecked());
    }
};

namespace {
const test::WindowSuiteOf suite("CollectWindowTest",
                                [] { return std::unique_ptr<QObject>(new CollectWindowTest); });
} // namespace

#include "collect_window_test.moc"
