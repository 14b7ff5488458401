// The launcher's window, in this process on the offscreen platform. The programs it starts are
// real: stand-ins in a program folder of the test's own, which write down how they were started.
#define QTEST_QPA_MOUSE_HANDLING // mouse events reach the window as the window system sends them

#include "launcher/launcher_texts.h"
#include "launcher/launcher_window.h"
#include "tests/launcher/support/sandbox.h"
#include "tests/support/scripted_dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <memory>

#include <sys/stat.h>

using namespace vr::launcher;
using namespace vr::launcher::testing;

// Registered so that QFETCH can read these types from data-table columns.
Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// What the launcher writes for the built-in list: five CRLF-ended entries followed by three empty
// lines, eight lines in all.
const QByteArray builtInList =
    "vrparcela\r\nvrparceld\r\nvrparcelc\r\nvrparcelb\r\nvrparcele\r\n\r\n\r\n\r\n";

// One start of the launcher's window over a sandbox, as the program starts it.
struct Launch {
    // Members are initialised in declaration order (dialogs, folders, window), so the window gets
    // a ready ScriptedDialogs and prepared folders. The list is read from disk at this moment, so
    // each Launch sees the file exactly as the test left it.
    explicit Launch(const Sandbox& sandbox)
        : folders(LauncherFolders::prepare(
              {sandbox.programFolder(), sandbox.configFolder(), sandbox.homeFolder() + '/'})),
          window(folders, readProgramList(folders.programListFile()), dialogs) {
        window.show();
        // Waiting for exposure makes geometry and visibility reliable before any mouse move.
        // qFatal ends the whole run, since no test can go on without the window.
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the launcher's window was not shown");
    }

    // Controls are found by object name. A missing name is fatal, so a renamed control stops the
    // run at once instead of dereferencing null later.
    template <class W = QWidget> W* child(const char* name) {
        auto* found = window.findChild<W*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QWidget* mask() { return child("ShapeCMask(0)"); }
    // Labelnewold(n) is the mark the window shows for choice n; the tests expect it exactly when
    // that entry is in the old format.
    bool markShown(int choice) {
        return child(QStringLiteral("Labelnewold(%1)").arg(choice).toLatin1())->isVisible();
    }

    ScriptedDialogs dialogs;
    LauncherFolders folders;
    LauncherWindow window;
};

// VR_STANDIN_RECORDS is set in this process's environment, so programs the window starts inherit
// it and write into this sandbox.
std::unique_ptr<Sandbox> sandboxWith(std::initializer_list<const char*> programs) {
    auto sandbox = std::make_unique<Sandbox>();
    for (const char* name : programs)
        sandbox->addStandIn(QString::fromUtf8(name));
    qputenv("VR_STANDIN_RECORDS", sandbox->recordsFolder().toLocal8Bit());
    return sandbox;
}

// A plain click starts the program with no arguments, running in the program folder, unlike the
// relay's single napp5.
StartRecord startedPlain(const Sandbox& sandbox, const QString& program) {
    return {sandbox.programFolder() + QLatin1Char('/') + program, sandbox.programFolder(), {}};
}

// Reaps every started program first, so all records are complete before they are read.
QList<StartRecord> startedSoFar(const Sandbox& sandbox) {
    waitForStartedPrograms();
    return sandbox.startRecords();
}

} // namespace

// Each test builds its own sandbox and window. The URL handlers installed in initTestCase route
// links to pageOpened, so pages are recorded instead of opened.
class LauncherWindowTest : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void pageOpened(const QUrl& url) { openedPages << url; }

private Q_SLOTS:
    // Done once for the whole run: detached programs from the window become children of this
    // process, and https and file links go to pageOpened.
    void initTestCase() {
        adoptStartedPrograms();
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "pageOpened");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "pageOpened");
    }
    void cleanupTestCase() {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }
    // The handlers live for the whole run, so their record is cleared before each test.
    void init() { openedPages.clear(); }

    void marksFollowTheProgramList_data() {
        QTest::addColumn<QByteArray>("programList"); // empty: no file
        QTest::addColumn<QList<bool>>("marks");
        const QList<bool> none{false, false, false, false, false};
        // Only choices 0 to 2 can show a mark: underscores on the payout entries 3 and 4 give
        // none. An empty first line is entry 0 in the new format, a missing last line end still
        // counts, and LF alone ends a line as well.
        QTest::newRow("no list file") << QByteArray() << none;
        QTest::newRow("as the launcher writes it") << builtInList << none;
        QTest::newRow("every entry old format")
            << QByteArray("_vrparcela\r\n_vrparceld\r\n_vrparcelc\r\n_vrparcelb\r\n_vrparcele\r\n")
            << QList<bool>{true, true, true, false, false};
        QTest::newRow("only the payout forms old format")
            << QByteArray("vrparcela\r\nvrparceld\r\nvrparcelc\r\n_vrparcelb\r\n_vrparcele\r\n")
            << none;
        QTest::newRow("short file, last line without its end")
            << QByteArray("vrparcela\r\n_vrparceld")
            << QList<bool>{false, true, false, false, false};
        QTest::newRow("empty first line") << QByteArray("\r\n\r\n_vrparcelc\r\n")
                                          << QList<bool>{false, false, true, false, false};
        QTest::newRow("lines ended by LF alone") << QByteArray("_vrparcela\nvrparceld\n")
                                                 << QList<bool>{true, false, false, false, false};
    }
    void marksFollowTheProgramList() {
        QFETCH(QByteArray, programList);
        QFETCH(QList<bool>, marks);
        const auto sandbox = sandboxWith({});
        if (!programList.isEmpty())
            sandbox->writeProgramList(programList);

        Launch launch(*sandbox);

        for (int choice = 0; choice < choiceCount; ++choice)
            QCOMPARE(launch.markShown(choice), marks[choice]);
        // The icons for choices 3 and 4 stay hidden whatever the list says.
        QVERIFY(!launch.child("CommandNApp(3)")->isVisible());
        QVERIFY(!launch.child("CommandNApp(4)")->isVisible());
    }

    void hoverHighlightFollowsTheMouse() {
        const auto sandbox = sandboxWith({});
        Launch launch(*sandbox);
        QWidget* mask = launch.mask();
        QVERIFY(!mask->isVisible());

        const auto coveredBy = [&](const char* image) {
            return mask->isVisible() && mask->geometry() == launch.child(image)->geometry();
        };
        // The mask takes the geometry of the hovered icon.
        QTest::mouseMove(launch.child("CommandNApp(2)"));
        QVERIFY(coveredBy("CommandNApp(2)"));
        // Moving onto a name label, or onto LabelN(0), leaves the mask where the last icon put it.
        QTest::mouseMove(launch.child("LabelNApp(2)"));
        QVERIFY2(coveredBy("CommandNApp(2)"), "a kind name leaves the highlight alone");
        QTest::mouseMove(launch.child("LabelN(0)"));
        QVERIFY(coveredBy("CommandNApp(2)"));
        // Four pixels inside Shape1(1)'s bottom-right corner is panel, not a control, and that
        // hides the mask.
        QTest::mouseMove(&launch.window,
                         launch.child("Shape1(1)")->geometry().bottomRight() - QPoint(4, 4));
        QVERIFY2(!mask->isVisible(), "the panel is the window's background");

        QTest::mouseMove(launch.child("ImageOp(4)"));
        QVERIFY(coveredBy("ImageOp(4)"));
        // LabelVVer(0) hides the mask too, unlike the kind names above.
        QTest::mouseMove(launch.child("LabelVVer(0)"), QPoint(8, 8));
        QVERIFY(!mask->isVisible());

        QTest::mouseMove(launch.child("CommandNApp(1)"));
        QVERIFY(coveredBy("CommandNApp(1)"));
        // Four pixels into the window's bottom-left corner lies on no control, which hides the
        // mask.
        QTest::mouseMove(&launch.window, QPoint(4, launch.window.height() - 4));
        QVERIFY(!mask->isVisible());
    }

    // The highlight ANDs light yellow into the picture beneath: red and green stay, blue keeps
    // only its top bit.
    void hoverTintsTheImageBeneath() {
        const auto sandbox = sandboxWith({});
        Launch launch(*sandbox);
        QWidget* web = launch.child("ImageOp(3)");
        // Grabbed once without hover and once with the mouse on ImageOp(3). Converting both to
        // RGB32 makes the pixels comparable as 0xAARRGGBB values.
        const QImage plain = launch.window.grab().toImage().convertToFormat(QImage::Format_RGB32);

        QTest::mouseMove(web);
        const QImage tinted = launch.window.grab().toImage().convertToFormat(QImage::Format_RGB32);

        QCOMPARE(plain.size(), tinted.size());
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                // Inside the icon each pixel is the plain one ANDed with qRgb(255, 255, 128). For
                // example, 0xff4080c0 becomes 0xff408080: blue 0xc0 keeps only 0x80. Outside the
                // icon every pixel must stay unchanged.
                const QRgb expected = web->geometry().contains(x, y)
                                          ? (plain.pixel(x, y) & qRgb(255, 255, 128))
                                          : plain.pixel(x, y);
                if (tinted.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(tinted.pixel(x, y), 8, 16)
                                         .arg(expected, 8, 16)));
            }
        }
    }

    void clickStartsTheKindAndEnds_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("started");
        const Qt::KeyboardModifiers plain = Qt::NoModifier;
        // Any button, on the icon or on the kind's name, starts that kind. Meta counts as no
        // modifier, unlike the modifiers in switchRoundTrip_data.
        QTest::newRow("left on the ordinary icon")
            << QByteArray("CommandNApp(0)") << Qt::LeftButton << plain << "vrparcela";
        QTest::newRow("right on the ordinary icon")
            << QByteArray("CommandNApp(0)") << Qt::RightButton << plain << "vrparcela";
        QTest::newRow("middle on the freight-collect icon")
            << QByteArray("CommandNApp(2)") << Qt::MiddleButton << plain << "vrparcelc";
        QTest::newRow("left on the cash-on-delivery name")
            << QByteArray("LabelNApp(1)") << Qt::LeftButton << plain << "vrparceld";
        QTest::newRow("right on the cash-on-delivery name")
            << QByteArray("LabelNApp(1)") << Qt::RightButton << plain << "vrparceld";
        QTest::newRow("Windows key held is a plain click")
            << QByteArray("CommandNApp(0)") << Qt::LeftButton
            << Qt::KeyboardModifiers(Qt::MetaModifier) << "vrparcela";
    }
    void clickStartsTheKindAndEnds() {
        QFETCH(QByteArray, control);
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, started);
        // _vrparcela is installed too, so a click taken wrongly as a switch would show up as a
        // start of it.
        const auto sandbox = sandboxWith({"vrparcela", "vrparceld", "vrparcelc", "_vrparcela"});
        Launch launch(*sandbox);
        QWidget* target = launch.child(control.constData());
        // The mouse is moved in first so the mask is showing, which lets the test check that the
        // click hides it.
        QTest::mouseMove(target);

        QTest::mouseClick(target, button, modifiers);

        QCOMPARE(startedSoFar(*sandbox), QList<StartRecord>{startedPlain(*sandbox, started)});
        QCOMPARE(launch.dialogs.texts(), QStringList());
        QVERIFY2(!launch.window.isVisible(), "the launcher ends");
        QVERIFY(!launch.mask()->isVisible());
        // A plain click leaves no program list behind.
        QVERIFY(!sandbox->programListBytes());
    }

    void switchRoundTrip_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // Each of these modifiers, alone or combined, turns a click into a format switch.
        QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("Shift and Ctrl")
            << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier);
    }
    void switchRoundTrip() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        const auto sandbox = sandboxWith({"vrparcela", "_vrparcela"});
        // The payout forms' entries are not the launcher's to change.
        const QByteArray before = "vrparcela\r\nvrparceld\r\nvrparcelc\r\n_vrparcelb\r\nvrpay\r\n";
        sandbox->writeProgramList(before);

        {
            Launch launch(*sandbox);
            QVERIFY(!launch.markShown(0));
            // Called while the message is up: the mark has already changed, but the file still
            // holds the old bytes.
            launch.dialogs.onMessage = [&](const QString&) {
                QVERIFY(launch.markShown(0));
                QCOMPARE(sandbox->programListBytes(), before); // written once the box is closed
            };
            QTest::mouseClick(launch.child("CommandNApp(0)"), Qt::LeftButton, modifiers);

            QCOMPARE(launch.dialogs.texts(), QStringList{texts::switchedToOld()});
            QCOMPARE(launch.dialogs.shown[0].title, QStringLiteral("ハコリオ[Vorelleアプリ]"));
            QCOMPARE(launch.dialogs.shown[0].icon, vr::Dialogs::Icon::None);
            QCOMPARE(launch.dialogs.shown[0].buttons, vr::Dialogs::Buttons::Ok);
            // Entry 0 gained its "_", the payout lines kept their bytes, and three empty lines
            // completed the file to eight lines. Only then is the switched program started,
            // without arguments.
            QCOMPARE(sandbox->programListBytes(),
                     QByteArray("_vrparcela\r\nvrparceld\r\nvrparcelc\r\n_vrparcelb\r\nvrpay\r\n"
                                "\r\n\r\n\r\n"));
            QCOMPARE(startedSoFar(*sandbox),
                     QList<StartRecord>{startedPlain(*sandbox, QStringLiteral("_vrparcela"))});
            QVERIFY(!launch.window.isVisible());
        }
        // Clears the first launch's records, so the next comparison sees only the second start.
        QDir(sandbox->recordsFolder()).removeRecursively();
        QDir().mkpath(sandbox->recordsFolder());

        // A new window, which reads the file the first one wrote.
        Launch again(*sandbox);
        QVERIFY2(again.markShown(0), "the next start remembers the old format");
        QVERIFY(!again.markShown(3));
        again.dialogs.onMessage = [&](const QString&) {
            QVERIFY2(!again.markShown(0), "the mark goes at once");
        };
        // The right button on the name switches as well, here back to the new format.
        QTest::mouseClick(again.child("LabelNApp(0)"), Qt::RightButton, modifiers);

        QCOMPARE(again.dialogs.texts(), QStringList{texts::switchedToNew()});
        QCOMPARE(sandbox->programListBytes(),
                 QByteArray("vrparcela\r\nvrparceld\r\nvrparcelc\r\n_vrparcelb\r\nvrpay\r\n"
                            "\r\n\r\n\r\n"));
        QCOMPARE(startedSoFar(*sandbox),
                 QList<StartRecord>{startedPlain(*sandbox, QStringLiteral("vrparcela"))});
        QVERIFY(!again.window.isVisible());
    }

    void refusedSwitchLeavesFileAndWindow_data() {
        QTest::addColumn<QByteArray>("programList"); // empty: no file
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("no list file yet")
            << QByteArray() << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("list file kept byte for byte")
            << QByteArray("_vrparcela\r\nvrparceld\r\nvrparcelc\n") << Qt::RightButton
            << Qt::KeyboardModifiers(Qt::AltModifier);
    }
    void refusedSwitchLeavesFileAndWindow() {
        QFETCH(QByteArray, programList);
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        const auto sandbox = sandboxWith({"vrparcela", "_vrparcela", "vrparcelc"});
        if (!programList.isEmpty())
            sandbox->writeProgramList(programList);
        Launch launch(*sandbox);

        QTest::mouseClick(launch.child("CommandNApp(2)"), button, modifiers);

        QCOMPARE(launch.dialogs.texts(), QStringList{texts::noOldFormat()});
        QCOMPARE(launch.dialogs.shown[0].title, texts::caption());
        QVERIFY(launch.window.isVisible());
        QVERIFY(!launch.markShown(2));
        QCOMPARE(startedSoFar(*sandbox), QList<StartRecord>());
        if (programList.isEmpty())
            QVERIFY(!sandbox->programListBytes());
        else
            QCOMPARE(sandbox->programListBytes(), programList);
    }

    void failedStartIsReported_data() {
        QTest::addColumn<QByteArray>("programList"); // empty: no file
        QTest::addColumn<QString>("entry");
        QTest::newRow("ordinary editor not installed") << QByteArray() << "vrparcela";
        QTest::newRow("old-format program removed") << QByteArray("_vrparcela\r\n") << "_vrparcela";
        QTest::newRow("entry leading out of the folder")
            << QByteArray("../outside/vrparcela\r\n") << "../outside/vrparcela";
        QTest::newRow("entry with a Windows separator")
            << QByteArray("outside\\vrparcela\r\n") << "outside\\vrparcela";
        QTest::newRow("entry naming the parent folder") << QByteArray("..\r\n") << "..";
        QTest::newRow("empty entry") << QByteArray("\r\n") << "";
    }
    void failedStartIsReported() {
        QFETCH(QByteArray, programList);
        QFETCH(QString, entry);
        const auto sandbox = sandboxWith({"vrparceld", "vrparcelc", "outside\\vrparcela"});
        sandbox->addStandInAt(sandbox->outsideFolder() + QStringLiteral("/vrparcela"));
        if (!programList.isEmpty())
            sandbox->writeProgramList(programList);
        Launch launch(*sandbox);

        QTest::mouseClick(launch.child("CommandNApp(0)"), Qt::LeftButton);

        QCOMPARE(startedSoFar(*sandbox), QList<StartRecord>());
        QCOMPARE(launch.dialogs.shown.size(), 1);
        QCOMPARE(launch.dialogs.shown[0].title, texts::caption());
        // The message names the entry joined onto the program folder, as written in the list.
        QCOMPARE(launch.dialogs.shown[0].text,
                 QStringLiteral("プログラムを起動できません。\n%1")
                     .arg(QDir(sandbox->programFolder()).filePath(entry)));
        QVERIFY2(!launch.window.isVisible(), "the launcher ends");
    }

    void presentButNotRunnableIsReported_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("mode");
        // A file without run rights, and a runnable file that is no program.
        QTest::newRow("no run bit") << QByteArray::fromHex("7f454c46") << 0644;
        QTest::newRow("not a program") << QByteArray("not a program\n") << 0755;
    }
    // The file is there, so the failure is the start itself: told with the path, then the end.
    void presentButNotRunnableIsReported() {
        QFETCH(QByteArray, contents);
        QFETCH(int, mode);
        const auto sandbox = sandboxWith({"vrparceld", "vrparcelc"});
        const QString path = sandbox->programFolder() + QStringLiteral("/vrparcela");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
        file.close();
        // Set explicitly, since the mode of a newly created file depends on the umask.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
        Launch launch(*sandbox);

        QTest::mouseClick(launch.child("CommandNApp(0)"), Qt::LeftButton);

        QCOMPARE(startedSoFar(*sandbox), QList<StartRecord>());
        QCOMPARE(launch.dialogs.texts(),
                 QStringList{QStringLiteral("プログラムを起動できません。\n%1").arg(path)});
        QVERIFY2(!launch.window.isVisible(), "the launcher ends");
    }

    // Without its per-user folder the launcher cannot keep a switch: it says so, starts
    // nothing and ends.
    void unwritableListIsReported() {
        const auto sandbox = sandboxWith({"vrparcela", "_vrparcela"});
        // A plain file where the per-user folder belongs, so neither the folder nor newoldcp.sys
        // can be made.
        QFile blocker(sandbox->perUserFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Launch launch(*sandbox);

        QTest::mouseClick(launch.child("CommandNApp(0)"), Qt::LeftButton, Qt::ShiftModifier);

        // The switch message comes first, then the save failure with the list's path. Nothing
        // starts, not even _vrparcela, and the window closes.
        QCOMPARE(
            launch.dialogs.texts(),
            (QStringList{texts::switchedToOld(), QStringLiteral("用紙の設定を保存できません。\n%1")
                                                     .arg(sandbox->programListFile())}));
        QCOMPARE(startedSoFar(*sandbox), QList<StartRecord>());
        QVERIFY(!launch.window.isVisible());
    }

    // ImageOp(3) opens the web page and ImageOp(4) opens vrparcel.htm in the program folder, while
    // a right click opens nothing. The window stays open and starts nothing.
    void pageIconsOpenPagesAndStay() {
        const auto sandbox = sandboxWith({});
        Launch launch(*sandbox);

        QTest::mouseMove(launch.child("ImageOp(3)"));
        QTest::mouseClick(launch.child("ImageOp(3)"), Qt::LeftButton);
        QVERIFY2(!launch.mask()->isVisible(), "a click hides the highlight");
        QTest::mouseClick(launch.child("ImageOp(4)"), Qt::RightButton); // not a click
        QTest::mouseClick(launch.child("ImageOp(4)"), Qt::LeftButton);

        QCOMPARE(openedPages, (QList<QUrl>{QUrl(QStringLiteral("https://www.vorelle.example/")),
                                           QUrl::fromLocalFile(sandbox->programFolder() +
                                                               QStringLiteral("/vrparcel.htm"))}));
        QVERIFY(launch.window.isVisible());
        QCOMPARE(launch.dialogs.texts(), QStringList());
        QCOMPARE(startedSoFar(*sandbox), QList<StartRecord>());
    }

    // A desktop without a handler for web pages: the launcher says where the manual lies and
    // stays open.
    void manualWithoutAHandlerIsNamed() {
        const auto sandbox = sandboxWith({});
        Launch launch(*sandbox);
        // Removed for this test only. The handler is restored right after the click and before any
        // check, so a failing check cannot leave later tests without it.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

        QTest::mouseClick(launch.child("ImageOp(4)"), Qt::LeftButton);

        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "pageOpened");
        QCOMPARE(launch.dialogs.shown.size(), 1);
        QCOMPARE(launch.dialogs.shown[0].title, texts::caption());
        QVERIFY(launch.dialogs.shown[0].text.endsWith(sandbox->programFolder() +
                                                      QStringLiteral("/vrparcel.htm")));
        QVERIFY(launch.window.isVisible());
    }

    // Without a handler for web pages ♪ gives the address and the launcher stays open.
    void webPageWithoutAHandlerIsNamed() {
        const auto sandbox = sandboxWith({});
        Launch launch(*sandbox);
        // Same as for the manual: the handler is removed for the click and put back before any
        // check.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

        QTest::mouseClick(launch.child("ImageOp(3)"), Qt::LeftButton);

        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "pageOpened");
        QCOMPARE(launch.dialogs.shown.size(), 1);
        QCOMPARE(launch.dialogs.shown[0].title, texts::caption());
        QCOMPARE(launch.dialogs.shown[0].text,
                 QStringLiteral("ホームページを開くプログラムが見つかりません。\r\n"
                                "次のアドレスをブラウザで開いて下さい。\r\n"
                                "https://www.vorelle.example/"));
        QVERIFY(launch.window.isVisible());
    }

    // A fixed menu: a title and a close button, neither minimise nor maximise; window managers
    // give a window of the dialog type no minimise button.
    void windowHasNoMinimiseButton() {
        const auto sandbox = sandboxWith({});
        Launch launch(*sandbox);
        // Taken from the platform window, which carries the flags actually requested. Equal
        // minimum and maximum sizes mean the window cannot be resized.
        const Qt::WindowFlags flags = launch.window.windowHandle()->flags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(launch.window.minimumSize(), launch.window.maximumSize());
    }

private:
    // URLs handed to the handlers, in the order opened.
    QList<QUrl> openedPages;
};

// QTEST_MAIN creates the application object and runs each private slot in turn. The moc include is
// needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(LauncherWindowTest)
#include "launcher_window_test.moc"
