// Two real editors of one kind for one user, keys sent as a companion sends them (vrparcel-key).
#include "tests/support/editor_process.h"
#include "version.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

const QString caption = QStringLiteral("ハコリオ-代金引換[Vorelleアプリ]");

class TwoWindows : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(runtime.isValid());
        ASSERT_TRUE(QDir().mkpath(perUser()));
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    void TearDown() override {
        for (QProcess* editor : {&older, &newer}) {
            if (editor->state() != QProcess::NotRunning) {
                editor->kill();
                editor->waitForFinished(10000);
            }
        }
    }

    // The per-user folder of the editors in the build's program folder.
    QString perUser() const {
        return home.filePath(QStringLiteral(".config/") +
                             QFileInfo(QStringLiteral(VR_BIN_DIR)).fileName());
    }
    void start(QProcess& editor, const QStringList& arguments) {
        editor.setProcessEnvironment(env);
        editor.start(QStringLiteral(VR_BIN_DIR "/vrparceld"), arguments);
        ASSERT_TRUE(editor.waitForStarted());
    }
    // vrparcel-key as a companion runs it: 0 answered, 1 no window listens.
    int sendKey() {
        QProcess tool;
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(VR_BIN_DIR "/vrparcel-key"), {caption, QStringLiteral("120_1")});
        if (!tool.waitForFinished(20000) || tool.exitStatus() != QProcess::NormalExit)
            return -1;
        return tool.exitCode();
    }
    // Sends the key until a window answers it, while the editor that should answer still runs.
    bool answeredWhile(const QProcess& editor) {
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired() && editor.state() == QProcess::Running) {
            if (sendKey() == 0)
                return true;
        }
        return false;
    }
    ino_t socketInode() const {
        QDir folder(runtime.filePath(QStringLiteral("vrparcel")));
        struct stat st {};
        for (const QString& name : folder.entryList(QDir::System | QDir::NoDotAndDotDot)) {
            if (!name.startsWith(QLatin1Char('.')) &&
                ::lstat(QFile::encodeName(folder.filePath(name)).constData(), &st) == 0 &&
                S_ISSOCK(st.st_mode))
                return st.st_ino;
        }
        return 0;
    }
    // Waits until the editor's socket is another than `before`.
    bool socketReplaced(ino_t before) const {
        return vr::testing_support::waitUntil(
            [&] {
                const ino_t now = socketInode();
                return now != 0 && now != before;
            },
            QDeadlineTimer(30000));
    }

    QTemporaryDir home;
    QTemporaryDir runtime;
    QProcessEnvironment env;
    QProcess older;
    QProcess newer;
};

// The editor started again from the launcher or the desktop: the running window comes to the
// front, the second process ends at once and writes nothing.
TEST_F(TwoWindows, ASecondStartBringsTheRunningWindowForward) {
    start(older, {});
    ASSERT_TRUE(answeredWhile(older));
    const ino_t socket = socketInode();

    start(newer, {});
    ASSERT_TRUE(newer.waitForFinished(30000));
    EXPECT_EQ(newer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(newer.exitCode(), 0);

    EXPECT_EQ(older.state(), QProcess::Running);
    EXPECT_EQ(socketInode(), socket);
    EXPECT_FALSE(QFileInfo::exists(perUser() + QStringLiteral("/yuuP_D.ini")));
    EXPECT_EQ(sendKey(), 0);
}

// The address book hands an address over while the editor runs: a second window opens for it
// and hears the keys. Once it closes, the first window hears them again.
TEST_F(TwoWindows, TheOlderWindowHearsKeysAgainOnceTheNewerCloses) {
    QFile marker(perUser() + QStringLiteral("/add%1L.ini").arg(vr::versionMajor));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    start(older, {});
    ASSERT_TRUE(answeredWhile(older));
    const ino_t olderSocket = socketInode();

    start(newer, {QStringLiteral("napp5")});
    ASSERT_TRUE(socketReplaced(olderSocket));
    ASSERT_TRUE(answeredWhile(newer));

    ::kill(pid_t(newer.processId()), SIGTERM);
    ASSERT_TRUE(newer.waitForFinished(30000));
    EXPECT_EQ(newer.exitStatus(), QProcess::NormalExit);
    // The newer window stored its waybill; only the older one is left to answer.
    EXPECT_TRUE(QFileInfo::exists(perUser() + QStringLiteral("/yuuP_D.ini")));
    EXPECT_TRUE(answeredWhile(older));
}

} // namespace
