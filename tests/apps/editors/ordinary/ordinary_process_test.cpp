// The real ordinary editor program: what one run carries from its settings file to the next.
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

// Each test gets its own home, and settingsFile is the file vrparcela reads at start and writes at
// close.
class OrdinaryProcess : public ::testing::Test {
protected:
    QTemporaryDir home;
    QString settingsFile() const {
        return home.path() + QStringLiteral("/.config/vrparcel/yuuP04.ini");
    }

    // Starts vrparcela in its own home, lets it come up, ends it as a logout does.
    void runAndEnd() {
        // vrparcela is started in that home and sent SIGTERM only once it catches the signal; it
        // must then end within 20 s through a normal exit.
        QProcess editor;
        vr::testing_support::startEditor(editor, home.path(), {}, QStringLiteral("vrparcela"));
        ASSERT_TRUE(editor.waitForStarted());
        ASSERT_TRUE(vr::testing_support::waitUntilItCatchesSigterm(editor, QDeadlineTimer(30000)));
        ::kill(pid_t(editor.processId()), SIGTERM);
        ASSERT_TRUE(editor.waitForFinished(20000));
        EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    }

    // Gives an empty list when the file is missing, so the size assertion fails instead of the
    // indexing.
    QList<QString> lines() const {
        QFile file(settingsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QList<QString> result;
        for (const QByteArray& line : bytes.split('\n'))
            result.append(vr::text::fromCp932(line.endsWith('\r') ? line.chopped(1) : line));
        // The split leaves one empty piece after the final CR LF; dropping it keeps the line count
        // equal to the written lines.
        result.removeLast(); // after the last CR LF
        return result;
    }

    // Each line is written in CP932 and ends with CR LF, the same form in which the editor writes
    // the file.
    void writeSettings(const QList<QString>& content) {
        ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/.config/vrparcel")));
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QString& line : content)
            file.write(vr::text::toCp932(line) + "\r\n");
    }
};

// A value of its own for each field, so a value on the wrong line shows up; field 7 gives "###値7".
QString text(int field) {
    return QStringLiteral("###値%1").arg(field);
}

// Lines 1 to 32, 50 to 54, 62 to 65 and 68 hold fields; the others hold buttons and settings.
int lineOfField(int field) {
    if (field < 32)
        return field + 1;
    if (field < 37)
        return field - 32 + 50;
    return field - 37 + 62;
}

TEST_F(OrdinaryProcess, ARunCarriesTheWaybillButNeverItsDates) {
    QList<QString> content(71);
    for (int i = 0; i < 41; ++i)
        content[lineOfField(i) - 1] = text(i);
    content[35 - 1] = QStringLiteral("True"); // Option3(0)
    content[47 - 1] = QStringLiteral(" 1 ");  // Check1(3)
    content[68 - 1] = QStringLiteral("###9"); // the absence-hold period's later line
    writeSettings(content);

    runAndEnd();

    const QList<QString> stored = lines();
    ASSERT_EQ(stored.size(), 71);
    const QDate today = QDate::currentDate();
    for (int i = 0; i < 41; ++i) {
        QString expected = text(i);
        if (i == 12 || i == 13 || i == 17 || i == 18 || (i >= 32 && i <= 34))
            expected = QStringLiteral("###");
        else if (i == 14)
            expected = QStringLiteral("###") + today.toString(QStringLiteral("yy"));
        else if (i == 15)
            expected = QStringLiteral("###") + today.toString(QStringLiteral("MM"));
        else if (i == 16)
            expected = QStringLiteral("###") + today.toString(QStringLiteral("dd"));
        else if (i == 35)
            expected = QStringLiteral("###9");
        EXPECT_EQ(stored[lineOfField(i) - 1], expected) << "field " << i;
    }
    EXPECT_EQ(stored[68 - 1], QStringLiteral("###9"));
    EXPECT_EQ(stored[35 - 1], QStringLiteral("True"));
    EXPECT_EQ(stored[47 - 1], QStringLiteral(" 1 "));
    EXPECT_EQ(stored[67 - 1], QStringLiteral("0"));
    for (int n : {69, 70, 71}) {
        EXPECT_EQ(stored[n - 1], QString()) << "line " << n;
    }
}

} // namespace
