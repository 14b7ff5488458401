// The close of a window: the settings file cannot be written (a read-only or a full file system,
// a size limit, a folder gone), or another window of the same editor wrote it since this one
// started. The user is told, or asked, in the window's own words; the window closes all the same.
#include "cod/settings_layout.h"
#include "core/files/settings_writer.h"
#include "core/text/codepage.h"
#include "core/ui/editor_context.h"
#include "core/ui/settings_at_close.h"
#include "tests/core/files/files_test_support.h"
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <functional>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

using namespace vr;

namespace {

const QString caption = QStringLiteral("ハコリオ-代金引換[Vorelleアプリ]");
constexpr int recipientName = 3; // Text1(3)

// Mounts made here live in a mount namespace of this test process's own: they vanish with it,
// whatever becomes of the test. Needs the right to mount (root in the CI).
bool privateMounts() {
    static const bool made = ::unshare(CLONE_NEWNS) == 0 &&
                             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return made;
}

bool mountTmpfs(const QString& at, unsigned long flags, const char* options) {
    return privateMounts() && ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs",
                                      flags | MS_NOSUID | MS_NODEV, options) == 0;
}

// Fills the file system the folder lies on until nothing more fits.
bool fill(const QString& folder) {
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    return true;
}

// While this lives no file may grow beyond a few bytes; the write then fails with an error
// instead of a signal.
class SizeLimit {
public:
    SizeLimit() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved_;
        tiny.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~SizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    SizeLimit(const SizeLimit&) = delete;
    SizeLimit& operator=(const SizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

class SettingsClose : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(QDir().mkpath(perUser()));
        model->setField(recipientName, QStringLiteral("閉じる窓"));
    }
    QString perUser() const { return temp.path() + QStringLiteral("/config/Parcel"); }
    QString settingsFile() const { return perUser() + QStringLiteral("/yuuP_D.ini"); }
    // The file as another window of the editor leaves it, with its recipient.
    QByteArray writtenBy(const QString& recipient) const {
        const auto other = freshCodModel();
        other->setField(recipientName, recipient);
        return settingsFileBytes(*other, cod::settingsLayout());
    }
    QByteArray ours() const { return settingsFileBytes(*model, cod::settingsLayout()); }

    QTemporaryDir temp;
    ScriptedDialogs dialogs;
    std::unique_ptr<WaybillModel> model = freshCodModel();
    RecordingShell shell;
    EditorContext context{*model, dialogs, shell, Folders{.settingsFile = settingsFile()},
                          QString()};
    SettingsAtClose close{context, cod::settingsLayout()};
};

// What stops the write, and the reason the message gives for it.
struct Failure {
    const char* name;
    bool needsMount;
    // Lays out the previous settings file and makes the next write beside it fail; false when
    // that could not be arranged.
    std::function<bool(const SettingsClose&)> arrange;
    bool sizeLimit; // no file may grow beyond a few bytes during the close
    QString reason;
};

void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.name;
}

class WriteFailures : public SettingsClose, public testing::WithParamInterface<Failure> {
protected:
    void TearDown() override { ::umount2(QFile::encodeName(perUser()).constData(), MNT_DETACH); }
};

TEST_P(WriteFailures, CloseSaysWhyAndLeavesThePreviousFile) {
    const Failure& failure = GetParam();
    if (failure.needsMount && !privateMounts())
        GTEST_SKIP() << "this test process may not mount a file system of its own";
    ASSERT_TRUE(failure.arrange(*this));
    const QByteArray before = fileBytes(settingsFile());
    close.noteStart();

    bool stored = true;
    if (failure.sizeLimit) {
        SizeLimit limit;
        stored = close.store();
    } else {
        stored = close.store();
    }

    EXPECT_FALSE(stored);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, caption);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(dialogs.shown[0].buttons, Dialogs::Buttons::Ok);
    EXPECT_EQ(dialogs.shown[0].text,
              QStringLiteral("設定ファイル %1 を保存できませんでした。\r\n理由：%2\r\n"
                             "このウィンドウの伝票と設定は、次の起動時には戻りません。")
                  .arg(settingsFile(), failure.reason));
    EXPECT_EQ(fileBytes(settingsFile()), before);
}

bool previousFile(const SettingsClose& f) {
    writeBytes(f.settingsFile(), f.writtenBy(QStringLiteral("前の伝票")));
    return QFileInfo::exists(f.settingsFile());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFailures,
    testing::Values(
        Failure{"read-only file system", true,
                [](const SettingsClose& f) {
                    const QByteArray at = QFile::encodeName(f.perUser());
                    return mountTmpfs(f.perUser(), 0, "size=64k,mode=0700") && previousFile(f) &&
                           ::mount(nullptr, at.constData(), nullptr,
                                   MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
                },
                false, QStringLiteral("読み取り専用の場所です")},
        Failure{"full file system", true,
                [](const SettingsClose& f) {
                    return mountTmpfs(f.perUser(), 0, "size=64k,mode=0700") && previousFile(f) &&
                           fill(f.perUser());
                },
                false, QStringLiteral("ディスクの空きがありません")},
        Failure{"size limit", false, previousFile, true,
                QStringLiteral("ファイルの大きさの上限を超えます")},
        Failure{"folder gone", false,
                [](const SettingsClose& f) { return QDir(f.perUser()).removeRecursively(); }, false,
                QStringLiteral("フォルダがありません")}),
    [](const testing::TestParamInfo<Failure>& info) { return caseName(info.param.name); });

// What another window of the editor did to the file between this window's start and its close,
// and what the close then asks and writes.
struct Meanwhile {
    const char* name;
    bool fileAtStart;
    std::function<void(const SettingsClose&)> otherWindow;
    bool asked;
    Dialogs::Answer answer;
    bool ours; // the file holds this window's waybill afterwards
};

void PrintTo(const Meanwhile& meanwhile, std::ostream* out) {
    *out << meanwhile.name;
}

class OtherWindow : public SettingsClose, public testing::WithParamInterface<Meanwhile> {};

TEST_P(OtherWindow, CloseAsksBeforeWritingOverIt) {
    const Meanwhile& c = GetParam();
    if (c.fileAtStart)
        writeBytes(settingsFile(), writtenBy(QStringLiteral("始めの伝票")));
    close.noteStart();
    c.otherWindow(*this);
    const QByteArray before = fileBytes(settingsFile());
    dialogs.answers = {c.answer};

    EXPECT_EQ(close.store(), c.ours);

    if (c.asked) {
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].title, caption);
        EXPECT_EQ(dialogs.shown[0].buttons, Dialogs::Buttons::YesNoDefaultNo);
        EXPECT_EQ(dialogs.shown[0].text,
                  QStringLiteral("設定ファイル %1 は、このウィンドウを開いた後に別のウィンドウで"
                                 "書き換えられています。\r\nこのウィンドウの伝票と設定で上書きし"
                                 "ますか？\r\n（いいえ：このウィンドウの伝票と設定は保存しません）")
                      .arg(settingsFile()));
    } else {
        EXPECT_TRUE(dialogs.shown.isEmpty());
    }
    EXPECT_EQ(fileBytes(settingsFile()), c.ours ? ours() : before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OtherWindow,
    testing::Values(
        Meanwhile{"untouched", true, [](const SettingsClose&) {}, false, Dialogs::Answer::Yes,
                  true},
        Meanwhile{"written over and yes", true,
                  [](const SettingsClose& f) {
                      writeBytes(f.settingsFile(), f.writtenBy(QStringLiteral("別の窓")));
                  },
                  true, Dialogs::Answer::Yes, true},
        Meanwhile{"written over and no", true,
                  [](const SettingsClose& f) {
                      writeBytes(f.settingsFile(), f.writtenBy(QStringLiteral("別の窓")));
                  },
                  true, Dialogs::Answer::No, false},
        Meanwhile{"made where there was none", false,
                  [](const SettingsClose& f) {
                      writeBytes(f.settingsFile(), f.writtenBy(QStringLiteral("別の窓")));
                  },
                  true, Dialogs::Answer::No, false},
        Meanwhile{"removed", true, [](const SettingsClose& f) { QFile::remove(f.settingsFile()); },
                  false, Dialogs::Answer::No, true}),
    [](const testing::TestParamInfo<Meanwhile>& info) { return caseName(info.param.name); });

} // namespace
