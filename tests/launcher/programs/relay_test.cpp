// A companion starts the launcher with a command line; the launcher, a real process here, hands
// the start on to an editor with napp5 and ends without a window.
#include "core/text/codepage.h"
#include "launcher/program_list.h"
#include "tests/launcher/support/sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vr::launcher::testing {
namespace {

class Relay : public ::testing::Test {
protected:
    // argc and argv are static because QCoreApplication keeps a reference to them for its whole
    // life. adoptStartedPrograms runs once, before any launcher starts, so editors the launcher
    // starts detached become children of this process and waitForStartedPrograms can reap them.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_launcher_programs";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        adoptStartedPrograms();
    }

    void SetUp() override {
        launcher_ = sandbox_.addLauncher();
        for (const char* name : {"vrparcela", "vrparceld", "vrparcelc", "vrparcelb", "vrparcele",
                                 "_vrparcela", "_vrparceld", "_vrparcelc"})
            sandbox_.addStandIn(QString::fromLatin1(name));
    }

    // Runs the launcher to its end and waits for what it started; returns its exit code.
    int runLauncher(const QStringList& arguments) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), sandbox_.homeFolder());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), sandbox_.configFolder());
        env.insert(QStringLiteral("VR_STANDIN_RECORDS"), sandbox_.recordsFolder());
        // Any attempt to open a window fails loudly: the relay must not need one.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-window-expected"));
        QProcess launcher;
        launcher.setProcessEnvironment(env);
        // The working folder is the sandbox root, not the program folder. relayedTo expects the
        // editor to run in the program folder, so the launcher has to set that itself.
        launcher.setWorkingDirectory(sandbox_.root());
        // The launcher's output and errors go straight to the test's own, so the messages of a
        // failing run appear in the test log.
        launcher.setProcessChannelMode(QProcess::ForwardedChannels);
        launcher.start(launcher_, arguments);
        // Bounded: a launcher that hangs (on a pipe as newoldcp.sys) fails here.
        EXPECT_TRUE(launcher.waitForFinished(60000));
        // After a timeout the launcher is still running, so it is killed and reaped. Returning -1
        // then also fails the caller's exit-code check.
        if (launcher.state() != QProcess::NotRunning) {
            launcher.kill();
            launcher.waitForFinished(-1);
            return -1;
        }
        waitForStartedPrograms();
        // A crash or kill yields -1 instead of an exit code, so only a normal end with code 0
        // passes the callers' checks.
        return launcher.exitStatus() == QProcess::NormalExit ? launcher.exitCode() : -1;
    }

    StartRecord relayedTo(const QString& program) const {
        return {sandbox_.programFolder() + QLatin1Char('/') + program,
                sandbox_.programFolder(),
                {QStringLiteral("napp5")}};
    }

    // Created anew for each test, so records and program lists never carry over from one test to
    // the next.
    Sandbox sandbox_;
    QString launcher_;
};

// One command line for the launcher and the built-in editor it should start. name labels the
// instance both in PrintTo and in the name lambda of INSTANTIATE_TEST_SUITE_P.
struct LetterCase {
    const char* name;
    QStringList arguments;
    const char* started; // nullptr: nothing
    friend void PrintTo(const LetterCase& c, std::ostream* out) { *out << c.name; }
};

class RelayByLastCharacter : public Relay, public ::testing::WithParamInterface<LetterCase> {};

// Every case also checks that the per-user folder exists afterwards, even the cases that start
// nothing.
TEST_P(RelayByLastCharacter, startsTheNamedEditorWithNapp5) {
    const LetterCase& c = GetParam();
    EXPECT_EQ(runLauncher(c.arguments), 0);

    QList<StartRecord> expected;
    if (c.started)
        expected << relayedTo(QString::fromUtf8(c.started));
    EXPECT_EQ(sandbox_.startRecords(), expected);
    EXPECT_TRUE(QFileInfo(sandbox_.perUserFolder()).isDir()) << "the per-user folder is made";
}

// The last character of the joined arguments picks the editor: a from "/x/address-book-a", c from
// "napp5c". With "c" then "d", d decides. Upper-case A, x, b, a trailing blank and an empty
// argument start nothing. Every case still expects exit code 0.
INSTANTIATE_TEST_SUITE_P(
    Letters, RelayByLastCharacter,
    ::testing::Values(
        LetterCase{"a_starts_ordinary", {QStringLiteral("/x/address-book-a")}, "vrparcela"},
        LetterCase{"d_starts_cash_on_delivery", {QStringLiteral("d")}, "vrparceld"},
        LetterCase{"c_starts_freight_collect", {QStringLiteral("napp5c")}, "vrparcelc"},
        LetterCase{"arguments_joined_last_counts",
                   {QStringLiteral("c"), QStringLiteral("d")},
                   "vrparceld"},
        LetterCase{"upper_case_A_starts_nothing", {QStringLiteral("A")}, nullptr},
        LetterCase{"unknown_letter_starts_nothing", {QStringLiteral("x")}, nullptr},
        LetterCase{"payout_letter_starts_nothing", {QStringLiteral("b")}, nullptr},
        LetterCase{"blank_after_letter_starts_nothing", {QStringLiteral("a ")}, nullptr},
        LetterCase{"empty_argument_starts_nothing", {QString()}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The bytes placed as newoldcp.sys before the run, the letter passed on the command line, and the
// entry name expected to start from the program folder.
struct ListCase {
    const char* name;
    QByteArray programList; // newoldcp.sys as it lies in the per-user folder
    const char* letter;
    QString started;
    friend void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }
};

class RelayThroughProgramList : public Relay, public ::testing::WithParamInterface<ListCase> {};

TEST_P(RelayThroughProgramList, startsTheEntryOfTheLetter) {
    const ListCase& c = GetParam();
    sandbox_.writeProgramList(c.programList);
    sandbox_.addStandIn(c.started);

    EXPECT_EQ(runLauncher({QString::fromLatin1(c.letter)}), 0);

    EXPECT_EQ(sandbox_.startRecords(), QList<StartRecord>{relayedTo(c.started)});
}

// A short file keeps the built-in entry for choices it lacks (c gives vrparcelc). A last line
// without its line end still counts (d gives _vrparceld). Only the first five lines count, so the
// sixth line, "_vrparcela", is ignored for a. An entry stored in code page 932 is started under
// its decoded name.
INSTANTIATE_TEST_SUITE_P(
    Entries, RelayThroughProgramList,
    ::testing::Values(
        ListCase{"old_format_ordinary",
                 "_vrparcela\r\nvrparceld\r\nvrparcelc\r\nvrparcelb\r\nvrparcele\r\n\r\n\r\n\r\n",
                 "a", QStringLiteral("_vrparcela")},
        ListCase{"short_file_keeps_the_rest_built_in", "_vrparcela\r\n_vrparceld", "c",
                 QStringLiteral("vrparcelc")},
        ListCase{"short_file_entry_without_line_end", "_vrparcela\r\n_vrparceld", "d",
                 QStringLiteral("_vrparceld")},
        ListCase{"lines_after_the_fifth_ignored",
                 "vrparcela\r\nvrparceld\r\nvrparcelc\r\nvrparcelb\r\nvrparcele\r\n"
                 "_vrparcela\r\n_vrparceld\r\n_vrparcelc\r\n",
                 "a", QStringLiteral("vrparcela")},
        ListCase{"entry_in_code_page_932", vr::text::toCp932(QStringLiteral("_普通連票\r\n")), "a",
                 QStringLiteral("_普通連票")}),
    [](const auto& info) { return std::string(info.param.name); });

// newoldcp.sys is a file anyone can write; what it names is started only from the launcher's
// own folder.
class RelayRefuses : public Relay, public ::testing::WithParamInterface<const char*> {};

TEST_P(RelayRefuses, entriesThatLeaveTheFolder) {
    sandbox_.addStandInAt(sandbox_.outsideFolder() + QStringLiteral("/vrparcela"));
    sandbox_.addStandIn(QStringLiteral("outside\\vrparcela"));
    QString entry = QString::fromUtf8(GetParam());
    entry.replace(QStringLiteral("$OUTSIDE"), sandbox_.outsideFolder());
    sandbox_.writeProgramList(entry.toUtf8() + "\r\n");

    EXPECT_EQ(runLauncher({QStringLiteral("a")}), 0);

    EXPECT_EQ(sandbox_.startRecords(), QList<StartRecord>{});
}

// Names pair with the values below by index: index 0 names "../outside/vrparcela" and index 4 the
// empty entry. Both lists must stay in the same order and length.
std::string refusedEntryName(const ::testing::TestParamInfo<const char*>& info) {
    static const char* const names[] = {"relative_path", "absolute_path", "windows_separator",
                                        "parent_folder", "empty_entry"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Entries, RelayRefuses,
                         ::testing::Values("../outside/vrparcela", "$OUTSIDE/vrparcela",
                                           "outside\\vrparcela", "..", ""),
                         refusedEntryName);

// The system ends a file name at a NUL: an entry with one inside would start the program named
// by the part before it. It is refused like any other unusable entry.
TEST_F(Relay, entryWithANulStartsNothing) {
    // The explicit size 16 keeps the NUL and "junk"; built from the literal alone, the QByteArray
    // would stop at the NUL.
    sandbox_.writeProgramList(QByteArray("vrparcela\0junk\r\n", 16));

    EXPECT_EQ(runLauncher({QStringLiteral("a")}), 0);

    EXPECT_EQ(sandbox_.startRecords(), QList<StartRecord>{});
}

// newoldcp.sys that is no regular file: the launcher neither waits on it nor reads without end,
// and relays to the built-in editor.
class RelayWithSpecialList : public Relay, public ::testing::WithParamInterface<const char*> {};

// The pipe case checks that the launcher does not block opening a FIFO nobody writes to. The
// dev_zero case checks that it does not read an endless file. Both expect the built-in vrparceld
// for d, and the per-user folder is made first so that mkfifo and link have a place.
TEST_P(RelayWithSpecialList, startsTheBuiltInEditorAndEnds) {
    const QString list = sandbox_.programListFile();
    QDir().mkpath(sandbox_.perUserFolder());
    const QString kind = QString::fromLatin1(GetParam());
    if (kind == QLatin1String("pipe")) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(list).constData(), 0600), 0);
    } else {
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), list));
    }

    EXPECT_EQ(runLauncher({QStringLiteral("d")}), 0);

    EXPECT_EQ(sandbox_.startRecords(), QList<StartRecord>{relayedTo(QStringLiteral("vrparceld"))});
}

INSTANTIATE_TEST_SUITE_P(Files, RelayWithSpecialList, ::testing::Values("pipe", "dev_zero"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(Relay, missingEditorEndsSilently) {
    QFile::remove(sandbox_.programFolder() + QStringLiteral("/vrparceld"));

    EXPECT_EQ(runLauncher({QStringLiteral("d")}), 0);

    EXPECT_EQ(sandbox_.startRecords(), QList<StartRecord>{});
}

} // namespace
} // namespace vr::launcher::testing
