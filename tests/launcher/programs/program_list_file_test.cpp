// newoldcp.sys read and written on a real disk: what a switch does not change comes back byte for
// byte, and the file written never follows a link out of the per-user folder.
#include "launcher/program_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vr::launcher {
namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class ProgramListFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Parcel")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("elsewhere")));
    }
    QString file() const { return dir.path() + QStringLiteral("/Parcel/newoldcp.sys"); }
    QString elsewhere(const QString& name) const {
        return dir.path() + QStringLiteral("/elsewhere/") + name;
    }
    QTemporaryDir dir;
};

// What the window does on a Shift-click: add or drop the leading "_".
void switchFormat(ProgramList& list, int choice) {
    QString& entry = list.entries[choice];
    entry = list.usesOldFormat(choice) ? entry.mid(1) : QLatin1Char('_') + entry;
}

// Bytes that are no code page 932 text (FF, a lead byte FE without a valid trail, a lone 80) and
// an entry of choice 4 that nobody can switch: they came back as 7F 7F 7F when every line was
// decoded and encoded again.
const QByteArray unusual = QByteArray("\xff\xfe\x80", 3);

TEST_F(ProgramListFile, LinesASwitchDoesNotChangeComeBackByteForByte) {
    const QByteArray before = "vrparcela\r\n" + unusual + "\r\nvrparcelc\r\n_" + unusual +
                              "\r\nvrparcele\r\n\r\n\r\n\r\n";
    ASSERT_TRUE(put(file(), before));

    ProgramList list = readProgramList(file());
    switchFormat(list, 0);
    ASSERT_TRUE(writeProgramList(file(), list));
    EXPECT_EQ(bytesOf(file()), "_vrparcela\r\n" + unusual + "\r\nvrparcelc\r\n_" + unusual +
                                   "\r\nvrparcele\r\n\r\n\r\n\r\n");

    // A switch of the unusual entries themselves keeps their bytes as well, both ways.
    list = readProgramList(file());
    switchFormat(list, 1);
    switchFormat(list, 3);
    ASSERT_TRUE(writeProgramList(file(), list));
    EXPECT_EQ(bytesOf(file()), "_vrparcela\r\n_" + unusual + "\r\nvrparcelc\r\n" + unusual +
                                   "\r\nvrparcele\r\n\r\n\r\n\r\n");
}

TEST_F(ProgramListFile, ShortFileIsCompletedWithTheBuiltInEntries) {
    ASSERT_TRUE(put(file(), "_vrparcela\n" + unusual));
    const ProgramList list = readProgramList(file());
    ASSERT_TRUE(writeProgramList(file(), list));
    EXPECT_EQ(bytesOf(file()), "_vrparcela\r\n" + unusual +
                                   "\r\nvrparcelc\r\nvrparcelb\r\nvrparcele\r\n\r\n\r\n\r\n");
}

// The list holds nothing of the user's: a link at its place is replaced by the list, and what
// the link pointed to (another program's settings, a file that did not exist) is not touched.
TEST_F(ProgramListFile, WritingReplacesALinkNeverItsTarget) {
    ASSERT_TRUE(put(elsewhere(QStringLiteral("target")), "someone's file"));
    for (const QString& target : {elsewhere(QStringLiteral("target")),
                                  elsewhere(QStringLiteral("made through the link"))}) {
        QFile::remove(file());
        ASSERT_TRUE(QFile::link(target, file()));
        ASSERT_TRUE(writeProgramList(file(), ProgramList::builtIn()));
        EXPECT_FALSE(QFileInfo(file()).isSymLink());
        EXPECT_EQ(bytesOf(file()),
                  "vrparcela\r\nvrparceld\r\nvrparcelc\r\nvrparcelb\r\nvrparcele\r\n\r\n\r\n\r\n");
    }
    EXPECT_EQ(bytesOf(elsewhere(QStringLiteral("target"))), QByteArray("someone's file"));
    EXPECT_FALSE(QFile::exists(elsewhere(QStringLiteral("made through the link"))));
}

// newoldcp.sys that is a device or a pipe, or far too long, is not read: every choice keeps its
// built-in program.
TEST_F(ProgramListFile, SpecialFilesGiveTheBuiltInList) {
    const auto builtIn = ProgramList::builtIn().entries;
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), file()));
    EXPECT_EQ(readProgramList(file()).entries, builtIn);
    QFile::remove(file());
    ASSERT_EQ(::mkfifo(QFile::encodeName(file()).constData(), 0600), 0);
    EXPECT_EQ(readProgramList(file()).entries, builtIn);
    QFile::remove(file());
    ASSERT_TRUE(put(file(), "_vrparcela\r\n" + QByteArray(5 * 1024 * 1024, '\n')));
    EXPECT_EQ(readProgramList(file()).entries, builtIn);
}

} // namespace
} // namespace vr::launcher
