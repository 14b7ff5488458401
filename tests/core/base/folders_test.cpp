/*
 * Tests the rule that picks the program's folders from a FolderInputs whose three paths lie inside
 * a temporary folder. With no vrpath.txt, the drive root is the root folder. The data folder is
 * that root plus "Add_Data/" and the given name. The per-user folder is the app data folder plus
 * the program folder's last component, and the settings file sits inside it. A vrpath.txt whose
 * first line, in code page 932, names an existing folder moves the root there, and any other
 * content leaves the drive root. The per-user folder is created only on request, closed to group
 * and others, and asking again still succeeds.
 */
#include "core/base/folders.h"
#include "core/text/codepage.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vr;

using vr::testing_support::writeWholeFile;

namespace {

// Each test gets a fresh temporary folder, and only the drive root is created in it, so the app
// data folder and the per-user folder inside it start out missing.
class FolderRule : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    FolderInputs in;
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        // The drive root ends in a slash, so the expected paths append "Add_Data/…" and
        // "vrpath.txt" to it directly, while the app data folder takes a leading "/Parcel".
        in.driveRoot = tmp.path() + QStringLiteral("/home/");
        in.appDataFolder = tmp.path() + QStringLiteral("/home/.config");
        in.programFolder = tmp.path() + QStringLiteral("/Apps/Parcel");
        QDir().mkpath(in.driveRoot);
    }
};

TEST_F(FolderRule, WithoutVrpathTheDriveRootHoldsTheData) {
    const Folders f =
        resolveFolders(in, QStringLiteral("ハコリオ_代金引換"), QStringLiteral("yuuP_D.ini"));
    EXPECT_EQ(f.rootFolder, in.driveRoot);
    EXPECT_EQ(f.dataFolder, in.driveRoot + QStringLiteral("Add_Data/ハコリオ_代金引換"));
    EXPECT_EQ(f.perUserFolder, in.appDataFolder + QStringLiteral("/Parcel"));
    EXPECT_EQ(f.settingsFile, in.appDataFolder + QStringLiteral("/Parcel/yuuP_D.ini"));
    EXPECT_FALSE(QFileInfo::exists(f.dataFolder)); // never created at start
}

TEST_F(FolderRule, VrpathNamingAnExistingFolderBecomesTheRoot) {
    const QString shared = tmp.path() + QStringLiteral("/共有/");
    QDir().mkpath(shared);
    EXPECT_TRUE(writeWholeFile(in.driveRoot + QStringLiteral("vrpath.txt"),
                               text::toCp932(shared) + "\r\nignored\r\n"));
    const Folders f =
        resolveFolders(in, QStringLiteral("ハコリオ_代金引換"), QStringLiteral("yuuP_D.ini"));
    EXPECT_EQ(f.dataFolder, shared + QStringLiteral("Add_Data/ハコリオ_代金引換"));
}

TEST_F(FolderRule, VrpathThatDoesNotLeadAnywhereIsIgnored) {
    // Three contents that lead nowhere: an empty file, an existing folder named only on the second
    // line after a blank first line, and a folder that does not exist.
    const QByteArray contents[] = {"", "\r\n" + text::toCp932(tmp.path()),
                                   text::toCp932(tmp.path() + QStringLiteral("/missing/"))};
    for (const QByteArray& content : contents) {
        EXPECT_TRUE(writeWholeFile(in.driveRoot + QStringLiteral("vrpath.txt"), content));
        EXPECT_EQ(rootFolder(in.driveRoot), in.driveRoot) << content.constData();
    }
}

TEST_F(FolderRule, PerUserFolderIsCreatedWhenMissing) {
    const QString folder = perUserFolder(in);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(ensurePerUserFolder(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // It holds addresses: no one but its owner may look inside.
    EXPECT_EQ(QFileInfo(folder).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                   QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(ensurePerUserFolder(folder));
}

TEST(ProgramFolderTail, TakesTheLastComponent) {
    EXPECT_EQ(programFolderTail(QStringLiteral("/opt/Apps/Parcel")), QStringLiteral("/Parcel"));
    EXPECT_EQ(programFolderTail(QStringLiteral("/opt/Apps/Parcel/")), QStringLiteral("/Parcel"));
    EXPECT_EQ(programFolderTail(QStringLiteral("/")), QStringLiteral("/"));
}

} // namespace
