// The settings file as a start and a close meet it on a real disk: a link, a pipe, a device, a
// file its owner cannot read, a file saved by a Linux text editor, a damaged paper line. Nothing
// outside the per-user folder changes, and nothing of the user's is lost.
#include "cod/settings_layout.h"
#include "core/files/cp932_lines.h"
#include "core/files/startup_restore.h"
#include "core/text/codepage.h"
#include "files_test_support.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

using namespace vr;

namespace {

constexpr int recipientName = 3; // Text1(3)

class SettingsFileOnDisk : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(QDir(temp.path()).mkpath(QStringLiteral("config/Parcel")));
        ASSERT_TRUE(QDir(temp.path()).mkpath(QStringLiteral("elsewhere")));
        writeBytes(elsewhere(QStringLiteral("notes.txt")), "the user's notes");
    }

    QString perUser() const { return temp.path() + QStringLiteral("/config/Parcel"); }
    QString settingsFile() const { return perUser() + QStringLiteral("/yuuP_D.ini"); }
    QString elsewhere(const QString& name = QString()) const {
        return temp.path() + QStringLiteral("/elsewhere/") + name;
    }
    QStringList elsewhereState() const {
        QStringList state;
        for (const QString& entry :
             QDir(elsewhere())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            state.append(entry + QLatin1Char('=') + QString::fromUtf8(fileBytes(elsewhere(entry))));
        return state;
    }

    // A start and a close of the cash-on-delivery editor on this settings file. The waybill on
    // screen at the close gets the recipient "閉じた時".
    struct Run {
        QString notice;
        bool paperChecked = false;
        bool stored = false;
        std::unique_ptr<WaybillModel> model;
    };
    Run startAndClose() const {
        Run run;
        run.model = freshCodModel();
        StartupInputs in;
        in.settingsFile = settingsFile();
        in.today = QDate(2025, 3, 7);
        in.printers = {QStringLiteral("P")};
        in.currentPrinter = QStringLiteral("P");
        in.silentPaperCheck = [&run] { run.paperChecked = true; };
        run.notice = restoreAtStart(*run.model, cod::settingsLayout(), in);
        closeWith(run);
        return run;
    }
    void closeWith(Run& run) const {
        // The restored waybill is checked before the close changes it.
        restoredRecipient = run.model->field(recipientName);
        restoredPaper = {run.model->setting(Setting::PaperSize),
                         run.model->setting(Setting::PaperWidth),
                         run.model->setting(Setting::PaperHeight)};
        run.model->setField(recipientName, QStringLiteral("閉じた時"));
        run.stored = storeAtClose(*run.model, cod::settingsLayout(), settingsFile());
    }

    QTemporaryDir temp;
    mutable QString restoredRecipient;
    mutable QStringList restoredPaper;
};

// The file as the editor writes it, with the recipient "山田" and line `line` (1-based) replaced.
QByteArray storedFile(int line = 0, const QByteArray& replacement = QByteArray()) {
    QStringList lines = freshCodLines();
    lines[3 + recipientName] = QStringLiteral("###山田");
    QByteArray bytes;
    for (qsizetype i = 0; i < lines.size(); ++i)
        bytes += (i == line - 1 ? replacement : text::toCp932(lines[i])) + "\r\n";
    return bytes;
}

// The fresh paper: as wide as the cash-on-delivery form prints (its day cells end at 230.9 mm).
const QStringList designPaper = {QStringLiteral("256"), QStringLiteral("231"),
                                 QStringLiteral("127")};

struct Case {
    const char* name;
    // Lays out the settings file; false when that failed.
    std::function<bool(const SettingsFileOnDisk&)> lay;
    QString recipient; // what the start brings back
    QStringList paper; // the paper values after the start
    bool paperChecked; // the start ran as a first start
    bool keptAside;    // the old file was moved to yuuP_D.ini.bak, and the user told so
};

class SettingsFileCases : public SettingsFileOnDisk, public testing::WithParamInterface<Case> {};

TEST_P(SettingsFileCases, StartAndCloseChangeNothingOutsideAndLoseNothing) {
    const Case& c = GetParam();
    ASSERT_TRUE(c.lay(*this));
    const QStringList before = elsewhereState();

    const Run run = startAndClose();

    EXPECT_EQ(restoredRecipient, c.recipient);
    EXPECT_EQ(restoredPaper, c.paper);
    EXPECT_EQ(run.paperChecked, c.paperChecked);
    EXPECT_EQ(elsewhereState(), before);
    // The close wrote a plain file in the per-user folder, holding the waybill on screen.
    EXPECT_TRUE(run.stored);
    const QFileInfo written(settingsFile());
    EXPECT_TRUE(written.isFile() && !written.isSymLink());
    EXPECT_TRUE(fileBytes(settingsFile()).contains(text::toCp932(QStringLiteral("###閉じた時"))));
    const QString kept = settingsFile() + QStringLiteral(".bak");
    EXPECT_EQ(QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(), c.keptAside);
    if (c.keptAside) {
        EXPECT_EQ(run.notice,
                  QStringLiteral("設定ファイル %1 を読めなかったため、%2 として残しました。")
                      .arg(settingsFile(), kept));
    } else {
        EXPECT_TRUE(run.notice.isEmpty()) << run.notice.toStdString();
    }
}

bool link(const QString& target, const QString& at) {
    return QFile::link(target, at);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileCases,
    testing::Values(
        Case{"no settings file", [](const SettingsFileOnDisk&) { return true; }, QString(),
             designPaper, true, false},
        Case{"settings file as the editor writes it",
             [](const SettingsFileOnDisk& f) {
                 writeBytes(f.settingsFile(), storedFile());
                 return true;
             },
             QStringLiteral("山田"), designPaper, false, false},
        Case{"link to a file outside the folder",
             [](const SettingsFileOnDisk& f) {
                 return link(f.elsewhere(QStringLiteral("notes.txt")), f.settingsFile());
             },
             QString(), designPaper, false, false},
        Case{"link to a settings file outside the folder",
             [](const SettingsFileOnDisk& f) {
                 writeBytes(f.elsewhere(QStringLiteral("shared.ini")), storedFile());
                 return link(f.elsewhere(QStringLiteral("shared.ini")), f.settingsFile());
             },
             QStringLiteral("山田"), designPaper, false, false},
        Case{"link pointing nowhere",
             [](const SettingsFileOnDisk& f) {
                 return link(f.elsewhere(QStringLiteral("made-through-the-link.ini")),
                             f.settingsFile());
             },
             QString(), designPaper, true, false},
        Case{"lines ended by LF alone",
             [](const SettingsFileOnDisk& f) {
                 QByteArray bytes = storedFile();
                 bytes.replace("\r\n", "\n");
                 writeBytes(f.settingsFile(), bytes);
                 return true;
             },
             QStringLiteral("山田"), designPaper, false, false},
        Case{"paper width too large to hold",
             [](const SettingsFileOnDisk& f) {
                 writeBytes(f.settingsFile(), storedFile(91, " 1e309 "));
                 return true;
             },
             QStringLiteral("山田"), designPaper, false, false},
        Case{"paper height too large and negative",
             [](const SettingsFileOnDisk& f) {
                 writeBytes(f.settingsFile(), storedFile(92, "-1e309"));
                 return true;
             },
             QStringLiteral("山田"), designPaper, false, false},
        Case{"paper size of four hundred digits",
             [](const SettingsFileOnDisk& f) {
                 writeBytes(f.settingsFile(), storedFile(90, "9" + QByteArray(399, '0')));
                 return true;
             },
             QStringLiteral("山田"), designPaper, false, false},
        Case{"paper width held",
             [](const SettingsFileOnDisk& f) {
                 writeBytes(f.settingsFile(), storedFile(91, " 210 "));
                 return true;
             },
             QStringLiteral("山田"),
             {QStringLiteral("256"), QStringLiteral("210"), QStringLiteral("127")},
             false,
             false},
        Case{"pipe",
             [](const SettingsFileOnDisk& f) {
                 return ::mkfifo(QFile::encodeName(f.settingsFile()).constData(), 0600) == 0;
             },
             QString(), designPaper, true, true},
        Case{"link to /dev/zero",
             [](const SettingsFileOnDisk& f) {
                 return link(QStringLiteral("/dev/zero"), f.settingsFile());
             },
             QString(), designPaper, true, true},
        Case{"far too long",
             [](const SettingsFileOnDisk& f) {
                 writeBytes(f.settingsFile(), storedFile() + QByteArray(5 * 1024 * 1024, '\n'));
                 return true;
             },
             QString(), designPaper, true, true}),
    [](const testing::TestParamInfo<Case>& info) { return caseName(info.param.name); });

// Mode 0200: the user can write the file but not read it. The start cannot bring anything back;
// the close must not replace the user's file with an empty waybill without keeping it.
TEST_F(SettingsFileOnDisk, FileItsOwnerCannotReadIsKeptBesideIt) {
    const QByteArray old = storedFile();
    writeBytes(settingsFile(), old);
    ASSERT_EQ(::chmod(QFile::encodeName(settingsFile()).constData(), 0200), 0);
    const QString noticeFile = perUser() + QStringLiteral("/notice");

    const int code = testing_support::runUnprivileged(
        {temp.path(), temp.path() + QStringLiteral("/config"), perUser(), settingsFile()}, [&] {
            const Run run = startAndClose();
            QFile out(noticeFile);
            if (!out.open(QIODevice::WriteOnly))
                return 3;
            out.write(run.notice.toUtf8());
            return run.stored && run.paperChecked && restoredRecipient.isEmpty() ? 0 : 1;
        });
    ASSERT_EQ(code, 0);

    const QString kept = settingsFile() + QStringLiteral(".bak");
    EXPECT_EQ(fileBytes(kept), old);
    EXPECT_TRUE(fileBytes(settingsFile()).contains(text::toCp932(QStringLiteral("###閉じた時"))));
    EXPECT_EQ(QString::fromUtf8(fileBytes(noticeFile)),
              QStringLiteral("設定ファイル %1 を読めなかったため、%2 として残しました。")
                  .arg(settingsFile(), kept));
    // The new file can be read at the next start.
    struct stat status = {};
    ASSERT_EQ(::stat(QFile::encodeName(settingsFile()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// When the folder does not let the file be moved aside, nothing writes over it either.
TEST_F(SettingsFileOnDisk, UnreadableFileThatCannotBeKeptIsNotWrittenOver) {
    const QByteArray old = storedFile();
    writeBytes(settingsFile(), old);
    ASSERT_EQ(::chmod(QFile::encodeName(settingsFile()).constData(), 0200), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(perUser()).constData(), 0500), 0);
    const QString noticeFile = temp.path() + QStringLiteral("/notice");

    const int code = testing_support::runUnprivileged(
        {temp.path(), temp.path() + QStringLiteral("/config"), perUser(), settingsFile()}, [&] {
            const Run run = startAndClose();
            QFile out(noticeFile);
            if (!out.open(QIODevice::WriteOnly))
                return 3;
            out.write(run.notice.toUtf8());
            return run.stored ? 1 : 0;
        });
    ::chmod(QFile::encodeName(perUser()).constData(), 0700);
    ASSERT_EQ(code, 0);

    EXPECT_EQ(fileBytes(settingsFile()), old);
    EXPECT_FALSE(QFileInfo::exists(settingsFile() + QStringLiteral(".bak")));
    EXPECT_EQ(QString::fromUtf8(fileBytes(noticeFile)),
              QStringLiteral("設定ファイル %1 を読めませんでした。終了時にも上書きしません。")
                  .arg(settingsFile()));
}

// A kept copy is the user's too: a later unreadable file takes the next free name, and the
// message names it. A link there, even one pointing nowhere, counts as taken.
TEST_F(SettingsFileOnDisk, EveryUnreadableFileIsKeptUnderAFreeName) {
    struct Row {
        const char* name;
        QStringList files;         // kept copies already beside the file
        QStringList danglingLinks; // links there that point nowhere
        QString keptAs;
    };
    const QList<Row> rows = {
        {"first one", {}, {}, QStringLiteral(".bak")},
        {"one kept before", {QStringLiteral(".bak")}, {}, QStringLiteral(".bak1")},
        {"two kept before, one a link pointing nowhere",
         {QStringLiteral(".bak")},
         {QStringLiteral(".bak1")},
         QStringLiteral(".bak2")},
        {"a gap in the names",
         {QStringLiteral(".bak"), QStringLiteral(".bak2")},
         {},
         QStringLiteral(".bak1")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(perUser()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(perUser()));
        for (const QString& suffix : row.files)
            writeBytes(settingsFile() + suffix, "older " + suffix.toUtf8());
        for (const QString& suffix : row.danglingLinks) {
            ASSERT_TRUE(QFile::link(elsewhere(QStringLiteral("gone")), settingsFile() + suffix));
        }
        ASSERT_EQ(::mkfifo(QFile::encodeName(settingsFile()).constData(), 0600), 0);

        const Run run = startAndClose();

        const QString kept = settingsFile() + row.keptAs;
        EXPECT_TRUE(QFileInfo(kept).exists() && !QFileInfo(kept).isFile()); // the pipe
        EXPECT_EQ(run.notice,
                  QStringLiteral("設定ファイル %1 を読めなかったため、%2 として残しました。")
                      .arg(settingsFile(), kept));
        for (const QString& suffix : row.files) {
            EXPECT_EQ(fileBytes(settingsFile() + suffix), "older " + suffix.toUtf8());
        }
        for (const QString& suffix : row.danglingLinks) {
            EXPECT_EQ(QFileInfo(settingsFile() + suffix).symLinkTarget(),
                      elsewhere(QStringLiteral("gone")));
        }
        EXPECT_TRUE(
            fileBytes(settingsFile()).contains(text::toCp932(QStringLiteral("###閉じた時"))));
    }
}

// A close killed before its rename leaves a temporary file beside the settings file; a saved
// waybill's save leaves one in the data folder. The next start removes them, and only them.
TEST_F(SettingsFileOnDisk, StartRemovesWhatKilledWritesLeft) {
    const QString data = temp.path() + QStringLiteral("/Add_Data/ハコリオ_代金引換");
    ASSERT_TRUE(QDir().mkpath(data));
    const QStringList perUserFiles = {QStringLiteral("yuuP_D.ini.＊Ab12cd"),
                                      QStringLiteral("yuuP_D.ini.Ab12cd"),
                                      QStringLiteral("add5.sys")};
    for (const QString& file : perUserFiles)
        writeBytes(perUser() + QLatin1Char('/') + file, "x");
    for (const QString& file : {QStringLiteral("山田.＊zz99zz"), QStringLiteral("山田")})
        writeBytes(data + QLatin1Char('/') + file, "x");

    auto model = freshCodModel();
    StartupInputs in;
    in.settingsFile = settingsFile();
    in.dataFolder = data;
    in.today = QDate(2025, 3, 7);
    restoreAtStart(*model, cod::settingsLayout(), in);

    EXPECT_EQ(QDir(perUser()).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("add5.sys"), QStringLiteral("yuuP_D.ini.Ab12cd")}));
    EXPECT_EQ(QDir(data).entryList(QDir::Files), QStringList{QStringLiteral("山田")});
}

} // namespace
