// The shared account list when it is there but cannot be read: 保存 and 削除 leave it exactly as it
// was, so the other program's entries are never replaced by this editor's one.
#include "core/files/account_file.h"
#include "core/text/codepage.h"
#include "files_test_support.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace vr;

namespace {

// entryB is what the existing file holds and what delete asks to remove, so a change that read the
// file would have something to do; entryA is the entry saved.
const QString entryA = QStringLiteral("00120‐1‐123456‐ヤマダ");
const QString entryB = QStringLiteral("00130‐2‐654321‐スズキ");

enum class Unreadable { OwnerCannotRead, FarTooLong };
enum class Change { Save, Delete };

struct Case {
    const char* name;
    Unreadable how;
    Change change;
};

class UnreadableAccountFile : public testing::TestWithParam<Case> {
public:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(QDir().mkpath(shared()));
        ASSERT_TRUE(QDir().mkpath(perUser()));
    }
    QString shared() const { return temp.filePath(QStringLiteral("root/Add_Data/口座")); }
    QString perUser() const { return temp.filePath(QStringLiteral("config")); }
    QString file() const { return shared() + QStringLiteral("/yuuKouza.ini"); }

    QTemporaryDir temp;
};

} // namespace

// Each row sets up one kind of unreadable file and applies one change, then checks that the file
// and its folder are exactly as before.
TEST_P(UnreadableAccountFile, IsLeftAsItWas) {
    const Case& c = GetParam();
    QByteArray before;
    const QByteArray path = QFile::encodeName(file());
    switch (c.how) {
    case Unreadable::OwnerCannotRead:
        before = text::toCp932(entryB + QStringLiteral("\r\n"));
        writeBytes(file(), before);
        // Mode 0200: the owner may write but not read.
        ASSERT_EQ(::chmod(path.constData(), 0200), 0);
        break;
    case Unreadable::FarTooLong:
        // The entry line is repeated 200000 times to make the file far too long.
        before = text::toCp932(entryB + QStringLiteral("\r\n")).repeated(200000);
        writeBytes(file(), before);
        break;
    }

    // Returns exit code 0 only when the change reports the file unreadable and unwritten and
    // accountFileUnreadable agrees; it runs through runUnprivileged for the permission case and
    // directly for the long file.
    const auto run = [&] {
        const AccountChange change = c.change == Change::Save
                                         ? saveAccount(shared(), entryA)
                                         : deleteAccount(shared(), perUser(), entryB);
        return change.unreadable && !change.written && accountFileUnreadable(shared()) ? 0 : 1;
    };
    if (c.how == Unreadable::OwnerCannotRead) {
        // Root reads any file: only another user meets a file its owner cannot read.
        ASSERT_EQ(testing_support::runUnprivileged(
                      {temp.path(), temp.filePath(QStringLiteral("root")),
                       temp.filePath(QStringLiteral("root/Add_Data")), shared(), file()},
                      run),
                  0);
        // Makes the file readable again so fileBytes below can compare its contents.
        ASSERT_EQ(::chmod(path.constData(), 0600), 0);
    } else {
        ASSERT_EQ(run(), 0);
    }

    // The bytes are the same, and the folder still holds the account file alone, with no temporary
    // file and no replacement.
    EXPECT_EQ(fileBytes(file()), before);
    EXPECT_EQ(QDir(shared()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("yuuKouza.ini")});
}

INSTANTIATE_TEST_SUITE_P(
    AccountFile, UnreadableAccountFile,
    testing::Values(Case{"save over a file its owner cannot read, as nobody",
                         Unreadable::OwnerCannotRead, Change::Save},
                    Case{"delete from a file its owner cannot read, as nobody",
                         Unreadable::OwnerCannotRead, Change::Delete},
                    Case{"save over a file far too long", Unreadable::FarTooLong, Change::Save},
                    Case{"delete from a file far too long", Unreadable::FarTooLong,
                         Change::Delete}),
    [](const testing::TestParamInfo<Case>& info) { return caseName(info.param.name); });
