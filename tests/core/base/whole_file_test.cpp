// The one reader and the one writer every file of the suite goes through, on real files, links,
// pipes and devices in a temporary folder.
#include "core/base/folders.h"
#include "core/base/whole_file.h"
#include "tests/support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <sys/stat.h>

using namespace vr;

namespace {

// Turns a case name into a gtest parameter name by replacing every byte that is not an ASCII
// letter or digit with '_', each byte of a multibyte character included; "link to /dev/zero"
// becomes "link_to__dev_zero".
std::string rowName(const char* name) {
    std::string s = name;
    for (char& c : s) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            c = '_';
    }
    return s;
}

// Writes with QFile directly, so setting up a case never depends on the writer under test; returns
// false when the open fails or fewer bytes than given were written.
bool put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Returns an empty array both for an empty file and for one that could not be opened.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes a named pipe readable and writable only by its owner; with no writer, opening it for
// reading blocks, which is exactly what the reader under test has to avoid.
bool makePipe(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// lstat describes the path itself, so a link reports as a link, not as what it leads to; if lstat
// fails, as for a missing path, the zeroed status gives mode 0.
mode_t modeOf(const QString& path) {
    struct stat status = {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode;
}

// What each test sees: the folder the file lies in, and a folder outside it that a link may lead
// to and that nothing may change.
class Files : public testing::Test {
public:
    // The "kept" file outside is the target of the link cases and must still hold "outside file"
    // after every test.
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(QDir(temp.path()).mkpath(QStringLiteral("folder")));
        ASSERT_TRUE(QDir(temp.path()).mkpath(QStringLiteral("outside")));
        ASSERT_TRUE(put(outside(QStringLiteral("kept")), "outside file"));
    }
    QString inFolder(const QString& name) const {
        return temp.path() + QStringLiteral("/folder/") + name;
    }
    QString outside(const QString& name) const {
        return temp.path() + QStringLiteral("/outside/") + name;
    }
    // Lists each entry outside as name=contents, hidden ones included; taken before and after a
    // write, equal lists show the write changed nothing there.
    QStringList outsideContents() const {
        QStringList entries;
        for (const QFileInfo& entry : QDir(outside(QString()))
                                          .entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                         QDir::System | QDir::NoDotAndDotDot))
            entries.append(entry.fileName() + QLatin1Char('=') +
                           QString::fromLatin1(bytesOf(entry.filePath())));
        return entries;
    }
    QTemporaryDir temp;
};

// --- reading ---------------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    // Puts something at the path; false when that failed.
    std::function<bool(const Files&, const QString& path)> make;
    FileReadResult result;
    QByteArray bytes;
};

class FileReading : public Files, public testing::WithParamInterface<ReadCase> {};

// A pipe or a device must not be waited on or read without end: the test ending at all is half
// of what it checks.
TEST_P(FileReading, TakesOnlyRegularFilesOfBoundedSize) {
    const QString path = inFolder(QStringLiteral("file"));
    ASSERT_TRUE(GetParam().make(*this, path));
    // A 16-byte limit: the cases of exactly 16 and of 17 bytes sit on both sides of it.
    const FileRead read = readWholeFile(path, 16);
    EXPECT_EQ(int(read.result), int(GetParam().result));
    EXPECT_EQ(read.bytes, GetParam().bytes);
}

// A link is judged by what it leads to: a link to a regular file is read through, a link to
// nothing is Missing like an empty path, and a link to a pipe or device is NotRegular. Kind is
// judged before size, so an endless device is NotRegular rather than TooLarge.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileReading,
    testing::Values(
        ReadCase{"regular file", [](const Files&, const QString& p) { return put(p, "abc"); },
                 FileReadResult::Read, "abc"},
        ReadCase{"empty file", [](const Files&, const QString& p) { return put(p, ""); },
                 FileReadResult::Read, ""},
        ReadCase{"exactly the limit",
                 [](const Files&, const QString& p) { return put(p, QByteArray(16, 'x')); },
                 FileReadResult::Read, QByteArray(16, 'x')},
        ReadCase{"one byte over the limit",
                 [](const Files&, const QString& p) { return put(p, QByteArray(17, 'x')); },
                 FileReadResult::TooLarge, ""},
        ReadCase{"nothing there", [](const Files&, const QString&) { return true; },
                 FileReadResult::Missing, ""},
        ReadCase{"link to a regular file",
                 [](const Files& f, const QString& p) {
                     return QFile::link(f.outside(QStringLiteral("kept")), p);
                 },
                 FileReadResult::Read, "outside file"},
        ReadCase{"link pointing nowhere",
                 [](const Files& f, const QString& p) {
                     return QFile::link(f.outside(QStringLiteral("none")), p);
                 },
                 FileReadResult::Missing, ""},
        ReadCase{"folder", [](const Files&, const QString& p) { return QDir().mkdir(p); },
                 FileReadResult::NotRegular, ""},
        ReadCase{"pipe nobody writes to",
                 [](const Files&, const QString& p) { return makePipe(p); },
                 FileReadResult::NotRegular, ""},
        ReadCase{"link to a pipe",
                 [](const Files& f, const QString& p) {
                     // The pipe lies outside and only the link is in the folder, so the reader
                     // must check the target's kind, not the link's.
                     return makePipe(f.outside(QStringLiteral("pipe"))) &&
                            QFile::link(f.outside(QStringLiteral("pipe")), p);
                 },
                 FileReadResult::NotRegular, ""},
        ReadCase{"link to /dev/zero",
                 [](const Files&, const QString& p) {
                     return QFile::link(QStringLiteral("/dev/zero"), p);
                 },
                 FileReadResult::NotRegular, ""},
        ReadCase{"link to /dev/urandom",
                 [](const Files&, const QString& p) {
                     return QFile::link(QStringLiteral("/dev/urandom"), p);
                 },
                 FileReadResult::NotRegular, ""}),
    [](const testing::TestParamInfo<ReadCase>& info) { return rowName(info.param.name); });

TEST_F(Files, FileItsOwnerCannotReadIsUnreadable) {
    const QString path = inFolder(QStringLiteral("file"));
    ASSERT_TRUE(put(path, "abc"));
    // Mode 0200 leaves the owner only write permission, so an unprivileged reader cannot open the
    // file.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    // The read runs through runUnprivileged with the temporary folder, the folder and the file
    // passed along; the lambda returns 0 only for Unreadable with no bytes, and that code is
    // checked below.
    const int code =
        testing_support::runUnprivileged({temp.path(), inFolder(QString()), path}, [&path] {
            const FileRead read = readWholeFile(path);
            return read.result == FileReadResult::Unreadable && read.bytes.isEmpty() ? 0 : 1;
        });
    EXPECT_EQ(code, 0);
}

// vrpath.txt goes through the same reader: whatever it is, the start goes on with the drive root.
TEST_F(Files, VrpathThatIsNoRegularFileLeavesTheDriveRoot) {
    const QString driveRoot = inFolder(QString());
    const QString vrpath = driveRoot + QStringLiteral("vrpath.txt");
    // A pipe comes first: if the reader waited on it, the test would never end.
    ASSERT_TRUE(makePipe(vrpath));
    EXPECT_EQ(rootFolder(driveRoot), driveRoot);
    ASSERT_TRUE(QFile::remove(vrpath));
    // Next comes a link to /dev/zero, which never ends and is not a regular file.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), vrpath));
    EXPECT_EQ(rootFolder(driveRoot), driveRoot);
    ASSERT_TRUE(QFile::remove(vrpath));
    // The first line names an existing folder, but the newlines push the file past
    // largestFileRead, so the file is refused whole rather than read in part.
    ASSERT_TRUE(put(vrpath, outside(QString()).toUtf8() + QByteArray(largestFileRead, '\n')));
    EXPECT_EQ(rootFolder(driveRoot), driveRoot);
    // The same folder in a short file is taken, which shows the refusals above came from kind and
    // size and not from the path; outside() ends in a slash and the root keeps it.
    ASSERT_TRUE(put(vrpath, outside(QString()).toUtf8() + "\r\n"));
    EXPECT_EQ(rootFolder(driveRoot), outside(QString()));
}

// --- writing ---------------------------------------------------------------------------------

struct WriteCase {
    const char* name;
    std::function<bool(const Files&, const QString& path)> make;
    bool written;
    mode_t mode; // the permissions of the file after a write that went through
};

class FileWriting : public Files, public testing::WithParamInterface<WriteCase> {};

TEST_P(FileWriting, NeverWritesThroughALinkOrIntoASpecialFile) {
    const QString path = inFolder(QStringLiteral("file"));
    ASSERT_TRUE(GetParam().make(*this, path));
    const QStringList outsideBefore = outsideContents();
    // Taken with lstat before the write; it is 0 in the new-file case, where nothing is there yet.
    const mode_t before = modeOf(path);

    EXPECT_EQ(writeWholeFile(path, "new bytes"), GetParam().written);

    EXPECT_EQ(outsideContents(), outsideBefore);
    if (GetParam().written) {
        // Whatever stood at the path, a link included, is now a regular file of its own.
        EXPECT_TRUE(S_ISREG(modeOf(path)));
        // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
        EXPECT_EQ(modeOf(path) & 07777, GetParam().mode);
        EXPECT_EQ(bytesOf(path), QByteArray("new bytes"));
    } else {
        EXPECT_EQ(modeOf(path), before); // the same kind of thing, untouched
    }
    // Nothing but the file itself: no temporary file left either way.
    EXPECT_EQ(QDir(inFolder(QString()))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("file")});
}

// A new file, or a link of any kind, ends as a regular 0600 file and its target is untouched. An
// existing regular file keeps its mode, except that a file its owner could not read becomes 0600.
// A folder or a pipe at the path is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileWriting,
    testing::Values(
        WriteCase{"new file", [](const Files&, const QString&) { return true; }, true, 0600},
        WriteCase{"replaced file keeps its permissions",
                  [](const Files&, const QString& p) {
                      // 0644: the owner reads and writes, while group and others only read.
                      return put(p, "old") &&
                             QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ReadGroup | QFile::ReadOther);
                  },
                  true, 0644},
        WriteCase{"file its owner could not read becomes readable",
                  [](const Files&, const QString& p) {
                      return put(p, "old") && ::chmod(QFile::encodeName(p).constData(), 0200) == 0;
                  },
                  true, 0600},
        WriteCase{"link to a file outside the folder",
                  [](const Files& f, const QString& p) {
                      return QFile::link(f.outside(QStringLiteral("kept")), p);
                  },
                  true, 0600},
        WriteCase{"link pointing nowhere outside the folder",
                  [](const Files& f, const QString& p) {
                      // A dangling link: following it would create "made through the link"
                      // outside, which the outsideContents check would catch.
                      return QFile::link(f.outside(QStringLiteral("made through the link")), p);
                  },
                  true, 0600},
        WriteCase{"link to a folder outside",
                  [](const Files& f, const QString& p) { return QFile::link(f.outside({}), p); },
                  true, 0600},
        WriteCase{"folder at the path",
                  [](const Files&, const QString& p) { return QDir().mkdir(p); }, false, 0},
        WriteCase{"pipe at the path", [](const Files&, const QString& p) { return makePipe(p); },
                  false, 0}),
    [](const testing::TestParamInfo<WriteCase>& info) { return rowName(info.param.name); });

// --- leftovers of killed writes --------------------------------------------------------------

TEST(WriteLeftover, OnlyTheWritersOwnTemporaryNamesCount) {
    // The shape accepted here is any prefix, empty or not, then ".＊" and six ASCII letters or
    // digits. Five characters, a '-' among them, or no dot before the asterisk are rejected.
    EXPECT_TRUE(isWriteLeftover(QStringLiteral("yuuP_D.ini.＊aB3xY9")));
    EXPECT_TRUE(isWriteLeftover(QStringLiteral("山田太郎.＊000000")));
    EXPECT_TRUE(isWriteLeftover(QStringLiteral(".＊zzzzzz")));
    // A saved waybill's name cannot hold the full-width asterisk; these are the user's files.
    EXPECT_FALSE(isWriteLeftover(QStringLiteral("yuuP_D.ini.aB3xY9")));
    EXPECT_FALSE(isWriteLeftover(QStringLiteral("注文.2024ab")));
    EXPECT_FALSE(isWriteLeftover(QStringLiteral("a.＊aB3xY")));
    EXPECT_FALSE(isWriteLeftover(QStringLiteral("a.＊aB3xY-")));
    EXPECT_FALSE(isWriteLeftover(QStringLiteral("a＊aB3xY9")));
    EXPECT_FALSE(isWriteLeftover(QString()));
}

// The first call removes only "newoldcp.sys.＊Ab12cd". The other file's leftover stays, as do the
// names without the asterisk or with three characters, and the folder and the link whose names
// look like leftovers.
TEST_F(Files, StartRemovesLeftoversOfItsOwnFilesAndNothingElse) {
    const QStringList present = {
        QStringLiteral("newoldcp.sys"),        QStringLiteral("newoldcp.sys.＊Ab12cd"),
        QStringLiteral("yuuP_D.ini.＊zz99zz"), QStringLiteral("newoldcp.sys.Ab12cd"),
        QStringLiteral("newoldcp.sys.＊abc"),  QStringLiteral("other"),
    };
    for (const QString& name : present) {
        ASSERT_TRUE(put(inFolder(name), "x"));
    }
    ASSERT_TRUE(QDir().mkdir(inFolder(QStringLiteral("newoldcp.sys.＊123456"))));
    ASSERT_TRUE(QFile::link(outside(QStringLiteral("kept")),
                            inFolder(QStringLiteral("newoldcp.sys.＊linked"))));

    removeWriteLeftovers(inFolder(QString()), QStringLiteral("newoldcp.sys"));
    QStringList expected = present;
    expected.removeAll(QStringLiteral("newoldcp.sys.＊Ab12cd"));
    // The folder and the link are added because they are kept even though their names match.
    expected += {QStringLiteral("newoldcp.sys.＊123456"), QStringLiteral("newoldcp.sys.＊linked")};
    expected.sort();
    QStringList left =
        QDir(inFolder(QString())).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, expected);

    // Without a file name every leftover in the folder goes (the data folder's saved waybills).
    removeWriteLeftovers(inFolder(QString()));
    expected.removeAll(QStringLiteral("yuuP_D.ini.＊zz99zz"));
    left =
        QDir(inFolder(QString())).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, expected);
    // The file the leftover-named link points at still holds its bytes.
    EXPECT_EQ(bytesOf(outside(QStringLiteral("kept"))), QByteArray("outside file"));
}

// A waybill name of 255 bytes, the longest a file can have, still gets a temporary file.
TEST_F(Files, LongestNameIsStillWritten) {
    // 85 × 3 = 255 bytes. A name formed like the leftovers above, the file name plus ".＊" and six
    // characters, would add 10 bytes and pass that limit, yet the write succeeds.
    const QString name(85, QChar(u'山')); // 3 bytes each in UTF-8
    ASSERT_EQ(QFile::encodeName(name).size(), 255);
    EXPECT_TRUE(writeWholeFile(inFolder(name), "x"));
    EXPECT_EQ(bytesOf(inFolder(name)), QByteArray("x"));
    // Hidden entries are included, so a temporary file left under any name would show up here.
    EXPECT_EQ(QDir(inFolder(QString())).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

} // namespace
