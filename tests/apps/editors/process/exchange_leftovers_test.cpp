// The real editor at its start: the temporary files that killed writes of the exchange files
// left in the per-user folder are gone, nothing else there is touched; an unsafe socket folder
// is told on stderr.
#include "tests/support/editor_process.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <csignal>

using namespace vr::testing_support;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void plant(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

TEST(ExchangeLeftovers, RemovedAtStart) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString perUser = home.path() + QStringLiteral("/.config/vrparcel");
    ASSERT_TRUE(QDir().mkpath(perUser));
    // What a kill between the write and the rename leaves: the name, ".＊" and six letters.
    const QStringList leftovers{QStringLiteral("add5r.sys.＊a1B2c3"),
                                QStringLiteral("fromYP.sys.＊Zz9y8X"),
                                QStringLiteral("add5.sys.＊000000")};
    // The exchange files themselves and look-alikes that are no leftovers stay.
    const QStringList kept{QStringLiteral("add5r.sys"), QStringLiteral("fromYP.sys"),
                           QStringLiteral("add5r.sys.＊short"), QStringLiteral("notes.txt")};
    for (const QString& name : leftovers + kept)
        plant(perUser + QLatin1Char('/') + name, name.toUtf8());

    QProcess editor;
    startEditor(editor, home.path());
    ASSERT_TRUE(editor.waitForStarted());
    const QDeadlineTimer deadline(30000);
    const auto anyLeft = [&] {
        for (const QString& name : leftovers)
            if (QFile::exists(perUser + QLatin1Char('/') + name))
                return true;
        return false;
    };
    waitUntil([&] { return !anyLeft() || editor.state() != QProcess::Running; }, deadline);
    EXPECT_FALSE(anyLeft());
    ASSERT_TRUE(waitUntilItCatchesSigterm(editor, QDeadlineTimer(30000)));
    ::kill(pid_t(editor.processId()), SIGTERM);
    ASSERT_TRUE(editor.waitForFinished(30000));

    for (const QString& name : kept) {
        EXPECT_EQ(bytesOf(perUser + QLatin1Char('/') + name), name.toUtf8()) << name.toStdString();
    }
}

// A socket folder that others could reach: the editor says so on stderr, once, and still runs.
TEST(UnsafeSocketFolder, ToldOnceOnStderr) {
    QTemporaryDir home, runtime;
    ASSERT_TRUE(home.isValid() && runtime.isValid());
    const QString folder = runtime.path() + QStringLiteral("/vrparcel");
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::setPermissions(
        folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    QProcess editor;
    startEditor(editor, home.path(), runtime.path());
    ASSERT_TRUE(editor.waitForStarted());
    ASSERT_TRUE(waitUntilItCatchesSigterm(editor, QDeadlineTimer(30000)));
    ::kill(pid_t(editor.processId()), SIGTERM);
    ASSERT_TRUE(editor.waitForFinished(30000));
    const QString errors = QString::fromLocal8Bit(editor.readAllStandardError());
    EXPECT_EQ(errors.count(folder + QStringLiteral(" has mode 0755 instead of 0700")), 1)
        << errors.toStdString();
}
