// The launcher's window driven by key events only. The programs it starts are real: stand-ins
// that write down how they were started and, for one case, the real freight-collect editor.
#include "collect/collect_kind.h"
#include "launcher/launcher_folders.h"
#include "launcher/launcher_texts.h"
#include "launcher/launcher_window.h"
#include "launcher/program_list.h"
#include "platform/bus/socket_folder.h"
#include "tests/launcher/support/sandbox.h"
#include "tests/support/scripted_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <csignal>

using namespace vr;
using namespace vr::launcher;
using namespace vr::launcher::testing;

Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// Builds the launcher as a user meets it: its folders prepared from the sandbox's program, config
// and home folders, and its window over the program list read from those folders, shown and
// active.
struct Launch {
    explicit Launch(const Sandbox& sandbox)
        : folders(LauncherFolders::prepare(
              {sandbox.programFolder(), sandbox.configFolder(), sandbox.homeFolder() + '/'})),
          window(folders, readProgramList(folders.programListFile()), dialogs) {
        window.show();
        window.activateWindow();
        // Keys go to QApplication::focusWidget, which stays empty until the window is active, so
        // the whole run stops here rather than letting every later press fail.
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the launcher's window was not shown");
    }

    // Members are built in declaration order, so dialogs and folders exist before window takes
    // them; moving window above either would hand it unbuilt objects.
    ScriptedDialogs dialogs;
    LauncherFolders folders;
    LauncherWindow window;
};

// Sends the key to whatever holds the focus, as a real keyboard does. A failed QVERIFY2 returns
// only from press, so the calling case records the failure and goes on.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* to = QApplication::focusWidget();
    QVERIFY2(to, "no control of the launcher has the focus");
    QTest::keyClick(to, Qt::Key(key), modifiers);
}

// Gives an empty name when nothing has the focus, so a comparison fails with a readable value
// instead of crashing.
QString focusName() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

// Gives the file name only when exactly one program was recorded. Any other count gives text such
// as "0 programs" or "2 programs", so QCOMPARE shows how many started.
QString startedProgram(const Sandbox& sandbox) {
    waitForStartedPrograms();
    const QList<StartRecord> records = sandbox.startRecords();
    return records.size() == 1 ? QFileInfo(records[0].program).fileName()
                               : QStringLiteral("%1 programs").arg(records.size());
}

// The process started from this program file, if one is running; 0 when none.
pid_t runningProgram(const QString& path) {
    // Entries such as "self" fail toInt and are skipped. A process whose exe link cannot be read
    // gives an empty target and never matches.
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (number &&
            QFileInfo(proc.filePath(entry + QStringLiteral("/exe"))).symLinkTarget() == path)
            return pid;
    }
    return 0;
}

} // namespace

class LauncherKeysTest : public QObject {
    Q_OBJECT
public Q_SLOTS:
    // initTestCase names this slot by its string, so it must stay a slot. It collects file URLs
    // the launcher would open, such as the manual, instead of opening them.
    void pageOpened(const QUrl& url) { opened << url; }

private:
    QList<QUrl> opened;

private Q_SLOTS:
    void initTestCase() {
        adoptStartedPrograms();
        // Every file URL passed to QDesktopServices::openUrl now reaches pageOpened rather than
        // the desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "pageOpened");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    // The kinds top to bottom: 普通連票, 着払連票, 代金引換連票.
    void keysStartAKind_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("started");
        // Digits choose by position whatever has the focus, and Up from the first choice wraps to
        // the last.
        QTest::newRow("Enter on the first") << QList<int>{Qt::Key_Return} << "vrparcela";
        QTest::newRow("Space on the first") << QList<int>{Qt::Key_Space} << "vrparcela";
        QTest::newRow("down, Enter") << QList<int>{Qt::Key_Down, Qt::Key_Return} << "vrparcelc";
        QTest::newRow("down twice, Space")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Space} << "vrparceld";
        QTest::newRow("up from the first is the last")
            << QList<int>{Qt::Key_Up, Qt::Key_Return} << "vrparceld";
        QTest::newRow("Tab, Enter") << QList<int>{Qt::Key_Tab, Qt::Key_Enter} << "vrparcelc";
        QTest::newRow("1") << QList<int>{Qt::Key_1} << "vrparcela";
        QTest::newRow("2") << QList<int>{Qt::Key_2} << "vrparcelc";
        QTest::newRow("3 from the second") << QList<int>{Qt::Key_Down, Qt::Key_3} << "vrparceld";
    }
    void keysStartAKind() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, started);
        Sandbox sandbox;
        for (const char* name : {"vrparcela", "vrparceld", "vrparcelc"})
            sandbox.addStandIn(QString::fromLatin1(name));
        qputenv("VR_STANDIN_RECORDS", sandbox.recordsFolder().toLocal8Bit());
        Launch launch(sandbox);
        // Every row's keys assume the focus starts on the first choice.
        QCOMPARE(focusName(), QStringLiteral("CommandNApp(0)"));
        for (int key : keys)
            press(key);
        QCOMPARE(startedProgram(sandbox), started);
        QVERIFY2(!launch.window.isVisible(), "the launcher ends");
        QCOMPARE(launch.dialogs.texts(), QStringList());
    }

    // Shift+Enter switches the focused kind to its older format and starts that, as a click with
    // Shift does; the list remembers it.
    void shiftEnterSwitchesTheFormat() {
        Sandbox sandbox;
        for (const char* name : {"vrparcela", "_vrparcela"})
            sandbox.addStandIn(QString::fromLatin1(name));
        qputenv("VR_STANDIN_RECORDS", sandbox.recordsFolder().toLocal8Bit());
        Launch launch(sandbox);
        press(Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(launch.dialogs.texts(), QStringList{texts::switchedToOld()});
        QCOMPARE(startedProgram(sandbox), QStringLiteral("_vrparcela"));
        // The program list now starts with the older program's name and a CRLF line end, which is
        // how the switch is remembered.
        QVERIFY(sandbox.programListBytes().value_or(QByteArray()).startsWith("_vrparcela\r\n"));
    }

    // Tab goes on from the kinds to the web page and the manual; Enter opens the manual. The
    // focused choice wears the frame, around its icon and its name.
    void tabReachesTheIconsAndTheFrameFollows() {
        Sandbox sandbox;
        Launch launch(sandbox);
        QWidget* frame = launch.window.findChild<QWidget*>(QStringLiteral("FocusFrame"));
        QVERIFY(frame && frame->isVisible());
        QWidget* first = launch.window.findChild<QWidget*>(QStringLiteral("CommandNApp(0)"));
        QWidget* name = launch.window.findChild<QWidget*>(QStringLiteral("LabelNApp(0)"));
        QVERIFY(frame->geometry().contains(first->geometry()));
        QVERIFY(frame->geometry().contains(name->geometry()));

        QStringList visited;
        // Five Tabs from the first choice pass the two other kinds, then the web page and manual
        // images, and wrap back to CommandNApp(0).
        for (int i = 0; i < 5; ++i) {
            press(Qt::Key_Tab);
            visited << focusName();
        }
        QCOMPARE(visited, (QStringList{"CommandNApp(2)", "CommandNApp(1)", "ImageOp(3)",
                                       "ImageOp(4)", "CommandNApp(0)"}));
        // Backtab from the first choice wraps backwards to the manual image.
        press(Qt::Key_Backtab);
        QCOMPARE(focusName(), QStringLiteral("ImageOp(4)"));
        QWidget* manual = QApplication::focusWidget();
        QVERIFY(frame->geometry().contains(manual->geometry()));
        QVERIFY(!frame->geometry().contains(first->geometry()));

        // Cleared so the count below covers only this Enter.
        opened.clear();
        press(Qt::Key_Return);
        // The manual, or the message that it is missing from the program folder.
        QCOMPARE(opened.size() + launch.dialogs.shown.size(), 1);
        // Opening the manual keeps the launcher open, unlike starting a kind.
        QVERIFY(launch.window.isVisible());
    }

    // The launcher started, ↓ and Enter: the real freight-collect editor comes up.
    void downAndEnterStartsTheRealEditor() {
        Sandbox sandbox;
        const QString editor = sandbox.programFolder() + QStringLiteral("/vrparcelc");
        QVERIFY(QFile::copy(QStringLiteral(VR_BIN_DIR "/vrparcelc"), editor));
        const QString runtime = sandbox.root() + QStringLiteral("/runtime");
        QVERIFY(QDir().mkpath(runtime));
        // The runtime folder is owner-only, as the XDG base directory rules ask of
        // XDG_RUNTIME_DIR; the remote-key bus socket is made under it.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        // Set in this process because the launcher hands its environment to the editor it starts,
        // which keeps the editor's home, config and socket inside the sandbox.
        qputenv("HOME", sandbox.homeFolder().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", sandbox.configFolder().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        Launch launch(sandbox);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        QVERIFY(!launch.window.isVisible());

        // Up when its window listens under its own caption.
        const QString socket =
            bus::socketPath(runtime + QStringLiteral("/vrparcel"), collect::collectKind().caption);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 60000);
        const pid_t pid = runningProgram(editor);
        QVERIFY(pid > 0);
        ::kill(pid, SIGTERM);
        waitForStartedPrograms();
        QCOMPARE(runningProgram(editor), pid_t(0));
    }
};

QTEST_MAIN(LauncherKeysTest)
#include "launcher_keys_test.moc"
