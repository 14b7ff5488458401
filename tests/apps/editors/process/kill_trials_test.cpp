// Writes killed at random moments, and files that are no files: the real editor program and a
// stand-in that saves without pause, ended the way a desktop or a power cut ends them.
#include "cod/cod_kind.h"
#include "core/base/whole_file.h"
#include "core/files/startup_restore.h"
#include "core/files/waybill_store.h"
#include "core/model/waybill_model.h"
#include "core/text/codepage.h"
#include "tests/support/editor_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include <sys/stat.h>

using namespace vr;
using testing_support::startEditor;
using testing_support::waitUntilItCatchesSigterm;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList leftoversIn(const QString& folder) {
    QStringList found;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isWriteLeftover(name))
            found.append(name);
    }
    return found;
}

// A settings file as the editor writes it: 110 lines, each ended by CR LF.
bool isWholeSettingsFile(const QByteArray& bytes) {
    return bytes.endsWith("\r\n") && bytes.count("\r\n") == 110;
}

// Ends the process at once and waits for it.
void killNow(QProcess& process) {
    ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished(30000);
}

// Waits, within the deadline, until `condition` holds or the process has ended.
void waitFor(const QProcess& process, const std::function<bool()>& condition,
             QDeadlineTimer deadline) {
    while (!deadline.hasExpired() && process.state() == QProcess::Running && !condition())
        QThread::yieldCurrentThread();
}

constexpr int trials = 40; // bound on the loop, not on its time

// The editor stores the waybill at every close. Killed right after SIGTERM, while it closes,
// it leaves either the settings file of the last close that went through or the new one, and
// at most a temporary file that the next start removes.
TEST(KillTrials, EditorKilledWhileItClosesLeavesTheOldOrTheNewFile) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString perUser = home.path() + QStringLiteral("/.config/vrparcel");
    const QString settings = perUser + QStringLiteral("/yuuP_D.ini");
    int leftoversSeen = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const QStringList leftBefore = leftoversIn(perUser);
        QProcess editor;
        startEditor(editor, home.path());
        ASSERT_TRUE(editor.waitForStarted());
        ASSERT_TRUE(waitUntilItCatchesSigterm(editor, QDeadlineTimer(30000))) << trial;
        ::kill(pid_t(editor.processId()), SIGTERM);
        // Every other trial aims at the moment the temporary file exists.
        if (trial % 2 == 1) {
            waitFor(
                editor, [&] { return !leftoversIn(perUser).isEmpty(); }, QDeadlineTimer(30000));
        }
        killNow(editor);

        const QByteArray stored = bytesOf(settings);
        if (QFileInfo::exists(settings)) {
            EXPECT_TRUE(isWholeSettingsFile(stored)) << "trial " << trial;
        }
        // A leftover of an earlier kill stays when this editor was killed before its start-up
        // removed it; only new ones count.
        if (leftoversIn(perUser) != leftBefore && !leftoversIn(perUser).isEmpty())
            ++leftoversSeen;
    }

    // One more start and a close that goes through.
    QProcess editor;
    startEditor(editor, home.path());
    ASSERT_TRUE(editor.waitForStarted());
    ASSERT_TRUE(waitUntilItCatchesSigterm(editor, QDeadlineTimer(30000)));
    ::kill(pid_t(editor.processId()), SIGTERM);
    ASSERT_TRUE(editor.waitForFinished(30000));
    EXPECT_TRUE(isWholeSettingsFile(bytesOf(settings)));
    EXPECT_EQ(QDir(perUser).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("yuuP_D.ini")});
    std::printf("temporary files left by %d of %d kills, all removed at the next start\n",
                leftoversSeen, trials);
}

// A save killed at any moment leaves the saved waybill whole, old or new, and the open list
// shows nothing else; the next start removes what the kill left.
TEST(KillTrials, SaveKilledAtAnyMomentLeavesNothingTheOpenListShows) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString data = root.path() + QStringLiteral("/Add_Data/ハコリオ_代金引換");
    ASSERT_TRUE(QDir().mkpath(data));
    const QString saved = data + QStringLiteral("/山田");
    const WaybillStore store(data);
    // The first save, whole, before any kill.
    {
        WaybillModel model(cod::codKind());
        ASSERT_TRUE(store.save(model, QStringLiteral("山田"), *cod::codKind().settingsLayout));
    }
    int leftoversSeen = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const QByteArray before = bytesOf(saved);
        ASSERT_TRUE(leftoversIn(data).isEmpty());
        QProcess saver;
        saver.start(QStringLiteral(VR_SAVER), {data, QStringLiteral("一回目%1").arg(trial),
                                               QStringLiteral("二回目%1").arg(trial)});
        ASSERT_TRUE(saver.waitForStarted());
        // Alternately a kill at once and a kill while a temporary file is there.
        if (trial % 2 == 1)
            waitFor(
                saver, [&] { return !leftoversIn(data).isEmpty(); }, QDeadlineTimer(30000));
        ::kill(pid_t(saver.processId()), SIGTERM);
        killNow(saver);

        EXPECT_EQ(store.names(), QStringList{QStringLiteral("山田")}) << "trial " << trial;
        const QByteArray bytes = bytesOf(saved);
        // The file of an earlier trial, or one this trial wrote, whole.
        if (bytes != before) {
            EXPECT_TRUE(isWholeSettingsFile(bytes)) << "trial " << trial;
            EXPECT_TRUE(bytes.contains(text::toCp932(QStringLiteral("###一回目%1").arg(trial))) ||
                        bytes.contains(text::toCp932(QStringLiteral("###二回目%1").arg(trial))))
                << "trial " << trial;
        }
        if (!leftoversIn(data).isEmpty())
            ++leftoversSeen;

        // The next start.
        WaybillModel model(cod::codKind());
        StartupInputs in;
        in.settingsFile = root.path() + QStringLiteral("/yuuP_D.ini");
        in.dataFolder = data;
        restoreAtStart(model, *cod::codKind().settingsLayout, in);
        EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                       QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("山田")});
    }
    std::printf("temporary files left by %d of %d kills, all removed at the next start\n",
                leftoversSeen, trials);
    EXPECT_GT(leftoversSeen, 0) << "no kill landed inside a write: the trials proved little";
}

// Files the editor reads at start that are no regular files: it neither waits on them nor reads
// without end, starts, and ends on SIGTERM, storing the waybill as always.
struct SpecialCase {
    const char* name;
    const char* file; // under the home folder
    bool pipe;        // a pipe, else a link to /dev/zero
};

class SpecialFileAtStart : public testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialFileAtStart, EditorStartsAndEndsNormally) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString perUser = home.path() + QStringLiteral("/.config/vrparcel");
    ASSERT_TRUE(QDir().mkpath(perUser));
    const QString special = home.path() + QLatin1Char('/') + QString::fromUtf8(GetParam().file);
    if (GetParam().pipe) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(special).constData(), 0600), 0);
    } else {
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), special));
    }

    QProcess editor;
    startEditor(editor, home.path());
    ASSERT_TRUE(editor.waitForStarted());
    ASSERT_TRUE(waitUntilItCatchesSigterm(editor, QDeadlineTimer(30000)));
    ::kill(pid_t(editor.processId()), SIGTERM);
    const bool ended = editor.waitForFinished(30000);
    if (!ended)
        killNow(editor);
    ASSERT_TRUE(ended) << "the editor did not end on SIGTERM";
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
    EXPECT_TRUE(isWholeSettingsFile(bytesOf(perUser + QStringLiteral("/yuuP_D.ini"))));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialFileAtStart,
    testing::Values(SpecialCase{"vrpath.txt a pipe", "vrpath.txt", true},
                    SpecialCase{"vrpath.txt a link to /dev/zero", "vrpath.txt", false},
                    // The settings file is kept aside and the user told so in a message box,
                    // which SIGTERM closes with the window.
                    SpecialCase{"settings file a pipe", ".config/vrparcel/yuuP_D.ini", true},
                    SpecialCase{"settings file a link to /dev/zero", ".config/vrparcel/yuuP_D.ini",
                                false}),
    [](const testing::TestParamInfo<SpecialCase>& info) {
        std::string s = info.param.name;
        for (char& c : s) {
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                c = '_';
        }
        return s;
    });

} // namespace
