// What every kind's editor window has in common, one data row per kind of the registry: its
// caption, its picture, every field with the ones never shown hidden, the start-up boxes of its
// frame その他 and the Enter order of its form. The rows take the facts each kind's own file
// registers (window_suites.h); each kind's own cases stand in its subfolder.
#include "core/kind/editor_kind.h"
#include "core/model/waybill_model.h"
#include "core/ui/main_window.h"
#include "core/ui/waybill_view.h"
#include "kinds/registry.h"
#include "platform/qt/fonts.h"
#include "tests/support/editor_sandbox.h"
#include "tests/support/scripted_dialogs.h"
#include "window_fixture.h"
#include "window_suites.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vr;
using namespace vr::test;

class KindWindowTest : public QObject, public KindWindowFixture {
    Q_OBJECT

    // The window of the row's kind, fresh, as an editor has it before its start-up restore.
    void openWindow(const QString& kindId) {
        const KindEntry* kind = findKind(kindId);
        QVERIFY2(kind, qPrintable(kindId));
        openInNewFolders(kind->kind());
    }

    // One row per kind of the registry that registers its window's facts, named after the kind.
    static void addKindRows() {
        QTest::addColumn<QString>("kind");
        for (const KindEntry& kind : kindRegistry()) {
            if (kindWindowFacts().contains(kind.id))
                QTest::newRow(qPrintable(kind.id)) << kind.id;
        }
    }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutes(); }

    void cleanup() { closeAndForget(); }

    void theFormAndItsControls_data() { addKindRows(); }
    void theFormAndItsControls() {
        QFETCH(QString, kind);
        const KindWindowFacts facts = kindWindowFacts().value(kind);
        openWindow(kind);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(window->windowTitle(), facts.title);
        QCOMPARE(window->waybill()->size(), facts.pictureSize);
        for (int i = 0; i < facts.fieldCount; ++i) {
            QVERIFY2(field(i), qPrintable(QString::number(i)));
            QCOMPARE(field(i)->isVisible(), !facts.neverShownFields.contains(i));
        }
        QVERIFY(!field(facts.fieldCount));
        for (const char* box : {"CheckAutoDay", "CheckAutoLoad"}) {
            const bool offered = facts.startupBoxes.contains(QLatin1String(box));
            QVERIFY2(bool(window->findChild<QCheckBox*>(QLatin1String(box))) == offered, box);
        }
    }

    // Rows "KIND: what Enter does", every kind's steps one after the other.
    void enterFollowsTheForm_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        for (const KindEntry& kind : kindRegistry()) {
            for (const EnterStep& step : kindWindowFacts().value(kind.id).enterSteps) {
                QTest::addRow("%s: %s", qPrintable(kind.id), step.name)
                    << kind.id << step.from << step.to;
            }
        }
    }
    void enterFollowsTheForm() {
        QFETCH(QString, kind);
        QFETCH(int, from);
        QFETCH(int, to);
        openWindow(kind);
        if (QTest::currentTestFailed())
            return;
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        field(from)->setFocus();
        QTest::keyClick(field(from), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), field(to));
    }
};

namespace {
const WindowSuiteOf suite("KindWindowTest",
                          [] { return std::unique_ptr<QObject>(new KindWindowTest); });
} // namespace

#include "window_test.moc"
