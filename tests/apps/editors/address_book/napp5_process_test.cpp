// The real editors started with napp5 over prepared add5.sys files, read back from the settings
// file they write at close; and vrparcel-print --group printing a group folder into a PDF.
#include "cod/cod_kind.h"
#include "collect/collect_kind.h"
#include "core/files/address_book_files.h"
#include "core/files/cp932_lines.h"
#include "core/files/settings_reader.h"
#include "core/files/settings_writer.h"
#include "core/model/waybill_model.h"
#include "ordinary/ordinary_kind.h"
#include "tests/support/editor_process.h"
#include "tests/support/test_files.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace vr;

using vr::testing_support::writeWholeFile;

namespace {

// Ties an editor program to the kind its model is built from and to the settings file it writes
// under the per-user folder; the kind is reached through a function, so it is fetched only when a
// model is made.
struct Editor {
    const char* program;
    const EditorKind& (*kind)();
    const char* settingsFile;
};

// All three editor programs; the hand-over test runs every case on each of them, while the missing
// hand-over test uses only the first.
const Editor editors[] = {
    {"vrparceld", &cod::codKind, "yuuP_D.ini"},
    {"vrparcela", &ordinary::ordinaryKind, "yuuP04.ini"},
    {"vrparcelc", &collect::collectKind, "yuuP_C.ini"},
};

QStringList record(const QString& name) {
    QStringList lines(addressRecordLineCount);
    lines[0] = QStringLiteral("100-0001");
    lines[1] = QStringLiteral("東京都a#$%&b");
    lines[2] = QStringLiteral("一丁目");
    lines[3] = QStringLiteral("3F");
    lines[4] = name;
    lines[6] = QStringLiteral("03-1234");
    return lines;
}

// Each test gets its own temporary home, and perUser is the folder under it where the editors read
// and write their files.
class Napp5Process : public ::testing::Test {
protected:
    QTemporaryDir home;
    QString perUser() const { return home.path() + QStringLiteral("/.config/vrparcel"); }

    // Points HOME and both XDG folders at the temporary home so the editor never sees the user's
    // own files, and runs Qt offscreen so no display is needed.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    // The settings file as the editor left it, with the sender already there.
    void prepare(const Editor& editor) {
        // The folder must exist before writeSettingsFile writes into it. The sender 9990000 / 旧送り主
        // and the recipient 前の人 are the values the cases expect either to survive or to be
        // replaced.
        ASSERT_TRUE(QDir().mkpath(perUser()));
        WaybillModel m(editor.kind());
        const AddressBlock& from = m.kind().roles.sender;
        m.setField(from.postalCode, QStringLiteral("9990000"));
        m.setField(from.name, QStringLiteral("旧送り主"));
        m.setField(m.kind().roles.recipient.name, QStringLiteral("前の人"));
        ASSERT_TRUE(writeSettingsFile(m, perUser() + QLatin1Char('/') + editor.settingsFile,
                                      *m.kind().settingsLayout));
        // An empty file whose name comes from versionMajor; with a major version of 5 it is
        // add5L.ini.
        EXPECT_TRUE(writeWholeFile(perUser() + QStringLiteral("/add%1L.ini").arg(versionMajor),
                                   QByteArray()));
    }

    // Starts the editor with napp5, lets it come up, ends it as a logout does, and reads back.
    std::unique_ptr<WaybillModel> runAndReadBack(const Editor& editor) {
        // The editor gets "napp5" as its only argument. SIGTERM is sent only once the editor is
        // known to catch it, so the signal leads to a normal close that writes the settings file
        // instead of simply ending the process.
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(VR_BIN_DIR "/") + QString::fromLatin1(editor.program),
                      {QStringLiteral("napp5")});
        EXPECT_TRUE(process.waitForStarted());
        EXPECT_TRUE(testing_support::waitUntilItCatchesSigterm(process, QDeadlineTimer(30000)));
        ::kill(pid_t(process.processId()), SIGTERM);
        EXPECT_TRUE(process.waitForFinished(30000));
        // If the editor has not ended within 30 s, it is killed so that no process outlives the
        // test; the EXPECT above has already failed.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
        // A fresh model of the same kind reads back what the editor wrote; unless the result is
        // Read, the fields are whatever the fresh model holds.
        auto m = std::make_unique<WaybillModel>(editor.kind());
        EXPECT_EQ(readSettingsFile(*m, perUser() + QLatin1Char('/') + editor.settingsFile,
                                   *m->kind().settingsLayout, StoredFile::SettingsFile, false),
                  SettingsReadResult::Read);
        return m;
    }
};

} // namespace

// The hand-overs of the address book, each read by every editor.
TEST_F(Napp5Process, EveryEditorImportsTheHandOver) {
    const QString marker = QStringLiteral("-----送状情報-----");
    struct Case {
        const char* name;
        QStringList file;
        // Recipient postal code, address line 1, name; sender postal code and name.
        QStringList expected;
    };
    // The two lines that come before a record. The group case starts with "1" and "7" instead and
    // empties the recipient while leaving the sender alone.
    const QStringList head{QStringLiteral("0"), QStringLiteral("1")};
    const QList<Case> cases = {
        {"one address with its section",
         head + record(QStringLiteral("山田")) +
             QStringList{marker, QStringLiteral("(送元)お名前　:送り主"), marker},
         {QStringLiteral("100-0001"), QStringLiteral("東京都a,b"), QStringLiteral("山田"),
          QStringLiteral("9990000"), QStringLiteral("送り主")}},
        {"section from line 26, key on the last line",
         head + record(QStringLiteral("山田")) +
             QStringList{QString(), QString(), marker, QStringLiteral("郵便番号:1230000")},
         {QStringLiteral("100-0001"), QStringLiteral("東京都a,b"), QStringLiteral("山田"),
          QStringLiteral("1230000"), QStringLiteral("旧送り主")}},
        {"a short file empties the recipient first",
         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("5550000")},
         {QStringLiteral("5550000"), QString(), QString(), QStringLiteral("9990000"),
          QStringLiteral("旧送り主")}},
        {"a group empties the recipient and keeps the sender",
         {QStringLiteral("1"), QStringLiteral("7")},
         {QString(), QString(), QString(), QStringLiteral("9990000"), QStringLiteral("旧送り主")}},
    };
    // prepare rewrites the settings file before every run, so one case never starts from the
    // fields that an earlier case left. The hand-over is written in CP932.
    for (const Editor& editor : editors) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(editor.program) + ": " + c.name);
            prepare(editor);
            EXPECT_TRUE(
                writeWholeFile(perUser() + QStringLiteral("/add5.sys"), cp932Lines(c.file)));
            const auto m = runAndReadBack(editor);
            const FieldRoles& roles = m->kind().roles;
            // The same order as in the expected list: the three recipient fields first, then the
            // two sender fields.
            EXPECT_EQ((QStringList{m->field(roles.recipient.postalCode),
                                   m->field(roles.recipient.addressLines[0]),
                                   m->field(roles.recipient.name),
                                   m->field(roles.sender.postalCode), m->field(roles.sender.name)}),
                      c.expected);
        }
    }
}

// No add5.sys is written here, so a run with napp5 must keep the recipient name that prepare
// stored; only vrparceld is tried.
TEST_F(Napp5Process, AMissingHandOverChangesNothing) {
    const Editor& editor = editors[0];
    prepare(editor);
    const auto m = runAndReadBack(editor);
    EXPECT_EQ(m->field(m->kind().roles.recipient.name), QStringLiteral("前の人"));
}

namespace {

// group(n) gives Add_Data/Gro<n> with no leading zero, so group(5) is Gro5; the tool is given both
// "05" and "5" and must reach that same folder either way.
class GroupPrintTool : public ::testing::Test {
protected:
    QTemporaryDir home;
    QString group(int n) const { return home.path() + QStringLiteral("/Add_Data/Gro%1").arg(n); }

    // Every member goes into group 5 as a CP932 address record; the tests expect only file names
    // that begin with ■ to be printed.
    void member(const QString& file, const QString& name) {
        EXPECT_TRUE(writeWholeFile(group(5) + QLatin1Char('/') + file, cp932Lines(record(name))));
    }

    // Runs the tool for the cod kind with PDF output, the extra arguments, and the sample file
    // last. It returns the exit code, or -1 when the tool did not exit normally, and fills err
    // with stderr only when err is given.
    int print(const QStringList& extra, QString* err = nullptr) {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        tool.setProcessEnvironment(env);
        tool.start(
            QStringLiteral(VR_BIN_DIR "/vrparcel-print"),
            QStringList{QStringLiteral("--kind"), QStringLiteral("cod"), QStringLiteral("--pdf"),
                        pdf()} +
                extra +
                QStringList{QStringLiteral(VR_SOURCE_DIR "/resources/samples/cod-sample.txt")});
        EXPECT_TRUE(tool.waitForFinished(60000));
        if (err)
            *err = QString::fromUtf8(tool.readAllStandardError());
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }
    QString pdf() const { return home.filePath(QStringLiteral("group.pdf")); }

    // The recipient names on each page, in page order.
    QStringList pages() const {
        // Needs pdftotext on the path. The text is split at form feeds, and blank pieces such as
        // the one after the last form feed are dropped, so each page gives the names found on it,
        // joined by commas.
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf(), QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(60000));
        QStringList result;
        for (const QString& page : QString::fromUtf8(text.readAllStandardOutput()).split(u'\f')) {
            QStringList names;
            for (const QString& name :
                 {QStringLiteral("一郎"), QStringLiteral("二郎"), QStringLiteral("三郎")}) {
                if (page.contains(name))
                    names << name;
            }
            if (!page.trimmed().isEmpty())
                result << names.join(u',');
        }
        return result;
    }
};

} // namespace

// ■a and ■c are marked and b is not, so two pages come out in name order.
TEST_F(GroupPrintTool, PrintsTheMarkedMembersAsTheWindowWould) {
    member(QStringLiteral("■a"), QStringLiteral("一郎"));
    member(QStringLiteral("b"), QStringLiteral("二郎"));
    member(QStringLiteral("■c"), QStringLiteral("三郎"));
    EXPECT_EQ(print({QStringLiteral("--group"), QStringLiteral("05")}), 0);
    EXPECT_EQ(pages(), (QStringList{QStringLiteral("一郎"), QStringLiteral("三郎")}));

    // With two copies each page is repeated in place, 一郎 一郎 三郎 三郎, rather than the whole set being
    // printed twice.
    EXPECT_EQ(print({QStringLiteral("--group"), QStringLiteral("5"), QStringLiteral("--copies"),
                     QStringLiteral("2")}),
              0);
    EXPECT_EQ(pages(), (QStringList{QStringLiteral("一郎"), QStringLiteral("一郎"),
                                    QStringLiteral("三郎"), QStringLiteral("三郎")}));

    // The order file decides the page order, ■c before ■a, and the unmarked b it names is still
    // left out.
    const QString order = home.filePath(QStringLiteral("order.sys"));
    EXPECT_TRUE(writeWholeFile(
        order, cp932Lines({QStringLiteral("■c"), QStringLiteral("b"), QStringLiteral("■a")})));
    EXPECT_EQ(
        print({QStringLiteral("--group"), QStringLiteral("5"), QStringLiteral("--order"), order}),
        0);
    EXPECT_EQ(pages(), (QStringList{QStringLiteral("三郎"), QStringLiteral("一郎")}));
}

TEST_F(GroupPrintTool, UnreadableMembersAreNamedNothingMarkedWritesNothing) {
    member(QStringLiteral("■a"), QStringLiteral("一郎"));
    // A member of 8 MiB (8 × 1024 × 1024 bytes) is named on stderr, yet the tool still exits with
    // 0 and prints the readable member.
    QFile big(group(5) + QStringLiteral("/■broken"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(qint64(8) * 1024 * 1024));
    big.close();
    QString err;
    EXPECT_EQ(print({QStringLiteral("--group"), QStringLiteral("5")}, &err), 0);
    EXPECT_EQ(pages(), QStringList{QStringLiteral("一郎")});
    EXPECT_TRUE(err.contains(QStringLiteral("■broken"))) << err.toStdString();

    // The earlier PDF is removed so that the later checks really show that no PDF was written; the
    // group then holds one unmarked member.
    QFile::remove(pdf());
    QDir(group(5)).removeRecursively();
    member(QStringLiteral("a"), QStringLiteral("一郎"));
    EXPECT_EQ(print({QStringLiteral("--group"), QStringLiteral("5")}, &err), 0);
    EXPECT_FALSE(QFile::exists(pdf()));
    // Nothing printed, and said why: no member is marked.
    EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("is marked for printing"))) << err.toStdString();

    // A marked member the order list names whose file is gone is named, not passed over.
    const QString order = home.filePath(QStringLiteral("order.sys"));
    // The order file names only ■gone, which has no file in the group: the tool names it, exits
    // with 0 and writes no PDF.
    EXPECT_TRUE(writeWholeFile(order, cp932Lines({QStringLiteral("■gone")})));
    EXPECT_EQ(
        print({QStringLiteral("--group"), QStringLiteral("5"), QStringLiteral("--order"), order},
              &err),
        0);
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_TRUE(err.contains(QStringLiteral("file is missing"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("■gone"))) << err.toStdString();

    // There is no Gro6 folder: the tool exits with 2, and since no earlier step left a PDF, the
    // check below is meaningful.
    EXPECT_EQ(print({QStringLiteral("--group"), QStringLiteral("6")}, &err), 2);
    EXPECT_FALSE(QFile::exists(pdf()));
}
