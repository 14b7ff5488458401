// The data folder attacked as a hostile user sharing it (through vrpath.txt) or an unlucky one
// would: links, special files and the leftovers of killed writes. Nothing outside the data folder
// may change, whatever lies in it.
#include "cod/settings_layout.h"
#include "core/files/settings_writer.h"
#include "core/files/waybill_store.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

using namespace vr;

namespace {

class DataFolder : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(QDir(temp.path()).mkpath(QStringLiteral("Add_Data/ハコリオ_代金引換")));
        // Another folder of the user's: what a link in the data folder may lead to.
        ASSERT_TRUE(QDir(temp.path()).mkpath(QStringLiteral("elsewhere/inner")));
        ASSERT_TRUE(writeBytes(elsewhere(QStringLiteral("letter.txt")), "letter"));
        ASSERT_TRUE(writeBytes(elsewhere(QStringLiteral("photo.jpg")), "photo"));
        ASSERT_TRUE(writeBytes(elsewhere(QStringLiteral("inner/deep.txt")), "deep"));
    }

    QString dataFolder() const {
        return temp.path() + QStringLiteral("/Add_Data/ハコリオ_代金引換");
    }
    QString inData(const QString& name) const { return dataFolder() + QLatin1Char('/') + name; }
    QString elsewhere(const QString& name = QString()) const {
        return temp.path() + QStringLiteral("/elsewhere/") + name;
    }
    // Every entry outside the data folder with its bytes, to compare before and after.
    QStringList elsewhereState() const {
        QStringList state;
        for (const QString& entry : folderContents(elsewhere()))
            state.append(entry + QLatin1Char('=') + QString::fromUtf8(fileBytes(elsewhere(entry))));
        return state;
    }

    QTemporaryDir temp;
    WaybillStore store{dataFolder()};
};

struct AttackCase {
    const char* name;
    // Lays out the data folder; false when that failed.
    std::function<bool(const DataFolder&)> lay;
    // What the user does to the saved waybill "山田".
    std::function<void(const WaybillStore&)> act;
    // What the data folder holds afterwards (folderContents form).
    QStringList after;
};

class LinkAttack : public DataFolder, public testing::WithParamInterface<AttackCase> {};

TEST_P(LinkAttack, NothingOutsideTheDataFolderChanges) {
    ASSERT_TRUE(GetParam().lay(*this));
    const QStringList before = elsewhereState();
    GetParam().act(store);
    EXPECT_EQ(elsewhereState(), before);
    EXPECT_EQ(folderContents(dataFolder()), GetParam().after);
    const QFileInfo saved(inData(QStringLiteral("山田")));
    // What a save leaves is a plain file in the data folder, no longer a link.
    if (saved.exists()) {
        EXPECT_FALSE(saved.isSymLink());
    }
}

const QString name = QStringLiteral("山田");

void save(const WaybillStore& store) {
    auto model = freshWaybill();
    fillWaybill(*model, QStringLiteral("保存"));
    EXPECT_TRUE(store.save(*model, name, cod::settingsLayout()));
}

void remove(const WaybillStore& store) {
    store.remove(name);
}

bool link(const QString& target, const QString& at) {
    return QFile::link(target, at);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkAttack,
    testing::Values(
        AttackCase{"deleting with the companion folder a link to another folder",
                   [](const DataFolder& f) {
                       return writeBytes(f.inData(name), "saved") &&
                              link(f.elsewhere(), f.inData(name + QStringLiteral(".files")));
                   },
                   remove,
                   {}},
        AttackCase{"deleting with the companion folder a link to a file",
                   [](const DataFolder& f) {
                       return writeBytes(f.inData(name), "saved") &&
                              link(f.elsewhere(QStringLiteral("letter.txt")),
                                   f.inData(name + QStringLiteral(".files")));
                   },
                   remove,
                   {}},
        AttackCase{"deleting a real companion folder with a link and a folder inside",
                   [](const DataFolder& f) {
                       const QString companion = f.inData(name + QStringLiteral(".files"));
                       return writeBytes(f.inData(name), "saved") && QDir().mkdir(companion) &&
                              writeBytes(companion + QStringLiteral("/page.htm"), "page") &&
                              writeBytes(companion + QStringLiteral("/.hidden"), "hidden") &&
                              link(f.elsewhere(QStringLiteral("photo.jpg")),
                                   companion + QStringLiteral("/photo.jpg")) &&
                              link(f.elsewhere(QStringLiteral("inner")),
                                   companion + QStringLiteral("/inner")) &&
                              QDir().mkdir(companion + QStringLiteral("/sub")) &&
                              writeBytes(companion + QStringLiteral("/sub/kept.txt"), "kept");
                   },
                   remove,
                   // Only the regular files directly inside go.
                   {QStringLiteral("山田.files/"), QStringLiteral("山田.files/inner"),
                    QStringLiteral("山田.files/photo.jpg"), QStringLiteral("山田.files/sub/"),
                    QStringLiteral("山田.files/sub/kept.txt")}},
        AttackCase{"deleting a saved name that is a link to a file outside",
                   [](const DataFolder& f) {
                       return link(f.elsewhere(QStringLiteral("letter.txt")), f.inData(name));
                   },
                   remove,
                   {}},
        AttackCase{"saving under a name that is a link to a file outside",
                   [](const DataFolder& f) {
                       return link(f.elsewhere(QStringLiteral("letter.txt")), f.inData(name));
                   },
                   save,
                   {QStringLiteral("山田")}},
        AttackCase{"saving under a name that is a link pointing nowhere",
                   [](const DataFolder& f) {
                       return link(f.elsewhere(QStringLiteral("made.txt")), f.inData(name));
                   },
                   save,
                   {QStringLiteral("山田")}},
        AttackCase{"saving under a name that is a link to a folder",
                   [](const DataFolder& f) { return link(f.elsewhere(), f.inData(name)); },
                   save,
                   {QStringLiteral("山田")}}),
    [](const testing::TestParamInfo<AttackCase>& info) { return caseName(info.param.name); });

TEST_F(DataFolder, SavedThroughALinkTheFileHoldsTheWaybill) {
    ASSERT_TRUE(link(elsewhere(QStringLiteral("letter.txt")), inData(name)));
    auto model = freshWaybill();
    fillWaybill(*model, QStringLiteral("保存"));
    ASSERT_TRUE(store.save(*model, name, cod::settingsLayout()));
    EXPECT_EQ(fileBytes(inData(name)), settingsFileBytes(*model, cod::settingsLayout()));
    // A saved waybill holds addresses: readable by its owner only.
    struct stat status = {};
    ASSERT_EQ(::lstat(QFile::encodeName(inData(name)).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

// A saved name that is a pipe or a device is no waybill: opening it neither waits nor reads
// without end, and the waybill on screen stays.
TEST_F(DataFolder, OpeningASpecialFileChangesNothing) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(inData(QStringLiteral("pipe"))).constData(), 0600), 0);
    ASSERT_TRUE(link(QStringLiteral("/dev/zero"), inData(QStringLiteral("zero"))));
    for (const QString& special : {QStringLiteral("pipe"), QStringLiteral("zero")}) {
        auto model = freshWaybill();
        fillWaybill(*model, QStringLiteral("画面"));
        const QByteArray before = settingsFileBytes(*model, cod::settingsLayout());
        EXPECT_EQ(store.open(*model, special, cod::settingsLayout(), false),
                  SettingsReadResult::Unreadable)
            << special.toStdString();
        EXPECT_EQ(settingsFileBytes(*model, cod::settingsLayout()), before);
    }
}

// A save killed between its temporary file and the rename leaves that file, complete but stray;
// the open list never shows it, while names of the user's own that merely look alike stay.
TEST_F(DataFolder, OpenListNeverShowsAKilledWritesFile) {
    for (const QString& file :
         {QStringLiteral("山田"), QStringLiteral("山田.＊aB3xY9"), QStringLiteral("注文.2024ab")})
        ASSERT_TRUE(writeBytes(inData(file), "x"));
    EXPECT_EQ(store.names(), QStringList({QStringLiteral("山田"), QStringLiteral("注文.2024ab")}));
}

} // namespace
