// The real editor program, started and ended the ways a desktop does it.
#include "core/text/codepage.h"
#include "tests/support/editor_process.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

class EditorProcess : public ::testing::Test {
protected:
    QTemporaryDir home;
    QString settingsFile() const {
        return home.path() + QStringLiteral("/.config/vrparcel/yuuP_D.ini");
    }

    // Starts the editor, lets it come up, ends it with the signal and waits for it to finish.
    void runAndEnd(int signal) {
        QProcess editor;
        vr::testing_support::startEditor(editor, home.path());
        ASSERT_TRUE(editor.waitForStarted());
        ASSERT_TRUE(vr::testing_support::waitUntilItCatchesSigterm(editor, QDeadlineTimer(30000)));
        ::kill(pid_t(editor.processId()), signal);
        ASSERT_TRUE(editor.waitForFinished(20000));
        EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    }

    QList<QString> lines() const {
        QFile file(settingsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QList<QString> result;
        for (const QByteArray& line : bytes.split('\n'))
            result.append(vr::text::fromCp932(line.endsWith('\r') ? line.chopped(1) : line));
        result.removeLast(); // after the last CR LF
        return result;
    }

    void writeSettings(const QList<QString>& content) {
        QDir().mkpath(home.path() + QStringLiteral("/.config/vrparcel"));
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QString& line : content)
            file.write(vr::text::toCp932(line) + "\r\n");
    }
};

TEST_F(EditorProcess, EveryWayOfEndingStoresTheWaybill) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        QFile::remove(settingsFile());
        runAndEnd(signal);
        const QList<QString> stored = lines();
        ASSERT_EQ(stored.size(), 110) << signal;
        // Today's date went into the acceptance date at start.
        const QDate today = QDate::currentDate();
        EXPECT_EQ(stored[29], QStringLiteral("###") + today.toString(QStringLiteral("yy")));
        EXPECT_EQ(stored[30], QStringLiteral("###") + today.toString(QStringLiteral("MM")));
        EXPECT_EQ(stored[31], QStringLiteral("###") + today.toString(QStringLiteral("dd")));
    }
}

TEST_F(EditorProcess, AutoLoadBringsBackOnlySenderAndAccount) {
    QList<QString> content = {QString(), QString(), QStringLiteral("1")};
    for (int i = 0; i < 40; ++i)
        content.append(QStringLiteral("###値%1").arg(i));
    while (content.size() < 98)
        content.append(QString());
    content.append(QStringLiteral("***"));
    content.append(QStringLiteral("1")); // no date at start
    writeSettings(content);

    runAndEnd(SIGTERM);

    const QList<QString> stored = lines();
    ASSERT_EQ(stored.size(), 110);
    EXPECT_EQ(stored[2], QStringLiteral("1"));
    EXPECT_EQ(stored[99], QStringLiteral("1"));
    const QList<int> kept = {5, 6, 7, 8, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    for (int i = 0; i < 40; ++i) {
        const QString expected =
            kept.contains(i) ? QStringLiteral("###値%1").arg(i) : QStringLiteral("###");
        // The remittance follows the (empty) amounts only when an amount is set, so it stays.
        if (i == 9)
            continue;
        EXPECT_EQ(stored[3 + i], expected) << i;
    }
}

// The editor asks for its printers only once its window is painted. The printer the settings
// name comes back when it is installed; one that is gone gives way to the system's default once
// the list is known, as it did when the list was asked for first.
TEST_F(EditorProcess, SettingsPrinterIsCheckedAgainstTheListLearntAfterStart) {
    const QString builtIn = QStringLiteral("PDFファイル");
    for (const QString& printer : {builtIn, QStringLiteral("片付けたプリンタ")}) {
        QList<QString> content(98);
        content.append(QStringLiteral("***") + printer);
        writeSettings(content);

        QProcess editor;
        // The start-up steps on stderr say when the printer list has come; no print server
        // answers, so the built-in PDF printer is the system's default.
        qputenv("VR_STARTUP_TRACE", "1");
        const QByteArray server = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", QFile::encodeName(home.filePath(QStringLiteral("no-server"))));
        vr::testing_support::startEditor(editor, home.path());
        qunsetenv("VR_STARTUP_TRACE");
        if (server.isEmpty())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", server);
        ASSERT_TRUE(editor.waitForStarted());
        QByteArray steps;
        ASSERT_TRUE(vr::testing_support::waitUntil(
            [&] {
                editor.waitForReadyRead(100);
                steps += editor.readAllStandardError();
                return steps.contains("startup printer list") ||
                       editor.state() != QProcess::Running;
            },
            QDeadlineTimer(30000)));
        ASSERT_TRUE(steps.contains("startup printer list")) << steps.toStdString();
        ::kill(pid_t(editor.processId()), SIGTERM);
        ASSERT_TRUE(editor.waitForFinished(20000));

        const QList<QString> stored = lines();
        ASSERT_EQ(stored.size(), 110);
        EXPECT_EQ(stored[98], QStringLiteral("***") + builtIn) << printer.toStdString();
    }
}

} // namespace
