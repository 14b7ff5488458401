// What a screen reader finds in the windows: every control that takes the focus has a Japanese
// name, and the waybill picture reads in the order Enter goes through it.
#include "cod/cod_kind.h"
#include "collect/collect_kind.h"
#include "core/model/waybill_model.h"
#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "core/ui/waybill_view.h"
#include "launcher/launcher_folders.h"
#include "launcher/launcher_window.h"
#include "launcher/program_list.h"
#include "ordinary/ordinary_kind.h"
#include "tests/launcher/support/sandbox.h"
#include "tests/support/editor_sandbox.h"
#include "tests/support/scripted_dialogs.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vr;

namespace {

// Returns true as soon as one character lies at U+3000 or above, so a mixed name such as "OK ボタン"
// passes, a name of Latin letters alone fails, and an empty string returns false.
bool isJapanese(const QString& text) {
    for (QChar c : text) {
        // Kana, kanji, the full-width forms and the ideographic punctuation.
        if (c.unicode() >= 0x3000)
            return true;
    }
    return false;
}

// Asks Qt's accessibility layer for the widget's interface; without one the result is an empty
// string, which then fails both tests in unnamedControls.
QString accessibleText(QWidget* widget, QAccessible::Text which) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(which) : QString();
}

// Every control under `top` that Tab can reach, shown or not, named by its object name when it
// has no Japanese accessible name.
QStringList unnamedControls(QWidget* top) {
    // findChildren walks the whole tree and does not look at visibility, so hidden controls are
    // checked too.
    QStringList unnamed;
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        // Any policy with the TabFocus bit counts, which includes StrongFocus. Child windows are
        // skipped because they are separate top-level windows with names of their own.
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget->isWindow())
            continue;
        const QString name = accessibleText(widget, QAccessible::Name);
        // A name that is blank, or that has no character at or above U+3000, is reported. Each
        // line reads `ClassName objectName "name"` and goes into the failure message.
        if (name.trimmed().isEmpty() || !isJapanese(name))
            unnamed << QStringLiteral("%1 %2 \"%3\"")
                           .arg(QString::fromLatin1(widget->metaObject()->className()),
                                widget->objectName(), name);
    }
    return unnamed;
}

// Maps a data row's kind name to its kind. "ordinary" and "collect" are matched, and every other
// string, "cod" among them, yields the cash-on-delivery kind.
const EditorKind& kindNamed(const QString& name) {
    if (name == QLatin1String("ordinary"))
        return ordinary::ordinaryKind();
    if (name == QLatin1String("collect"))
        return collect::collectKind();
    return cod::codKind();
}

} // namespace

// Each test builds one model and one window over it. Both stay members so that cleanup can destroy
// them in order: the window first, then the model it was built on.
class AccessibilityTest : public QObject {
    Q_OBJECT

    QTemporaryDir temp;
    ::ScriptedDialogs dialogs;
    RecordingShell shell;
    std::unique_ptr<WaybillModel> model;
    std::unique_ptr<MainWindow> window;

    void open(const EditorKind& kind) {
        // The old window is destroyed before the model is replaced, so no window outlives the
        // model it was made for.
        window.reset();
        model = std::make_unique<WaybillModel>(kind);
        Folders folders;
        // The folders are created inside the test's temporary directory, which lives as long as
        // the test object.
        QVERIFY(makeEditorFolders(temp, kind, folders));
        window = std::make_unique<MainWindow>(
            *model, WindowServices{dialogs, shell, folders, false, temp.path()});
        window->show();
        window->activateWindow();
        // The window must be active, not just exposed: the focus tests read
        // QApplication::focusWidget, which stays null while no window of the application is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Shared data for the tests run once per kind. Each row carries the kind name that kindNamed
    // turns back into a kind.
    void eachKind() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("cash on delivery") << QStringLiteral("cod");
        QTest::newRow("ordinary") << QStringLiteral("ordinary");
        QTest::newRow("freight collect") << QStringLiteral("collect");
    }

private Q_SLOTS:
    // Accessibility is switched on before every test function, so each one queries a live
    // accessibility layer.
    void init() { QAccessible::setActive(true); }
    void cleanup() {
        window.reset();
        model.reset();
    }

    void everyFocusableControlHasAJapaneseName_data() { eachKind(); }
    void everyFocusableControlHasAJapaneseName() {
        QFETCH(QString, kind);
        open(kindNamed(kind));
        const QStringList unnamed = unnamedControls(window.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));

        // The names come from the tables: the field's display name, the group's and the
        // button's caption, the image's tooltip without its key.
        const EditorKind& k = model->kind();
        // The recipient-name field must read as the display name in that kind's field table.
        const int name = k.roles.recipient.name;
        QCOMPARE(accessibleText(window->waybill()->field(name), QAccessible::Name),
                 k.fields[name].displayName);
        const int band = k.roles.timeBandGroup;
        // The group's caption is written out here rather than read from the table, so the third
        // button of the time-band group must read the same in every kind.
        QCOMPARE(accessibleText(window->waybill()->optionButton(band, 2), QAccessible::Name),
                 QStringLiteral("配達希望時間帯 ") + k.optionGroups[band].buttons[2].caption);
        // Image 2 must read as "印刷" without the key its tooltip carries.
        QCOMPARE(accessibleText(window->image(2), QAccessible::Name), QStringLiteral("印刷"));
    }

    void fieldsDescribeTheirLimits() {
        open(cod::codKind());
        // Only the cash-on-delivery kind is checked. The Name holds the field's label, and
        // Description holds its input limits: digits and length for the amount, length alone for
        // the holder.
        QCOMPARE(accessibleText(window->waybill()->field(cod::RecipientName), QAccessible::Name),
                 QStringLiteral("お届け先 おなまえ"));
        QCOMPARE(accessibleText(window->waybill()->field(cod::CollectionAmount),
                                QAccessible::Description),
                 QStringLiteral("数字のみ、7桁まで"));
        QCOMPARE(
            accessibleText(window->waybill()->field(cod::AccountHolder), QAccessible::Description),
            QStringLiteral("30文字まで"));
        QCOMPARE(accessibleText(window->waybill()->checkButton(cod::Check3, 0), QAccessible::Name),
                 QStringLiteral("金融機関の種類 銀行"));
    }

    // A screen reader walks the picture's children: the fields come in the Enter order.
    void thePictureReadsInTheEnterOrder_data() { eachKind(); }
    void thePictureReadsInTheEnterOrder() {
        QFETCH(QString, kind);
        open(kindNamed(kind));
        const EditorKind& k = model->kind();
        QList<int> expected;
        QSet<int> seen;
        // A negative enterStart means no start is set, so the chain starts at field 0.
        const int start = k.enterStart >= 0 ? k.enterStart : 0;
        // Follows enterOrder from the start. A field with no entry gives -1 and ends the walk, and
        // a field seen before ends it as well, so a cycle cannot loop. For example, start 3 with
        // 3→5 and 5→3 yields [3, 5].
        for (int at = start; at >= 0 && !seen.contains(at); at = k.enterOrder.value(at, -1)) {
            expected << at;
            seen.insert(at);
        }
        QHash<QObject*, int> fieldOf;
        // Maps each field widget back to its index, so the accessible children can be turned into
        // field numbers.
        for (int i = 0; i < k.fields.size(); ++i)
            fieldOf.insert(window->waybill()->field(i), i);
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(window->waybill());
        QVERIFY(picture);
        QList<int> read;
        for (int i = 0; i < picture->childCount(); ++i) {
            QAccessibleInterface* child = picture->child(i);
            // Children that are not fields, and fields outside the Enter chain, are dropped. What
            // remains must match the chain exactly, in its order.
            const int field = child ? fieldOf.value(child->object(), -1) : -1;
            if (field >= 0 && seen.contains(field))
                read << field;
        }
        // Requiring more than 20 fields keeps a broken chain of one or two fields from passing
        // trivially.
        QVERIFY(expected.size() > 20);
        QCOMPARE(read, expected);
    }

    // From the first field F6 reaches the toolbar, and → goes on to every image of it.
    void everyToolbarImageByF6FromTheFirstField_data() { eachKind(); }
    void everyToolbarImageByF6FromTheFirstField() {
        QFETCH(QString, kind);
        open(kindNamed(kind));
        const EditorKind& k = model->kind();
        // Focus must already sit on the chain's first field when the window opens; F6 later has to
        // return to this same widget.
        QWidget* first = window->waybill()->field(k.enterStart >= 0 ? k.enterStart : 0);
        QCOMPARE(QApplication::focusWidget(), first);
        QSet<QWidget*> toolbar;
        // Only images whose container is the main window make up the toolbar set; images placed
        // elsewhere are left out.
        for (const ImageSpec& def : k.images) {
            if (def.container == Container::MainWindow)
                toolbar.insert(window->image(def.index));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QSet<QWidget*> reached;
        // Pressing Right twice as often as there are images means the focus has to wrap past the
        // last image and keep going. Every step must land on a toolbar image.
        for (int i = 0; i < 2 * toolbar.size(); ++i) {
            QWidget* now = QApplication::focusWidget();
            QVERIFY2(toolbar.contains(now), qPrintable(now ? now->objectName() : QString()));
            reached.insert(now);
            QTest::keyClick(now, Qt::Key_Right);
        }
        QCOMPARE(reached, toolbar);
        // A second F6 must hand the focus back to the first field, not to some other control.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), first);
    }

    void theLauncherNamesItsChoicesAndIcons() {
        // The sandbox supplies separate program, config and home folders. The home folder is
        // passed with a trailing slash.
        launcher::testing::Sandbox sandbox;
        ::ScriptedDialogs launcherDialogs;
        const launcher::LauncherFolders folders = launcher::LauncherFolders::prepare(
            {sandbox.programFolder(), sandbox.configFolder(), sandbox.homeFolder() + '/'});
        // The launcher reads its choices from the program list found in the prepared folders.
        launcher::LauncherWindow launch(
            folders, launcher::readProgramList(folders.programListFile()), launcherDialogs);
        launch.show();
        QVERIFY(QTest::qWaitForWindowExposed(&launch));
        const QStringList unnamed = unnamedControls(&launch);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
        // Controls are found by object name. The kind choice and the manual image must carry
        // Japanese accessible names.
        QCOMPARE(accessibleText(launch.findChild<QWidget*>(QStringLiteral("CommandNApp(1)")),
                                QAccessible::Name),
                 QStringLiteral("代金引換連票"));
        QCOMPARE(accessibleText(launch.findChild<QWidget*>(QStringLiteral("ImageOp(4)")),
                                QAccessible::Name),
                 QStringLiteral("説明書"));
        int focusable = 0;
        // Every widget with the TabFocus bit is counted, hidden ones too.
        for (QWidget* widget : launch.findChildren<QWidget*>())
            focusable += (widget->focusPolicy() & Qt::TabFocus) ? 1 : 0;
        QCOMPARE(focusable, 5); // three kinds, the web page and the manual
    }
};

// QTEST_MAIN supplies a main that creates the QApplication and runs every private slot of the test
// object.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
