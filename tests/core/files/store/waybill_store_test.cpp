/*
 * Exercises WaybillStore over a throwaway root folder. Saving writes a waybill's settings-layout
 * bytes to a file named by the waybill name alone in the data folder, opening reads them back,
 * remove deletes the file and empties its companion folder, and names lists the saved files.
 * Before each test the fixture builds Add_Data and the data folder under a QTemporaryDir, and the
 * store is built on that folder's path. Results are compared as folder listings and raw bytes, so
 * a stray temporary file or a change to an unrelated file fails the test. A last table checks when
 * savedWaybillsOffered says yes.
 */
#include "cod/settings_layout.h"
#include "core/files/settings_writer.h"
#include "core/files/waybill_store.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace vr;

namespace {

// A root folder with Add_Data in it, and the cash-on-delivery data folder under that.
class WaybillStoreTest : public testing::Test {
protected:
    // SetUp runs after the members are constructed, so the store already holds the data folder
    // path before the folder exists; mkpath makes Add_Data and the data folder in one call.
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("Add_Data/ハコリオ_代金引換")));
    }

    // The root path ends in a slash so that relative names can be appended straight on.
    QString root() const { return temp.path() + QLatin1Char('/'); }
    QString addData() const { return root() + QStringLiteral("Add_Data"); }
    QString dataFolder() const { return addData() + QStringLiteral("/ハコリオ_代金引換"); }
    QString inData(const QString& name) const { return dataFolder() + QLatin1Char('/') + name; }

    // The bytes the settings writer produces for a model; saved files and reopened models are both
    // compared against these.
    QByteArray bytesOf(const WaybillModel& model) const {
        return settingsFileBytes(model, cod::settingsLayout());
    }

    // temp is declared before store, so dataFolder(), which reads temp.path(), sees a constructed
    // temp when store is initialised.
    QTemporaryDir temp;
    WaybillStore store{dataFolder()};
};

// The file takes the waybill name with no extension added, and nothing else is left in the folder
// after the save.
TEST_F(WaybillStoreTest, SavedWaybillIsTheSettingsLayoutUnderTheNameAlone) {
    auto model = freshWaybill();
    fillWaybill(*model, QStringLiteral("保存"));

    ASSERT_TRUE(store.save(*model, QStringLiteral("山田太郎"), cod::settingsLayout()));

    EXPECT_EQ(folderContents(dataFolder()), QStringList{QStringLiteral("山田太郎")});
    EXPECT_EQ(fileBytes(inData(QStringLiteral("山田太郎"))), bytesOf(*model));
}

TEST_F(WaybillStoreTest, OpeningBringsBackTheWholeWaybillAndItsSettings) {
    auto saved = freshWaybill();
    fillWaybill(*saved, QStringLiteral("往復"));
    ASSERT_TRUE(store.save(*saved, QStringLiteral("往復"), cod::settingsLayout()));

    // CheckAutoLoad limits only what a start brings back: every field of a saved waybill returns.
    auto opened = freshWaybill();
    opened->setSetting(Setting::AutoLoad, QStringLiteral("1"));
    EXPECT_EQ(store.open(*opened, QStringLiteral("往復"), cod::settingsLayout(), false),
              SettingsReadResult::Read);

    for (int i = 0; i < saved->fieldCount(); ++i) {
        EXPECT_EQ(opened->field(i), saved->field(i)) << "field " << i;
    }
    // Printer and OffsetDown are settings rather than fields, so the field loop above does not
    // cover them; the values Q and 1.5 are what fillWaybill put there.
    EXPECT_EQ(opened->setting(Setting::Printer), QStringLiteral("Q"));
    EXPECT_EQ(opened->setting(Setting::OffsetDown), QStringLiteral("1.5"));
    // Comparing the whole written form also catches any setting that the explicit checks miss.
    EXPECT_EQ(bytesOf(*opened), bytesOf(*saved));
}

TEST_F(WaybillStoreTest, SavingAgainReplacesTheFileWhole) {
    auto first = freshWaybill();
    // The first waybill's long content makes a longer file than the second, so any tail of it left
    // behind would show in the byte comparison.
    fillWaybill(*first, QStringLiteral("一回目の長い内容"));
    ASSERT_TRUE(store.save(*first, QStringLiteral("同じ名前"), cod::settingsLayout()));
    auto second = freshWaybill();
    second->setField(3, QStringLiteral("二回目"));
    ASSERT_TRUE(store.save(*second, QStringLiteral("同じ名前"), cod::settingsLayout()));

    // One file, no temporary left beside it, holding the second waybill and nothing of the first.
    EXPECT_EQ(folderContents(dataFolder()), QStringList{QStringLiteral("同じ名前")});
    EXPECT_EQ(fileBytes(inData(QStringLiteral("同じ名前"))), bytesOf(*second));
}

TEST_F(WaybillStoreTest, MissingWaybillChangesNothing) {
    auto model = freshWaybill();
    fillWaybill(*model, QStringLiteral("画面"));
    const QByteArray before = bytesOf(*model);
    // A folder is no saved waybill either, companion folders included.
    ASSERT_TRUE(QDir(dataFolder()).mkdir(QStringLiteral("ある.files")));

    // Both open and holds are asked; a folder named like a companion folder counts as missing, not
    // as a saved file.
    for (const QString& name : {QStringLiteral("ない"), QStringLiteral("ある.files")}) {
        EXPECT_EQ(store.open(*model, name, cod::settingsLayout(), false),
                  SettingsReadResult::Missing)
            << name.toStdString();
        EXPECT_FALSE(store.holds(name)) << name.toStdString();
    }
    // A failed open must leave the on-screen model exactly as it was.
    EXPECT_EQ(bytesOf(*model), before);
}

TEST_F(WaybillStoreTest, DeletingEmptiesTheCompanionFolderAndKeepsIt) {
    auto model = freshWaybill();
    ASSERT_TRUE(store.save(*model, QStringLiteral("請求"), cod::settingsLayout()));
    ASSERT_TRUE(store.save(*model, QStringLiteral("請求2"), cod::settingsLayout()));
    QDir data(dataFolder());
    ASSERT_TRUE(data.mkpath(QStringLiteral("請求.files/画像")));
    ASSERT_TRUE(writeBytes(inData(QStringLiteral("請求.files/page.htm")), "a"));
    ASSERT_TRUE(writeBytes(inData(QStringLiteral("請求.files/.hidden")), "b"));
    ASSERT_TRUE(writeBytes(inData(QStringLiteral("請求.files/画像/logo.png")), "c"));
    ASSERT_TRUE(data.mkdir(QStringLiteral("請求2.files")));
    ASSERT_TRUE(writeBytes(inData(QStringLiteral("請求2.files/other.htm")), "d"));

    // Removal deletes the waybill file and the plain files at the top of its companion folder,
    // hidden ones included. It keeps the folder itself, its sub-folders with their contents, and
    // the companion folder of 請求2, even though that name begins with 請求.
    store.remove(QStringLiteral("請求"));

    // Only the files directly in the companion folder go; what lies in its sub-folders and the
    // companion folder of another waybill whose name begins the same stay.
    EXPECT_EQ(
        folderContents(dataFolder()),
        (QStringList{QStringLiteral("請求.files/"), QStringLiteral("請求.files/画像/"),
                     QStringLiteral("請求.files/画像/logo.png"), QStringLiteral("請求2"),
                     QStringLiteral("請求2.files/"), QStringLiteral("請求2.files/other.htm")}));
}

TEST_F(WaybillStoreTest, DeletingWithoutCompanionFolderOrWithoutFileTouchesNothingElse) {
    auto model = freshWaybill();
    ASSERT_TRUE(store.save(*model, QStringLiteral("残す"), cod::settingsLayout()));
    ASSERT_TRUE(store.save(*model, QStringLiteral("消す"), cod::settingsLayout()));

    store.remove(QStringLiteral("消す"));
    // Removing a name that was never saved gives nothing to check but the listing, which must show
    // only the untouched waybill.
    store.remove(QStringLiteral("はじめからない"));

    EXPECT_EQ(folderContents(dataFolder()), QStringList{QStringLiteral("残す")});
}

// names returns only files, so the a.files folder is left out; the list is sorted by name, which
// puts the leading-dot .memo first, and extensions stay part of the name.
TEST_F(WaybillStoreTest, NamesAreTheFilesOfTheDataFolderInNameOrder) {
    auto model = freshWaybill();
    for (const char* name : {"b", ".memo", "a", "c.txt"}) {
        ASSERT_TRUE(store.save(*model, QString::fromUtf8(name), cod::settingsLayout()));
    }
    ASSERT_TRUE(QDir(dataFolder()).mkdir(QStringLiteral("a.files")));

    EXPECT_EQ(store.names(), (QStringList{QStringLiteral(".memo"), QStringLiteral("a"),
                                          QStringLiteral("b"), QStringLiteral("c.txt")}));
}

// Names that would reach the data folder itself, the folder above it or another file are turned
// away by every operation before anything is read, written or deleted.
TEST_F(WaybillStoreTest, UnusableNamesTouchNothing) {
    auto model = freshWaybill();
    fillWaybill(*model, QStringLiteral("画面"));
    const QByteArray before = bytesOf(*model);
    // What "." and ".." would name as companion folders, and what a name cut at NUL would name.
    ASSERT_TRUE(store.save(*model, QStringLiteral("a"), cod::settingsLayout()));
    QDir data(dataFolder());
    // These are what "." and ".." with ".files" appended would name; each gets a file inside, so a
    // removal that reached them would change the listing.
    for (const char* companion : {"..files", "...files"}) {
        ASSERT_TRUE(data.mkdir(QString::fromUtf8(companion)));
        ASSERT_TRUE(
            writeBytes(inData(QString::fromUtf8(companion) + QStringLiteral("/keep")), "k"));
    }
    // A file in Add_Data, the folder directly above the data folder, which ".." would reach.
    ASSERT_TRUE(writeBytes(root() + QStringLiteral("Add_Data/outside"), "o"));
    // The whole root is listed, not only the data folder, so a change one level up is caught too.
    const QStringList rootBefore = folderContents(root());

    // Each name is refused for its own reason: ".", "..", an embedded NUL, 256 bytes, and empty.
    const QString unusable[] = {QStringLiteral("."), QStringLiteral(".."),
                                QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
                                QString(256, QLatin1Char('x')), QString()};
    for (const QString& name : unusable) {
        EXPECT_FALSE(store.save(*model, name, cod::settingsLayout()));
        // For these names open reports Unreadable rather than Missing, and the byte check after
        // the loop confirms the model was not changed.
        EXPECT_EQ(store.open(*model, name, cod::settingsLayout(), false),
                  SettingsReadResult::Unreadable);
        EXPECT_FALSE(store.holds(name));
        store.remove(name);
    }

    EXPECT_EQ(folderContents(root()), rootBefore);
    EXPECT_EQ(bytesOf(*model), before);
}

TEST_F(WaybillStoreTest, DataFolderIsMadeOneLevelOnly) {
    ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
    ::umask(022); // the usual one, which alone would make it 0755
    // ensureFolder makes only the last folder, with mode 0700 whatever the umask. It succeeds
    // again when the folder already exists, and it fails without creating Add_Data once that
    // parent is gone.
    EXPECT_TRUE(store.ensureFolder());
    EXPECT_TRUE(QFileInfo(dataFolder()).isDir());
    // Others must not even list the saved waybills' names.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dataFolder()).constData(), &st), 0);
    // Masking with 07777 also takes in the setuid, setgid and sticky bits, not just the permission
    // bits.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_TRUE(store.ensureFolder()); // already there

    ASSERT_TRUE(QDir(addData()).removeRecursively());
    EXPECT_FALSE(store.ensureFolder());
    EXPECT_FALSE(QFileInfo(addData()).exists());
}

// One combination of what stands under the root and program folders, together with whether saved
// waybills should then be offered.
struct OfferCase {
    const char* name;
    bool addData;         // Add_Data in the root folder
    bool addDataIsFolder; // ... as a folder rather than a file
    bool program;         // vrnames in the program folder
    bool programIsFile;   // ... as a file rather than a folder
    bool offered;
};

class SavedWaybillsOffered : public testing::TestWithParam<OfferCase> {};

// Saved waybills are offered only when Add_Data is a folder and vrnames is a file; each of the
// other five rows lacks at least one of these.
TEST_P(SavedWaybillsOffered, NeedsAddDataAndTheAddressBook) {
    const OfferCase& row = GetParam();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QDir dir(temp.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("root")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("programs")));
    const QString root = temp.filePath(QStringLiteral("root")) + QLatin1Char('/');
    const QString programs = temp.filePath(QStringLiteral("programs"));
    // The address book's program file as it is installed on this desktop.
    const QString vrnames = programs + QStringLiteral("/vrnames");
    if (row.addData) {
        if (row.addDataIsFolder) {
            ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("Add_Data")));
        } else {
            ASSERT_TRUE(writeBytes(root + QStringLiteral("Add_Data"), "x"));
        }
    }
    if (row.program) {
        if (row.programIsFile) {
            ASSERT_TRUE(writeBytes(vrnames, "x"));
        } else {
            ASSERT_TRUE(QDir().mkdir(vrnames));
        }
    }

    EXPECT_EQ(savedWaybillsOffered(root, programs), row.offered);
    // Checking existence alone is enough to show that the call created no Add_Data for rows that
    // had none.
    EXPECT_EQ(QFileInfo(root + QStringLiteral("Add_Data")).exists(), row.addData)
        << "Add_Data is never made here";
}

const OfferCase offerCases[] = {
    {"both present", true, true, true, true, true},
    {"no Add_Data", false, false, true, true, false},
    {"no address book", true, true, false, false, false},
    {"neither", false, false, false, false, false},
    {"Add_Data is a file", true, false, true, true, false},
    {"address book is a folder", true, true, true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Table, SavedWaybillsOffered, testing::ValuesIn(offerCases),
                         [](const auto& info) { return caseName(info.param.name); });

} // namespace
