// The launcher starting every kind's real editor from its program folder: a click on each choice
// of its window (in this process) and each companion's relay start (the launcher as a process).
// An editor is up when its window listens on the remote-key bus under its own caption; ended as
// a desktop ends it, it stores its own settings file, so the kind that ran is the one asked for.
#define QTEST_QPA_MOUSE_HANDLING

#include "core/files/settings_layout.h"
#include "core/kind/editor_kind.h"
#include "core/link/address_book.h"
#include "kinds/registry.h"
#include "launcher/choices.h"
#include "launcher/launcher_folders.h"
#include "launcher/launcher_window.h"
#include "launcher/program_list.h"
#include "platform/bus/socket_folder.h"
#include "tests/launcher/support/sandbox.h"
#include "tests/support/scripted_dialogs.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <memory>

using namespace vr;
using namespace vr::launcher;
using namespace vr::launcher::testing;

namespace {

const EditorKind* kindOf(const QString& program) {
    for (const KindEntry& entry : kindRegistry()) {
        if (entry.program == program)
            return &entry.kind();
    }
    return nullptr;
}

// The process started from this program file, if one is running; 0 when none.
pid_t runningProgram(const QString& path) {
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

int linesIn(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count("\r\n")) : -1;
}

// A program folder with the launcher and every kind's editor, a home, an application-data folder
// with the address book's version marker (which an editor started by a relay asks for) and a
// runtime folder for the remote-key bus, all of this test's own.
class EditorSandbox {
public:
    EditorSandbox() {
        launcher = sandbox.addLauncher();
        for (const KindEntry& entry : kindRegistry()) {
            const QString to = sandbox.programFolder() + QLatin1Char('/') + entry.program;
            if (!QFile::copy(QStringLiteral(VR_BIN_DIR "/") + entry.program, to))
                qFatal("cannot copy %s", qPrintable(entry.program));
        }
        QDir().mkpath(sandbox.perUserFolder());
        QFile marker(link::versionMarkerPath(sandbox.perUserFolder(), versionMajor));
        if (!marker.open(QIODevice::WriteOnly))
            qFatal("cannot write the version marker");
        QDir().mkpath(runtimeFolder());
        QFile::setPermissions(runtimeFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
    }

    QString runtimeFolder() const { return sandbox.root() + QStringLiteral("/runtime"); }

    // What an editor started from here finds around it.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), sandbox.homeFolder());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), sandbox.configFolder());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    Sandbox sandbox;
    QString launcher;
};

} // namespace

class LauncherEditorsTest : public QObject {
    Q_OBJECT

    // Waits for the editor's window to listen under its caption, ends it with the desktop's
    // signal and checks that it stored its own kind's settings file.
    void expectEditorUpThenEnd(const EditorSandbox& box, const QString& program) {
        const EditorKind* found = kindOf(program);
        QVERIFY2(found, qPrintable(program));
        const EditorKind& kind = *found;
        const QString socket =
            bus::socketPath(box.runtimeFolder() + QStringLiteral("/vrparcel"), kind.caption);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 60000);
        const QString path = box.sandbox.programFolder() + QLatin1Char('/') + program;
        const pid_t editor = runningProgram(path);
        QVERIFY2(editor > 0, qPrintable(path));
        const QString settings =
            box.sandbox.perUserFolder() + QLatin1Char('/') + kind.settingsFileName;
        QVERIFY(!QFileInfo::exists(settings));

        ::kill(editor, SIGTERM);
        waitForStartedPrograms();

        QCOMPARE(runningProgram(path), pid_t(0));
        QCOMPARE(linesIn(settings), int(kind.settingsLayout->lines.size()));
    }

private Q_SLOTS:
    void initTestCase() { adoptStartedPrograms(); }

    void choiceStartsItsEditor_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("program");
        for (int i = 0; i < choiceCount; ++i) {
            if (isOnWindow(i)) {
                QTest::newRow(choices[i].name) << QStringLiteral("CommandNApp(%1)").arg(i)
                                               << QString::fromUtf8(choices[i].program);
            }
        }
    }
    void choiceStartsItsEditor() {
        QFETCH(QString, control);
        QFETCH(QString, program);
        EditorSandbox box;
        // The launcher in this process passes its environment on to what it starts.
        const QProcessEnvironment env = box.environment();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
            qputenv(name, env.value(QLatin1String(name)).toLocal8Bit());
        ScriptedDialogs dialogs;
        const LauncherFolders folders =
            LauncherFolders::prepare({box.sandbox.programFolder(), box.sandbox.configFolder(),
                                      box.sandbox.homeFolder() + QLatin1Char('/')});
        LauncherWindow window(folders, readProgramList(folders.programListFile()), dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* target = window.findChild<QWidget*>(control);
        QVERIFY(target);
        QTest::mouseMove(target);
        QTest::mouseClick(target, Qt::LeftButton);
        QVERIFY(!window.isVisible());

        expectEditorUpThenEnd(box, program);
    }

    void relayReachesEachKind_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("program");
        // Each kind's letter ends one of the command lines the companions give: a path, the bare
        // letter, napp5 and the letter, in turn.
        const QString shapes[] = {QStringLiteral("/x/address-book-%1"), QStringLiteral("%1"),
                                  QStringLiteral("napp5%1")};
        int n = 0;
        for (const Choice& choice : choices) {
            if (choice.letter == 0)
                continue;
            const QString letter = QString(QLatin1Char(choice.letter));
            QTest::newRow(qPrintable(letter))
                << shapes[n++ % std::size(shapes)].arg(letter) << QString::fromUtf8(choice.program);
        }
    }
    void relayReachesEachKind() {
        QFETCH(QString, argument);
        QFETCH(QString, program);
        EditorSandbox box;
        QProcess launcher;
        launcher.setProcessEnvironment(box.environment());
        launcher.setWorkingDirectory(box.sandbox.root());
        launcher.setProcessChannelMode(QProcess::ForwardedChannels);
        launcher.start(box.launcher, {argument});
        QVERIFY(launcher.waitForFinished(60000));
        QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
        QCOMPARE(launcher.exitCode(), 0);

        expectEditorUpThenEnd(box, program);
    }
};

QTEST_MAIN(LauncherEditorsTest)
#include "launcher_editors_test.moc"
